"""Scene objects as the loader reads them, and the one writer of scene and prefab files.

A writer builds its scene as plain dicts and lists with these helpers, registers the prefabs
its repeated pieces are instances of, and hands both to `write_files`, which writes them as
JSON that reads like a hand-written scene (see `layout`).

A sprite written without "pixels" is as large as its picture (the SVG's own width and
height), so sizes are written only where a picture is drawn at another size.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


# ---------------------------------------------------------------- pictures
_sizes = {}


def picture_size(name):
    """The width and height the picture's SVG gives itself."""
    if name not in _sizes:
        with open(os.path.join(ASSETS, "sprites", name + ".svg")) as f:
            head = f.read(4096)
        tag = re.search(r"<svg\b[^>]*>", head).group(0)
        _sizes[name] = [int(float(re.search(r'\s%s="([0-9.]+)' % k, tag).group(1))) for k in ("width", "height")]
    return _sizes[name]


def sprite(name, w, h):
    """A sprite drawn w x h pixels: only the name when that is its picture's own size."""
    if picture_size(name) == [w, h]:
        return name
    return {"name": name, "pixels": [w, h]}


def puff(name):
    """A particle's picture. A particle is as wide as its size and as tall as its picture's
    shape makes it; particles are drawn square, so a picture that is not square is given
    square pixels."""
    w, h = picture_size(name)
    return name if w == h else {"name": name, "pixels": [100, 100]}


def spr(name, order, layer=None, pixels=None, pivot=None, color=None, flip=False):
    """A SpriteRenderer of the picture `name` (drawn `pixels` [w, h] when given) at sorting
    `order` on sorting `layer`."""
    s = sprite(name, *pixels) if pixels else name
    if pivot:
        s = {"name": s} if isinstance(s, str) else dict(s)
        s["pivot"] = pivot
    d = {"sprite": s, "sortingOrder": order}
    if layer:
        d["sortingLayerName"] = layer
    if color:
        d["color"] = color
    if flip:
        d["flipX"] = True
    return {"SpriteRenderer": d}


# ---------------------------------------------------------------- objects
def obj(name, position=None, components=None, children=None, **kw):
    """A scene object: its name, its own settings (tag, layer, active, rotation, scale in
    `kw`), components and children."""
    o = {"name": name}
    o.update(kw)
    if position is not None:
        o["position"] = position
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def instance(prefab_name, name=None, position=None, components=None, overrides=None, add_components=None,
             add_children=None, **kw):
    """An instance of a prefab: `components` change the prefab root's own components (the
    n-th of a type the n-th of that type), `overrides` objects below the root by path;
    `add_components` and `add_children` are appended to the root's."""
    o = {"prefab": prefab_name}
    if name is not None:
        o["name"] = name
    o.update(kw)
    if position is not None:
        o["position"] = position
    if components:
        o["components"] = components
    if add_components:
        o["addComponents"] = add_components
    if add_children:
        o["addChildren"] = add_children
    if overrides:
        o["overrides"] = overrides
    return o


def from_template(template_name, name=None, position=None, components=None, overrides=None, add_components=None,
                  add_children=None, **kw):
    """An instance of one of the scene's templates (see `template`): the template's instance
    of its prefab, with these changes over it, as `instance` writes them."""
    o = instance(template_name, name, position, components, overrides, add_components, add_children, **kw)
    o["template"] = o.pop("prefab")
    return dict(sorted(o.items(), key=lambda e: e[0] != "template"))


def template(prefab_name, components=None, overrides=None, add_components=None, add_children=None, **kw):
    """A scene's template: an instance form of a prefab whose values, read in the scene, its
    instances share (references to the scene's objects among them). A scene holds its
    templates by name in "templates"; `from_template` writes an instance of one."""
    return instance(prefab_name, None, None, components, overrides, add_components, add_children, **kw)


def ref(path, index=None):
    """A reference to the object at `path` (from a top-level object of the file that holds
    it), or to its `index`-th component of the field's type."""
    r = {"ref": path}
    if index is not None:
        r["index"] = index
    return r


# ---------------------------------------------------------------- animators
def anim(states, default=None, params=None, transitions=None, enabled=True):
    """An Animator with its own controller of `states`."""
    c = {"states": states}
    if default:
        c["default"] = default
    if params:
        c["parameters"] = params
    if transitions:
        c["transitions"] = transitions
    a = {"controller": c}
    if not enabled:
        a["enabled"] = False
    return {"Animator": a}


