#!/usr/bin/env python3
"""Writes scenes/TruckWash.json, the workshop's truck wash (scene 8), and the prefab of its
wash spots (prefabs/truckwash/).

The camera looks at the wash bay (orthographic size 5.4: 19.2 x 10.8 m about the origin, the
bay's floor from y -2.2 down). The wash's own numbers put things where they look right: the
truck drives in from the left to x 0 and leaves to x 20; the foam sprayer slides in from the
right to x 6.58, parks at (6.58, -3.62) and leaves to x 20; the brush slides in from the left
to x -7, moves only sideways on the line y = 0 (its roller hangs below that line, over the
truck's side) and leaves to x -20. The truck is the fire truck's picture drawn TRUCK_SCALE
times, its wheels in the arches; its wash spots lie in two rows over its side, so the brush's
roller passes a column of them at once. Change the layout here and run this again (it writes
into the game's assets folder, or into the folder given as its argument).

Physics layers: the spots start on layer 0, which the foam spray's particles hit; a full spot
moves to layer 8, which the spray does not hit, so a full spot takes no more foam and no more
splashes. The tools are on layer 2, so the spray never hits the sprayer itself. Layer 8 keeps
its place in the collision matrix (it ignores "HitProp" only): the brush's roller, a kinematic
body on layer 2, meets the full spots' triggers there.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scenekit.core import obj, ref, spr, instance, prefab, named_anim, output_dir, write_files  # noqa: E402
from scenekit.fx import puff_system  # noqa: E402
from scenekit.ui import mission_canvas, tap_prop, world_hand  # noqa: E402

TRUCK_START_X = -16      # off the screen at the left; the wash drives it to x 0
TRUCK_Y = -1.6           # the truck's middle; its wheels stand on the bay's floor at about -3.4
TRUCK_SCALE = 1.4
WHEEL_AT = 1.3, -0.8     # the wheel arches of the truck's picture (its own metres, from its middle)
# The wash spots on the truck's side, in the truck's own metres: four columns, two rows.
SPOT_COLUMNS = (-1.85, -0.7, 0.45, 1.6)
SPOT_ROWS = (-0.45, 0.3)
SPOT_SIZE = [1.0, 0.75]

SPRAYER_START = [14, 1.2]       # off the screen at the right; the wash slides it to x 6.58
SPRAYER_AT = [6.58, 1.2]
NOZZLE = [-1.5, 0.07]           # the lance's tip, from the sprayer's middle
BRUSH_START_X = -13             # hidden off the screen; the wash slides it to x -7
BRUSH_AT = -7
ROLLER_DROP = 1.65              # the roller's middle below the brush's line y = 0
EXIT_X = 15                     # the clean truck past here (off the screen): the next scene

WASH = "Main Camera"


# ---------------------------------------------------------------- the truck
def spot_prefab():
    """A wash spot: a box tagged "bubble" that the spray hits and the brush passes, with three
    heaps of foam that start invisible (the spot's script sets them clear on start)."""
    foam = [obj("Foam%d" % i, p, [spr("wash_foam", 20 + i, color=[1, 1, 1, 0])], scale=[s, s, 1])
            for i, (p, s) in enumerate((([-0.22, -0.05], 0.42), ([0.2, 0.08], 0.48), ([0.02, -0.16], 0.36)))]
    return prefab("truckwash/Spot", obj("Spot", tag="bubble", components=[
        {"BoxCollider2D": {"size": SPOT_SIZE}}, {"Washcol": {}}], children=foam))


def truck():
    spot = spot_prefab()
    spots = obj("Spots", [0, 0], children=[
        instance(spot, "Spot%d" % (r * len(SPOT_COLUMNS) + c), [x, y])
        for r, y in enumerate(SPOT_ROWS) for c, x in enumerate(SPOT_COLUMNS)])
    wx, wy = WHEEL_AT
    wheels = [obj(name, [x, wy], children=[obj("Tyre", [0, 0], [
        spr("wheel", 9), named_anim("Tyre", enabled=False)])]) for name, x in (("WheelBack", -wx), ("WheelFront", wx))]
    beacon = obj("Beacon", [1.38, 1.0], [spr("police_glow", 8, pixels=[90, 90], color=[1, 0.62, 0.23, 0.9]), {"Animator": {
        "enabled": False, "controller": {"states": [{"name": "flash", "length": 0.6, "loop": True, "tracks": [
            {"property": "localScale", "keys": [{"time": 0, "value": [0.7, 0.7, 1]}, {"time": 0.3, "value": [1.3, 1.3, 1]},
                                                {"time": 0.6, "value": [0.7, 0.7, 1]}]}]}]}}}])
    smoke = obj("Smoke", [-2.55, -0.9], [puff_system("smoke_puff", "#A9B1C2cc", 7, 7),
                                         {"WashVoice": {"voice": "washDone", "delay": 0.6, "skip": 1}}], rotation=[0, 0, 100])
    art = [
        obj("Body", [0, 0], [spr("firetruck_body", 10)]),
        obj("Window", [1.54, 0.36], [spr("firetruck_window", 11)], scale=[0.9, 0.9, 1]),
        obj("Burned", [0, 0], [spr("wash_truck_soot", 12)]),
        obj("WindowBroken", [1.54, 0.36], [spr("wash_truck_cracks", 13)], scale=[0.9, 0.9, 1]),
        obj("Dirt", [0, 0], [spr("wash_truck_mud", 14)]),
    ]
    return obj("Truck", [TRUCK_START_X, TRUCK_Y], [
        {"TruckControl": {"Tyres": [ref("Truck/WheelBack/Tyre"), ref("Truck/WheelFront/Tyre")]}},
        {"AnimatorController": {"Items": [ref("Truck/Beacon")]}}],
        children=[spots] + art + wheels + [beacon, smoke], scale=[TRUCK_SCALE, TRUCK_SCALE, 1])


# ---------------------------------------------------------------- the tools
def particles(name, pos, pic, color, rate, speed, life, size, angle, gravity, sorting, collide=None, extra=(),
              rotation=None, count=0, loop=True):
    ps = {
        "sortingLayerName": "Drag", "sortingOrder": sorting,
        "main": {"duration": 1, "loop": loop, "startLifetime": list(life), "startSpeed": list(speed),
                 "startSize": list(size), "startColor": color, "gravityModifier": gravity, "maxParticles": 120,
                 "simulationSpace": "World", "playOnAwake": False},
        "emission": {"enabled": True, "rateOverTime": rate, "bursts": [{"time": 0, "count": count}] if count else []},
        "shape": {"angle": angle, "radius": 0.08},
        "sizeOverLifetime": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.4}],
        "colorOverLifetime": [{"time": 0, "color": color}, {"time": 0.8, "color": color}, {"time": 1, "color": color[:7] + "00"}],
        "sprites": [pic]}
    if collide is not None:
        ps["collision"] = {"enabled": True, "collidesWith": collide, "bounce": 0, "lifetimeLoss": 1}
    kw = {"rotation": rotation} if rotation else {}
    return obj(name, pos, [{"ParticleSystem": ps}] + list(extra), **kw)


