#!/usr/bin/env python3
"""Writes scenes/Helicopter.json, the helicopter's fire and rescue missions (scene 14).

The cut scenes play where the camera starts, around INTRO (far above the flight, so nothing
of them shows while flying): the burning house with the truck and the fire fighter, the
inside of the house, the burning roof top with the man, the take-off. The flight runs along
the corridor x -7 to 100, y -5 to -3.9 over the town; the camera holds the helicopter at
FOLLOW of the screen, so when it meets the target's trigger (at TARGET_X) the camera stands at
SET: the fire task, the rescue and the landing are laid out around that point, each with its
own backdrop in front of the flight's scenery, but the fire task, which plays at the flight's
burning house. Every set is framed for a camera of size 6.
Change the layout here and run this again (it writes into the game's assets folder, or into
the folder given as its argument).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scenekit.core import obj, ref, spr, output_dir, write  # noqa: E402
from scenekit.fx import burst, confetti  # noqa: E402
from scenekit.ui import mission_canvas, rect, stretch, image, tap_prop  # noqa: E402

SKIES = [{"name": n, "texture": n} for n in ("sky_day", "sky_sunset", "sky_evening")]
INTRO = [0.0, 20.0]             # the camera during the cut scenes
HELI_START = [-5.0, -4.5]       # the flying helicopter at the start of each flight
HELI_BOX = [2.4, 1.6]
TARGET_X = 45.0
TARGET_BOX = [2.0, 6.0]
FOLLOW = [0.35, 0.5]            # where the camera holds the helicopter
HALF_WIDTH = 6 * 16 / 9         # half the view's width at size 6 on a 16:9 screen
# The camera when the helicopter's nose meets the target's trigger.
SET = [round(TARGET_X - TARGET_BOX[0] / 2 - HELI_BOX[0] / 2 + (0.5 - FOLLOW[0]) * 2 * HALF_WIDTH, 2), -4.45]
GROUND_Y = -8.0                 # the flight's ground
SPEED = 6
HOUSE_AT = [TARGET_X + 3, GROUND_Y + 3.0]  # the flight's burning house, where the fire task plays


def at(origin, dx, dy):
    return [round(origin[0] + dx, 3), round(origin[1] + dy, 3)]


def flame(name, pos, scale=1.0, layer=None, order=30):
    """A flame flickering for ever."""
    return obj(name, pos, [spr("flame", order, layer), {"TweenAnimation": {
        "kind": "Scale", "endValue": [scale * 1.15, scale * 0.88, 1], "duration": 0.35, "ease": "InOutSine", "loops": -1,
        "loopType": "Yoyo"}}], scale=[scale, scale, 1])


def smoke(name, pos, layer=None):
    return burst(name, pos, "#6E6A78aa", 0, layer=layer or "Default", order=5, speed=(0.6, 1.2), size=(0.8, 1.4),
                 life=(1.6, 2.4), gravity=-0.1, active=True, loop=True, rate=4, angle=15, radius=0.6, rising=1.0)


def backdrop(name, order=0, layer="Front"):
    """A sky over the whole view, in front of the flight's scenery (a set seen on its own)."""
    return obj(name, [0, 0], [spr("sky_day", order, layer, pixels=[2600, 1480])])


def ground(name, y, width, order, layer=None, x=0.0):
    """A green strip of ground whose top is at y."""
    return obj(name, [x, round(y - 1.2, 3)], [spr("clean_bank", order, layer, pixels=[int(width * 100), 400])])


def rotor_states():
    """The main rotor seen from the side: its blade shrinks and grows as it turns, fast
    forward or back, slowly when idle."""
    def spin(name, length, low):
        return {"name": name, "length": length, "loop": True, "tracks": [{"property": "localScale", "keys": [
            {"time": 0, "value": [1, 1, 1]}, {"time": length / 2, "value": [low, 1, 1]}, {"time": length, "value": [1, 1, 1]}]}]}
    return [spin("tyreidle", 0.5, 0.3), spin("tyreforward", 0.16, 0.12), spin("tyreback", 0.2, 0.12)]


def tail_states():
    def turn(name, length, way):
        return {"name": name, "length": length, "loop": True, "tracks": [{"property": "localRotation", "keys": [
            {"time": 0, "value": 0}, {"time": length / 2, "value": 180 * way}, {"time": length, "value": 360 * way}]}]}
    return [turn("tyreidle", 0.8, 1), turn("tyreforward", 0.25, 1), turn("tyreback", 0.3, -1)]


