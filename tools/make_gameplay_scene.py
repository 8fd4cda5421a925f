#!/usr/bin/env python3
"""Writes the workshop's driving scenes into the game's assets folder or the folder given as
the argument: the assembly's drive, scenes/GamePlay.json (the driven car looks like the
assembled one, and the time of day is the mode's: day, sunset or night), and the level
picker's courses, scenes/Course01.json to Course03.json (car 0's levels 1 to 3) and
Course11.json to Course13.json (car 1's), in which the car chosen in the car picker drives;
and the prefabs their repeated pieces are instances of (prefabs/driving/: road tiles, coins,
fuel cans, props, fences, the carrier's cars, the car's wheels, clouds, poles, street lamps
and menu buttons). Each road is laid out here from its course string (heights, ramps, bumps,
props and pickups along it), so changing a course or a piece means editing this file and
running it again. Every drive ends at x = 400, where the run manager opens "JailScene".
"""
import os
import sys
from collections import namedtuple

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit.core import obj, ref, sprite, puff, instance, prefab, output_dir, write_files  # noqa: E402
from scenekit.driving import (lay_road, height_at, flat_spots, drive_components, dust_and_exhaust,  # noqa: E402
                              fence_prefab, car_wheel_prefab)
from scenekit.ui import rect, stretch, image, text, binding, gas_hand  # noqa: E402

START_X = -20.0   # the first tile's left edge, behind the car carrier
END_X = 460.0     # well past the end of the run at x = 400
# Fences close the road at both ends (a car reversing off the start would fall for ever);
# the tiles run on a little past each, so that the camera never shows the sky below.
START_FENCE_X = -14.0
END_FENCE_X = 440.0

# The two cars of the workshop, by their number: car 0 the yellow car, car 1 the same car in
# blue (a picture of its own: a tint over the yellow would draw it olive green). The picture
# is 4 x 2 m, drawn a tenth wider so that its wheel arches sit over the wheels at +-1.1 m; the
# car on the carrier is drawn the same, so that the driven car takes its place unchanged.
CAR_LOOKS = [sprite("car_body", 440, 200), sprite("car_body_blue", 440, 200)]

# A driving scene: its name and what its header says of it; its course after the start
# straight, one letter a tile (f flat, b flat with a bump, u up-ramp, d down-ramp); the sky of
# its file; the props on every `props_every`-th plain flat tile, of the kinds in turn; a row
# of five coins every `coins_every` m and fuel cans at `fuel_at`; the rope bridge's x (None:
# no bridge); whether the driven car looks like the assembled car (the preference
# "SelectedCar") rather than the picked one (game state CarChoosed); and whether it shows
# the time of day of the assembly's mode.
Drive = namedtuple("Drive", "name about course sky props_every prop_kinds coins_every fuel_at bridge_x "
                            "assembled modes")

ALL_PROPS = ["crate", "drum", "pot", "plank"]