def sprayer():
    """The foam sprayer: held, its nozzle foams (child 1), foam drips from it (child 3) and the
    spray (child 5) flies left and a little down onto what is in front of it."""
    nx, ny = NOZZLE
    return obj("FoamGun", SPRAYER_START, [
        spr("wash_foam_gun", 10, "Drag"), {"BoxCollider2D": {"size": [3.2, 2.0], "enabled": False}},
        {"FuelDrag": {"isfoam": True, "indi1": ref("indifoam"), "indi2": ref("SprayGlide"), "pressLoop": "shower"}}], layer=2, children=[
        obj("Grip", [0.9, -0.6]),
        obj("NozzleFoam", [nx - 0.05, ny], [spr("wash_foam", 12, "Drag")], scale=[0.45, 0.45, 1], active=False),
        obj("Nozzle", [nx, ny]),
        particles("Drips", [nx + 0.1, ny - 0.1], "wash_bubble", "#FFFFFFff", 8, (0.4, 1.0), (0.6, 1.0), (0.18, 0.3), 40, 0.8, 11,
                  rotation=[0, 0, 180]),
        obj("Shine", [0.4, 0.9], [spr("wash_sparkle", 13, "Drag", pixels=[60, 60])]),
        particles("Spray", [nx, ny], "wash_foam", "#FFFFFFff", 45, (7, 9), (0.5, 0.65), (0.3, 0.5), 10, 0.4, 12,
                  collide=[0], extra=[{"TempPartiCol": {"OnCol": ref("FoamSplash")}}], rotation=[0, 0, 100]),
    ])


def brush():
    """The brush: it slides sideways on the line y = 0 with its roller hanging below, over the
    truck's side; held, it shows its suds (child 0) and scrubs (its animator); the roller's
    collider, "Brushcol", is what the spots feel."""
    scrub = {"Animator": {"enabled": False, "controller": {"states": [{"name": "scrub", "length": 0.4, "loop": True, "tracks": [
        {"property": "localRotation", "keys": [{"time": 0, "value": -5}, {"time": 0.2, "value": 5}, {"time": 0.4, "value": -5}]}]}]}}}
    suds = obj("Suds", [0, -ROLLER_DROP], children=[
        obj("Bubble%d" % i, p, [spr("wash_bubble", 12, "Drag")], scale=[s, s, 1])
        for i, (p, s) in enumerate((([-0.75, 0.9], 0.9), ([0.8, 0.2], 0.7), ([-0.7, -0.8], 0.8), ([0.75, -1.3], 1.0)))],
        active=False)
    return obj("Brush", [BRUSH_START_X, 0], [
        spr("wash_brush", 10, "Drag", pivot=[0.5, 0.8]),
        {"Rigidbody2D": {"bodyType": "Kinematic", "useFullKinematicContacts": True}},
        {"BoxCollider2D": {"size": [1.6, 4.2], "offset": [0, -1.3], "enabled": False}}, scrub,
        {"FuelDrag": {"indi1": ref("indilt"), "indi2": ref("indibrush"), "pressLoop": "bubbles"}}], layer=2, active=False, children=[
        suds,
        obj("Brushcol", [0, -ROLLER_DROP], [{"BoxCollider2D": {"size": [0.5, 3.2], "isTrigger": True}}], layer=2),
    ])


