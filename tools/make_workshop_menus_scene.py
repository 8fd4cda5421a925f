#!/usr/bin/env python3
"""Writes scenes/ModeSelection.json, CarSelection.json and LevelSelection.json: the workshop
hub (scene 15) and the driving run's car picker (3) and level picker (2).

The hub shows six big picture cards in two rows: the three assembly modes (the car by day,
at sunset, at night) on top, the truck wash, the shadow puzzle and the driving run below. The
sunset and night modes are picker slots (CheckUnlock): on the first visit ever they show a
wrapped present (something new), from the next visit on they open, wobbling. The first mode
and the other games are always open, so a child never meets a locked game on the way in.

The car picker shows the two workshop cars on stands (car 1 is car 0's body tinted blue);
a car pulses and, a second later, the loading scene opens the level picker. The level picker
shows the chosen car and its three roads (flat, hilly, bumpy: one, two, three dots); a road
pulses and, a second later, its course opens.

Each screen has a world backdrop behind its canvas with a few things that answer a tap, its
voice line, a hint hand on the first visit, the back button (and the back key) and the
settings gear. Change the layout here and run this again (it writes into the game's assets
folder, or into the folder given as its argument).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scenekit.core import obj, ref, spr, output_dir, write  # noqa: E402
from scenekit.ui import image, mission_canvas, rect, stretch, tap_prop, tapping_hand  # noqa: E402

CAR_BODIES = ["car_body", "car_body_blue"]  # car 0 yellow, car 1 blue
CARD = [420, 315]     # a hub card on the screen (its picture is 480 x 360)
LEVEL_CARD = [480, 360]
# The courses of the two cars' levels, in the order of their buttons.
COURSES = [["Course01", "Course02", "Course03"], ["Course11", "Course12", "Course13"]]
LEVEL_PICTURES = ["level_flat", "level_hilly", "level_bumpy"]
WAY_ON_WAIT = 1.0     # the choice pulse (three steps of 0.3 s) and a breath


def camera():
    return obj("Main Camera", [0, 0, -10], [{"Camera": {"orthographicSize": 5.4, "backgroundColor": "#87ceeb"}}], tag="MainCamera")


def backdrop(picture, props):
    """The screen's picture in the world behind the canvas (drawn larger than the screen, so a
    wide screen shows no edge), and the things on it that answer a tap."""
    return obj("Backdrop", [0, 0], [spr(picture, -100, pixels=[2400, 1350])], children=props)


def prop(name, pos, picture, move, amount, sound="buttonClicked", scale=1.0):
    return obj(name, [pos[0], pos[1], 0], [spr(picture, -50), tap_prop(sound, move, amount)],
               **({"scale": [scale, scale, 1]} if scale != 1.0 else {}))


def clouds(left=(-2.6, 4.35), right=(2.8, 4.45)):
    return [prop("Cloud0", list(left), "cloud_1", "Bounce", 0.12, scale=0.6),
            prop("Cloud1", list(right), "cloud_3", "Bounce", 0.12, scale=0.55)]


def hint_hand(pos):
    """The hint hand, tapping at `pos`: hidden until the screen shows it on a first visit."""
    return obj("Hand", layer=5, active=False, components=[rect([0.5, 0.5], pos, [150, 150])],
               children=[tapping_hand("Tap", [0, 0])])


def card_button(name, pos, picture, on_click, parent, size=None):
    size = size or CARD
    return obj(name, layer=5, components=[
        rect([0.5, 0.5], pos, size), image(picture, 480, 360),
        {"Button": {"targetGraphic": ref(parent + "/" + name), "onClick": on_click}}])


def screen(script_object, scripts, canvas_content, back, props, picture):
    """A picker's scene: the camera, sound and music, the backdrop, the canvas with its back
    button (calling the screen's PickerScreen.forBack) and settings, and the scripts' object."""
    canvas = mission_canvas(canvas_content, (script_object, "PickerScreen", "forBack"))
    return {"objects": [camera(), {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"}, backdrop(picture, props), canvas,
                        obj(script_object, components=scripts)]}


def picker_screen(voice, hand_key, back_scene):
    return {"PickerScreen": {"voice": voice, "voiceDelay": 0.6, "hand": ref("Canvas/Hand"), "handKey": hand_key,
                             "backScene": back_scene}}


# ---------------------------------------------------------------- the hub
def mode_slot(slot, pos, picture, mode):
    """A mode that is new on the first visit: the wobbling holder, the slot (its name is its
    key) with the open card (child 0, the select button) and the wrapped present (child 1)."""
    base = "Canvas/%sHolder/%s" % (slot, slot)
    open_card = card_button("Open", [0, 0], picture, calls("LoadMode", mode), base)
    # A tap on the present makes it jump and says it opens next time (nothing else happens).
    wrapped = obj("Wrapped", layer=5, active=False, components=[
        rect([0.5, 0.5], [0, 0], CARD), image("slot_wrapped", 480, 360),
        {"TweenAnimation": {"kind": "LocalRotate", "endValue": [0, 0, 3], "duration": 0.8, "ease": "InOutSine", "loops": -1,
                            "loopType": "Yoyo"}},
        {"SurprisePresent": {"voice": "surpriseNextTime"}},
        {"Button": {"targetGraphic": ref(base + "/Wrapped"),
                    "onClick": [{"object": base + "/Wrapped", "script": "SurprisePresent", "method": "Tap"}]}}])
    slot_obj = obj(slot, layer=5, components=[rect([0.5, 0.5], [0, 0], CARD), {"CheckUnlock": {"select": ref(base + "/Open")}}],
                   children=[open_card, wrapped])
    return obj(slot + "Holder", layer=5, components=[rect([0.5, 0.5], pos, CARD)], children=[slot_obj])


def hide_hand(script_object):
    """The binding that puts the screen's hint hand away once the child has chosen."""
    return {"object": script_object, "script": "PickerScreen", "method": "HideHand"}


def calls(method, arg):
    return [{"object": "ModeSelection", "script": "LevelSelection", "method": method, "arg": arg},
            hide_hand("ModeSelection")]


def hub():
    top, bottom = 190, -180
    content = [
        card_button("DayMode", [-480, top], "mode_day", calls("LoadMode", 0), "Canvas"),
        mode_slot("SunsetMode", [0, top], "mode_sunset", 1),
        mode_slot("NightMode", [480, top], "mode_night", 2),
        card_button("TruckWash", [-480, bottom], "mode_wash", calls("LoadLevel", "TruckWash"), "Canvas"),
        card_button("ShadowPuzzle", [0, bottom], "mode_shadow", calls("LoadLevel", "s"), "Canvas"),
        card_button("Drive", [480, bottom], "mode_drive", calls("LoadLevel", "CarSelection"), "Canvas"),
        hint_hand([-292, 56]),
    ]
    props = [prop("OilDrum", [-8.3, -0.6], "oil_drum", "Duck", 0.2, "drumhit"),
             prop("FuelCan", [-8.2, -2.9], "fuel_can", "Bounce", 0.2),
             prop("Crate", [8.3, -0.6], "crate", "Wiggle", 6, "woodhit"),
             prop("Wheel", [8.3, -2.9], "wheel", "Wiggle", 10, scale=1.2)]
    scripts = [{"LevelSelection": {"previous": False}}, picker_screen("workshopHub", "workshopHand", "MainMenu")]
    return screen("ModeSelection", scripts, content, "MainMenu", props, "vehicleselect_background")


# ---------------------------------------------------------------- the car picker
def car_picture(car, stand=True):
    """Workshop car `car` on its two wheels (and on a stand), as children of a UI element."""
    body = image(CAR_BODIES[car], 400, 200, raycastTarget=False)
    parts = []
    if stand:
        parts.append(obj("Stand", layer=5, components=[rect([0.5, 0.5], [0, -120], [400, 140]),
                                                       image("stand", 400, 140, raycastTarget=False)]))
    parts += [obj("Body", layer=5, components=[rect([0.5, 0.5], [0, 40], [400, 200]), body]),
              obj("WheelBack", layer=5, components=[rect([0.5, 0.5], [-100, -30], [100, 100]),
                                                    image("wheel", 100, 100, raycastTarget=False)]),
              obj("WheelFront", layer=5, components=[rect([0.5, 0.5], [100, -30], [100, 100]),
                                                     image("wheel", 100, 100, raycastTarget=False)])]
    return parts


def car_button(i, x):
    name = "Car%d" % i
    clicks = [{"object": "CarSelection", "script": "SelectionNew", "method": "Selected", "arg": i},
              {"object": "CarSelection", "script": "PickerWayOn", "method": "LoadLevel", "arg": "Loading"},
              hide_hand("CarSelection")]
    return obj(name, layer=5, components=[
        rect([0.5, 0.5], [x, -90], [520, 420]), {"Image": {"sprite": None, "color": [1, 1, 1, 0]}},
        {"Button": {"targetGraphic": ref("Canvas/" + name), "onClick": clicks}}],
        children=car_picture(i))


def car_picker():
    content = [car_button(0, -430), car_button(1, 430), hint_hand([-340, -160])]
    scripts = [{"SelectionNew": {"Items": [ref("Canvas/Car0"), ref("Canvas/Car1")]}},
               {"LevelSelection": {"previous": False}},
               {"PickerWayOn": {"picker": ref("CarSelection"), "wait": WAY_ON_WAIT}},
               picker_screen("pickCar", "carPickerHand", "ModeSelection")]
    return screen("CarSelection", scripts, content, "ModeSelection", clouds(), "loading_background")


# ---------------------------------------------------------------- the level picker
def level_groups():
    groups, buttons = [], []
    for car in (0, 1):
        groups.append(obj("Levels%d" % car, layer=5, active=False, components=[stretch()], children=[
            obj("Car", layer=5, components=[rect([0.5, 0.5], [0, 300], [400, 300])],
                children=car_picture(car, stand=False), scale=[0.8, 0.8, 1])]))
        row = []
        for level in range(3):
            name = "Level%d%d" % (car, level + 1)
            clicks = [{"object": "LevelSelection", "script": "LevelSelection", "method": "Selected", "arg": car * 3 + level},
                      {"object": "LevelSelection", "script": "PickerWayOn", "method": "LoadLevel", "arg": COURSES[car][level]},
                      hide_hand("LevelSelection")]
            row.append(card_button(name, [(level - 1) * 560, -120], LEVEL_PICTURES[level], clicks,
                                   "Canvas/Buttons%d" % car, LEVEL_CARD))
        buttons.append(obj("Buttons%d" % car, layer=5, active=False, components=[stretch()], children=row))
    return groups, buttons


def level_picker():
    groups, buttons = level_groups()
    content = groups + buttons + [hint_hand([-480, -170])]
    items = [ref("Canvas/Buttons%d/Level%d%d" % (car, car, level + 1)) for car in (0, 1) for level in range(3)]
    scripts = [{"LevelSelection": {"Items": items, "Levels": [ref("Canvas/Levels0"), ref("Canvas/Levels1")],
                                   "buttons": [ref("Canvas/Buttons0"), ref("Canvas/Buttons1")], "previous": True}},
               {"PickerWayOn": {"picker": ref("LevelSelection"), "wait": WAY_ON_WAIT}},
               picker_screen("pickLevel", "levelPickerHand", "CarSelection")]
    return screen("LevelSelection", scripts, content, "CarSelection", clouds((-4.6, 2.9), (4.6, 3.1)),
                  "missionselect_background")


def main():
    out = output_dir()
    by = "// Written by tools/make_workshop_menus_scene.py (change the layout there): "
    write(os.path.join(out, "scenes", "ModeSelection.json"),
          by + "the workshop hub (scene 15).\n"
          "// Six picture cards: the assembly by day, at sunset and at night (the later two new on the\n"
          "// first visit), the truck wash, the shadow puzzle and the driving run's pickers. Back: the title.\n", hub())
    write(os.path.join(out, "scenes", "CarSelection.json"),
          by + "the workshop drive's car picker (scene 3).\n"
          "// Two cars; the chosen one pulses, then the loading scene opens the level picker. Back: the hub.\n",
          car_picker())
    write(os.path.join(out, "scenes", "LevelSelection.json"),
          by + "the workshop drive's level picker (scene 2).\n"
          "// The chosen car's three roads; the chosen one pulses, then its course opens. Back: the car picker.\n",
          level_picker())


if __name__ == "__main__":
    main()