DRIVES = [
    Drive("GamePlay",
          "The assembly's drive: hold the gas pedal to drive the assembled car from the car carrier\n"
          "// along a bumpy road of ramps, knocking props aside and picking up coins, by day, at sunset or\n"
          "// at night (the mode chosen in the hub), to the flag at x = 400,",
          "fff" "fbff" "uff" "bfd" "ff" "fbf" "uuff" "fbf" "dd" "ff"
          "fbfb" "uf" "fd" "ffb" "ff" "uff" "bff" "dff" "fbf" "uuf" "fbf" "dfd" "ff"
          "fbf" "uff" "fbfd" "ff" "fbbf" "uf" "ffd" "fff" "bfb" "uuf" "ff" "dd" "fff",
          "sky_day", 3, ALL_PROPS, 24, [70, 170, 270, 360], 120.0, assembled=True, modes=True),
    # Level 1 of each car: gentle, long level stretches with a low bump or a single ramp now
    # and then, a few soft props.
    Drive("Course01",
          "Car 0's first course, gentle: long level stretches, a low bump or a single ramp now and\n"
          "// then, a few crates and pots to knock aside and rows of coins, to the flag at x = 400,",
          "ffff" "fbff" "fuff" "ffdf" "ffff" "fbff" "ffff" "fuff" "fffd" "ffff" "fbff" "ffff"
          "fuff" "ffdf" "ffbf" "ffff" "ffuf" "fffd" "ffff" "fbff" "ffff" "fuff" "ffdf" "ffff",
          "sky_day", 4, ["crate", "pot"], 20, [110, 250], None, assembled=False, modes=False),
    Drive("Course11",
          "Car 1's first course, gentle: level stretches with a low bump or a gentle rise and fall\n"
          "// now and then, a few crates and pots to knock aside and rows of coins, to the flag at x = 400,",
          "ffff" "ffbf" "ffff" "ffuf" "ffff" "dfff" "fbff" "ffff" "fffu" "ffff" "dfff" "ffbf"
          "ffff" "ffuf" "fffd" "ffff" "fbff" "ffff" "ffuf" "ffdf" "ffbf" "ffff" "ffff" "ffff",
          "sky_day", 4, ["pot", "crate"], 22, [140, 300], None, assembled=False, modes=False),
    # Level 2: hilly, long climbs of two or three ramps and the runs down after them.
    Drive("Course02",
          "Car 0's second course, hilly: long climbs of two and three ramps and the runs down after\n"
          "// them, coins over the hills, drums and crates on the level stretches, to the flag at x = 400,",
          "fff" "uuff" "ddff" "fuuuf" "fdddf" "ffuuf" "fddf" "ffuf" "uff" "ddf" "fdff" "fuuuf"
          "ffdf" "ddff" "fuufd" "dfff" "fuuf" "fddf" "ffuuu" "fffdd" "dfff" "fuuf" "fdd" "fff",
          "sky_day", 3, ["drum", "crate", "plank"], 18, [90, 200, 320], None, assembled=False, modes=False),
    Drive("Course12",
          "Car 1's second course, hilly: climbs of two and three ramps with a bump on a hill top and\n"
          "// the runs down after them, coins over the hills, drums and planks between, to the flag at x = 400,",
          "ff" "fuuf" "bfdd" "ffff" "uuuf" "fbff" "dddf" "fuff" "ufdf" "dfff" "uuff" "fdff"
          "dfuu" "ufbf" "ddfd" "ffff" "uuff" "ddff" "fuuu" "ffbf" "fddd" "ffuf" "fdff",
          "sky_day", 3, ["plank", "drum", "pot"], 18, [100, 220, 340], None, assembled=False, modes=False),
    # Level 3: bumpy, bumps in twos and threes, every kind of prop, and the rope bridge.
    Drive("Course03",
          "Car 0's third course, bumpy: bumps in twos and threes between ramps, every kind of prop\n"
          "// to knock aside, a rope bridge on poles over the road, at sunset, to the flag at x = 400,",
          "ff" "fbbf" "fbfb" "fuf" "bbfd" "ffbf" "bbbf" "fuf" "fbfd" "ffbb" "fbff" "ubf"
          "bfdf" "fbbf" "ffbf" "ffuf" "bbbf" "fdff" "bfbf" "ffbb" "fuf" "fbfd" "fbff" "bbff",
          "sky_sunset", 2, ALL_PROPS, 20, [80, 190, 300], 96.0, assembled=False, modes=False),
    Drive("Course13",
          "Car 1's third course, bumpy: rows of bumps, a ramp with a bump on top, every kind of\n"
          "// prop to knock aside, a rope bridge on poles over the road, at sunset, to the flag at x = 400,",
          "fff" "bfbf" "bbff" "ufbf" "fdff" "bbbf" "ffbf" "fbbf" "ufff" "bfbd" "ffff" "bbfb"
          "fubf" "ffdf" "bfbb" "ffff" "bbbf" "ffuf" "bffd" "fbfb" "ffbf" "bbff" "ffff",
          "sky_sunset", 2, ["drum", "pot", "plank", "crate"], 20, [120, 230, 350], 164.0, assembled=False, modes=False),
]


# ---------------------------------------------------------------- props and pickups
# The props: box size (m), picture and its pixels, and the script the car's hit runs.
PROP_KINDS = {
    "crate": ("driving/Crate", "Crate", (1.2, 1.2), ("crate", 120, 120), "ToInteract"),
    "drum": ("driving/OilDrum", "Drum", (1.0, 1.4), ("oil_drum", 100, 140), "drumInteract"),
    "pot": ("driving/ClayPot", "Pot", (1.1, 1.2), ("clay_pot", 110, 120), "potInteract"),
    "plank": ("driving/Plank", "Plank", (3.2, 0.4), ("plank", 320, 40), "ToInteract"),
}