# ---------------------------------------------------------------- hints and effects
def gliding_hand(name, start, end, voice=None):
    """A hand that glides from `start` to `end` and back, showing a drag."""
    comps = [spr("hand", 60, "Front"), {"TweenAnimation": {
        "kind": "LocalMove", "endValue": [end[0], end[1], 0], "duration": 1.2, "ease": "InOutSine", "loops": -1,
        "loopType": "Yoyo"}}]
    if voice:
        comps.append(voice)
    return obj(name, start, comps, active=False)


def with_voice(o, clip, delay=0.3):
    o = dict(o)
    o["components"] = o["components"] + [{"WashVoice": {"voice": clip, "delay": delay}}]
    return o


def hints():
    sx, sy = SPRAYER_AT
    return [
        # The glow where the truck parks, until the foam is done.
        obj("inditruck", [0, TRUCK_Y - 1.7], [spr("police_glow", -5, pixels=[860, 300], color=[1, 1, 1, 0.45]), {"TweenAnimation": {
            "kind": "Scale", "endValue": [1.06, 1.06, 1], "duration": 0.8, "ease": "InOutSine", "loops": -1,
            "loopType": "Yoyo"}}]),
        # The dirt to foam, and the sprayer to take.
        with_voice(world_hand("indirt", [0.6, TRUCK_Y - 0.2]), "washFoam"),
        world_hand("indifoam", [sx - 0.3, sy - 0.2]),
        gliding_hand("SprayGlide", [sx - 1.2, sy - 0.9], [0.5, TRUCK_Y - 0.3]),
        # The brush to take, and how to scrub with it.
        with_voice(world_hand("indilt", [BRUSH_AT + 0.1, -1.2]), "washBrush"),
        gliding_hand("indibrush", [-4.0, -1.5], [3.0, -1.5]),
    ]


def bubbles(name):
    return particles(name, [0, 0], "wash_bubble", "#FFFFFFff", 0, (1.2, 2.6), (1.0, 1.6), (0.35, 0.7), 60, -0.15, 40,
                     count=14, loop=False)


def scenery():
    """The bay, and things in it that answer a tap (under an object named as the scene)."""
    bay = obj("Bay", [0, 0, 10], [spr("wash_bay", -40, "Background")])
    duck = obj("Duck", [-8.0, -3.9], [spr("river_duck", 5), tap_prop("yay", "Bounce", 0.15)], scale=[0.8, 0.8, 1])
    soap = obj("Soap", [8.3, -4.2], [spr("wash_soap", 5), tap_prop("drop", "Wiggle", 8)], scale=[0.7, 0.7, 1])
    bucket = obj("FoamHeap", [8.1, -3.2], [spr("wash_foam", 6), tap_prop("bubbles", "Bounce", 0.2)], scale=[0.8, 0.8, 1])
    return obj("TruckWash", [0, 0], children=[bay, duck, soap, bucket])


# ---------------------------------------------------------------- the scene
def camera():
    return obj(WASH, [0, 0, -10], [
        {"Camera": {"orthographicSize": 5.4, "backgroundColor": "#D9F3FF"}},
        {"Washing": {
            "bubbles": ref("Bubbles"), "bubbles2": ref("Bubbles2"), "foamer": ref("FoamGun"), "Brusher": ref("Brush"),
            "indirt": ref("indirt"), "indilt": ref("indilt"), "indibrush": ref("indibrush"), "indifoam": ref("indifoam"),
            "inditruck": ref("inditruck"), "truckp": ref("Truck"), "firetruckbodyburned": ref("Truck/Burned"),
            "windowbroken": ref("Truck/WindowBroken"), "dirt": ref("Truck/Dirt"), "smoke": ref("Truck/Smoke")}},
        {"WashExit": {"truck": ref("Truck"), "wash": ref(WASH), "exitX": EXIT_X}}], tag="MainCamera")


def main():
    splash = particles("FoamSplash", [0, 0], "wash_foam", "#FFFFFFff", 0, (0.4, 1.2), (0.3, 0.6), (0.3, 0.55), 90, 0.2, 30,
                       count=3, loop=False)
    scene = {
        "objects": [camera(), {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"}]
        + [scenery(), truck(), sprayer(), brush()] + hints()
        + [bubbles("Bubbles"), bubbles("Bubbles2"), splash,
           mission_canvas([], ("Canvas/Settings", "SettingPopup", "ForMode"))],
    }
    write_files(output_dir(), "TruckWash",
                "// The workshop's truck wash (scene 8): the dirty fire truck drives into the wash bay, the\n"
                "// child foams it with the sprayer and scrubs it with the brush, and the clean truck drives\n"
                "// off to the shadow puzzle. Written by tools/make_truckwash_scene.py; change the layout there.\n",
                scene,
                "// A piece of the truck wash (TruckWash). Written by tools/make_truckwash_scene.py; change it there.\n")


if __name__ == "__main__":
    main()
