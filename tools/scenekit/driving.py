"""Driving scenes: a road of tiles from a course string, and a vehicle's rig (its body with
the wheel joints and the car controller, and its wheels) from its tuning and art.

Road tiles are 4 x 3 m (400 x 300 px at 100 px a metre); the road's surface is 1 m below a
tile's top. A ramp tile rises or falls 1 m over its 4 m.
"""
import math

from .core import obj, ref, sprite, instance, prefab
from .fx import puff_system

TILE = 4.0
# Tiles a hair wider than their spacing, so no hairline of sky shows between neighbours.
SEAMLESS = [1.006, 1, 1]
ROAD_HEADER = "// A road tile of the driving scenes. Written by tools/scenekit/driving.py; change it there.\n"
PIECE_HEADER = "// A piece of the driving scenes. Written by tools/scenekit/driving.py; change it there.\n"


# ---------------------------------------------------------------- the road
def road_prefabs():
    """The four kinds of tile, each 4 x 3 m with the earth below it, tagged "Ground" on the
    road's layer. Returns the prefab of each letter of a course: f flat, b flat with a bump,
    u up-ramp, d down-ramp."""
    earth = prefab("driving/RoadEarth", obj("Earth", components=[{"MeshRenderer": {
        "sortingLayerName": "Default", "sortingOrder": -1, "size": [TILE + 0.02, 9], "pivot": [0.5, 1],
        "material": {"name": "earth", "texture": "road_flat", "scale": [1, 0.11], "offset": [0, 0.01]}}}]), ROAD_HEADER)

    def flat(name, extra=()):
        return obj(name, components=[
            {"SpriteRenderer": {"sprite": sprite("road_flat", 400, 300), "sortingOrder": 0}},
            {"BoxCollider2D": {"size": [TILE, 2], "offset": [0, -0.5], "friction": 1}}],
            children=[instance(earth, position=[0, -1.4])] + list(extra), tag="Ground", layer=9, scale=SEAMLESS)

    # A low round hump: a wide circle mostly below the road, 0.3 m proud of it.
    bump = obj("Bump", [0, 0.5 - 1.25], [{"CircleCollider2D": {"radius": 1.55, "friction": 1}}], tag="Ground",
               layer=9, children=[obj("Art", [0, 1.6], [
                   {"SpriteRenderer": {"sprite": sprite("bump", 240, 70), "sortingOrder": 1}}])])

    def ramp(name, rise):
        # The tile's top is 1 m above the higher end of the surface, its centre 1.5 m below
        # that; the slope's middle is then at the tile's centre height.
        ang = math.degrees(math.atan2(rise, TILE))
        length = math.hypot(TILE, rise)
        # A slab whose top face runs along the ramp: its centre lies 1 m below the middle of
        # the slope, at right angles to it.
        nx, ny = math.sin(math.radians(ang)), -math.cos(math.radians(ang))
        slope = obj("Slope", [round(nx * 1.0, 4), round(ny * 1.0, 4)],
                    [{"BoxCollider2D": {"size": [round(length + 0.02, 4), 2], "friction": 1}}],
                    tag="Ground", layer=9, rotation=[0, 0, round(ang, 4)])
        picture = "road_up" if rise > 0 else "road_down"
        # The earth of the lower end, below the ramp: 0.4 m under the lower surface.
        return obj(name, components=[{"SpriteRenderer": {"sprite": sprite(picture, 400, 300), "sortingOrder": 0}}],
                   children=[slope, instance(earth, position=[0, -0.9])], tag="Ground", layer=9, scale=SEAMLESS)

    return {"f": prefab("driving/RoadFlat", flat("RoadFlat"), ROAD_HEADER),
            "b": prefab("driving/RoadBump", flat("RoadBump", [bump]), ROAD_HEADER),
            "u": prefab("driving/RoadUp", ramp("RoadUp", 1.0), ROAD_HEADER),
            "d": prefab("driving/RoadDown", ramp("RoadDown", -1.0), ROAD_HEADER)}


def road_kinds(start_x, end_x, course, tile=TILE):
    """The kinds of tile from start_x to end_x: flat up to x = 8 (where the vehicles start),
    then the course, then flat to the end."""
    kinds = []
    x = start_x
    while x < 8:
        kinds.append("f")
        x += tile
    kinds += list(course)
    while start_x + tile * len(kinds) < end_x:
        kinds.append("f")
    return kinds


def lay_road(start_x, end_x, course):
    """The tiles of a road (prefab instances "Road0", "Road1", ... by their index along it),
    and its surface: (left edge, height there, kind) of each tile. A course is one letter a
    tile after the start straight: f flat, b flat with a bump, u up-ramp, d down-ramp, g a
    gap (no tile: something else carries the vehicle there). Heights are from the road's
    surface at the start."""
    pieces = road_prefabs()
    tiles, surface = [], []
    y = 0.0
    for i, k in enumerate(road_kinds(start_x, end_x, course)):
        left = start_x + i * TILE
        surface.append((left, y, k))
        if k == "g":
            continue
        if k in "fb":
            cy = y - 0.5
        else:
            rise = 1.0 if k == "u" else -1.0
            cy = round(max(y, y + rise) + 1.0 - 1.5, 4)
            y += rise
        tiles.append(instance(pieces[k], "Road%d" % i, [left + TILE / 2, cy]))
    return tiles, surface


