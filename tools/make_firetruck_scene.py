#!/usr/bin/env python3
"""Writes scenes/FireTruck.json, the fire truck's house and office fires (scene 6), and the
prefabs of its truck (prefabs/firetruck/).

The places the mission's camera visits are set in its fields from the constants below: the
building at the top (271, 19) and the bottom (271, 0), the fire station (-5, -6), the truck
at the start of the drive (1.73, -7.3). The layout below puts things there: the road starts
at the station at height ROAD_Y0 and climbs seven ramps to the building, whose floors the
camera frames at y 0, 10.34 and 19. Change the course here and run this again (it writes into
the game's assets folder, or into the folder given as its argument).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scenekit.core import obj, ref, spr, instance, prefab, output_dir, write_files  # noqa: E402
from scenekit.driving import TILE, lay_road, height_at, dust_and_exhaust, rig  # noqa: E402
from scenekit.fx import confetti, steam  # noqa: E402
from scenekit.ui import (mission_canvas, fade, gas_hand, mission_pedals, mission_distance_bar, stretch,  # noqa: E402
                         tap_prop)

START_X = -24.0
END_X = 300.0
ROAD_Y0 = -8.4          # the road's surface at the station; seven ramps up make it -1.4 at the building
# One letter a tile after the station straight (to x = 8): f flat, b flat with a bump,
# u up-ramp, g the river under the drawbridge (no tile; the bridge deck carries the truck).
COURSE = ("fffff" "u" "ffbf" "u" "fff" "ffgg" "ff" "u" "fbff" "u" "ffff" "bfff" "u" "fff" "ffbf" "u"
          "ffff" "u" "fff")

# The truck's rig (its prefab's root: the body and the wheels) and the truck's body in it.
RIG = "TruckRig"
TRUCK = RIG + "/FireTruck"
# The camera's places, given to FiretruckStart: the fire station, the end of the pan there,
# the start of the drive; the building's x and the height that frames each floor, bottom first.
STATION_VIEW = [-5, -6, -15]
STATION_PAN_TO = [-6, -6, -15]
DRIVE_VIEW = [1.73, -7.3, -15]
BUILDING_VIEW_X = 271
FLOOR_VIEWS = [0, 10.34, 19]

TRUCK_X = -2.54          # parked by the station; the camera's follow holds it where the drive starts
TRUCK_LIFT = 1.25        # the body's centre above the road
REST_LIFT = 1.2          # ... once the springs have settled under it
# Where the truck stands below the floors: at the building's left wall, where the camera's
# follow would hold it with the camera at x 271 (30 % of the 21.33 m wide view from the left).
PARK_X = BUILDING_VIEW_X - 0.2 * 6 * 2 * 16 / 9
LADDER_FOOT_Y = -0.55    # the ladder's foot below the cannon's base, inside the truck's body
END_X_AT = 262.5         # "EndCollider": the drive ends, the truck brakes and stops short of the building
BUILDING_X = 274.0       # the building's middle; the truck stops at its left wall
FLOOR_H = 8.0
N_FLAMES = 12            # a floor is out at the eleventh; one more so a missed flame never blocks it
N_PICKUPS = 20           # the tank fills at most eighteen times


def sprite_r(name, w, h, order, layer=None, pivot=None, color=None):
    return spr(name, order, layer, pixels=[w, h], pivot=pivot, color=color)


# ---------------------------------------------------------------- the road
def gap_of(surface):
    lefts = [left for left, _, k in surface if k == "g"]
    return lefts[0], lefts[-1] + TILE, [y for _, y, k in surface if k == "g"][0]


# ---------------------------------------------------------------- the station
def lower_clip(angle):
    return {"states": [
        {"name": "lower", "length": 1.2, "loop": False,
         "tracks": [{"property": "localRotation", "keys": [{"time": 0, "value": angle}, {"time": 1.2, "value": 0}]}]}]}


def firefighter_clip(top, bottom, slide_at, walk_to):
    x = top[0]
    keys = [{"time": 0, "value": top + [0]}, {"time": slide_at - 0.6, "value": top + [0]},
            {"time": slide_at + 0.2, "value": [x, bottom, 0]}, {"time": slide_at + 0.6, "value": [x, bottom, 0]},
            {"time": slide_at + 3.0, "value": [walk_to, bottom, 0]}]
    return {"states": [{"name": "station", "length": slide_at + 3.0, "loop": False,
                        "tracks": [{"property": "localPosition", "keys": keys}]}]}


def build_station():
    y0 = ROAD_Y0
    station = obj("FireStation", [-7, y0 + 2.8], [sprite_r("fire_station", 700, 560, -6)])
    station["components"].append(tap_prop("fireTruckSelect", "Duck", 0.06))
    bell = obj("Bell", [-7, y0 + 5.55], [
        sprite_r("station_bell", 120, 140, -5, pivot=[0.5, 0.95]), tap_prop("bell", "Bounce", 0.2),
        {"Animator": {"controller": {"states": [{"name": "ring", "length": 0.6, "loop": True, "tracks": [
            {"property": "localRotation", "keys": [{"time": 0, "value": -18}, {"time": 0.3, "value": 18},
                                                    {"time": 0.6, "value": -18}]}]}]}}}], active=False)
    # Up in the loft, down the pole as the slide sounds (5 s and 6.2 s after they show), and
    # out to the truck. The picture faces left; the negative x scale turns them to the road.
    dinos = []
    for name, x, slide, walk in (("Dino1", -8.8, 5.0, -3.9), ("Dino2", -6.2, 6.2, -1.2)):
        top = [x, y0 + 4.2]
        dinos.append(obj(name, top, [
            {"Animator": {"controller": firefighter_clip(top, y0 + 0.85, slide, walk)}},
            {"AnimatorController": {"Items": [ref(name)]}}, tap_prop("tapDino", "Bounce", 0.18, art=name + "/Art")],
            children=[obj("Art", [0, 0], [sprite_r("firefighter", 200, 240, 16)])], active=False, scale=[-0.7, 0.7, 1]))
    return [station, bell] + dinos


# ---------------------------------------------------------------- the truck
def build_truck():
    tx, ty = TRUCK_X, ROAD_Y0 + TRUCK_LIFT
    splash = obj("WaterSplash", [-1.6, 0.9], [{"ParticleSystem": {
        "sortingOrder": 18,
        "main": {"duration": 1, "loop": False, "startLifetime": [0.4, 0.7], "startSpeed": [2, 4], "startSize": [0.2, 0.35],
                 "startColor": "#42B8E8", "gravityModifier": 0.6, "maxParticles": 40, "simulationSpace": "World",
                 "playOnAwake": True},
        "emission": {"enabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": 18}]},
        "shape": {"angle": 40, "radius": 0.3},
        "colorOverLifetime": [{"time": 0, "color": "#9BE0F7"}, {"time": 1, "color": "#42B8E800"}]}}], active=False)
    jet = obj("Jet", [1.45, 0], [
        {"ParticleSystem": {
            "sortingOrder": 17,
            "main": {"duration": 5, "loop": True, "startLifetime": 1.3, "startSpeed": [14, 15.5], "startSize": [0.28, 0.42],
                     "startColor": "#42B8E8", "gravityModifier": 0.12, "maxParticles": 220, "simulationSpace": "World",
                     "playOnAwake": False},
            "emission": {"enabled": True, "rateOverTime": 90},
            "shape": {"angle": 1.2, "radius": 0.06},
            "collision": {"enabled": True, "collidesWith": [11], "bounce": 0, "lifetimeLoss": 1},
            "sizeOverLifetime": [{"time": 0, "value": 0.8}, {"time": 1, "value": 1.2}],
            "colorOverLifetime": [{"time": 0, "color": "#9BE0F7"}, {"time": 1, "color": "#42B8E880"}]}},
        {"OnCollisionFire": {}}], rotation=[0, 0, -90])
    nozzle = obj("Nozzle", [0.45, 0.45], [sprite_r("firetruck_nozzle", 160, 60, 15, pivot=[0.1875, 0.5]),
                                          {"ForParticle": {"water": ref(TRUCK + "/CanonBase/CanonTop/Nozzle/Jet")}}], [jet])
    canon_top = obj("CanonTop", [0, -0.75], children=[
        obj("Basket", [-0.1, 0.1], [sprite_r("firetruck_basket", 200, 90, 14)]),
        nozzle])
    # The ladder rises from its foot inside the truck's body (which hides its lowest rungs)
    # to the basket, however high the basket goes: the ladder script stretches it there.
    ladder = obj("Ladder", [0, LADDER_FOOT_Y], [
        {"MeshRenderer": {"sortingOrder": 9, "size": [0.6, 0.01], "pivot": [0.5, 0],
                          "material": {"name": "ladder", "texture": "firetruck_ladder_section", "scale": [1, 1]}}},
        {"LadderMast": {"top": ref(TRUCK + "/CanonBase/CanonTop"), "rungSpacing": 0.5}}])
    turntable = obj("Turntable", [0, 0.02], [sprite_r("firetruck_turntable", 120, 60, 12)])
    truck_art = obj("Truck", [-0.2, 0.9], children=[
        obj("Body", [0.2, -0.9], [sprite_r("firetruck_body", 500, 220, 11)]),
        obj("BodyBurned", [0.2, -0.9], [sprite_r("firetruck_body_burned", 500, 220, 11)], active=False),
        obj("Window", [1.74, -0.54], [sprite_r("firetruck_window", 120, 70, 12)], scale=[0.9, 0.9, 1]),
        obj("WindowBroken", [1.74, -0.54], [sprite_r("firetruck_window_broken", 120, 70, 12)], scale=[0.9, 0.9, 1],
            active=False),
    ])
    tank = obj("Tank", [-1.6, 0.05], [sprite_r("water_tank", 120, 160, 13)], [
        obj("Water", [0, -0.7], [sprite_r("water_tank_fill", 100, 140, 12, pivot=[0.5, 0])], scale=[1, 0, 1])],
        scale=[0.6, 0.6, 1])
    # The rig's root stays at the scene's origin and its parts where the truck waits by the
    # station, so that each part's place is the one number written here.
    body = obj("FireTruck", [tx, ty], [
        {"Rigidbody2D": {"bodyType": "Dynamic", "mass": TRUCK_MASS, "angularDrag": 0.05}},
        {"BoxCollider2D": {"size": [4.6, 1.3], "friction": 0.4}},
        {"AudioSource": {"clip": "boatengine", "loop": True, "volume": 0.25, "pitch": 1, "playOnAwake": True}},
    ], [
        truck_art, tank, splash,
        obj("CanonBase", [-0.9, 1.0], children=[ladder, turntable, canon_top]),
        obj("CenterOfMass", [0, CENTRE_OF_MASS_Y]),
        *dust_and_exhaust(WHEEL_X, -1.2, (-2.4, -0.5)),
    ], tag="Player", layer="Car")
    # A big wheel whose tyre squashes on the bumps (its animator, off until the truck drives).
    wheel = prefab("firetruck/Wheel", obj("Wheel", components=[
        {"Rigidbody2D": {"bodyType": "Dynamic", "mass": 12}},
        {"CircleCollider2D": {"radius": 0.55, "friction": 1}}], children=[
        obj("Tyre", [0, 0], [sprite_r("wheel", 100, 100, 10), {"Animator": {"controller": "Tyre", "enabled": False}}],
            scale=[1.1, 1.1, 1])], layer="IgnoreRaycast"))
    wheels = [instance(wheel, n, [tx + x, ty - 0.75]) for n, x in (("WheelBack", -WHEEL_X), ("WheelFront", WHEEL_X))]
    truck = rig(RIG, body, wheels, WHEEL_X, -0.75, (MOTOR_TORQUE, MOTOR_POWER, DECELERATION))
    # The tyres squash as the truck drives.
    truck["children"][0]["components"].append(
        {"TruckControl": {"Tyres": [ref(RIG + "/WheelBack/Tyre"), ref(RIG + "/WheelFront/Tyre")]}})
    # The mission's own: the bridge, the splash into the river and the parking below the floors.
    mission = [
        {"forCollision": {"Truck": ref(TRUCK + "/Truck"), "bridge1": ref("Bridge/Half1"), "bridge2": ref("Bridge/Half2"),
                          "waterLayer": ref("Bridge/River"), "car": ref("CarInput")}},
        {"TruckParking": {"spot": ref("TruckSpot"), "bodies": [ref(TRUCK), ref(RIG + "/WheelBack"), ref(RIG + "/WheelFront")]}}]
    return [instance(prefab("firetruck/FireTruck", truck), RIG, overrides={
        "FireTruck": {"addComponents": mission},
        "FireTruck/CanonBase/CanonTop/Nozzle": {"components": [{"ForParticle": {"handlevel1": ref("BuildingHand")}}]},
        "FireTruck/CanonBase/CanonTop/Nozzle/Jet": {"components": [{"OnCollisionFire": {"extinguish": ref("Steam")}}]}})]


# The truck's tuning: the driving run's car, a little heavier and longer, with the same
# motor; its centre of mass sits low, between the axles, so it never tips on the level.
TRUCK_MASS = 150
WHEEL_X = 1.6
MOTOR_TORQUE = 700
MOTOR_POWER = 1400
DECELERATION = 40         # motor speed taken off per physics step without power: stops in under a second
CENTRE_OF_MASS_Y = -0.65


# ---------------------------------------------------------------- the road's things
def build_bridge(surface):
    x0, x1, y = gap_of(surface)
    y += ROAD_Y0
    mid = (x0 + x1) / 2
    return obj("Bridge", [0, 0], children=[
        obj("River", [mid, y - 0.9], [sprite_r("water_tank_fill", 100, 140, -2, pivot=[0.5, 1])],
            scale=[(x1 - x0) + 0.1, 9, 1]),
        # The deck carries the truck whether or not the halves are down yet.
        obj("Deck", [mid, y - 0.5], [{"BoxCollider2D": {"size": [x1 - x0 + 0.2, 1], "friction": 1}}], tag="Ground", layer=9),
        obj("Half1", [x0, y - 0.15], [sprite_r("bridge_half", 400, 80, 1, pivot=[0, 0.5]),
                                      {"Animator": {"controller": lower_clip(70), "enabled": False}}],
            rotation=[0, 0, 70]),
        obj("Half2", [x1, y - 0.15], [sprite_r("bridge_half", 400, 80, 1, pivot=[1, 0.5]),
                                      {"Animator": {"controller": lower_clip(-70), "enabled": False}}],
            rotation=[0, 0, -70]),
        # Far enough ahead that the halves are down before the truck gets there at full speed.
        obj("BridgeTrigger", [x0 - 24, y + 2], [{"BoxCollider2D": {"size": [1, 8], "isTrigger": True}}],
            tag="bridage", layer="IgnoreRaycast"),
    ])


def build_pickups(surface):
    x0, x1, _ = gap_of(surface)
    out = []
    x = 14.0
    while len(out) < N_PICKUPS:
        if not (x0 - 2 < x < x1 + 2):
            out.append({"prefab": "WaterPickup", "name": "Water%d" % (len(out) + 1),
                        "position": [x, round(ROAD_Y0 + height_at(surface, x) + TRUCK_LIFT + 0.1, 3)]})
        x += 10.5
    return obj("Pickups", [0, 0], children=out)


def build_end(surface):
    y = ROAD_Y0 + height_at(surface, END_X_AT)
    return [
        obj("EndCollider", [END_X_AT, y + 3], [{"BoxCollider2D": {"size": [1, 8], "isTrigger": True}}], layer="IgnoreRaycast"),
        obj("Endpoint", [262, y + 1.6], [sprite_r("finish_flag", 200, 320, 1)], active=False),
        obj("TruckSpot", [round(PARK_X, 3), round(y + REST_LIFT, 3)]),
        obj("RoadEnd", [302, y], [{"BoxCollider2D": {"size": [2, 20], "offset": [0, 7], "friction": 0}}], tag="Ground", layer=9),
        obj("StartFence", [-18, ROAD_Y0], [{"BoxCollider2D": {"size": [2, 20], "offset": [0, 7], "friction": 0}}],
            tag="Ground", layer=9),
    ]


# ---------------------------------------------------------------- the buildings
FLAME_SPOTS = [(-2.8, 0.4), (-2.35, -0.5), (-3.25, -0.55), (-2.8, -1.3), (0, 0.4), (0.45, -0.5), (-0.45, -0.55),
               (0, -1.3), (2.8, 0.4), (3.25, -0.5), (2.35, -0.55), (2.8, -1.3)]


# The office's four tall panes, three flames in each.
OFFICE_SPOTS = [(wx + dx, dy) for wx in (-3.1, -1.1, 1.1, 3.1) for dx, dy in ((-0.25, 0.4), (0.25, -0.45), (-0.1, -1.3))]


def build_building(name, floor_pic, roof_pic, base_y, spots):
    floors, rooms, fires = [], [], []
    for f in range(3):
        bottom = base_y + f * FLOOR_H
        mid = bottom + FLOOR_H / 2
        floors.append(obj("Floor%d" % f, [BUILDING_X, mid], [sprite_r(floor_pic, 900, 800, -3)]))
        rooms.append(obj("Room%d" % f, [BUILDING_X, mid], [{"BoxCollider2D": {"size": [9, FLOOR_H], "isTrigger": True,
                                                                               "enabled": False}}]))
        flames = [{"prefab": "Flame", "name": "Flame%d" % i, "position": [round(BUILDING_X + dx, 3), round(mid + 1.0 + dy, 3)]}
                  for i, (dx, dy) in enumerate(spots[:N_FLAMES])]
        fires.append(obj("Fire%d" % f, [0, 0], children=flames))
    roof = obj("Roof", [BUILDING_X, base_y + 3 * FLOOR_H + 1.5], [sprite_r(roof_pic, 1000, 320, -3)])
    wall = obj("Wall", [BUILDING_X - 4.3, base_y + 3], [{"BoxCollider2D": {"size": [0.6, 6], "friction": 0}}],
               tag="Ground", layer=9)
    return obj(name, [0, 0], children=floors + [roof, wall] + rooms + fires, active=False)


def building_record(name):
    return {"main": ref(name), "Rooms": [ref("%s/Room%d" % (name, f)) for f in range(3)],
            "Fire": [ref("%s/Fire%d" % (name, f)) for f in range(3)]}


# ---------------------------------------------------------------- effects and scenery
def stretches(surface):
    """The road's level stretches between its ramps, as (left, right, height): each reaches
    half way up the ramps at its ends, the first from the far left, the last to the far right."""
    out = []
    for left, y, k in surface:
        if k == "u":
            continue
        if out and out[-1][2] == y:
            out[-1][1] = left + TILE
        else:
            out.append([left, left + TILE, y])
    out[0][0], out[-1][1] = -40.0, 320.0
    for a, b in zip(out, out[1:]):
        a[1] = b[0] = (a[1] + b[0]) / 2
    return out


def backdrop(name, surface, lift, z, order, height, texture, repeat):
    """One background band (far hills, near town) in pieces, one a level stretch of the road,
    each at the road's height there, so the band stands behind the road as it climbs; the
    texture runs on across the pieces (one repeat every `repeat` metres)."""
    pieces = []
    for i, (left, right, y) in enumerate(stretches(surface)):
        width = right - left
        pieces.append(obj("%s%d" % (name, i), [round((left + right) / 2, 3), round(ROAD_Y0 + y + lift, 3), z], [{"MeshRenderer": {
            "sortingLayerName": "Background", "sortingOrder": order, "size": [round(width + 0.02, 3), height],
            "material": {"name": name.lower(), "texture": texture, "scale": [round(width / repeat, 4), 1],
                         "offset": [round(((left + 40) / repeat) % 1, 4), 0]}}}]))
    return obj(name, [0, 0], children=pieces)


def build_scenery(surface):
    hills = backdrop("Hills", surface, 3.0, 20, -30, 10.125, "bg_far_hills", 30)
    town = backdrop("Town", surface, 2.2, 18, -20, 7.875, "bg_near_town", 22.5)
    clouds = [obj("Cloud%d" % i, [x, y, 20], [sprite_r(p, w, h, -40, layer="Background")])
              for i, (x, y, p, w, h) in enumerate([
                  (-9, -2.5, "cloud_1", 360, 180), (4, -3.2, "cloud_3", 440, 200), (40, -2, "cloud_2", 300, 150),
                  (90, 1, "cloud_1", 360, 180), (150, 2.5, "cloud_3", 440, 200), (210, 4, "cloud_2", 300, 150),
                  (262, 4.5, "cloud_1", 360, 180), (283, 12, "cloud_3", 440, 200), (262, 17, "cloud_2", 300, 150),
                  (284, 23, "cloud_1", 360, 180)])]
    return [hills, town] + clouds


# ---------------------------------------------------------------- the screen
def build_canvas():
    controls = obj("Controls", layer=5, components=[stretch(), {"SafeAreaPanel": {}}], children=[
        # The hand hint at the gas pedal is the pedal's child, so it goes with the pedal when the
        # drive ends (nothing else hides it).
        *mission_pedals(gas_hand(active=False)),
        mission_distance_bar(("flame", [90, 126], (100, 140)), "vehicle_firetruck", 1, extra=[
            {"DriveDistance": {"truck": ref(TRUCK), "end": ref("EndCollider"), "bar": ref("Canvas/Controls/Distance")}}]),
    ])
    return mission_canvas([controls, fade()], ("Main Camera", "FiretruckStart", "forBack"))


def build_camera():
    return obj("Main Camera", [BUILDING_VIEW_X, FLOOR_VIEWS[-1], -15], [
        {"Camera": {"orthographicSize": 6, "backgroundColor": "#87ceeb"}},
        {"SmoothFollow2D": {"targetTag": "Player", "position": [0.3, 0.5125]}},
        {"FiretruckStart": {
            "Throttle": ref("Canvas/Controls/Gas"), "breaks": ref("Canvas/Controls/Brake"),
            "Distance": ref("Canvas/Controls/Distance"), "waterparti": ref(TRUCK + "/WaterSplash"),
            "water": ref(TRUCK + "/Tank/Water"), "Dino1": ref("Dino1"), "Dino2": ref("Dino2"),
            "Truck": ref(TRUCK + "/Truck"), "CanonTop": ref(TRUCK + "/CanonBase/CanonTop"),
            "Canon": ref(TRUCK + "/CanonBase"), "endpoint": ref("Endpoint"), "BackImage": ref("Canvas/BackImage"),
            "Bgscroll1": ref("Hills"), "Bgscroll2": ref("Town"),
            "parti": ref(TRUCK + "/CanonBase/CanonTop/Nozzle"),
            "building": [building_record("House"), building_record("Office")],
            "firetruckbody": ref(TRUCK + "/Truck/Body"), "firetruckbodyburned": ref(TRUCK + "/Truck/BodyBurned"),
            "window": ref(TRUCK + "/Truck/Window"), "windowbroken": ref(TRUCK + "/Truck/WindowBroken"),
            "dirt": ref("Road"), "home": ref("House"), "office": ref("Office"),
            "raceAssistance": ref("Canvas/Controls/Gas/GasHand"),
            "skybox": [{"name": n, "texture": n} for n in ("sky_day", "sky_sunset", "sky_evening")],
            "endLevel": [ref("Confetti1"), ref("Confetti2")],
            "handlevel1": ref("BuildingHand"), "bell": ref("Bell"), "parking": ref(TRUCK),
            "stationView": STATION_VIEW, "stationPanTo": STATION_PAN_TO, "driveView": DRIVE_VIEW,
            "buildingX": BUILDING_VIEW_X, "floorViews": FLOOR_VIEWS}}], tag="MainCamera")


def main():
    tiles, surface = lay_road(START_X, END_X, COURSE)
    base_y = ROAD_Y0 + surface[-1][1]
    hand = obj("BuildingHand", [BUILDING_X - 1.5, base_y + 3.2], [
        sprite_r("hand", 120, 120, 30, layer="Front"),
        {"TweenAnimation": {"kind": "LocalMove", "endValue": [BUILDING_X - 1.2, base_y + 2.9, 0], "duration": 0.45,
                            "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}}], active=False, scale=[1.2, 1.2, 1])
    scene = {
        "sky": {"name": "sky_day", "texture": "sky_day"},
        "objects": [build_camera(), {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"},
                    obj("CarInput", components=[{"CarInput": {
                        "carController": ref(TRUCK), "raceAssist": ref("Canvas/Controls/Gas/GasHand"),
                        "frontTyre": ref(RIG + "/WheelFront"), "body": ref(TRUCK + "/Truck")}}])]
        + build_scenery(surface) + build_station() + build_truck()
        + [obj("Road", [0, ROAD_Y0], children=tiles), build_bridge(surface), build_pickups(surface)]
        + build_end(surface)
        + [build_building("House", "house_floor", "house_roof", base_y, FLAME_SPOTS),
           build_building("Office", "office_floor", "office_roof", base_y, OFFICE_SPOTS),
           hand, confetti("Confetti1", BUILDING_X - 6, base_y + 1.5), confetti("Confetti2", BUILDING_X + 6, base_y + 1.5),
           steam("Steam", [{"ToDestroy": {}}]), build_canvas()],
    }
    write_files(output_dir(), "FireTruck",
                "// The fire truck's house and office fires (scene 6): the burning building, the fire station\n"
                "// with its bell and firefighters, the drive over the drawbridge collecting water, and three\n"
                "// floors put out with the water cannon. Written by tools/make_firetruck_scene.py; change\n"
                "// the layout there.\n",
                scene,
                "// A piece of the fire truck's scene (FireTruck). Written by tools/make_firetruck_scene.py; change it there.\n")


if __name__ == "__main__":
    main()
