#!/usr/bin/env python3
"""Writes assets/scenes/PoliceChase.json, the police car's two missions (scene 4): the bank
robbery or the jewellery-shop robbery cut scene, then the chase on the driving run's road,
and the prefabs of its repeated pieces and of its two inside sets, the bank hall and the
jewellery shop (assets/prefabs/police/).

The places the scripts go to are fixed by them: the outside of the bank, where the camera
zooms in on the wall, at (-4.78, -8.07); the police car's place, where the first thief jumps
into it, at (-5, -8.69); the jewel that falls from the stand at (3.55, -9.53); the police car
driving in to x 3 (the drive-in moves the car's rig, whose car sits 8 m behind it, so the car
stops at its place). The road's surface is at ROAD_Y; the run ends at x 400 in "JailScene".

Both cut scenes are framed by the camera where the scene starts it, CAM (size 5.4, one world
unit a hundred canvas units), so a 1920 x 1080 picture centred there fills the screen. The
sets are drawn on the "Work" sorting layer, over the road and the cars.

How the scene drives the scripts:
- the bank: the vault's animator (switched on with the alarm lights) calls the lock sounds;
  the second alarm light is the chase object's own animator, whose clip also calls
  dinoControl.forCutScene as the wall blows; the outside set's animator starts the thieves'
  run (AnimController.run) and calls forDinoMove.policeCarIn.
- the jewellery shop: the rope thief's animator ("RoberryManager") calls the glass hits
  (ShakeScreen, five stages, then ShatterGlass: the crown grab) and the smoke; at the end of
  the cut scene one road track is shown, whose getaway cue calls AnimController.run and then
  AnimController.Complete, the chase's entry.
- the thieves that jump (forDinoJump) do so from a timed cue on their own object, once, up
  onto a 2 m wall beside the road, along which they then run.

Run it again after changing the layout; it writes into the game's assets folder, or into the
folder given as its argument.
"""
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scenekit.core import (ASSETS, obj, ref, instance, prefab, template, from_template, spr, anim, named_anim,  # noqa: E402
                           state, calls, track, output_dir, write_files)
from scenekit.driving import (TILE, road_prefabs, road_kinds, dust_and_exhaust, fence_prefab, car_wheel_prefab,  # noqa: E402
                              rig)
from scenekit.fx import burst, star_burst  # noqa: E402
from scenekit.ui import (rect, stretch, image, text, mission_pedals, mission_distance_bar, mission_canvas, tap_prop,  # noqa: E402
                         gas_hand, world_hand)

START_X = -40.0
END_X = 440.0
ROAD_Y = -10.0               # the road's surface
CAM = (-4.0, -6.5)           # where both cut scenes are framed
CAR_X = -5.0                 # the police car's place at the hand-over
CAR_LIFT = 1.25              # the car body's origin above the road
CAR_Y = ROAD_Y + CAR_LIFT
RIG_OFFSET = -8.0            # the cut-scene car behind its rig: the drive-in takes the rig to x 3
RIG_START_X = -8.0           # so the car waits at x -16, out of the view of both cut scenes
# The first thief waits on the road just ahead of the car, so the two fit the bank's close-up
# (the camera eased out to size 3 at the hand-over) under the card row. The pedals show
# only after its catch.
FIRST_THIEF_X = -1.6
# The card row's slots, shared with the jail scene (assets/police_cards.json): one per thief,
# the first and one on each stretch of the road.
with open(os.path.join(ASSETS, "police_cards.json")) as f:
    N_CARDS = json.loads(f.read())["cardSlots"]
THIEF_SCALE = 1.0
THIEF_FEET = 1.05 * THIEF_SCALE  # the figure's origin above its feet
# The course after the start (one letter a tile: f flat, b a low bump): the road is level
# where thieves run, with a bump between their stretches.
BUMPS_AT = [37, 68, 132, 196, 260, 324, 370]

# The car's tuning: the driving run's car (tools/make_gameplay_scene.py), which keeps its
# wheels on the level whatever the pedals do.
CAR_MASS = 120
WHEEL_X = 1.05
WHEEL_Y = -0.72
MOTOR_TORQUE = 600
MOTOR_POWER = 1500
DECELERATION = 32
CENTRE_OF_MASS_Y = -0.6


def tap_prop_object(name, at, picture, pixels, order, sound, move, amount, pivot=None):
    """Something to touch while a cut scene plays: a tap plays `sound` and moves the picture
    (TapProp); nothing of the robbery refers to it."""
    return obj(name, at, [spr(picture, order, "Work", pixels=pixels, pivot=pivot), tap_prop(sound, move, amount)])


# ---------------------------------------------------------------- the thief figures
def thief_parts(order, animated_legs=False, arms_group=False, mouth=None):
    """The dino thief's pieces around its origin (its middle; feet 1.05 below at scale 1):
    body, two legs from the hip and two arms from the shoulder, the far ones behind."""
    leg = lambda n, x, o: obj(n, [x, -0.25], [spr("thief_leg", o, pivot=[0.5, 0.95])])
    arm = lambda n, x, o: obj(n, [x, 0.05], [spr("thief_arm", o, pivot=[0.5, 0.93])])
    body = obj("Body", [0, 0.3], [spr("thief_body", order)])
    if mouth:
        body["children"] = mouth
    legs = [leg("LegBack", -0.2, order - 2), leg("LegFront", 0.15, order + 1)]
    arms = [arm("ArmBack", 0.05, order - 1), arm("ArmFront", 0.3, order + 2)]
    parts = []
    parts.append(obj("Legs", [0, 0], [named_anim("ThiefLegs")], legs) if animated_legs else None)
    parts.append(obj("Arms", [0, 0], [named_anim("ThiefArms")], arms) if arms_group else None)
    out = [p for p in parts if p]
    if not animated_legs:
        out += legs
    if not arms_group:
        out += arms
    return [body] + out


def thief_prefab():
    """A thief of the road: the running figure with its animator (off until the getaway
    starts it), its tap box (big enough for a child's finger while the car drives), and
    the caught figure that rides along with it until the catch, with its star burst."""
    catch = obj("Catch", [0, 0.4], [spr("thief_caught", 12)], [star_burst("Stars", [0, 0])], active=False, scale=[0.6, 0.6, 1])
    # A warm glow behind the figure, breathing, so a green thief stands out from green trees
    # and hills and shows what to tap.
    glow = obj("Glow", [0, 0.15], [spr("police_glow", 3), {"TweenAnimation": {
        "kind": "Scale", "endValue": [0.95, 0.95, 1], "duration": 0.6, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}}],
        scale=[0.8, 0.8, 1])
    return prefab("police/Thief", obj("Dino", components=[
        named_anim("Thief", enabled=False),
        {"BoxCollider2D": {"size": [3.8, 4.0], "offset": [0, 0.3], "isTrigger": True}}],
        children=[glow] + thief_parts(6) + [catch], tag="Thief", layer="IgnoreRaycast", scale=[THIEF_SCALE, THIEF_SCALE, 1]))


