#!/usr/bin/env python3
"""Writes the river clean-up's three scenes, scenes/RiverSad.json (11), RiverPicking.json (12)
and RiverSorting.json (13), and the prefabs of their rubbish (prefabs/river/).

The picking's river runs from x -20 to 110: the boat starts at x 0 and the direction buttons
take it between -0.2 and 68; seventeen pieces of rubbish lie 4 m apart from x 5 on, so the
boat (which stops 4.2 m short of a piece) reaches every one. The boat's arm hangs on a
mirrored mount, so that its turn to 90 degrees swings the net forward and down onto the
piece, and back to 0 lifts it up over the boat. The sorting's area (the parent of its pieces)
(RiverSorting) has its corner at (-8.4, -3.6): a dragged piece stays within local x 0.8 to 16 and y 0.1 to
6.15, which is the screen above the tray and below the top bar. Change the layout here and
run this again (it writes into the game's assets folder, or into the folder given as its
argument).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scenekit.core import obj, ref, spr, instance, prefab, output_dir, write, PREFABS  # noqa: E402
from scenekit.fx import burst, confetti  # noqa: E402
from scenekit.ui import mission_canvas, rect, stretch, image, world_hand, tap_prop  # noqa: E402

SKIES = [{"name": n, "texture": n} for n in ("sky_day", "sky_sunset", "sky_evening")]
WATER_TOP = -0.3        # the river's surface
RIVER_LEFT, RIVER_RIGHT = -20.0, 110.0

# ---------------------------------------------------------------- the picking's layout
BOAT_Y = 0.0
PIECE_X0, PIECE_STEP, N_PIECES = 5.0, 4.0, 17
PIECE_TAP = [1.8, 1.8]  # a fingertip and more at 100 pixels a metre
ARM_MOUNT = [1.5, 0.55]  # on the boat, where the arm's hinge sits
ARM_LENGTH = 2.7
BOAT_SPEED = 6

# ---------------------------------------------------------------- the sorting's layout
AREA_AT = [-8.4, -3.6]
TRAY_Y = -2.7
SLOT_XS = [-6 + 2.4 * k for k in range(6)]
SLOT_Y = -2.5
BASKET_Y = 1.2
BASKETS = [("plastic", "river_bin_plastic", -4.5), ("metal", "river_bin_metal", 0.0), ("paper", "river_bin_paper", 4.5)]
KIND_OF = {"trash_bottle": "plastic", "trash_bag": "plastic", "trash_can": "metal", "trash_paper": "paper",
           "trash_box": "paper"}
# The sorting's queue: six of plastic, five of metal, five of paper, mixed.
SORT_ORDER = ["trash_bottle", "trash_can", "trash_paper", "trash_bag", "trash_box", "trash_can", "trash_bottle",
              "trash_paper", "trash_bag", "trash_can", "trash_box", "trash_bottle", "trash_paper", "trash_can",
              "trash_bag", "trash_can"]
# The picking's rubbish, in order along the river.
PICK_ORDER = ["trash_bottle", "trash_can", "trash_bag", "trash_paper", "trash_box", "trash_can", "trash_bottle",
              "trash_bag", "trash_paper", "trash_can", "trash_box", "trash_bottle", "trash_bag", "trash_can",
              "trash_paper", "trash_bottle", "trash_box"]
PIECE_PIXELS = [120, 120]


def sprite_r(name, w, h, order, layer=None, pivot=None, color=None, flip=False):
    return spr(name, order, layer, pixels=[w, h], pivot=pivot, color=color, flip=flip)


def band(name, texture, left, right, top, height, order, layer="Background"):
    """A long strip of a picture repeated across (the river's water, the far bank)."""
    width = right - left
    return obj(name, [round((left + right) / 2, 3), round(top - height / 2, 3)], [{"MeshRenderer": {
        "sortingLayerName": layer, "sortingOrder": order, "size": [width, height],
        "material": {"name": name.lower(), "texture": texture, "scale": [round(width / 19.2, 4), 1]}}}])


def on_press(obj_path, script, method, arg=None):
    b = {"object": obj_path, "script": script, "method": method}
    if arg is not None:
        b["arg"] = arg
    return [b]


def clouds(xs):
    pics = [("cloud_1", 360, 180), ("cloud_2", 300, 150), ("cloud_3", 440, 200)]
    return [obj("Cloud%d" % i, [x, y, 5], [sprite_r(*pics[i % 3], -40, layer="Background")])
            for i, (x, y) in enumerate(xs)]


def fish(name, at, picture, swim, flip, duration, extra=None, under=""):
    """A fish under the water: `swim` its script (fishControl or fishMoveSad) swimming right
    unless `flip` (the picture turned to face left). A tap bounces its picture; `under` is the
    path of the object that holds it."""
    fields = {"isFish": not flip, "duration": duration}
    fields.update(extra or {})
    return obj(name, at, [{swim: fields}, tap_prop("poolSound", "Bounce", 0.2, art=under + name + "/Art")],
               [obj("Art", [0, 0], [sprite_r(picture, 160, 100, -5, layer="Work", flip=flip)])])


def duck(name, at):
    return obj(name, at, [sprite_r("river_duck", 200, 160, 4), tap_prop("poolSound", "Bounce", 0.2)])


def reeds(name, at):
    return obj(name, at, [sprite_r("river_reeds", 220, 300, 1, pivot=[0.5, 0]), tap_prop("riverwater", "Wiggle", 8)])


def river_canvas(content, on_back):
    return mission_canvas(content, on_back)


# ---------------------------------------------------------------- prefabs
def floating_piece_prefab():
    """A piece of rubbish on the water: its picture, its tap area and the dirty air rising
    from it (its first child, hidden when the net takes it)."""
    return prefab("river/FloatingTrash", obj("FloatingTrash", components=[
        sprite_r("trash_bottle", *PIECE_PIXELS, 6), {"BoxCollider2D": {"size": PIECE_TAP}}],
        children=[obj("Stink", [0, 0.85], [sprite_r("river_stink", 80, 64, 5)])]))


def sorting_piece_prefab():
    """A piece of the sorting: its picture, a trigger the size of a fingertip that meets the
    baskets (a kinematic body that notices static triggers), and its ghost (its first child),
    a faint copy that glides to the basket as a hint."""
    return prefab("river/SortingTrash", obj("SortingTrash", components=[
        sprite_r("trash_bottle", *PIECE_PIXELS, 10), {"BoxCollider2D": {"size": PIECE_TAP, "isTrigger": True}},
        {"Rigidbody2D": {"bodyType": "Kinematic", "useFullKinematicContacts": True}}],
        children=[obj("Ghost", [0, 0], [sprite_r("trash_bottle", *PIECE_PIXELS, 11, color=[1, 1, 1, 0.45])],
                      active=False)]))


def with_picture(picture):
    return [{"SpriteRenderer": {"sprite": {"name": picture, "pixels": PIECE_PIXELS}}}]


# ---------------------------------------------------------------- the sad river (11)
def sad_scene():
    fishes = [
        fish("Fish1", [-9, -2.4], "river_fish_sad", "fishMoveSad", False, 9, {"cav": ref("Canvas/Transition")}),
        fish("Fish2", [9, -3.1], "river_fish_sad", "fishControl", True, 11),
        fish("Fish3", [4, -1.6], "river_fish_sad", "fishControl", True, 8),
    ]
    litter = obj("RiverSad", [0, 0], children=[obj("Litter%d" % i, [x, y], [sprite_r(p, 100, 100, 6, layer="Work")],
                  [obj("Stink", [0, 0.75], [sprite_r("river_stink", 70, 56, 5)])])
              for i, (x, y, p) in enumerate([(-6, -0.6, "trash_bottle"), (-1.5, -0.5, "trash_can"),
                                             (2.5, -0.7, "trash_bag"), (6.5, -0.55, "trash_paper")])])
    transition = obj("Transition", layer=5, active=False, components=[
        rect([0.5, 0.5], [0, -1080], [1920, 1080]), image("river_transition", 1920, 1080, raycastTarget=False),
        {"TweenAnimation": {"kind": "LocalMove", "endValue": [0, 0, 0], "duration": 0.8, "ease": "OutSine"}}])
    return {
        "sky": SKIES[0],
        "objects": [obj("Main Camera", [0, 0, -10], [{"Camera": {"orthographicSize": 5.4, "backgroundColor": "#87ceeb"}}],
                        tag="MainCamera"),
                    {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"}]
        + clouds([(-6, 3.4), (1, 4.2), (7, 3.0)])
        + [band("Bank", "clean_bank", -12, 12, 0.6, 2, -20),
           band("Water", "river_water_sad", -12, 12, WATER_TOP, 5.4, -10)]
        + [litter] + fishes
        + [reeds("Reeds", [-8.2, -0.9]), duck("Duck", [8, -0.4]),
           river_canvas([transition], ("Fish1", "fishMoveSad", "forBack"))],
    }


# ---------------------------------------------------------------- the picking (12)
def boat():
    arm_sway = {"states": [{"name": "sway", "length": 2, "loop": True, "tracks": [
        {"property": "localRotation", "keys": [{"time": 0, "value": -6}, {"time": 1, "value": 6}, {"time": 2, "value": -6}]}]}]}
    net = obj("Net", [0, ARM_LENGTH], [sprite_r("river_net", 160, 140, 4, pivot=[0.5, 0.8])])
    arm = obj("Arm", [0, 0], [sprite_r("river_arm", 40, 280, 3, pivot=[0.5, 0.04]), {"Animator": {"controller": arm_sway}}],
              [net])
    spray = burst("Spray", [-2.5, -0.9], "#9BE0F7ff", 0, layer="Work", order=8, speed=(1.5, 3), size=(0.2, 0.4),
                  life=(0.4, 0.7), loop=True, rate=30, gravity=0.5, angle=40, active=True)
    spray["components"][0]["ParticleSystem"]["main"]["playOnAwake"] = False
    return obj("Boat", [0, BOAT_Y], [sprite_r("river_boat", 500, 260, 2)], [
        obj("ArmMount", ARM_MOUNT, children=[arm], scale=[-1, 1, 1]), spray], tag="Player")


def picking_canvas():
    # The boat's direction buttons, as in the pony rescue: back at the bottom left, forward at
    # the bottom right, above the banner's strip.
    btn = lambda name, pos, arg, left, picture: obj(name, layer=5, active=False, components=[
        rect([0, 0] if left else [1, 0], pos, [200, 200]), image(picture, 200, 200),
        {"Button": {"targetGraphic": ref("Canvas/Controls/" + name),
                    "onPress": on_press("BoatControl", "boatController", "OnDown", arg),
                    "onRelease": on_press("BoatControl", "boatController", "OnUp1")}}])
    forward = btn("Forward", [-190, 270], 2, False, "boat_forward")
    forward["children"] = [obj("ForwardHand", layer=5, active=False, components=[
        rect([0.5, 0.5], [40, -60], [150, 150]), image("hand", 120, 120, raycastTarget=False),
        {"TweenAnimation": {"kind": "LocalMove", "endValue": [65, -85, 0], "duration": 0.45, "ease": "InOutSine",
                            "loops": -1, "loopType": "Yoyo"}}])]
    back = btn("Back", [190, 270], 0, True, "boat_left")
    controls = obj("Controls", layer=5, components=[stretch(), {"SafeAreaPanel": {}}], children=[back, forward])
    return river_canvas([controls], ("BoatControl", "boatController", "forBack"))


def picking_scene():
    piece = floating_piece_prefab()
    pieces = []
    for i in range(N_PIECES):
        x = PIECE_X0 + PIECE_STEP * i
        y = -0.45 if i % 2 == 0 else -0.2
        pieces.append(instance(piece, "Trash%d" % i, [x, y], components=with_picture(PICK_ORDER[i])))
    first = [PIECE_X0, -0.45]
    sad_fish = [fish("SadFish%d" % i, [x, y], "river_fish_sad", "fishControl", flip, d, under="SadRiver/")
                for i, (x, y, flip, d) in enumerate([(-6, -2.4, False, 24), (20, -3.2, True, 20), (40, -1.8, False, 18),
                                                     (66, -2.8, True, 26)])]
    happy_fish = [fish("HappyFish%d" % i, [x, y], "river_fish", "fishControl", flip, d, under="HappyRiver/")
                  for i, (x, y, flip, d) in enumerate([(58, -2.2, False, 6), (80, -3.0, True, 9), (64, -1.6, False, 7),
                                                       (84, -2.6, True, 8)])]
    sad = obj("SadRiver", [0, 0], children=[band("SadWater", "river_water_sad", RIVER_LEFT, RIVER_RIGHT, WATER_TOP, 5.6, -10)]
              + sad_fish)
    happy = obj("HappyRiver", [0, 0], active=False, children=[
        band("HappyWater", "river_water_happy", RIVER_LEFT, RIVER_RIGHT, WATER_TOP, 5.6, -10)] + happy_fish)
    end = [confetti("Confetti1", 66, -1), confetti("Confetti2", 76, -1)]
    picker = obj("RiverPicking", components=[{"garbagePicker": {
        "backImage": ref("BackImage"), "forward": ref("Canvas/Controls/Forward"), "back": ref("Canvas/Controls/Back"),
        "cutHand": ref("CutHand"), "items": [ref("Trash%d" % i) for i in range(N_PIECES)], "boat": ref("Boat"),
        "net2": ref("Boat/ArmMount/Arm/Net"), "lov": [ref("Confetti1"), ref("Confetti2")],
        "happy": ref("HappyRiver"), "sad": ref("SadRiver"), "arm": ref("Boat/ArmMount/Arm"), "skybox": SKIES}}])
    steering = obj("BoatControl", components=[{"boatController": {
        "boat": ref("Boat"), "speed": BOAT_SPEED, "boatPar": ref("Boat/Spray"),
        "frwHand": ref("Canvas/Controls/Forward/ForwardHand")}}])
    props = [duck("Duck", [-3.5, -0.45]), duck("Duck2", [43, -0.4]), reeds("Reeds", [-8, -1.0]),
             reeds("Reeds2", [30.5, -1.0]), reeds("Reeds3", [72.5, -1.0])]
    return {
        "sky": SKIES[0],
        "objects": [obj("Main Camera", [3.84, 0, -10], [
            {"Camera": {"orthographicSize": 5.4, "backgroundColor": "#87ceeb"}},
            {"SmoothFollow2D": {"targetTag": "Player", "position": [0.3, 0.5]}}], tag="MainCamera"),
            {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"}, picker, steering]
        + clouds([(-4, 3.4), (8, 4.1), (20, 3.2), (33, 4.2), (47, 3.5), (60, 4.0), (72, 3.3), (84, 4.1)])
        + [band("Bank", "clean_bank", RIVER_LEFT, RIVER_RIGHT, 0.6, 2, -20), sad, happy]
        + props + pieces
        + [obj("BackImage", [first[0], first[1] + 0.2], [sprite_r("police_glow", 260, 260, 1)]),
           world_hand("CutHand", first, active=True), boat()] + end
        + [picking_canvas()],
    }


# ---------------------------------------------------------------- the sorting (13)
def sorting_scene():
    piece = sorting_piece_prefab()
    basket_of = {kind: i for i, (kind, _, _) in enumerate(BASKETS)}
    area = []
    for k in range(6):
        area.append(obj("Slot%d" % k, [round(SLOT_XS[k] - AREA_AT[0], 3), round(SLOT_Y - AREA_AT[1], 3)]))
    hands = []
    for kind, pic, x in BASKETS:
        bx, by = round(x - AREA_AT[0], 3), round(BASKET_Y - AREA_AT[1], 3)
        # The trigger reaches from below the basket's mouth to above the top of a sorted
        # piece's jump (2 m above the basket's middle and 1 m higher on the way).
        area.append(obj("Basket_" + kind, [bx, by], [sprite_r(pic, 240, 280, 5),
                                                     {"BoxCollider2D": {"size": [2.4, 6], "offset": [0, 1.7],
                                                                        "isTrigger": True}}], tag=kind))
        hands.append(world_hand("BasketHand_" + kind, [bx - 0.2, by + 0.4]))
    # The hands live in the area too, beside their baskets.
    area += hands
    pieces = []
    for i, pic in enumerate(SORT_ORDER):
        kind = KIND_OF[pic]
        at = [round(SLOT_XS[i] - AREA_AT[0], 3), round(SLOT_Y - AREA_AT[1], 3)] if i < 6 else \
            [round(8.6 - AREA_AT[0], 3), round(SLOT_Y - AREA_AT[1], 3)]
        pieces.append(instance(piece, "Piece%d" % i, at, tag=kind, components=with_picture(pic),
                               overrides={"Ghost": {"components": [{"SpriteRenderer": {"sprite": {
                                   "name": pic, "pixels": PIECE_PIXELS}}}]}},
                               add_components=[{"trashDrags": {
                                   "EndPos": ref("RiverSorting/Basket_" + kind), "index": i,
                                   "baskHand": ref("RiverSorting/BasketHand_" + BASKETS[basket_of[kind]][0])}}],
                               **({} if i < 6 else {"active": False})))
    area += pieces
    tray_fields = {"current": 0, "items": [ref("RiverSorting/Piece%d" % i) for i in range(len(SORT_ORDER))],
                   "positions": [ref("RiverSorting/Slot%d" % k) for k in range(6)], "counter": 0,
                   "target": len(SORT_ORDER), "trash": ref("RiverSorting/Piece0"),
                   "levelEnd": [ref("Confetti1"), ref("Confetti2")], "hand": ref("TrayHand")}
    return {
        "sky": SKIES[0],
        "objects": [obj("Main Camera", [0, 0, -10], [{"Camera": {"orthographicSize": 5.4, "backgroundColor": "#87ceeb"}},
                                                     {"assembleCome": tray_fields}], tag="MainCamera"),
                    {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"}]
        + clouds([(-6, 3.8), (1.5, 4.4), (7, 3.6)])
        + [band("Bank", "clean_bank", -12, 12, 1.0, 7, -20),
           band("Water", "river_water_happy", -12, 12, -3.9, 1.6, -15),
           obj("Tray", [0, TRAY_Y], [sprite_r("river_tray", 1500, 160, 2)]),
           obj("RiverSorting", AREA_AT, children=area),
           world_hand("TrayHand", [SLOT_XS[0], SLOT_Y], active=True),
           confetti("Confetti1", -5, -1.5), confetti("Confetti2", 5, -1.5),
           river_canvas([], ("Main Camera", "assembleCome", "forBack"))],
    }


def main():
    out = output_dir()
    head = "// %s Written by tools/make_river_scene.py; change the layout there.\n"
    write(os.path.join(out, "scenes", "RiverSad.json"),
          head % "The river clean-up's sad river (scene 11): fish swim in the dirty water for 12 s, then a\n"
          "// wave washes over to the picking.", sad_scene())
    write(os.path.join(out, "scenes", "RiverPicking.json"),
          head % "The river clean-up's picking (scene 12): the boat scoops the rubbish off the river with\n"
          "// its net, one tap a piece, then sails off as the river turns clean.", picking_scene())
    write(os.path.join(out, "scenes", "RiverSorting.json"),
          head % "The river clean-up's sorting (scene 13): each piece of rubbish from the tray goes into\n"
          "// the basket of its kind.", sorting_scene())
    for name, (root, own_header) in sorted(PREFABS.items()):
        write(os.path.join(out, "prefabs", name + ".json"),
              own_header or "// A piece of the river clean-up's scenes. Written by tools/make_river_scene.py; "
              "change it there.\n", root)


if __name__ == "__main__":
    main()