def prop_prefab(kind):
    """A prop: the trigger the car's "ColliderForinteract" hits, and below it the solid box,
    on the layer that meets the road but never the car, that lets a knocked prop tumble
    along the road instead of sinking through it (and rests on the road until then, held by
    the constraints). Its script's car is the scene's, so each instance names it."""
    path, root, size, pic, script = PROP_KINDS[kind]
    fields = {"y": 5}
    children = []
    if kind == "drum":
        fields["explosion"] = ref(root + "/Explosion")
        children.append(obj("Explosion", [0, 0.3], [{"ParticleSystem": {
            "sortingLayerName": "Front",
            "main": {"duration": 1, "loop": False, "startLifetime": [0.4, 0.8], "startSpeed": [3, 7],
                     "startSize": [0.5, 1.1], "startColor": "#ffb020", "gravityModifier": 0.3,
                     "maxParticles": 60, "simulationSpace": "World", "playOnAwake": False},
            "emission": {"enabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]},
            "shape": {"angle": 80, "radius": 0.4},
            "sizeOverLifetime": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.6}],
            "colorOverLifetime": [{"time": 0, "color": "#fff27a"}, {"time": 0.5, "color": "#ff7a2a"},
                                  {"time": 1, "color": "#6a5a6a00"}],
            "sprites": [puff("smoke_puff")]}}]))
    children.append(obj("Solid", [0, 0], [{"BoxCollider2D": {"size": list(size), "friction": 0.6}}],
                        layer="HitProp"))
    return prefab(path, obj(root, components=[
        {"SpriteRenderer": {"sprite": sprite(*pic), "sortingOrder": 2}},
        {"Rigidbody2D": {"bodyType": "Dynamic", "mass": 5, "constraints": "FreezeAll"}},
        {"BoxCollider2D": {"size": list(size), "isTrigger": True}},
        {script: fields}], children=children, layer="IgnoreRaycast"))


def build_props(surface, drive):
    objs = []
    spots = flat_spots(surface, 24, 392)
    kinds = drive.prop_kinds
    prefabs = {k: prop_prefab(k) for k in ALL_PROPS}
    n = 0
    for i, x in enumerate(spots[::drive.props_every]):
        k = kinds[n % len(kinds)]
        n += 1
        y = height_at(surface, x)
        path, root, size, pic, script = PROP_KINDS[k]
        objs.append(instance(prefabs[k], "%s%d" % (root, n), [x, round(y + size[1] / 2, 3)],
                             [{script: {"car": ref("Car")}}]))
    return obj("Props", [0, 0], children=objs)


def build_pickups(surface, drive):
    coin = prefab("driving/Coin", obj("Coin", components=[
        {"SpriteRenderer": {"sprite": sprite("coin", 80, 80), "sortingOrder": 3}},
        {"BoxCollider2D": {"size": [0.8, 0.8], "isTrigger": True}},
        {"ScoreItem": {"Score": 10, "type": "Coin"}}], layer="IgnoreRaycast"))
    fuel = prefab("driving/Fuel", obj("Fuel", components=[
        {"SpriteRenderer": {"sprite": sprite("fuel_can", 90, 110), "sortingOrder": 3}},
        {"BoxCollider2D": {"size": [0.9, 1.1], "isTrigger": True}},
        {"ScoreItem": {"type": "Fuel"}}], layer="IgnoreRaycast"))
    objs = []
    n = 0
    # A row of five coins every so many metres, a fuel can now and then.
    x = 16.0
    while x < 395:
        for j in range(5):
            cx = x + j * 1.4
            n += 1
            objs.append(instance(coin, "Coin%d" % n, [round(cx, 2), round(height_at(surface, cx) + 1.6, 3)]))
        x += drive.coins_every
    for i, fx in enumerate(drive.fuel_at):
        objs.append(instance(fuel, "Fuel%d" % (i + 1), [fx, round(height_at(surface, fx) + 1.2, 3)]))
    return obj("Pickups", [0, 0], children=objs)


# ---------------------------------------------------------------- the car
# Half a metre past x = 0, so that the distance reads 0 at the start and stays 0 while the car
# settles (at a whole metre it would flick between two numbers).
CAR_X = 0.5
CAR_Y = 1.25  # the body's origin above the road: wheels (r 0.5) 0.7 below it, a little sag
# The car's tuning (game/driving/CarController.cpp explains each figure; the driving tests
# build the same car in tests/game/driving/drive_kit.h).
MOTOR_POWER = 1500       # the wheels' top speed, degrees per second: about 13 m/s
MOTOR_TORQUE = 600       # N m for each wheel
DECELERATION = 12        # motor speed taken off per physics step without power: rolls out in 2.5 s
CENTRE_OF_MASS_Y = -0.6  # below the body's origin, near the axles, so that it never tips on the level