THIEF = None


# Where a road thief's three stops lie from the place it starts at.
STOP_OFFSETS = (-5, 1, 6)


def road_thief_prefab():
    """A thief of a road track: the figure and the stops it runs between (DinoThiefRun),
    around the thief's place. The scene's template "RoadThief" names the car and the chase
    its instances share; an instance places the thief and gives its speed."""
    return prefab("police/RoadThief", obj("Thief", [0, 0], [{"DinoThiefRun": {
        "pos": [ref("Thief/Stops/Stop%d" % i) for i in range(3)],
        "dinoCatch": ref("Thief/Dino/Catch"), "dino": ref("Thief/Dino"), "dinoParent": ref("Thief"),
        "starParticles": ref("Thief/Dino/Catch/Stars"), "moveTO": ref("Thief/Stops/Stop0"),
        "diffPos": ref("Thief/Stops/Stop0")}}], [
        instance(THIEF, "Dino"), obj("Stops", [0, 0], children=[obj("Stop%d" % i, [dx, 0]) for i, dx in enumerate(STOP_OFFSETS)])]))


def road_thief_template(control, car_body):
    """The scene's form of a road thief: what every one refers to in the scene."""
    return template(road_thief_prefab(), components=[{"DinoThiefRun": {
        "carBody": ref(car_body), "carParticles": ref("PoliceCar/Car/Stars"), "forCarDown": ref(car_body),
        "control": ref(control)}}])


def road_thief(name, x, speed, jump_at=None):
    """A thief of a road track at x, running between its stops around x at `speed`, and, for
    one that jumps up onto the wall beside it, a cue that calls forDinoJump once."""
    cue = [anim([calls("jumpCue", jump_at + 0.1, [(jump_at, "forDinoJump")])])] if jump_at is not None else None
    return from_template("RoadThief", name, [x, round(ROAD_Y + THIEF_FEET, 3)], components=[{"DinoThiefRun": {"dinoMove": speed}}],
                         add_components=cue)


def ledge(name, x, width):
    """The 2 m wall a jumping thief lands on; its stops lie along its top."""
    return obj(name, [x, ROAD_Y + 1.0], [spr("police_ledge", -2)], scale=[round(width / 8.0, 3), 1, 1])


# ---------------------------------------------------------------- the road
def build_road():
    kinds = road_kinds(START_X, END_X, "")
    pieces = road_prefabs()
    tiles = []
    for i, k in enumerate(kinds):
        left = START_X + i * TILE
        cx = left + TILE / 2
        bump = any(left <= b < left + TILE for b in BUMPS_AT)
        tiles.append(instance(pieces["b" if bump else "f"], "Road%d" % i, [cx, -0.5]))
    fence = fence_prefab()
    ends = [instance(fence, n, [x, 0]) for n, x in (("StartFence", START_X + 6), ("EndFence", END_X - 12))]
    return obj("Road", [0, ROAD_Y], children=tiles + ends)


def scenery(name, seed, kinds, from_x=8, to_x=420, z=4):
    """Houses, shops, trees, lamps and cones behind the road of one track."""
    rnd = random.Random(seed)
    out = []
    x = from_x
    n = 0
    sizes = {"police_house": (5.0, 5.0), "police_shop": (6.0, 5.0), "police_tree": (2.6, 3.8), "police_lamp": (1.4, 4.2),
             "police_cone": (0.8, 1.0)}
    while x < to_x:
        k = kinds[rnd.randrange(len(kinds))]
        w, h = sizes[k]
        order = -8 if k in ("police_house", "police_shop") else -6
        y = ROAD_Y + 0.55 + h / 2 if k != "police_cone" else ROAD_Y + 0.45
        kind = k.split("_")[1].capitalize()
        piece = prefab("police/" + kind, obj(kind, components=[spr(k, order)]))
        out.append(instance(piece, "%s%d" % (kind, n), [round(x, 2), round(y, 2), z]))
        n += 1
        x += w + rnd.uniform(1.5, 5.0)
    return obj(name, [0, 0], children=out)


# The thieves of a track: the figure's x, its stops, its speed (m/s) and when it jumps onto
# its wall (seconds after the track shows), if it does. Each keeps to a stretch of level road
# of its own, 32 m apart, as many as the card row has slots after the first thief's.
JUMPS = {1: 9.0, 4: 16.0, 8: 28.0}


def thief_table(shift):
    out = []
    for i in range(N_CARDS - 1):
        c = 22 + 32 * i + shift
        out.append((c, (2.5, 3.0, 3.5)[i % 3], JUMPS.get(i)))
    return out


# ---------------------------------------------------------------- the cars
def build_police_car():
    """The car the child drives (hidden until the hand-over): the holder at the car's place,
    its first child the body with the car physics, then the two wheels; the scene adds the
    catch's star burst to the body."""
    body = obj("Car", [0, 0], [
        {"Rigidbody2D": {"bodyType": "Dynamic", "mass": CAR_MASS, "angularDrag": 0.05}},
        {"BoxCollider2D": {"size": [3, 1], "friction": 0.4}},
        {"AudioSource": {"clip": "boatengine", "loop": True, "volume": 0.25, "pitch": 1, "playOnAwake": True}},
    ], [
        obj("Body", [0, 0.02], [spr("police_car_body", 11), named_anim("PoliceCar")]),
        obj("CenterOfMass", [0, CENTRE_OF_MASS_Y]),
        *dust_and_exhaust(WHEEL_X, -1.1, (-2.1, -0.45)),
    ], tag="Player", layer="Car")
    wheel = car_wheel_prefab()
    wheels = [instance(wheel, n, [x, WHEEL_Y]) for n, x in (("WheelBack", -WHEEL_X), ("WheelFront", WHEEL_X))]
    car = prefab("police/PoliceCar", rig("PoliceCar", body, wheels, WHEEL_X, WHEEL_Y,
                                         (MOTOR_TORQUE, MOTOR_POWER, DECELERATION)))
    stars = burst("Stars", [0, 0.6], "#FFD448ff", 24, layer="Front", order=40, speed=(1.5, 3.5), size=(0.3, 0.5),
                  life=(0.4, 0.8), pic="police_star", gravity=0.4, angle=70, radius=1.0)
    return instance(car, "PoliceCar", [CAR_X, CAR_Y], active=False, overrides={"Car": {"addChildren": [stars]}})


