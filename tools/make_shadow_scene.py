#!/usr/bin/env python3
"""Writes scenes/s.json, the workshop's shadow puzzle (scene 20).

The fire truck stands in the workshop, middle right, with five of its pieces missing; each
missing piece shows as a dark outline on the truck. The pieces lie in a tray at the left, at
x -6 or less and at a tray size of TRAY_SCALE: dragged out of the tray a piece grows to its
full size (the size of its outline), dropped on its outline it snaps on. A piece and its
outline have the same name (the outline's collider bears the piece's name); the outlines are
children of the truck, the pieces of the tray.

The camera looks at x CAMERA_X so that the tray has room for two columns of pieces left of
x -6 and the truck a clear stage at the right. Every piece's tap area is at least a fingertip
(170 px) both ways in the tray, clear of the back button at the top left and of the banner's
strip at the bottom. Change the layout here and run this again (it writes into the game's
assets folder, or into the folder given as its argument).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scenekit.core import obj, ref, spr, output_dir, write  # noqa: E402
from scenekit.fx import confetti  # noqa: E402
from scenekit.ui import mission_canvas, rect, image, binding, tap_prop  # noqa: E402

CAMERA_X = -2.4
TRUCK_AT = [1.3, -0.3]       # the middle of the truck's picture (1040 x 620)
TRUCK_PIXELS = (1040, 620)
TRAY_AT = [-9.0, -0.25]      # the tray's board (560 x 700)
TRAY_SCALE = 0.75            # a piece's size in the tray
# Each piece: its name, its picture, its place on the truck's picture (pixels from the top
# left), its tap area at full size, its outline's collider (smaller, so a piece must come
# near its place), its place in the tray and the voice line that names it.
PIECES = [
    ("Wheel", "shadow_wheel", (880, 530), (2.3, 2.3), (1.0, 1.0), (-10.4, 1.9), "shadowWheel"),
    ("Siren", "shadow_siren", (800, 150), (2.4, 2.3), (1.0, 0.6), (-7.6, 1.9), "shadowSiren"),
    ("Door", "shadow_door", (780, 362), (2.3, 2.6), (0.8, 1.4), (-10.4, -0.2), "shadowDoor"),
    ("Bucket", "shadow_bucket", (590, 420), (2.3, 2.3), (0.8, 0.8), (-7.6, -0.2), "shadowBucket"),
    ("Ladder", "shadow_ladder", (340, 252), (6.6, 2.3), (4.0, 0.6), (-9.0, -2.35), "shadowLadder"),
]
OUTLINE_ORDER = 5   # the outlines (and the pieces placed on them) above the truck's picture
PIECE_ORDER = 10    # the pieces in the tray, above the tray
HINT_ALPHA = 0.55
OUTLINE_START = [1, 1, 1, 0.25]
HOME_AFTER = 5      # seconds of celebration before the hub opens by itself


def on_truck(px):
    """Local position on the truck of a point of its picture."""
    w, h = TRUCK_PIXELS
    return [round((px[0] - w / 2) / 100, 3), round((h / 2 - px[1]) / 100, 3)]


def world_of(px):
    x, y = on_truck(px)
    return [round(TRUCK_AT[0] + x, 3), round(TRUCK_AT[1] + y, 3)]


def outline(name, picture, px, box):
    return obj(name, on_truck(px), [spr(picture + "_dark", OUTLINE_ORDER, color=OUTLINE_START),
                                    {"BoxCollider2D": {"size": list(box), "isTrigger": True}}])


def piece(name, picture, tap, at, voice):
    """A piece in the tray, with its trigger (a kinematic body, so that it meets the outlines
    while it is dragged) and its dragassem."""
    return obj(name, [at[0] - TRAY_AT[0], round(at[1] - TRAY_AT[1], 3)], [
        spr(picture, PIECE_ORDER), {"BoxCollider2D": {"size": list(tap), "isTrigger": True}},
        {"Rigidbody2D": {"bodyType": "Kinematic", "useFullKinematicContacts": True}},
        {"dragassem": {"Shadow": ref("Truck/Outlines/" + name), "indi1": ref("Hand"), "indi2": ref("Hints/" + name),
                       "voice": voice}}], scale=[TRAY_SCALE, TRAY_SCALE, 1])


def hint(name, picture, at):
    """The piece's hint copy: a faint picture over everything but a held piece, hidden until
    the piece's hint starts."""
    return obj(name, list(at), [spr(picture, 0, "Work", color=[1, 1, 1, HINT_ALPHA])],
               scale=[TRAY_SCALE, TRAY_SCALE, 1], active=False)