def animator(states, enabled=True, default="tyreidle"):
    a = {"controller": {"states": states, "default": default}}
    if not enabled:
        a["enabled"] = False
    return {"Animator": a}


def rotor(name, order, layer, enabled=True):
    return obj(name, [0.4, 0.8], [spr("heli_rotor", order + 1, layer), animator(rotor_states(), enabled)])


def tail(name, order, layer, enabled=True):
    return obj(name, [-1.62, 0.12], [spr("heli_tail_rotor", order + 1, layer), animator(tail_states(), enabled)])


def wobble(enabled=False, path=None, name="wobble"):
    t = {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0.1, 0]},
                                               {"time": 1, "value": [0, 0, 0]}]}
    if path:
        t["path"] = path
    a = {"controller": {"states": [{"name": name, "length": 1, "loop": True, "tracks": [t]}]}}
    if not enabled:
        a["enabled"] = False
    return {"Animator": a}


def person(name, pos, picture, scale, order, layer=None, extra=(), flip=False, feet=True, **kw):
    """Someone standing with the origin at their feet."""
    h = {"firefighter": 2.4, "jewel_clerk": 2.6}[picture]
    return obj(name, pos, list(extra), children=[
        obj("Art", [0, h / 2 if feet else 0], [spr(picture, order, layer, flip=flip)])], scale=[scale, scale, 1], **kw)


def clouds(name, x0, y, n, layer="Background", order=-40, step=9.0, tap=True):
    pics = ["cloud_1", "cloud_2", "cloud_3"]
    return [obj("%s%d" % (name, i), [round(x0 + i * step, 2), round(y + (i % 2) * 0.7, 2), 5],
                [spr(pics[i % 3], order, layer)] + ([tap_prop("buttonClicked", "Bounce", 0.12)] if tap else []))
            for i in range(n)]


# ---------------------------------------------------------------- the cut scenes

def water_jet(name, pos, angle, order, lifetime, speed, size, gravity, most, rate, on_awake, active=True):
    """A jet of water drops (the fire fighter's hose, the helicopter's spray), turned to `angle`."""
    return obj(name, pos, [{"ParticleSystem": {
        "sortingOrder": order,
        "main": {"duration": 2, "loop": True, "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
                 "startColor": "#9BE0F7ff", "gravityModifier": gravity, "maxParticles": most, "simulationSpace": "World",
                 "playOnAwake": on_awake},
        "emission": {"enabled": True, "rateOverTime": rate}, "shape": {"angle": 6, "radius": 0.1},
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFFff"}, {"time": 1, "color": "#9BE0F700"}],
        "sprites": ["wash_drop"]}}], rotation=[0, 0, angle], **({} if active else {"active": False}))

def house_scene():
    """The burning house: the truck drives in from the right to local x 7.5, the fire fighter
    climbs its ladder and sprays the house."""
    o = at(INTRO, 0, 3)  # the set's origin: the fire fighter's local heights are the script's own
    house = obj("House", [-3.5, -2.75], [spr("police_house", 2), tap_prop("buttonClicked", "Wiggle", 3)],
                children=[flame("Flame%d" % i, p, 1.3) for i, p in enumerate([(-1.4, 1.8), (0.8, 2.4), (1.6, 0.2), (-1.0, -0.4)])]
                + [smoke("Smoke", [0, 3])], scale=[1.3, 1.3, 1])
    truck = obj("Truck", [18, -6], [tap_prop("buttonClicked", "Bounce", 0.1, art="HouseScene/Truck/Art")], children=[
        obj("Art", [0, 1.1], [spr("firetruck_body", 10, flip=True)])])
    jet = water_jet("Jet", [-0.5, 1.6], 62, order=25, lifetime=[0.7, 0.9], speed=[10, 12], size=[0.25, 0.45],
                    gravity=0.6, most=120, rate=60, on_awake=False)
    fighter = obj("Fighter", [6.2, -6], [wobble(False, "Art", "spraying")], children=[
        obj("Art", [0, 1.2], [spr("firefighter", 20, flip=True)]), jet])
    return obj("HouseScene", o, children=[ground("Ground", -6, 26, 0), house, truck, fighter]
               + clouds("Cloud", -8, 1.5, 3, layer=None, order=-5, step=8), active=False)