def build_cutscene_car():
    """The police car of the cut scenes: a picture on spinning wheels, on a rig that the
    bank's drive-in moves; the hand-over takes the car to the driven car's place."""
    wheel = lambda n, x: obj(n, [x, WHEEL_Y], [spr("wheel", 12), named_anim("Tyre")])
    car = obj("Car", [RIG_OFFSET, 0], [spr("police_car_body", 11)], [wheel("WheelBack", -WHEEL_X), wheel("WheelFront", WHEEL_X)])
    return obj("CutSceneCar", [RIG_START_X, CAR_Y], children=[car])


# ---------------------------------------------------------------- the bank
def bank_robber():
    """The robber inside the bank: slides down a rope from the ceiling to the vault, stands
    still with the money coming, then walks off with the sack."""
    x0, floor = CAM[0] - 3.2, CAM[1] - 2.8
    y = floor + THIEF_FEET * 1.2
    mouths = [obj("CloseMouth", [0.55, 0.12], [spr("thief_mouth_closed", 24, "Work")]),
              obj("OpenMouth", [0.55, 0.12], [spr("thief_mouth_open", 24, "Work")], active=False)]
    parts = thief_parts(22, animated_legs=True, arms_group=True, mouth=mouths)
    for p in parts:
        set_layer(p, "Work")
    sack = obj("Sack", [-0.6, 0.1], [spr("thief_bag", 19, "Work")], active=False)
    rope = obj("Rope", [0.1, 3.4], [spr("jewel_rope", 18, "Work")])
    top = y + 6
    slide = state("dinoAnimation1", 1.8, [
        track("localPosition", [(0, [x0, top, 0]), (1.4, [x0, y + 0.3, 0]), (1.8, [x0, y, 0])]),
        track("active", [(0, True), (1.6, False)], path="Rope")])
    walk = state("dinoAnimation2", 2.5, [
        track("localPosition", [(0, [x0, y, 0]), (2.5, [x0 + 9, y, 0])]),
        track("active", [(0, True)], path="Sack"),
        track("localRotation", [(0, [0, 0, 0])])])
    return obj("Robber", [x0, top], [anim([slide, walk], default="dinoAnimation1")], parts + [sack, rope],
               scale=[1.2, 1.2, 1])


def set_layer(o, layer):
    for c in o.get("components", []):
        for k in ("SpriteRenderer", "ParticleSystem"):
            if k in c:
                c[k]["sortingLayerName"] = layer
    for ch in o.get("children", []):
        if "prefab" not in ch:
            set_layer(ch, layer)


def helper_thief(name, x, flip):
    """One of the two thieves who stand in the hall while the vault is cracked; a tap makes
    him duck (TapProp), something to touch meanwhile."""
    parts = thief_parts(14)
    for p in parts:
        set_layer(p, "Work")
    figure = prefab("police/HallThief", obj("HallThief", components=[tap_prop("tapDino", "Duck", 0.25)], children=parts))
    return instance(figure, name, [x, CAM[1] - 2.8 + THIEF_FEET * 1.1], scale=[-1.1 if flip else 1.1, 1.1, 1])


def build_bank_hall():
    cx, cy = CAM
    vault = (cx - 5.9, cy + 0.35)
    floor = cy - 2.8
    robber_x = cx - 3.2
    coin = obj("Coin", [0, 0], [{"MoveCoins": {"speed": 2}}], [
        obj("Art", [0, 0], [spr("coin", 26, "Work", pixels=[60, 60]), anim([state("pour", 1.6, [track("localPosition", [
            (0, [0, 0, 0]), (0.35, [0.9, 0.7, 0]), (0.9, [1.9, -2.55, 0]), (1.15, [2.2, -2.2, 0]), (1.4, [2.45, -2.55, 0])])])])])],
        active=False)
    light = lambda n, x, y: obj(n, [x, y], [spr("bank_alarm", 12, "Work", pixels=[80, 80]), named_anim("BankAlarm", enabled=False)],
                                [obj("Glow", [0, 0], [spr("bank_glow", 11, "Work", pixels=[240, 240])], active=False)])
    locker = obj("Vault", [vault[0], vault[1]], [
        spr("bank_vault_door", 10, "Work"),
        anim([state("open", 2.0, [
            track("localRotation", [(0, 0), (1.0, -360), (2.0, -360)]),
            track("localPosition", [(0, [vault[0], vault[1], 0]), (1.1, [vault[0], vault[1], 0]), (1.8, [vault[0] - 2.1, vault[1], 0])]),
            track("localScale", [(0, [1, 1, 1]), (1.1, [1, 1, 1]), (1.8, [0.18, 1, 1])])],
            events=[(0.0, "forLock1"), (1.0, "forStopLock"), (1.1, "forLockOpen")])], enabled=False),
        # Only its sounds are used here, and the rope slide, 1.4 s in: the robber's, down from the ceiling.
        {"RobberyCutSceneHandler": {"ropeSlider": True}}])
    hall = obj("Hall", [0, 0], [
        {"forDinoRobbery": {
            "locker": ref("Hall/Vault"), "smokeparticle": ref("Hall/VaultSmoke"),
            "dino": ref("Hall/Robber"), "bg": ref("Hall/Fade"), "moneyBundle": ref("Hall/MoneyBags"),
            "firstscene": ref("Hall"),
            "legs": ref("Hall/Robber/Legs"), "arms": ref("Hall/Robber/Arms"),
            "light1": ref("Hall/AlarmLeft"),
            "dino1": ref("Hall/Lookout"), "dino2": ref("Hall/Helper"),
            "openMouth": ref("Hall/Robber/Body/OpenMouth"), "closemouth": ref("Hall/Robber/Body/CloseMouth")}},
        {"CoinsGenerator": {"endingPosition": ref("Hall/Robber/Sack"), "parent": ref("Hall/CoinSpout"),
                            "coin": ref("Hall/CoinSpout/Coin"), "waitInGenerate": 0.125}},
    ], [
        obj("Picture", [cx, cy], [spr("bank_hall", 0, "Work")]),
        locker,
        obj("MoneyBags", [vault[0] + 1.6, floor + 0.5], [spr("thief_bag", 16, "Work")],
            [obj("Bag2", [0.7, -0.1], [spr("thief_bag", 15, "Work")]), obj("Bag3", [0.35, 0.55], [spr("thief_bag", 14, "Work")])]),
        obj("CoinSpout", [vault[0] + 0.8, vault[1] - 0.3], children=[coin]),
        burst("VaultSmoke", [vault[0] + 0.5, vault[1] - 0.8], "#E3E7EEff", 30, speed=(1, 3), size=(0.8, 1.4), life=(1, 2),
              gravity=-0.05, angle=70, radius=1.2),
        light("AlarmLeft", cx - 2.2, cy + 4.3),
        tap_prop_object("Pot", [cx - 6.2, floor + 0.55], "clay_pot", [110, 120], 12, "pothit", "Duck", 0.2),
        helper_thief("Lookout", cx + 6.5, True),
        helper_thief("Helper", cx + 1.2, False),
        bank_robber(),
        obj("Fade", [cx, cy], [spr("police_plain", 60, "Work", pixels=[2000, 1200], color=[0, 0, 0, 0])]),
    ])
    # A set of its own, which the scene places and tells where the robbery goes on: to the
    # outside set, and the second alarm light on the chase's object.
    name = prefab("police/BankHall", hall, "// The bank's hall, where the bank robbery starts (PoliceChase). Written by "
                  "tools/make_police_scene.py; change it there.\n")
    return instance(name, components=[{"forDinoRobbery": {"bankscene": ref("BankSet/Outside"), "light2": ref("PoliceChase")}}])