def height_at(surface, x):
    """The road's surface height at x (the last tile's past the end)."""
    for left, y, k in surface:
        if left <= x < left + TILE:
            if k == "u":
                return y + (x - left) / TILE
            if k == "d":
                return y - (x - left) / TILE
            return y
    return surface[-1][1]


def flat_spots(surface, lo, hi):
    """Centres of plain flat tiles (no bump) with x in [lo, hi)."""
    return [left + TILE / 2 for left, _, k in surface if k == "f" and lo <= left + TILE / 2 < hi]


def fence_prefab():
    """A fence closing a road's end: a wall 20 m high that a vehicle cannot pass, tagged as
    ground (a roof pressed against it counts as lying on the ground). It has no friction, so
    that wheels driven against it spin instead of climbing it."""
    plank = lambda name, pos, order, **kw: obj(name, pos, [
        {"SpriteRenderer": {"sprite": sprite("plank", 320, 40), "sortingOrder": order}}], **kw)
    posts = [plank("Post%d" % i, [dx, 1.6, 0], 1, rotation=[0, 0, 90]) for i, dx in ((1, -0.9), (2, 0.9))]
    rails = [plank("Rail%d" % i, [0, h, 0], 2, scale=[0.8, 1, 1]) for i, h in ((1, 1.1), (2, 2.3))]
    # The wall stands 0.6 m proud of the fence's picture on either side: the car's picture
    # reaches that far past its body's box, so its bumper meets the rails.
    return prefab("driving/Fence", obj("Fence", components=[
        {"BoxCollider2D": {"size": [3.8, 20], "offset": [0, 7], "friction": 0}}], children=posts + rails,
        tag="Ground", layer=9), PIECE_HEADER)


# ---------------------------------------------------------------- vehicles
def car_wheel_prefab():
    """The little car's wheel (the driving run's car, the police car): 0.5 m round, 10 kg."""
    return prefab("driving/CarWheel", obj("Wheel", components=[
        {"Rigidbody2D": {"bodyType": "Dynamic", "mass": 10}},
        {"CircleCollider2D": {"radius": 0.5, "friction": 1}},
        {"SpriteRenderer": {"sprite": sprite("wheel", 100, 100), "sortingOrder": 10}}], layer="IgnoreRaycast"),
        PIECE_HEADER)


def rig(name, body, wheels, joint_x, joint_y, tuning, **kw):
    """A vehicle's rig, the root of a vehicle prefab named `name`: the `body` object (its
    physics and art; the wheel joints and the CarController are added to its components) and
    `wheels`, the back and the front wheel objects, at (-joint_x, joint_y) and (joint_x,
    joint_y) from the body; `tuning` is (torque, power, deceleration) as drive_components
    takes them. The rig's references stay inside it, so an instance needs none rewritten."""
    path = name + "/" + body["name"]
    body = dict(body, components=body.get("components", []) + drive_components(
        path, joint_x, joint_y, *tuning, wheels=tuple(name + "/" + w["name"] for w in wheels)))
    return obj(name, children=[body] + list(wheels), **kw)
def drive_components(body, wheel_x, wheel_y, torque, power, deceleration, wheels=("WheelBack", "WheelFront")):
    """The wheel joints with their motors and the CarController of a vehicle named `body`,
    its wheels `wheels` (references to the back and the front wheel) at (-wheel_x, wheel_y)
    and (wheel_x, wheel_y) under it: `torque` N m for each wheel, top speed `power` degrees
    per second, `deceleration` of motor speed taken off per physics step without power."""
    joint = lambda wheel, x: {"WheelJoint2D": {
        "connectedBody": ref(wheel), "anchor": [x, wheel_y], "autoConfigureConnectedAnchor": True,
        "suspension": {"frequency": 4, "dampingRatio": 0.7, "angle": 90},
        "useMotor": True, "motor": {"motorSpeed": 0, "maxMotorTorque": torque}}}
    return [joint(wheels[0], -wheel_x), joint(wheels[1], wheel_x),
            {"CarController": {
                "centerOfMass": ref(body + "/CenterOfMass"),
                "motorWheel": ref(body, 0), "motorWheel1": ref(body, 1),
                "motorPower": power, "decelerationSpeed": deceleration, "isMobile": True,
                "wheelParticle": ref(body + "/WheelDust"), "particlePosition": ref(body + "/DustPoint"),
                "useSmoke": True, "smoke": ref(body + "/Exhaust")}}]


def dust_and_exhaust(wheel_x, dust_y, exhaust):
    """A vehicle body's dust point and wheel dust behind its back wheel, and its exhaust at
    `exhaust` (x, y)."""
    return [obj("DustPoint", [-wheel_x, dust_y]),
            obj("WheelDust", [-wheel_x, dust_y], [puff_system("dust_puff", "#e0c08cff", 25, 12)], rotation=[0, 0, 50]),
            obj("Exhaust", list(exhaust), [puff_system("smoke_puff", "#d8d4e4cc", 14, 9)], rotation=[0, 0, 100])]