def house_inside():
    """Inside the burning house: the room with fire at the window and on the floor."""
    room = obj("Room", [0, 0], [spr("house_floor", 0, pixels=[2300, 1300])])
    flames = [flame("Flame%d" % i, p, s, order=10) for i, (p, s) in
              enumerate([((-5, -3.5), 1.6), ((-2.2, -3.9), 1.2), ((3.5, -3.6), 1.8), ((6.5, -3.9), 1.3), ((1, 1.5), 1.1)])]
    for f in flames:
        f["components"].append(tap_prop("buttonClicked", "Wiggle", 8))
    return obj("HouseInside", INTRO, children=[room] + flames + [smoke("Smoke", [0, 2])], active=False)


def roof_top():
    """The burning roof top: a tall house, fire on its roof and the man calling for help; a
    fire truck parked below."""
    building = obj("Building", [-1, -0.75], [spr("police_house", 2)], children=[
        flame("Flame%d" % i, p, 1.2) for i, p in enumerate([(-1.8, 1.6), (1.9, 1.9), (-0.4, -1.0)])]
        + [smoke("Smoke", [0, 3])], scale=[1.5, 1.5, 1])
    man = person("Man", [0.4, 2.55], "jewel_clerk", 0.7, 15,
                 extra=[wobble(True, "Art", "help"), tap_prop("tapDino", "Bounce", 0.15, art="RoofTop/Man/Art")])
    parked = obj("ParkedTruck", [6.5, -3.4], [tap_prop("buttonClicked", "Bounce", 0.1, art="RoofTop/ParkedTruck/Art")],
                 children=[obj("Art", [0, 0], [spr("firetruck_body", 10, flip=True)])])
    return obj("RoofTop", INTRO, children=[ground("Ground", -4.5, 26, 0), building, man, parked]
               + clouds("Cloud", -8, 4.5, 3, layer=None, order=-5, step=8), active=False)


def take_off():
    """The take-off: the helicopter comes down onto its pad by the fire station, the pilot
    walks over and jumps in, and it lifts off and flies away to the right."""
    body = obj("Body", [0, 0], [wobble()], children=[
        obj("Art", [0, 0], [spr("heli_body", 30)]), rotor("Rotor", 30, None, False), tail("Tail", 30, None, False)])
    mover = obj("Helicopter", [1.0, 7.5], children=[body])
    pilot = person("Pilot", [-8, -2.6], "firefighter", 0.5, 25,
                   extra=[tap_prop("tapDino", "Bounce", 0.15, art="TakingOff/Pilot/Art")])
    station = obj("Station", [-6.5, -0.4], [spr("fire_station", 2), tap_prop("buttonClicked", "Wiggle", 2)])
    pad = obj("Pad", [1.0, -2.75], [spr("heli_pad", 5)])
    return obj("TakingOff", INTRO, children=[ground("Ground", -2.6, 26, 0), station, pad, mover, pilot]
               + clouds("Cloud", -6, 4.0, 3, layer=None, order=-5, step=8), active=False)


# ---------------------------------------------------------------- the flight
def flying_heli():
    return obj("Helli", HELI_START, [
        {"Rigidbody2D": {"bodyType": "Kinematic", "useFullKinematicContacts": True}},
        {"BoxCollider2D": {"size": HELI_BOX}}], tag="Player", active=False, scale=[0.8, 0.8, 1], children=[
        obj("Art", [0, 0], [spr("heli_body", 30)]), rotor("Fan", 30, None), tail("Tail", 30, None)])


def flight_scenery():
    width = 140
    far = obj("FlightBg", [0, 0], children=[
        obj("Hills%d" % i, [round(-10 + i * 19.2, 2), GROUND_Y + 2.3], [spr("bg_far_hills", -30, "Background")])
        for i in range(7)] + [ground("Ground", GROUND_Y + 0.6, width, -20, "Background", x=45)], active=False)
    town = obj("FlightBuildings", [0, 0], children=[
        obj("Town%d" % i, [round(-8 + i * 19.2, 2), GROUND_Y + 2.5], [spr("bg_near_town", -25, "Background")])
        for i in range(7)], active=False)
    trees = [obj("Tree%d" % i, [x, GROUND_Y + 1.6], [spr("police_tree", -10)]) for i, x in enumerate(range(2, 96, 11))]
    way = [obj("Flag", [TARGET_X + 7.5, GROUND_Y + 1.0], [spr("finish_flag", -8)]),
           obj("Pad", [TARGET_X + 10.5, GROUND_Y + 0.3], [spr("heli_pad", -9)])]
    scenery = obj("FlightSet", [0, 0], children=trees + way + clouds("Cloud", -6, -0.5, 12, step=9.5, tap=False))
    house = obj("FlightHouse", HOUSE_AT, [spr("police_house", -7)], scale=[1.2, 1.2, 1])
    beacon = obj("FlightFire", [TARGET_X + 3, GROUND_Y + 4.2], children=[smoke("Smoke", [0, 0])])
    return [far, town, scenery, obj("FlightHouseSet", [0, 0], children=[house]), house_on_fire(), beacon]