def build_car(drive):
    trigger = lambda name, pos, size, tag="Untagged", extra=None: obj(
        name, pos, [{"BoxCollider2D": {"size": size, "isTrigger": True}}] + (extra or []), tag=tag, layer="Car")
    car = obj("Car", [CAR_X, CAR_Y], [
        {"Rigidbody2D": {"bodyType": "Dynamic", "mass": 120, "angularDrag": 0.05}},
        {"BoxCollider2D": {"size": [3, 1], "friction": 0.4}},
        {"AudioSource": {"clip": "boatengine", "loop": True, "volume": 0.25, "pitch": 1, "playOnAwake": True}},
        *drive_components("Car", 1.1, -0.7, MOTOR_TORQUE, MOTOR_POWER, DECELERATION),
    ], [
        obj("Body", [0, -0.05], [{"SpriteRenderer": {"sprite": CAR_LOOKS[0], "sortingOrder": 11}}]),
        obj("CenterOfMass", [0, CENTRE_OF_MASS_Y]),
        *dust_and_exhaust(1.1, -1.1, (-2.15, -0.45)),
        trigger("ColliderForinteract", [0.3, 0], [4.6, 1.8]),
        trigger("CoinTrigger", [0, 0.2], [4.2, 2.2], tag="CoinTrigger"),
        trigger("Roof", [0, 0.8], [2.2, 0.4], extra=[{"DeadTrigger": {}}]),
    ] + ([headlights()] if drive.modes else []), tag="Player", layer="Car")
    wheel = car_wheel_prefab()
    wheels = [instance(wheel, n, [CAR_X + x, CAR_Y - 0.7]) for n, x in (("WheelBack", -1.1), ("WheelFront", 1.1))]
    return [car] + wheels


def headlights():
    """The car's headlights at night: a beam of warm light ahead of its front, drawn above the
    night's tint; shown by the night."""
    return obj("Headlights", [4.35, -0.2], [
        {"SpriteRenderer": {"sprite": sprite("headlight_beam", 480, 200), "sortingOrder": 32}}],
        rotation=[0, 0, -3], active=False)


def build_car_look(drive):
    """The script that gives the driven car's body (and, in the assembly's drive, the cars on
    the carrier) the picture of the chosen car."""
    bodies = [ref("Car/Body")]
    if drive.assembled:
        bodies += [ref("AllCars/Car0"), ref("AllCars/Car1")]
    return obj("CarLook", components=[{"CarLook": {
        "fromPreference": drive.assembled, "looks": CAR_LOOKS, "bodies": bodies}}])


# ---------------------------------------------------------------- the carrier
# The carrier stands just behind the car, facing away from it (its cab on the left), so that
# the end of its bed, where a car comes off, points along the road at the driven car's place:
# the car on the bed rolls off it and down onto the road there (CarrierUnload).
CARRIER_X = CAR_X - 6.4


def carrier_car_prefab():
    """A car on the carrier, drawn as the driven car is (its picture, and its wheels where the
    driven car's wheels stand under its body once its weight has sunk it onto them), hidden
    until the start shows one."""
    wheel = lambda name, x: obj(name, [x, -0.55], [
        {"SpriteRenderer": {"sprite": sprite("wheel", 100, 100), "sortingOrder": 5}}])
    # It stands on the rear half of the bed, nearer its end, its wheels as deep in the bed as
    # the bed's rails hide.
    return prefab("driving/CarrierCar", obj("CarrierCar", [1.0, 1.35], [
        {"SpriteRenderer": {"sprite": CAR_LOOKS[0], "color": "#ffffff", "sortingOrder": 6}}],
        [wheel("W1", -1.1), wheel("W2", 1.1)], active=False))


def build_carrier():
    car = carrier_car_prefab()
    looking = lambda name, look: instance(car, name, components=[{"SpriteRenderer": {"sprite": look}}])
    # The workshop's two cars, by their number: StartPoint shows the one of game state
    # CarChoosed.
    cars = obj("AllCars", [0, 0], children=[instance(car, "Car0"), looking("Car1", CAR_LOOKS[1])], active=False)
    truck = obj("Carrier", [CARRIER_X, 1.6], [{"SpriteRenderer": {"sprite": sprite("carrier_truck", 900, 320), "sortingOrder": 4}}],
                [obj("Bed", [-0.9, -0.14], [{"SpriteRenderer": {"sprite": sprite("carrier_bed", 680, 80), "sortingOrder": 7}}])],
                scale=[-1, 1, 1], active=False)
    start = obj("StartPoint", [0, 0], [{"StartPoint": {
        "truckCars": [ref("AllCars/Car0"), ref("AllCars/Car1")],
        "truck": ref("Carrier"), "allcars": ref("AllCars"), "truckback": ref("Carrier/Bed")}}])
    return [truck, cars, start]


def build_unload():
    """The car on the carrier rolls down onto the road; the driven car, hidden and held until
    then, takes its place, and the pedals and the gas pedal's hint hand come on. Meanwhile the
    camera follows its View, which goes along with the car coming off."""
    return obj("CarrierUnload", components=[{"CarrierUnload": {
        "startPoint": ref("StartPoint"), "car": ref("Car"), "carBody": ref("Car/Body"),
        "wheels": [ref("WheelBack"), ref("WheelFront")],
        "pedals": [ref("Canvas/ButtonPanel/Gas"), ref("Canvas/ButtonPanel/Brake")],
        "gas": ref("Canvas/ButtonPanel/Gas"), "hint": ref("Canvas/ButtonPanel/Gas/GasHand"),
        "follow": ref("Main Camera"), "view": ref("CarrierUnload/View")}}], children=[obj("View")])