def flames(name, at, n=3):
    out = []
    for i in range(n):
        dx = (i - (n - 1) / 2) * 0.55
        out.append(obj("Flame%d" % i, [at[0] + dx, at[1] + (0.15 if i % 2 else 0)], [
            spr("flame", 3, pixels=[70, 100], pivot=[0.5, 0.05]),
            {"TweenAnimation": {"kind": "Scale", "endValue": [1.15, 1.25, 1], "duration": 0.25 + 0.05 * i, "ease": "InOutSine",
                                "loops": -1, "loopType": "Yoyo"}}]))
    return obj(name, [0, 0], children=out, active=False)


def build_bank_outside(control):
    hole = (-4.8, ROAD_Y + 1.5)
    runner = lambda n, delay: instance(THIEF, n, [hole[0], ROAD_Y + THIEF_FEET], active=False)
    run_keys = lambda d: [(0, [hole[0], ROAD_Y + THIEF_FEET, 0]), (1.3 + d, [hole[0], ROAD_Y + THIEF_FEET, 0]),
                          (3.6 + d, [hole[0] + 12, ROAD_Y + THIEF_FEET, 0])]
    runners = [runner("Runner1", 0), runner("Runner2", 0.35)]
    # The two puffs either side of the hole as the wall blows.
    white_smoke = prefab("police/WallSmoke", burst("WallSmoke", [0, 0], "#FFFFFFee", 25, layer="Default", order=5,
                                                   speed=(1, 3), size=(0.8, 1.4), life=(1, 2), gravity=-0.05, angle=80,
                                                   radius=0.6))
    for r in runners:
        r["components"] = [{"Animator": {"enabled": True}}]
    clip = state("breakOut", 4.5, [
        track("active", [(0, False), (1.3, True), (3.6, False)], path="Runner1"),
        track("localPosition", run_keys(0), path="Runner1"),
        track("active", [(0, False), (1.65, True), (3.95, False)], path="Runner2"),
        track("localPosition", run_keys(0.35), path="Runner2")],
        events=[(0.1, "run"), (2.6, "policeCarIn")])
    bank_track = track_of("BankSet/Outside/BankTrack", control, 11, ["police_house", "police_tree", "police_lamp", "police_shop"],
                          thief_table(0))
    thieves = [ref("BankSet/Outside/BankTrack/Thief%d/Dino" % (i + 1)) for i in range(len(thief_table(0)))]
    return obj("Outside", [0, 0], [
        {"forDinoMove": {
            "dino1": ref("BankSet/Outside/Runner1"), "wall": ref("BankSet/Outside/Wall"),
            "legs": ref("BankSet/Outside/Runner1/LegFront"), "bag": ref("BankSet/Outside/Front"),
            "fire": ref("BankSet/Outside/Fire"), "smoke": ref("BankSet/Outside/Smoke"),
            "whitesmoke": ref("BankSet/Outside/WhiteSmoke"), "whitesmoke2": ref("BankSet/Outside/WhiteSmoke2"),
            "wallBlast": ref("BankSet/Outside/BrokenWall"), "moneyParticles": ref("BankSet/Outside/Smoke"),
            "policeCar": ref("CutSceneCar"), "DinoThief": ref("BankSet/Outside/Runner2"),
            "brake": ref("Canvas/Controls/Brake"), "race": ref("Canvas/Controls/Gas"),
            "tyre1": ref("CutSceneCar/Car/WheelBack"), "tyre2": ref("CutSceneCar/Car/WheelFront")}},
        {"AnimController": {"thiefs": thieves, "d": ref(control)}},
        anim([clip]),
    ], [
        obj("Front", [-2.3, ROAD_Y + 4.0, 1], [spr("bank_front", -5)]),
        tap_prop_object("Lamp", [-12.2, ROAD_Y + 0.5, 1], "police_lamp", [140, 420], -6, "t1", "Wiggle", 8, pivot=[0.5, 0]),
        tap_prop_object("Tree", [4.6, ROAD_Y + 0.5, 1], "police_tree", [260, 380], -6, "swish", "Bounce", 0.12, pivot=[0.5, 0]),
        obj("Wall", [hole[0], ROAD_Y + 1.4, 1], [spr("bank_wall", -4, pixels=[260, 280])]),
        obj("BrokenWall", [hole[0], ROAD_Y + 1.5, 1], [spr("bank_wall_broken", -4)], active=False),
        flames("Fire", [hole[0], ROAD_Y + 0.35]),
        burst("Smoke", [hole[0], ROAD_Y + 2.2], "#6a5a6aee", 20, layer="Default", order=4, speed=(0.5, 1.5), size=(0.7, 1.2),
              life=(1.5, 2.5), gravity=-0.15, rate=8, loop=True, angle=25, radius=0.8),
        instance(white_smoke, "WhiteSmoke", [hole[0] - 0.8, ROAD_Y + 1.0]),
        instance(white_smoke, "WhiteSmoke2", [hole[0] + 0.9, ROAD_Y + 1.0]),
    ] + runners + [bank_track])