def truck():
    lights = obj("Lights", on_truck((800, 140)), [spr("police_glow", OUTLINE_ORDER - 1, pixels=[320, 320]), {"TweenAnimation": {
        "kind": "Fade", "endFloat": 0.15, "duration": 0.3, "ease": "Linear", "loops": -1, "loopType": "Yoyo"}}],
        active=False)
    outlines = obj("Outlines", [0, 0], children=[outline(n, p, px, box) for n, p, px, _, box, _, _ in PIECES])
    return obj("Truck", TRUCK_AT, children=[obj("Body", [0, 0], [spr("shadow_truck", 0)]), lights, outlines])


def hand():
    """The hand showing the first drag: from the wheel in the tray to the wheel's outline, over
    and over, until the first press on any piece."""
    _, _, px, _, _, at, _ = PIECES[0]
    to = world_of(px)
    start = [at[0] + 0.38, at[1] - 0.44]
    end = [to[0] + 0.38, to[1] - 0.44, 0]
    return obj("Hand", start, [spr("hand", 60, "Front"), {"TweenAnimation": {
        "kind": "LocalMove", "endValue": end, "duration": 2.2, "delay": 0.4, "ease": "InOutSine", "loops": -1,
        "loopType": "Restart"}}])


def canvas():
    home = obj("HomeButton", layer=5, active=False, components=[
        rect([0.5, 0.5], [-660, 20], [320, 320]), image("button_home", 300, 300),
        {"Button": {"targetGraphic": ref("Canvas/HomeButton"), "onClick": binding("s", "ShadowPuzzle", "forHome")}},
        {"TweenAnimation": {"kind": "Scale", "endValue": [1.12, 1.12, 1], "duration": 0.5, "ease": "InOutSine",
                            "loops": -1, "loopType": "Yoyo"}}])
    return mission_canvas([home], ("s", "ShadowPuzzle", "forHome"))


def scene():
    puzzle = obj("s", components=[{"ShadowPuzzle": {
        "pieces": [ref("Tray/" + p[0]) for p in PIECES], "vehicle": ref("Truck"), "lights": ref("Truck/Lights"),
        "confetti": [ref("Confetti1"), ref("Confetti2"), ref("Confetti3")], "homeButton": ref("Canvas/HomeButton"),
        "startVoice": "shadowStart", "doneVoice": "shadowDone", "hubScene": "ModeSelection", "homeAfter": HOME_AFTER}}])
    tray = obj("Tray", TRAY_AT, [spr("shadow_tray", 1)],
               children=[piece(n, p, tap, at, v) for n, p, _, tap, _, at, v in PIECES])
    hints = obj("Hints", [0, 0], children=[hint(n, p, at) for n, p, _, _, _, at, _ in PIECES])
    props = [obj("Bell", [-5.0, 2.6], [spr("station_bell", 2), tap_prop("bell", "Wiggle", 12)]),
             obj("Cone", [-5.0, -2.7], [spr("police_cone", 2, pixels=[120, 150]), tap_prop("woodhit", "Bounce", 0.15)])]
    return {
        "objects": [obj("Main Camera", [CAMERA_X, 0, -10], [{"Camera": {"orthographicSize": 5.4,
                                                                        "backgroundColor": "#FFEBCB"}}], tag="MainCamera"),
                    {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"}, puzzle,
                    obj("Workshop", [CAMERA_X, 0, 5], [spr("shadow_workshop", -50, "Background")]),
                    truck(), tray, hints, hand()]
        + props
        + [confetti("Confetti1", -1.5, -2.5), confetti("Confetti2", 2.0, -2.5), confetti("Confetti3", 5.5, -2.5),
           canvas()],
    }


def main():
    out = output_dir()
    write(os.path.join(out, "scenes", "s.json"),
          "// The workshop's shadow puzzle (scene 20): the pieces in the tray go onto their dark outlines on the\n"
          "// fire truck; then the truck celebrates and the puzzle leads back to the workshop hub.\n"
          "// Written by tools/make_shadow_scene.py; change the layout there.\n", scene())


if __name__ == "__main__":
    main()