# ---------------------------------------------------------------- the tasks at the target
def fire_task():
    """The task at the flight's burning house (a child of its fires, so it goes with them when
    the task is over): the spraying helicopter at the left with its door and water jet, and
    the ground under the house while the flight's own is hidden. Its two groups of fires are
    the house's flames (see `house_on_fire`)."""
    door = obj("Door", [0.55, -0.1], [spr("heli_tail_rotor", 33), {"Animator": {"enabled": False, "controller": {
        "states": [{"name": "open", "length": 0.6, "loop": False, "tracks": [{"property": "localScale", "keys": [
            {"time": 0, "value": [1, 1, 1]}, {"time": 0.6, "value": [0.2, 1, 1]}]}]}]}}}])
    water = water_jet("Water", [1.8, -0.5], -100, order=35, lifetime=[0.6, 0.8], speed=[8, 10], size=[0.3, 0.5],
                      gravity=0.5, most=150, rate=70, on_awake=True, active=False)
    heli = obj("FireHelli", [-5.0, 2.8], [wobble(False, "Art", "spraying"), tap_prop(
        "buttonClicked", "Bounce", 0.08, art="HouseOnFire/FireTask/FireHelli/Art")],
        children=[obj("Art", [0, 0], [spr("heli_body", 30)]), door, water, rotor("Rotor", 30, None), tail("Tail", 30, None)],
        scale=[0.85, 0.85, 1])
    return obj("FireTask", [0, 0], children=[ground("Ground", -2.0, 30, -19, "Background"), heli], active=False)


def house_on_fire():
    """The flight's burning house's flames, in two groups (the roof's, the windows'), and the
    fire task that puts them out."""
    fire1 = [flame("FireA%d" % i, p, 1.0, order=-6) for i, p in enumerate([(-1.2, 1.3), (0.9, 1.9)])]
    fire2 = [flame("FireB%d" % i, p, 1.0, order=-6) for i, p in enumerate([(-1.0, -0.3), (1.1, -0.5)])]
    return obj("HouseOnFire", HOUSE_AT, children=fire1 + fire2 + [fire_task()], scale=[1.2, 1.2, 1])


def rescue_task():
    """The man on the burning roof; a helicopter flies in above him and lowers its ladder."""
    body = obj("Body", [0, 0], children=[
        obj("Art", [0, 0], [spr("heli_body", 30, "Front")]), rotor("Rotor", 30, "Front"), tail("Tail", 30, "Front"),
        obj("Shadow", [0, -1.3]), obj("Light", [1.6, -0.6]),
        obj("Winch", [0.2, -1.0], [spr("heli_tail_rotor", 31, "Front"), {"Animator": {"enabled": False, "controller": {
            "states": [{"name": "winch", "length": 0.4, "loop": True, "tracks": [{"property": "localRotation", "keys": [
                {"time": 0, "value": 0}, {"time": 0.2, "value": 180}, {"time": 0.4, "value": 360}]}]}]}}}], scale=[0.7, 0.7, 1])])
    ladder = obj("Ladder", [0.2, 1], [spr("heli_ladder", 22, "Front", pixels=[100, 800], pivot=[0.5, 0])])
    reach = obj("RescueHeli", [-10, 5.0], children=[body, ladder])
    building = obj("Building", [0.6, -4.6], [spr("police_house", 10, "Front")], children=[
        flame("Flame%d" % i, p, 1.0, "Front", 20) for i, p in enumerate([(-1.9, 0.8), (1.8, 1.2), (1.2, -1.0)])],
        scale=[1.3, 1.3, 1])
    man = person("Man", [0.8, -1.5], "jewel_clerk", 0.5, 24, "Front",
                 extra=[tap_prop("tapDino", "Bounce", 0.15, art="RescueTask/Man/Art")])
    return obj("RescueTask", SET, children=[backdrop("Sky"), ground("Ground", -5.2, 26, 2, "Front"), building, reach, man,
                                            smoke("Smoke", [-1.4, -0.5], "Front")], active=False)