def track_of(path, control, seed, kinds, thieves):
    """A road track at `path` (its last part its name) with its scenery and thieves."""
    name = path.split("/")[-1]
    kids = [scenery("Scenery", seed, kinds)]
    for i, (x, speed, jump_at) in enumerate(thieves):
        if jump_at is not None:
            left, right = x + min(STOP_OFFSETS), x + max(STOP_OFFSETS)
            kids.append(ledge("Wall%d" % (i + 1), (left + right) / 2, right - left + 3))
            # on its wall, 2 m up: its stops stay along the road below, only x counts
        kids.append(road_thief("Thief%d" % (i + 1), x, speed, jump_at))
    return obj(name, [0, 0], children=kids)


def build_bank(control):
    return obj("BankSet", [0, 0], children=[build_bank_hall(), dict(build_bank_outside(control), active=False)],
               active=False)


# ---------------------------------------------------------------- the jewellery shop
CASE = (CAM[0] - 4.5, CAM[1] - 1.9)     # the glass case's middle (on its table)
STAND = (CAM[0] + 4.0, CAM[1] - 3.2)    # the display stand's foot
FLOOR = CAM[1] - 3.2


def canvas_pos(x, y):
    return [round((x - CAM[0]) * 100), round((y - CAM[1]) * 100)]


def rope_thief():
    """The thief on the rope ("RoberryManager", whose name starts the smoke story): down
    through the skylight onto the glass case, five stamps that crack it open, smoke bombs,
    off the case and the crown grab, then away with it."""
    start_local = 8.4
    rig_x = CASE[0] + 0.0 - start_local
    on_case = CASE[1] + 1.4 + 1.05 * 1.1
    on_floor = FLOOR + 1.05 * 1.1
    hang = state("hang", 5.4, [
        track("localRotation", [(0, 10), (1.4, 0), (1.6, 0), (1.7, -6), (1.8, 0), (2.1, -6), (2.2, 0), (2.5, -6), (2.6, 0),
                                (2.9, -6), (3.0, 0), (3.3, -6), (3.4, 0)], path="Body"),
        track("localRotation", [(0, 20), (1.4, 0)], path="ArmFront"),
    ], events=[(1.7, "ShakeScreen"), (2.1, "ShakeScreen"), (2.5, "ShakeScreen"), (2.9, "ShakeScreen"), (3.3, "ShakeScreen"),
               (3.5, "SetDinoOff"), (4.9, "SpreadSmoke"), (5.0, "forGaib"), (5.1, "BringActualTheif"), (5.3, "ShatterGlass")])
    run = state("run", 0.5, [
        track("localRotation", [(0, 35), (0.25, -35), (0.5, 35)], path="LegBack"),
        track("localRotation", [(0, -35), (0.25, 35), (0.5, -35)], path="LegFront")], loop=True)
    parts = thief_parts(24)
    for p in parts:
        set_layer(p, "Work")
    org_crown = obj("OrgCrown", [0.45, 0.15], [spr("jewel_crown", 28, "Work", pixels=[80, 66])], active=False)
    manager = obj("RoberryManager", [start_local, 0], [
        anim([hang, run], default="hang", params=[{"name": "move", "type": "Trigger"}],
             transitions=[{"to": "run", "conditions": [{"parameter": "move", "mode": "If"}]}]),
        {"TweenAnimation": {"kind": "LocalMove", "endValue": [start_local + 22, 0, 0], "duration": 2.5, "ease": "InSine",
                            "autoPlay": False}},
        {"RobberyCutSceneHandler": {
            "ropeSlider": True,
            "smokeBomb": [ref("CutScene/Bomb1"), ref("CutScene/Bomb2")],
            "glass": [ref("CutScene/CaseCanvas/Case/Stage%d" % i) for i in range(5)],
            "FadeForSmoke": ref("CutScene/SmokeCloud"), "fadeAfterThief": ref("CutScene/SmokeCloud2"),
            "LastFade": ref("CutScene/SmokeCloud2"), "shake": ref("CutScene/CaseCanvas/Case"),
            "Glass": ref("CutScene/CaseCanvas/Case/Glass"), "crown": ref("CutScene/CaseCrown"),
            "particle": ref("CutScene/Splinters"), "orgCrown": ref("CutScene/RopeRig/RoberryManager/OrgCrown"),
            "emergencyLight": ref("CutScene/Alarm"), "dino": ref("CutScene/RopeRig/Rope"),
            "receptionast": ref("CutScene/Receptionist")}},
    ], parts + [org_crown], scale=[1.1, 1.1, 1])
    rope = obj("Rope", [start_local - 0.05, 3.6], [spr("jewel_rope", 20, "Work")])
    rig = obj("RopeRig", [rig_x, on_case + 5], [anim([state("drop", 5.8, [
        track("localPosition", [(0, [rig_x, on_case + 5, 0]), (1.4, [rig_x, on_case, 0]), (5.3, [rig_x, on_case, 0]),
                                (5.55, [rig_x, on_case + 0.5, 0]), (5.8, [rig_x, on_floor, 0])])])])], [rope, manager])
    return rig


def clumsy_thief():
    """The second thief: sneaks to the stand, trips into it (the collapse), sits dazzled as
    the diamond falls, catches the little crown that jumps to it and walks off with it."""
    x0 = STAND[0] - 4.2
    sit = STAND[0] - 1.67
    y = FLOOR + THIEF_FEET
    dazzle = obj("Dizzy", [0.3, 1.55], [spr("jewel_dizzy", 30, "Work", pixels=[150, 60])], active=False)
    mouth = [obj("Face", [0.55, 0.12], [spr("thief_mouth_open", 24, "Work"),
                                         anim([state("gasp", 0.8, [track("localScale", [(0, [1, 1, 1]), (0.4, [1.2, 0.6, 1]),
                                                                                          (0.8, [1, 1, 1])])], loop=True)])])]
    body = thief_parts(22, animated_legs=True, mouth=mouth)
    for p in body:
        set_layer(p, "Work")
    # The head and body wobble as one while it sits dazed.
    neck = obj("Neck", [0, 0], [anim([state("wobble", 0.8, [track("localRotation", [(0, -8), (0.4, 8), (0.8, -8)])], loop=True)],
                                     enabled=False)], [body[0]])
    collapse = state("dinoCollapse", 3.6, [
        track("localPosition", [(0, [x0, y, 0]), (3.0, [sit - 0.2, y, 0]), (3.3, [sit, y - 0.25, 0])]),
        track("localRotation", [(0, [0, 0, 0]), (3.0, [0, 0, 0]), (3.3, [0, 0, 18])])])
    walk = state("jewelaryDinowalk", 3.0, [
        track("localPosition", [(0, [sit, y - 0.25, 0]), (0.4, [sit, y, 0]), (3.0, [sit + 9, y, 0])]),
        track("localRotation", [(0, [0, 0, 18]), (0.4, [0, 0, 0])])])
    return obj("Clumsy", [x0, y], [anim([collapse, walk], default="dinoCollapse")], [neck] + body[1:] + [dazzle],
               scale=[1.05, 1.05, 1])