# ---------------------------------------------------------------- scenery
def build_camera(drive):
    layers = []
    for name, pic, y, order, speed in (("FarHills", "bg_far_hills", 1.2, -30, 0.03), ("NearTown", "bg_near_town", 0.2, -20, 0.05)):
        layers.append(obj(name, [0, y, 15], [
            {"MeshRenderer": {"sortingLayerName": "Background", "sortingOrder": order, "size": [28, 7.875],
                              "material": {"name": name, "texture": pic, "scale": [1, 1]}}},
            {"ScrollBackGround": {"scrollSpeed": speed, "mover": True}}]))
    stream = obj("CloudStream", [14, 4.2, 15], [{"ParticleSystem": {
        "sortingLayerName": "Background", "sortingOrder": -40,
        "main": {"duration": 10, "loop": True, "startLifetime": 60, "startSpeed": [0.4, 0.7], "startSize": [2.5, 3.5],
                 "startColor": "#ffffff", "gravityModifier": 0, "maxParticles": 12, "simulationSpace": "Local",
                 "playOnAwake": True},
        "emission": {"enabled": True, "rateOverTime": 0.12},
        "shape": {"angle": 0, "radius": 1.5},
        "sprites": [puff("cloud_1"), puff("cloud_2"), puff("cloud_3")]}}, {"Clouds": {"cloud": [sprite("cloud_1", 360, 180), sprite("cloud_2", 300, 150),
                                                          sprite("cloud_3", 440, 200)]}}], rotation=[0, 0, 90])
    cloud = prefab("driving/StillCloud", obj("Cloud", components=[
        {"SpriteRenderer": {"sortingLayerName": "Background", "sortingOrder": -41, "sprite": sprite("cloud_1", 360, 180)}}]))
    still = [instance(cloud, "Cloud%d" % i, [x, y, 15],
                      None if p == "cloud_1" else [{"SpriteRenderer": {"sprite": sprite(p, w, h)}}])
             for i, (x, y, p, w, h) in enumerate([(-7, 4.3, "cloud_1", 360, 180), (2, 5.0, "cloud_3", 440, 200),
                                                  (9, 3.8, "cloud_2", 300, 150)])]
    # In the assembly's drive the clouds belong to the day and the sunset, which show them.
    clouds = obj("Clouds", [0, 0, 0], children=[stream] + still, active=not drive.modes)
    return obj("Main Camera", [CAR_X, CAR_Y, -15], [
        {"Camera": {"orthographicSize": 6, "backgroundColor": "#87ceeb"}},
        {"SmoothFollow2D": {"targetTag": "Player", "position": [0.36, 0.45]}}],
        layers + [clouds] + (times_of_day_view() if drive.modes else []), tag="MainCamera")


# ---------------------------------------------------------------- the times of day
def tint(name, color):
    """A tint over the whole view (the camera's child): a white square stretched well past
    the widest screen at the widest zoom, drawn over the road and the car."""
    return obj(name, [0, 0, 15], [{"SpriteRenderer": {"sprite": "tint_square", "color": color, "sortingOrder": 30}}],
               scale=[60, 30, 1], active=False)


def times_of_day_view():
    """What the times of day show over the camera's view: the dusk's warm light, the night's
    dark blue, and the night sky's moon and twinkling stars above it."""
    stars = []
    for i, (x, y, d) in enumerate([(-8.5, 3.3, 1.1), (-5.8, 4.3, 1.4), (-2.4, 3.6, 0.9), (0.8, 4.5, 1.3),
                                   (2.8, 3.1, 1.0), (8.6, 4.0, 1.2), (-9.6, 1.9, 1.5), (9.7, 2.3, 0.8),
                                   (-4.0, 2.4, 1.2), (6.9, 4.7, 1.0)]):
        stars.append(obj("Star%d" % (i + 1), [x, y, 0], [
            {"SpriteRenderer": {"sprite": "jail_star", "color": "#fff4b0", "sortingOrder": 31}},
            {"TweenAnimation": {"kind": "Scale", "endValue": [0.7, 0.7, 1], "duration": d, "ease": "InOutSine",
                                "loops": -1, "loopType": "Yoyo"}}], scale=[1.5, 1.5, 1]))
    # A big friendly moon over the evening sky's own crescent (at the top right of the sky
    # picture), which would otherwise show beside it, greyed by the tint.
    moon = obj("Moon", [6.7, 3.2, 0], [{"SpriteRenderer": {"sprite": "moon", "sortingOrder": 31}}], scale=[1.7, 1.7, 1])
    sky = obj("NightSky", [0, 0, 15], children=[moon] + stars, active=False)
    return [tint("DuskTint", "#ff8a4a2e"), tint("NightTint", "#0e1444a0"), sky]


