#!/usr/bin/env python3
"""Checks that the shipped scenes and prefabs are what their writers make: runs every scene
writer of tools/ (make_*_scene.py) into a folder of its own under a temporary folder and
compares each file it writes, byte for byte, with the one under assets/. A scene edited by
hand, or one not written again after its writer changed, fails the check; so does a shipped
file that says a writer of tools/ wrote it when no writer writes it any more.

Usage: check_scenes.py [ASSETS-FOLDER]   (default: the game's assets folder)
"""
import filecmp
import glob
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def written_files(folder):
    out = []
    for root, _, files in os.walk(folder):
        out += [os.path.relpath(os.path.join(root, f), folder) for f in files if f.endswith(".json")]
    return sorted(out)


def claims_a_writer(path):
    with open(path) as f:
        return "Written by tools/" in f.readline()


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "assets")
    writers = sorted(glob.glob(os.path.join(HERE, "make_*_scene.py")))
    if not writers:
        print("no scene writers in " + HERE)
        return 1
    faults, made = [], set()
    with tempfile.TemporaryDirectory() as tmp:
        for w in writers:
            name = os.path.basename(w)
            out = os.path.join(tmp, name)
            run = subprocess.run([sys.executable, w, out], capture_output=True, text=True)
            if run.returncode != 0:
                faults.append("%s failed (exit %d):\n%s" % (name, run.returncode, run.stderr))
                continue
            files = written_files(out)
            if not files:
                faults.append("%s wrote nothing" % name)
            for rel in files:
                made.add(rel)
                shipped = os.path.join(assets, rel)
                if not os.path.exists(shipped):
                    faults.append("%s writes %s, which is not shipped" % (name, rel))
                elif not filecmp.cmp(os.path.join(out, rel), shipped, shallow=False):
                    faults.append("assets/%s differs from what %s writes (edited by hand, or not written again "
                                  "since its writer changed: run tools/%s)" % (rel, name, name))
    for sub in ("scenes", "prefabs"):
        for rel in written_files(os.path.join(assets, sub)):
            rel = os.path.join(sub, rel)
            if rel not in made and claims_a_writer(os.path.join(assets, rel)):
                faults.append("assets/%s says a writer of tools/ wrote it, but none writes it" % rel)
    for f in faults:
        print(f)
    print("%d writers, %d files: %s" % (len(writers), len(made), "%d faults" % len(faults) if faults else "all as written"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