def build_jewel_cutscene():
    cx, cy = CAM
    # The case's glass, cracked further at each stamp: a picture over the whole case.
    stage = prefab("police/GlassStage", obj("GlassStage", layer=5, active=False, components=[
        stretch(), image("jewel_glass_0", 300, 280, raycastTarget=False)]))
    stages = [instance(stage, "Stage%d" % i, components=[image("jewel_glass_%d" % i, 300, 280)]) for i in range(5)]
    case_canvas = obj("CaseCanvas", layer=5, components=[
        {"Canvas": {"sortingOrder": -5, "matchWidthOrHeight": 0.5}}, {"RectTransform": {}}],
        children=[obj("Case", layer=5, components=[
            rect([0.5, 0.5], canvas_pos(*CASE), [300, 280]),
            {"TweenAnimation": {"kind": "ShakePosition", "endValue": [14, 6, 0], "duration": 0.3, "vibrato": 30,
                                "autoPlay": False}}],
            children=[obj("Glass", layer=5, components=[stretch(), image("jewel_case", 300, 280, raycastTarget=False)])]
            + stages)])
    stand_top = obj("StandTop", [0, 3.0], children=[
        obj("Crown", [0.35, 0.25], [spr("jewel_crown", 9, "Work", pixels=[70, 58], color="#ffd0e0")]),
        obj("PieceComplete", [-0.25, 0.45], [spr("jewel_piece", 9, "Work", pixels=[80, 80])])])
    stand = obj("Stand", [STAND[0], STAND[1]], [
        spr("jewel_stand", 6, "Work", pivot=[0.5, 0.0]),
        anim([state("shake", 0.2, [track("localRotation", [(0, -3), (0.1, 3), (0.2, -3)])], loop=True)], enabled=False)],
        [obj("Crack%d" % i, [0, 1.5], [spr("jewel_stand_crack_%d" % i, 7, "Work", pivot=[0.5, 0.5])], active=False)
         for i in (1, 2, 3)] + [stand_top])
    halves = [obj("PiecePart1", [3.35, FLOOR + 0.35], [spr("jewel_piece_half", 9, "Work", pixels=[47, 80])], active=False,
                  rotation=[0, 0, 20]),
              obj("PiecePart2", [3.85, FLOOR + 0.35], [spr("jewel_piece_half", 9, "Work", pixels=[47, 80], flip=True)],
                  active=False, rotation=[0, 0, -25])]
    alarm = obj("Alarm", [cx + 6.2, cy + 4.0], [spr("bank_alarm", 3, "Work", pixels=[80, 80]), named_anim("BankAlarm", enabled=False)],
                [obj("Glow", [0, 0], [spr("bank_glow", 2, "Work", pixels=[240, 240])], active=False)])
    cloud = lambda n, x, y, s: obj(n, [x, y], [spr("jewel_fade", 40, "Work", color="#ffffffd8")], active=False, scale=[s, s, 1])
    cut_scene = obj("CutScene", [0, 0], children=[
        obj("Picture", [cx, cy], [spr("jewel_shop", 0, "Work")]),
        obj("Receptionist", [STAND[0] + 2.2, FLOOR + 1.3], [spr("jewel_clerk", 2, "Work")]),
        tap_prop_object("Pot", [cx + 9.0, FLOOR + 0.6], "clay_pot", [110, 120], 3, "pothit", "Duck", 0.2),
        tap_prop_object("Piece", [CASE[0] - 2.2, FLOOR + 0.45], "jewel_piece", [60, 80], 9, "coinDrop", "Bounce", 0.25),
        alarm,
        obj("CaseCrown", [CASE[0], CASE[1] + 0.2], [spr("jewel_crown", 8, "Work", pixels=[100, 83])], scale=[0.8, 0.8, 1]),
        stand, *halves,
        rope_thief(), clumsy_thief(),
        obj("Bomb1", [CASE[0] + 1.6, FLOOR + 0.35], [spr("jewel_bomb", 26, "Work", pixels=[70, 70])], active=False),
        obj("Bomb2", [CASE[0] + 2.6, FLOOR + 0.35], [spr("jewel_bomb", 26, "Work", pixels=[70, 70])], active=False),
        cloud("SmokeCloud", CASE[0] + 2.4, FLOOR + 1.2, 0.9), cloud("SmokeCloud2", CASE[0] + 4.2, FLOOR + 1.0, 0.7),
        burst("Splinters", [CASE[0], CASE[1] + 1.2], "#CDEFFFff", 14, order=30, speed=(2, 4.5), size=(0.15, 0.3),
              life=(0.4, 0.8), pic="police_star", gravity=1.0, angle=60, radius=1.0),
        burst("CollapseDust", [STAND[0] - 1.6, FLOOR + 0.2], "#e0c08cff", 24, order=30, speed=(1, 2.5), size=(0.5, 0.9),
              life=(0.8, 1.4), pic="dust_puff", gravity=-0.05, angle=80, radius=0.8),
        star_burst("HitStars", [STAND[0] - 0.6, FLOOR + 1.6], layer="Work", count=16),
        obj("Fade", [cx, cy], [spr("police_plain", 60, "Work", pixels=[2000, 1200], color=[0, 0, 0, 0])]),
        case_canvas,
    ])
    # The shop inside is a set of its own; the scene gives the glass case's canvas its camera.
    name = prefab("police/JewelShopCutScene", cut_scene, "// Inside the jewellery shop, the jewellery robbery's cut scene "
                  "(PoliceChase). Written by tools/make_police_scene.py;\n// change it there.\n")
    return instance(name, overrides={"CaseCanvas": {"components": [{"Canvas": {"renderCamera": ref("Main Camera")}}]}})


def getaway_prefab():
    """The end of the jewellery shop's cut scene on a road track: two thieves run off along the
    road while its clip starts the road's thieves (AnimController.run) and then the chase
    (AnimController.Complete). An instance names its track's thieves and the chase."""
    y = ROAD_Y + THIEF_FEET
    runners = [instance(THIEF, "Runner%d" % k, [FIRST_THIEF_X + 1.5 + k, y], components=[{"Animator": {"enabled": True}}])
               for k in (1, 2)]
    return prefab("police/Getaway", obj("Getaway", [0, 0], [
        {"AnimController": {}},
        anim([state("getaway", 1.6, [
            track("localPosition", [(0, [FIRST_THIEF_X + 2.5, y, 0]), (1.5, [FIRST_THIEF_X + 14, y, 0])], path="Runner1"),
            track("localPosition", [(0, [FIRST_THIEF_X + 3.5, y, 0]), (1.5, [FIRST_THIEF_X + 16, y, 0])], path="Runner2")],
            events=[(0.05, "run"), (1.5, "Complete")])])], runners))