def street_lamp_prefab():
    """A street lamp standing behind the road, its glow drawn over the night's tint."""
    return prefab("driving/StreetLamp", obj("StreetLamp", children=[
        obj("Post", [0, 2.1], [{"SpriteRenderer": {"sprite": "street_lamp", "sortingOrder": -2}}]),
        obj("Glow", [0.45, 3.6], [{"SpriteRenderer": {"sprite": "lamp_glow", "sortingOrder": 32}}])]))


def build_modes(surface):
    """The assembly's modes, each a time of day that the scene-content chooser (Load) shows
    by the preference "selectedMode": 0 the day, 1 the sunset, 2 the night with its street
    lamps along the road."""
    lamp = street_lamp_prefab()
    lamps = [instance(lamp, "Lamp%d" % (i + 1), [x, round(height_at(surface, x) - 0.1, 3)])
             for i, x in enumerate(range(6, 400, 24))]
    day = lambda name, sky, show, kids=None: obj(name, [0, 0], [{"TimeOfDay": {
        "sky": {"name": sky, "texture": sky}, "show": [ref(p) for p in show]}}], kids, active=False)
    return obj("Modes", [0, 0], children=[
        day("Day", "sky_day", ["Main Camera/Clouds"]),
        day("Sunset", "sky_sunset", ["Main Camera/Clouds", "Main Camera/DuskTint"]),
        day("Night", "sky_evening", ["Main Camera/NightTint", "Main Camera/NightSky", "Car/Headlights",
                               "Canvas/TopPanel/TextPlates"], lamps)])


def build_rope_bridge(surface, x0):
    y = height_at(surface, x0)
    pole = prefab("driving/BridgePole", obj("Pole", components=[
        {"SpriteRenderer": {"sortingLayerName": "Background", "sortingOrder": -5, "sprite": sprite("plank", 320, 40)}}],
        rotation=[0, 0, 90], scale=[1.4, 1.6, 1]))
    poles = [instance(pole, "Pole%d" % i, [x0 + dx, y + 2.2]) for i, dx in ((1, -3.5), (2, 3.5))]
    return obj("RopeBridge", [0, 0], [
        {"LineRenderer": {"sortingLayerName": "Background", "sortingOrder": -4, "startWidth": 0.25, "endWidth": 0.25,
                          "color": "#8a5430", "useWorldSpace": True,
                          "material": {"name": "rope", "texture": "rope_segment"}}},
        {"RopeBridge": {"StartPoint": ref("RopeBridge/Left"), "EndPoint": ref("RopeBridge/Right"),
                        "ropeSegLen": 0.25, "segmentLength": 32, "lineWidth": 0.25}}],
        poles + [obj("Left", [x0 - 3.5, y + 4.3]), obj("Right", [x0 + 3.5, y + 4.3])])


def build_road_ends(surface):
    """A fence at each end of the road, which the car cannot pass."""
    fence = fence_prefab()
    ends = [instance(fence, name, [x, height_at(surface, x)])
            for name, x in (("StartFence", START_FENCE_X), ("EndFence", END_FENCE_X))]
    return obj("RoadEnds", [0, 0], children=ends)


def build_finish(surface):
    return obj("FinishFlag", [400, height_at(surface, 400) + 1.6], [
        {"SpriteRenderer": {"sprite": sprite("finish_flag", 200, 320), "sortingOrder": 1}}])