def named_anim(controller, enabled=True):
    """An Animator playing one of the game's named controllers."""
    a = {"controller": controller}
    if not enabled:
        a["enabled"] = False
    return {"Animator": a}


def state(name, length, tracks=(), events=(), loop=False):
    s = {"name": name, "length": length, "loop": loop, "tracks": list(tracks)}
    if events:
        s["events"] = [{"time": t, "method": m} for t, m in events]
    return s


def calls(name, length, events):
    """A state that only calls methods: each (time, method) of `events` once, in a clip of
    `length` seconds played once."""
    return {"name": name, "length": length, "loop": False, "events": [{"time": t, "method": m} for t, m in events]}


def track(prop, keys, path=None):
    t = {"property": prop, "keys": [{"time": k, "value": v} for k, v in keys]}
    if path:
        t["path"] = path
    return t


# ---------------------------------------------------------------- prefabs
# The prefabs a writer's scene uses, by name below prefabs/: their root object and the
# header line of their file.
PREFABS = {}


def prefab(name, root, header=None):
    """Registers the prefab `name` (its file prefabs/NAME.json) and returns its name. Two
    registrations of one name must agree."""
    if name in PREFABS and PREFABS[name][0] != root:
        raise ValueError("the prefab %s is made twice, differently" % name)
    PREFABS[name] = (root, header)
    return name


# ---------------------------------------------------------------- the writer
WIDTH = 130  # a value that fits on one line of this width is written on one line


def layout(value, indent=0, lead=0):
    """JSON that reads like the hand-written scenes: a value that fits on its line stays on
    it; a larger one has an entry a line, and an object (a scene object or a prefab
    instance) keeps its own settings together on its first line, then its components and
    children. `lead` is how much of the line is taken before the value."""
    flat = json.dumps(value, separators=(", ", ": "))
    if indent + lead + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + layout(v, indent + 2) for v in value) + "\n" + " " * indent + "]"
    if len(value) == 1 and isinstance(next(iter(value.values())), (dict, list)):  # a component: {"Type": {...}}
        k, v = next(iter(value.items()))
        key = "{" + json.dumps(k) + ": "
        return key + layout(v, indent, lead + len(key) + 1) + "}"
    entries = [(k, v) for k, v in value.items()]
    lines = []
    if "name" in value or "prefab" in value or "template" in value:
        nested = ("components", "addComponents", "children", "addChildren", "overrides")
        order = ["prefab", "template", "name", "tag", "layer", "active", "position", "rotation", "scale"]
        own = ", ".join("%s: %s" % (json.dumps(k), json.dumps(v, separators=(", ", ": ")))
                        for k, v in sorted(entries, key=lambda e: order.index(e[0]) if e[0] in order else 99)
                        if k not in nested)
        if own and indent + 2 + len(own) <= WIDTH:
            lines.append(pad + own)
            entries = [(k, v) for k, v in entries if k in nested]
    for k, v in entries:
        key = json.dumps(k) + ": "
        lines.append(pad + key + layout(v, indent + 2, len(key)))
    return "{\n" + ",\n".join(lines) + "\n" + " " * indent + "}"


def write(path, header, value):
    """One scene or prefab file: its header comment, then the value as `layout` writes it."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(header)
        f.write(layout(value))
        f.write("\n")


def output_dir(argv=None):
    """The folder a writer writes into (its scenes/ and prefabs/): the first argument, or
    the game's assets folder."""
    argv = sys.argv[1:] if argv is None else argv
    if len(argv) > 1:
        raise SystemExit("usage: %s [OUTPUT-FOLDER]   (default: the game's assets folder)" % os.path.basename(sys.argv[0]))
    return argv[0] if argv else ASSETS


def write_files(out, scene_name, header, scene, prefab_header):
    """Writes scenes/SCENE_NAME.json and every registered prefab below `out`; a prefab
    registered without a header of its own takes `prefab_header`."""
    write(os.path.join(out, "scenes", scene_name + ".json"), header, scene)
    for name, (root, own_header) in sorted(PREFABS.items()):
        write(os.path.join(out, "prefabs", name + ".json"), own_header or prefab_header, root)