def landing_set():
    """The landing by the fire station: the helicopter comes in from the left and sets down on
    its pad, the pilot jumps out and walks off to the right, and the confetti flies."""
    body = obj("Body", [0, 0], [wobble(True)], children=[
        obj("Art", [0, 0], [spr("heli_body", 30, "Front")]), rotor("Rotor", 30, "Front"), tail("Tail", 30, "Front")])
    pilot = obj("Pilot", [0.5, -0.6], children=[obj("Art", [0, 0.36], [spr("firefighter", 25, "Front")], scale=[0.3, 0.3, 1])],
                scale=[2, 2, 1])
    mover = obj("Helicopter", [-14, 3], children=[body, pilot])
    station = obj("Station", [-5.5, -0.5], [spr("fire_station", 5, "Front"), tap_prop("buttonClicked", "Wiggle", 2)])
    pad = obj("Pad", [0, -2.95], [spr("heli_pad", 8, "Front")])
    return obj("LandingSet", SET, children=[backdrop("Sky", -2), ground("Ground", -2.8, 26, 2, "Front"), station, pad, mover],
               active=False)


def cover():
    """Black over the flight while a task or the landing is set up: in the world at the target,
    behind the sets, which show in front of it (the landing leaves it up)."""
    return obj("Cover", SET, [spr("sky_day", -5, "Front", pixels=[2600, 1480], color=[0, 0, 0, 1])], active=False)


def party():
    def piece(name, x):
        c = confetti(name, x, SET[1] - 3)
        c["components"][0]["ParticleSystem"]["main"]["playOnAwake"] = True
        c["components"][0]["ParticleSystem"]["sortingOrder"] = 45  # in front of the landing set
        return c
    return obj("Party", [0, 0], children=[piece("ConfettiLeft", SET[0] - 5), piece("ConfettiRight", SET[0] + 5)],
               active=False)


# ---------------------------------------------------------------- the screen
def black(name, alpha=1.0, active=False):
    return obj(name, layer=5, active=active, components=[stretch(), {"Image": {"sprite": None, "color": [0, 0, 0, alpha],
                                                                                "raycastTarget": False}}])


def hand(pos, anchor=(0.5, 0.5)):
    return obj("Hint", layer=5, components=[rect(list(anchor), pos, [150, 150]), image("hand", 120, 120, raycastTarget=False),
                                            {"TweenAnimation": {"kind": "LocalMove", "endValue": [pos[0] + 25, pos[1] - 25, 0],
                                                                "duration": 0.45, "ease": "InOutSine", "loops": -1,
                                                                "loopType": "Yoyo"}}])


def fly_hand():
    """The hand at the right button, shown while the helicopter flies to the target."""
    return obj("FlyHand", layer=5, active=False, components=[rect([0.5, 0.5], [0, 0], [200, 200])],
               children=[hand([40, -30])])


def direction_button(name, anchor, pos, picture, arg, children=None):
    up = "OnUp1" if arg < 2 else "OnUp2"
    return obj(name, layer=5, components=[rect(anchor, pos, [200, 200]), image(picture, 200, 200), {"Button": {
        "targetGraphic": ref("Canvas/Controls/" + name),
        "onPress": [{"object": "Helicopter", "script": "HeliController", "method": "OnDown", "arg": arg}],
        "onRelease": [{"object": "Helicopter", "script": "HeliController", "method": up}]}}], children=children)


def task_button(name, picture, method):
    return obj(name, layer=5, active=False, components=[rect([1, 0], [-260, 300], [260, 260]), image(picture, 240, 240),
                                                         {"Button": {"targetGraphic": ref("Canvas/Tasks/" + name),
                                                                     "onClick": [{"object": "Target", "script": "onHeliCollison",
                                                                                  "method": method}]}}],
               children=[hand([40, -30])])


def canvas():
    controls = obj("Controls", layer=5, active=False, components=[stretch(), {"SafeAreaPanel": {}}], children=[
        direction_button("Left", [0, 0], [210, 230], "boat_left", 0),
        direction_button("Right", [0, 0], [470, 230], "boat_right", 1, [fly_hand()]),
        direction_button("Up", [1, 0], [-210, 470], "heli_up", 2),
        direction_button("Down", [1, 0], [-210, 230], "heli_down", 3)])
    tasks = obj("Tasks", layer=5, components=[stretch(), {"SafeAreaPanel": {}}], children=[
        task_button("Spray", "heli_spray", "forMoveHelli"), task_button("Save", "heli_help", "saveManButton")])
    return mission_canvas([controls, tasks, black("TaskCover"), black("FlightCover"), black("Fade", 1.0, True)],
                          ("Main Camera", "HeliMain", "forBack"))