def build_jewel(control):
    tracks = []
    kinds = [["police_shop", "police_lamp", "police_tree", "police_cone"], ["police_tree", "police_tree", "police_house", "police_cone"],
             ["police_house", "police_shop", "police_lamp", "police_house"]]
    for i, name in enumerate(("TownTrack", "ParkTrack", "HarbourTrack")):
        path = "JewelShop/Tracks/" + name
        t = track_of(path, control, 21 + i, kinds[i], thief_table(i * 3 - 3))
        thieves = [ref("%s/Thief%d/Dino" % (path, k + 1)) for k in range(len(thief_table(0)))]
        cue = instance(getaway_prefab(), components=[{"AnimController": {"thiefs": thieves, "d": ref(control)}}])
        t["children"].append(cue)
        t["active"] = False
        tracks.append(t)
    clouds = [obj("Cloud%d" % i, [x, y, 6], [spr(p, -20, "Background")], active=False)
              for i, (x, y, p) in enumerate([(-8, -4.5, "cloud_1"), (4, -3.8, "cloud_3"), (30, -4.2, "cloud_2"),
                                              (70, -3.6, "cloud_1"), (120, -4.4, "cloud_3"), (180, -3.8, "cloud_2"),
                                              (250, -4.2, "cloud_1"), (320, -3.7, "cloud_3"), (390, -4.0, "cloud_2")])]
    return obj("JewelShop", [0, 0], [
        {"jewelaryRobbery": {
            "dino": ref("JewelShop/CutScene/Clumsy"), "stand": ref("JewelShop/CutScene/Stand"),
            "collapseParticles": ref("JewelShop/CutScene/CollapseDust"),
            "crack1": ref("JewelShop/CutScene/Stand/Crack1"), "crack2": ref("JewelShop/CutScene/Stand/Crack2"),
            "crack3": ref("JewelShop/CutScene/Stand/Crack3"), "legs": ref("JewelShop/CutScene/Clumsy/Legs"),
            "crown": ref("JewelShop/CutScene/Stand/StandTop/Crown"), "face": ref("JewelShop/CutScene/Clumsy/Neck/Body/Face"),
            "neck": ref("JewelShop/CutScene/Clumsy/Neck"), "pieceComplete": ref("JewelShop/CutScene/Stand/StandTop/PieceComplete"),
            "piecePart1": ref("JewelShop/CutScene/PiecePart1"), "piecePart2": ref("JewelShop/CutScene/PiecePart2"),
            "hitParticles": ref("JewelShop/CutScene/HitStars"), "hypnotise": ref("JewelShop/CutScene/Clumsy/Dizzy"),
            "bg": ref("JewelShop/CutScene/Fade"), "cutScene": ref("JewelShop/CutScene"),
            "Clouds": [ref("JewelShop/Clouds/Cloud%d" % i) for i in range(len(clouds))],
            "throtle": ref("Canvas/Controls/Gas"), "brake": ref("Canvas/Controls/Brake"),
            "tracks": [ref("JewelShop/Tracks/" + n) for n in ("TownTrack", "ParkTrack", "HarbourTrack")]}},
    ], [build_jewel_cutscene(), obj("Clouds", [0, 0], children=clouds), obj("Tracks", [0, 0], children=tracks)], active=False)


# ---------------------------------------------------------------- the chase
def build_chase():
    """The chase's own object: dinoControl, and the second alarm light of the bank hall,
    whose animator the robbery switches on with the first; its clip flashes the lamp while
    the hall shows and calls forCutScene when the outside wall blows (7.5 s later: the hall
    fades at 6.5 s after the robbery starts, the outside shows at 8.5 s and the wall goes
    1.2 s after that)."""
    cx, cy = CAM
    lamp = obj("HallAlarm", [cx + 2.6, cy + 4.3], [spr("bank_alarm", 12, "Work", pixels=[80, 80])],
               [obj("Glow", [0, 0], [spr("bank_glow", 11, "Work", pixels=[240, 240])], active=False)], active=False)
    flash = []
    for k in range(11):
        flash += [(k * 0.6, [0.6, 0.6, 1]), (k * 0.6 + 0.3, [1.2, 1.2, 1])]
    cue = state("alarm", 7.6, [
        track("active", [(0, True), (6.3, False)], path="HallAlarm"),
        track("active", [(0, True)], path="HallAlarm/Glow"),
        track("localScale", flash, path="HallAlarm/Glow")], events=[(7.5, "forCutScene")])
    return obj("PoliceChase", [0, 0], [
        {"dinoControl": {
            "canv": ref("CarInput"), "gameObj": ref("RunManager"), "forCarDown": ref("PoliceCar/Car/Body"),
            "brake": ref("Canvas/Controls/Brake"), "distanceSlider": ref("Canvas/Controls/Distance"),
            "race": ref("Canvas/Controls/Gas"), "car": ref("CutSceneCar/Car"), "origCar": ref("PoliceCar"),
            "dino": ref("FirstThief"), "backimage": ref("FirstThiefGlow"), "handAssistance": ref("FirstThiefHand"),
            "carParticles": ref("PoliceCar/Car/Stars"), "bank": ref("BankSet"), "jew": ref("JewelShop"),
            "tyre1": ref("CutSceneCar/Car/WheelBack"), "tyre2": ref("CutSceneCar/Car/WheelFront"),
            "policeCar": ref("CutSceneCar"), "Collider": ref("FirstThief"), "desti": ref("PoliceCar"), "desti1": ref("PoliceCar"),
            "skybox": [{"name": n, "texture": n} for n in ("sky_day", "sky_sunset", "sky_evening")],
            # One police car whatever the workshop's car choice: the cut scene's car shows blue too.
            "bodies": ["police_car_body", "police_car_body"], "carBody": ref("PoliceCar/Car/Body"),
            "cards": [ref("Canvas/Cards/Card%d" % i) for i in range(N_CARDS)], "fill": "police_card_filled",
            "smoke1": ref("Smoke1"), "smoke2": ref("Smoke2"), "wall": ref("BankSet/Outside/BrokenWall"),
            "firework": ref("Main Camera/Firework"), "controls": ref("Canvas/Controls")}},
        anim([cue], enabled=False),
    ], [lamp])