# ---------------------------------------------------------------- the screen
def build_canvas(drive):
    gm = "GameManager"
    pause = "Pause"
    buttons = obj("ButtonPanel", layer=5, components=[stretch(), {"SafeAreaPanel": {}}], children=[
        obj("Brake", layer=5, components=[rect([0, 0], [230, 180], [288, 216]), image("pedal_brake", 240, 180),
                                          {"Button": {"targetGraphic": ref("Canvas/ButtonPanel/Brake"),
                                                      "onPress": binding("CarInput", "CarInput", "Brake"),
                                                      "onRelease": binding("CarInput", "CarInput", "ReleaseGasBrake")}}]),
        # The hint hand taps the gas pedal until the first press.
        obj("Gas", layer=5, components=[rect([1, 0], [-210, 210], [234, 338]), image("pedal_gas", 180, 260),
                                        {"Button": {"targetGraphic": ref("Canvas/ButtonPanel/Gas"),
                                                    "onPress": binding("CarInput", "CarInput", "Gas")
                                                    + binding("Canvas/ButtonPanel/Gas/GasHand", "HintHand", "Hide"),
                                                    "onRelease": binding("CarInput", "CarInput", "ReleaseGasBrake")}}],
            children=[gas_hand()]),
    ])
    # At night the dark ink of the distance and the coins would be lost on the dark sky: the
    # night shows them on pale plates.
    plate = lambda name, anchor, pos, size: obj(name, layer=5, components=[
        rect(anchor, pos, size), image("distance_frame", 800, 80, raycastTarget=False)])
    plates = [obj("TextPlates", layer=5, active=False, components=[stretch()], children=[
        plate("DistancePlate", [0.5, 1], [0, -175], [210, 88]),
        plate("CoinPlate", [1, 1], [-360, -125], [250, 96])])] if drive.modes else []
    top = obj("TopPanel", layer=5, components=[stretch(), {"SafeAreaPanel": {}}], children=plates + [
        obj("PauseButton", layer=5, components=[rect([0, 1], [125, -125], [150, 150]), image("button_pause", 150, 150),
                                                {"Button": {"targetGraphic": ref("Canvas/TopPanel/PauseButton"),
                                                            "onClick": binding(pause, "Pause", "Pausing")}}]),
        obj("DistanceBar", layer=5, components=[
            rect([0.5, 1], [0, -90], [800, 80]), image("distance_frame", 800, 80, raycastTarget=False),
            {"Slider": {"interactable": False, "fillRect": ref("Canvas/TopPanel/DistanceBar/Fill"), "minValue": 0,
                        "maxValue": 400, "value": 0}}],
            # The fill covers the whole bar and is cut at the distance (a filled image), so its
            # rounded start never shows as a sliver outside the frame.
            children=[obj("Fill", layer=5, components=[
                stretch(), image("distance_fill", 800, 80, raycastTarget=False, type="Filled", fillAmount=0)])]),
        obj("DistanceText", layer=5, components=[rect([0.5, 1], [0, -175], [400, 80]), text("0", 72)]),
        obj("CoinIcon", layer=5, components=[rect([1, 1], [-520, -125], [100, 100]),
                                             image("coin", 80, 80, raycastTarget=False)]),
        obj("CoinText", layer=5, components=[rect([1, 1], [-355, -125], [220, 100]), text("0", 64, align="MiddleLeft")]),
        obj("RecordText", layer=5, components=[rect([0, 1], [330, -125], [280, 80]), text("", 40, align="MiddleLeft")]),
    ])
    award = obj("AwardBox", layer=5, active=False, components=[
        rect([0.5, 0.5], [0, 120], [500, 500]), image("award_popup", 500, 500, raycastTarget=False),
        {"Animator": {"controller": {
            "parameters": [{"name": "Award", "type": "Bool"}],
            "default": "hidden",
            "states": [
                {"name": "hidden", "length": 0.3, "loop": False,
                 "tracks": [{"property": "localScale", "keys": [{"time": 0, "value": 1}, {"time": 0.3, "value": 0}]}]},
                {"name": "shown", "length": 0.4, "loop": False,
                 "tracks": [{"property": "localScale",
                             "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1.15}, {"time": 0.4, "value": 1}]}]}],
            "transitions": [
                {"from": "hidden", "to": "shown", "conditions": [{"parameter": "Award", "mode": "If"}]},
                {"from": "shown", "to": "hidden", "conditions": [{"parameter": "Award", "mode": "IfNot"}]}]}}}],
        children=[obj("AwardText", layer=5, components=[rect([0.5, 0.5], [0, -140], [440, 90]), text("", 44)])])

    # The round buttons of the menus: a 150 px picture on a 170-unit target, each calling Pause.
    menu_button = prefab("driving/MenuButton", obj("MenuButton", layer=5, components=[
        rect([0.5, 0.5], [0, 0], [170, 170]), image("button_home", 150, 150),
        {"Button": {"targetGraphic": ref("MenuButton")}}]))

    def button(name, pic, pos, method):
        comps = [{"RectTransform": {"anchoredPosition": pos}}]
        if pic != "button_home":
            comps.append(image(pic, 150, 150))
        comps.append({"Button": {"onClick": binding(pause, "Pause", method)}})
        return instance(menu_button, name, components=comps)

    def menu(name, picture, buttons_, extra=None):
        kids = [obj(name + "Board", layer=5, components=[rect([0.5, 0.5], [0, 0], [1000, 700]),
                                                          image(picture, 1000, 700, raycastTarget=False)])]
        kids += [button(bname, pic, [x, -150], method) for bname, pic, x, method in buttons_]
        kids += extra or []
        return obj(name, layer=5, active=False, components=[stretch(), {"Image": {"sprite": None, "color": "#1a103080"}}],
                   children=kids)

    win = menu("WinMenu", "panel_win", [("Home", "button_home", -120, "Exit"), ("Again", "button_retry", 120, "Retry")])
    lost = menu("LostMenu", "panel_lost", [("Home", "button_home", -120, "Exit"), ("Again", "button_retry", 120, "Retry")])
    pause_menu = obj("PauseMenu", layer=5, active=False,
                     components=[stretch(), {"Image": {"sprite": None, "color": "#1a103080"}}], children=[
        obj("PauseBoard", layer=5, components=[rect([0.5, 0.5], [0, 0], [800, 600]),
                                               image("panel_pause", 800, 600, raycastTarget=False)]),
        button("Resume", "button_play", [-220, -20], "Resume"),
        button("Retry", "button_retry", [0, -20], "Retry"),
        button("Home", "button_home", [220, -20], "Exit"),
        obj("LoadingText", layer=5, components=[rect([0.5, 0.5], [0, -220], [600, 70]), text("", 44)]),
    ])
    # The back key (Escape, a phone's back key) presses the first of these a finger could press:
    # it closes the settings or the pause menu, leaves a finished run, or else pauses.
    back_key = obj("BackKey", layer=5, components=[stretch(), {"BackKey": {"buttons": [
        ref("Canvas/Settings/Panel/Board/CloseButton"), ref("Canvas/PauseMenu/Resume"), ref("Canvas/WinMenu/Home"),
        ref("Canvas/LostMenu/Home"), ref("Canvas/TopPanel/PauseButton")]}}])
    canvas = obj("Canvas", layer=5, components=[
        {"Canvas": {"renderCamera": ref("Main Camera"), "sortingOrder": 0, "matchWidthOrHeight": 0.5}},
        {"RectTransform": {}}],
        children=[buttons, top, award, {"prefab": "SettingsPanel"}, win, lost, pause_menu, back_key])
    return canvas


def build_scripts(drive):
    # The run manager's object bears the scene's name.
    return [
        obj("CarInput", components=[{"CarInput": {
            "carController": ref("Car"), "scroll": [ref("Main Camera/FarHills"), ref("Main Camera/NearTown")]}}]),
        obj(drive.name, components=[
            {"AudioSource": {"clip": "coinDrop", "volume": 0.6}},
            {"GameManager1": {
                "DistanceTXT": ref("Canvas/TopPanel/DistanceText"), "CoinTXT": ref("Canvas/TopPanel/CoinText"),
                "LastRecord": ref("Canvas/TopPanel/RecordText"), "DitanceSlider": ref("Canvas/TopPanel/DistanceBar"),
                "coinSound": ref(drive.name), "coinAwardedBox": ref("Canvas/AwardBox"),
                "awardedText": ref("Canvas/AwardBox/AwardText"), "awardAnimator": ref("Canvas/AwardBox"),
                "youWinMenu": ref("Canvas/WinMenu"), "youLostMenu": ref("Canvas/LostMenu"), "levelLength": 400,
                "hit": ref("Car/WheelDust")}}]),
        obj("Pause", components=[{"Pause": {"PauseMen": ref("Canvas/PauseMenu"), "menuLevelName": "MainMenu",
                                            "loadingText": ref("Canvas/PauseMenu/LoadingText")}}]),
    ]


def build_scene(drive):
    tiles, surface = lay_road(START_X, END_X, drive.course)
    chooser = []
    if drive.modes:
        chooser = [build_modes(surface), obj("Load", components=[{"Load": {
            "modes": [ref("Modes/Day"), ref("Modes/Sunset"), ref("Modes/Night")]}}])]
    return {
        "sky": {"name": drive.sky, "texture": drive.sky},
        "objects": [build_camera(drive), {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"}]
        + build_scripts(drive)
        + build_carrier()
        + build_car(drive)
        + [build_car_look(drive), build_unload()]
        + [obj("Road", [0, 0], children=tiles), build_road_ends(surface), build_props(surface, drive),
           build_pickups(surface, drive)]
        + ([build_rope_bridge(surface, drive.bridge_x)] if drive.bridge_x is not None else [])
        + [build_finish(surface)]
        + chooser
        + [build_canvas(drive)],
    }


def main():
    out = output_dir()
    for drive in DRIVES:
        write_files(out, drive.name,
                    "// " + drive.about + "\n"
                    "// where the run ends in \"JailScene\". Its repeated pieces are the prefabs of\n"
                    "// assets/prefabs/driving/. Written by tools/make_gameplay_scene.py; change the course there.\n",
                    build_scene(drive),
                    "// A piece of the driving scenes. Written by tools/make_gameplay_scene.py; change it there.\n")


if __name__ == "__main__":
    main()