def mission():
    m = {"HouseScene": ref("HouseScene"), "truck": ref("HouseScene/Truck"), "fighter": ref("HouseScene/Fighter"),
         "HouseInside": ref("HouseInside"), "bgback": ref("Canvas/Fade"), "parti": ref("HouseScene/Fighter/Jet"),
         "RoofTop": ref("RoofTop"), "TakingOff": ref("TakingOff"), "Landing": ref("LandingSet"),
         "heli": ref("TakingOff/Helicopter/Body"), "helicopter": ref("TakingOff/Helicopter"),
         "wing1": ref("TakingOff/Helicopter/Body/Rotor"), "wing2": ref("TakingOff/Helicopter/Body/Tail"),
         "Dino1": ref("TakingOff/Pilot"),
         "heli2": ref("LandingSet/Helicopter/Body"), "helicopter2": ref("LandingSet/Helicopter"),
         "wing11": ref("LandingSet/Helicopter/Body/Rotor"), "wing22": ref("LandingSet/Helicopter/Body/Tail"),
         "Dino2": ref("LandingSet/Helicopter/Pilot"),
         "controls": ref("Canvas/Controls"), "helli": ref("Helicopter/Helli"), "bg": ref("FlightBg"),
         "buildings": ref("FlightBuildings"), "blackImage": ref("Canvas/FlightCover"), "particles": ref("Party"),
         "set": ref("FlightSet"), "houseFire": ref("FlightFire"), "skybox": SKIES, "flyHand": ref("Canvas/Controls/Right/FlyHand")}
    return {"HeliMain": m}


def target():
    t = {"backImage": ref("Cover"), "house": ref("HouseOnFire/FireTask"), "control": ref("Canvas/Controls"),
         "heli": ref("Helicopter/Helli"), "bg": ref("FlightBg"), "building": ref("FlightBuildings"),
         "fireHelli": ref("HouseOnFire/FireTask/FireHelli"), "heliDoor": ref("HouseOnFire/FireTask/FireHelli/Door"),
         "waterPar": ref("HouseOnFire/FireTask/FireHelli/Water"),
         "fire1": [ref("HouseOnFire/FireA0"), ref("HouseOnFire/FireA1")],
         "fire2": [ref("HouseOnFire/FireB0"), ref("HouseOnFire/FireB1")],
         "tap": ref("Canvas/Tasks/Spray"), "manSaved": ref("Canvas/Tasks/Save"), "blackImage": ref("Canvas/TaskCover"),
         "landing": ref("LandingSet"), "houseOnfire": ref("HouseOnFire"), "manSave": ref("RescueTask"),
         "heliReach": ref("RescueTask/RescueHeli"), "ladder": ref("RescueTask/RescueHeli/Ladder"),
         "papu": ref("RescueTask/Man")}
    return obj("Target", [TARGET_X, -4.45], [{"BoxCollider2D": {"size": TARGET_BOX, "isTrigger": True}}, {"onHeliCollison": t}],
               layer="IgnoreRaycast")


def scene():
    cam = obj("Main Camera", [INTRO[0], INTRO[1], -10], [
        {"Camera": {"orthographicSize": 6, "backgroundColor": "#87ceeb"}},
        {"SmoothFollow2D": {"targetTag": "Player", "position": FOLLOW, "enabled": False}}, mission()], tag="MainCamera")
    flight = obj("Helicopter", [0, 0], [{"HeliController": {"Heli": ref("Helicopter/Helli"), "fan": ref("Helicopter/Helli/Fan"),
                                                        "speed": SPEED}}], children=[flying_heli()])
    return {
        "sky": SKIES[0],
        "objects": [cam, {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"},
                    house_scene(), house_inside(), roof_top(), take_off()]
        + flight_scenery() + [flight, target(), cover(), rescue_task(), landing_set(), party(), canvas()],
    }


def main():
    out = output_dir()
    write(os.path.join(out, "scenes", "Helicopter.json"),
          "// The helicopter's fire and rescue missions (scene 14): the intro, the take-off, the flight to\n"
          "// the target on the direction buttons, the task there, the flight back and the landing. Written\n"
          "// by tools/make_heli_scene.py; change the layout there.\n", scene())


if __name__ == "__main__":
    main()