def build_first_thief():
    x, y = FIRST_THIEF_X, ROAD_Y + THIEF_FEET
    # It stands facing the car, waiting to be tapped.
    t = instance(THIEF, "FirstThief", [x, y], active=False, rotation=[0, 180, 0], components=[{"Animator": {"enabled": True}}],
                 overrides={"Glow": {"active": False}})  # its own glow is the chase's backimage
    glow = obj("FirstThiefGlow", [x, y + 0.1], [spr("police_glow", 3)], active=False, scale=[0.7, 0.7, 1])
    return [glow, t, world_hand("FirstThiefHand", [x + 0.15, y + 0.2])]


def build_smokes():
    """The two puffs of smoke where the first thief is caught."""
    smoke = prefab("police/CatchSmoke", burst("CatchSmoke", [0, 0], "#E3E7EEee", 18, layer="Default", order=7,
                                              speed=(0.8, 2.2), size=(0.7, 1.2), life=(0.8, 1.6), gravity=-0.05, angle=70,
                                              radius=0.7))
    return [instance(smoke, "Smoke%d" % i, [x, ROAD_Y + 0.6]) for i, x in ((1, -3.2), (2, 0.4))]


# ---------------------------------------------------------------- the camera and the screen
def build_camera():
    layers = []
    for name, pic, y, order, speed in (("FarHills", "bg_far_hills", 0.6, -30, 0.03), ("NearTown", "bg_near_town", -0.4, -20, 0.05)):
        layers.append(obj(name, [0, y, 15], [
            {"MeshRenderer": {"sortingLayerName": "Background", "sortingOrder": order, "size": [28, 7.875],
                              "material": {"name": name, "texture": pic, "scale": [1, 1]}}},
            {"ScrollBackGround": {"scrollSpeed": speed, "mover": True}}]))
    firework = obj("Firework", [0, 0, 5], children=[
        burst("Left", [-5, 1], "#FFD448ff", 40, layer="Front", order=50, speed=(4, 8), size=(0.35, 0.6), life=(0.8, 1.4),
              pic="police_star", gravity=0.8, active=True, loop=True, angle=35, radius=0.2),
        burst("Right", [5, 1.5], "#FF7FA8ff", 40, layer="Front", order=50, speed=(4, 8), size=(0.35, 0.6), life=(0.8, 1.4),
              pic="police_star", gravity=0.8, active=True, loop=True, angle=35, radius=0.2)], active=False)
    return obj("Main Camera", [CAM[0], CAM[1], -15], [
        {"Camera": {"orthographicSize": 5.4, "backgroundColor": "#87ceeb"}},
        # The car a little left of the driving run's place and low on the screen: more of the road
        # ahead shows, where the thieves run.
        {"SmoothFollow2D": {"targetTag": "Player", "position": [0.22, 0.47], "enabled": False}},
        {"safe": {}}], layers + [firework], tag="MainCamera")


def build_canvas():
    card = prefab("police/Card", obj("Card", layer=5, active=False, components=[
        rect([0.5, 0.5], [0, 720], [110, 134]), image("police_card", 110, 134, raycastTarget=False)],
        children=[obj("Face", layer=5, active=False, components=[rect([0.5, 0.5], [0, -4], [92, 92]),
                                                                 image("police_card_thief", 92, 92, raycastTarget=False)])]))
    cards = [instance(card, "Card%d" % i, components=[
        {"RectTransform": {"anchoredPosition": [round((i - (N_CARDS - 1) / 2) * 125), 720]}}]) for i in range(N_CARDS)]
    card_row = obj("Cards", layer=5, components=[stretch()], children=cards)
    # The gas pedal shows with the chase's cut scene, but its hand waits for the distance bar,
    # which comes once the first thief is caught: until then the hand at the thief is the only one.
    hand = gas_hand(after="Canvas/Controls/Distance")
    controls = obj("Controls", layer=5, components=[stretch(), {"SafeAreaPanel": {}}], children=[
        *mission_pedals(hand),
        mission_distance_bar(("police_card_thief", [110, 100], (100, 100)), "vehicle_police", 400),
        obj("DistanceText", layer=5, active=False, components=[rect([0.5, 1], [0, -175], [300, 70]), text("0", 56)]),
        obj("CoinText", layer=5, active=False, components=[rect([1, 1], [-300, -125], [200, 80]), text("0", 48)]),
        obj("RecordText", layer=5, active=False, components=[rect([0, 1], [330, -125], [280, 80]), text("", 40)]),
    ])
    return mission_canvas([card_row, controls], ("PoliceChase", "dinoControl", "forBack"))


def build_scripts():
    return [
        obj("RobberySets", components=[{"forCutScene": {"bank": ref("BankSet"), "jew": ref("JewelShop"),
                                                        "glass": ref("JewelShop/CutScene/CaseCanvas"), "x": 34}}]),
        obj("CarInput", components=[{"CarInput": {
            "enabled": False, "carController": ref("PoliceCar/Car"),
            "scroll": [ref("Main Camera/FarHills"), ref("Main Camera/NearTown")],
            "raceAssist": ref("Canvas/Controls/Gas/GasHand"), "frontTyre": ref("PoliceCar/WheelFront"),
            "body": ref("PoliceCar/Car/Body")}}]),
        obj("RunManager", components=[{"GameManager1": {
            "enabled": False, "DistanceTXT": ref("Canvas/Controls/DistanceText"), "CoinTXT": ref("Canvas/Controls/CoinText"),
            "LastRecord": ref("Canvas/Controls/RecordText"), "DitanceSlider": ref("Canvas/Controls/Distance"),
            "levelLength": 400}}]),
    ]


def main():
    global THIEF
    THIEF = thief_prefab()
    control = "PoliceChase"
    scene = {
        "sky": {"name": "sky_day", "texture": "sky_day"},
        "templates": {"RoadThief": road_thief_template(control, "PoliceCar/Car/Body")},
        "objects": [build_camera(), {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"}, build_chase()]
        + build_scripts()
        + [build_road(), build_cutscene_car(), build_police_car()]
        + build_first_thief() + build_smokes()
        + [build_bank(control), build_jewel(control), build_canvas()],
    }
    write_files(output_dir(), "PoliceChase",
                "// The police car's missions (scene 4): the bank or the jewellery-shop robbery, then the chase\n"
                "// on the road to the jail: tap the thieves to catch them and fill the cards. Written by\n"
                "// tools/make_police_scene.py; change the layout there.\n", scene,
                "// A piece of the police chase (PoliceChase). Written by tools/make_police_scene.py; change it there.\n")


if __name__ == "__main__":
    main()
