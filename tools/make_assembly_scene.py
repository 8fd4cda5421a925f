#!/usr/bin/env python3
"""Writes scenes/Assembly.json, the workshop's vehicle assembly (scene 16).

The little yellow car of the driving run (car 0), or the same car in blue (car 1), stands in
the garage in pieces: its parts wait in the tray at the left, and faint outlines on the car
show where each goes. The child drags each part onto its outline; the part snaps in with a
sparkle and a cheer. When the seventh part is on, confetti flies, the whole car bounces on its
tyres while they turn, and the drive ("GamePlay") opens 4 s later.

The scene-content chooser `Load` shows one of the two vehicles, "Canvas/Car0" or
"Canvas/Car1", by "SelectedCar"; each vehicle holds its own parts, outlines, hand and scene
manager, so only the vehicle shown can be played and its manager and hand are the scene's.
Both vehicles use the same names for their parts ("Chassis", "WheelBack", ...) and outlines
("ChassisSlot", ...), so an input script that names them plays whichever car is shown.

The fitted parts are car_body cut into pieces (the asm_* pictures keep car_body's drawing, each
moved to its own corner), laid where they sit on car_body drawn CAR_SCALE times its size: put
together they are car_body, and on completion the whole car_body picture takes their place.
Change the layout here and run this again (it writes into the game's assets folder, or into
the folder given as its argument).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scenekit.core import obj, ref, spr, sprite, picture_size, output_dir, write  # noqa: E402
from scenekit.fx import burst, confetti  # noqa: E402
from scenekit.ui import mission_canvas, rect, stretch, image, tap_prop  # noqa: E402

CAR_SCALE = 2.1          # car_body (400 x 200) drawn 840 x 420
CAR_AT = (400, 0)        # the car's middle on the canvas
# Car 1 is car 0 in blue: its coloured pictures have blue twins (a tint over the yellow would
# draw it olive green); the other parts are the same for both cars.
BLUE_TWINS = {"car_body": "car_body_blue", "asm_chassis": "asm_chassis_blue", "asm_roof": "asm_roof_blue"}
GHOST = "#3a28404d"      # an outline: the part's shape in faint ink
WHEEL_Y = 165            # car_body's wheel centres: (100, 165) and (300, 165)

# The parts: name, the picture fitted on the car, its box in car_body's pixels (x, y, w, h),
# the picture in the tray (None: the fitted one), the tray rectangle's middle and size, the
# size while dragged, the outline's touch box (w, h) on
# the canvas. In the order of the tray (the hand's order): build from the bottom up.
PARTS = [
    ("Chassis", "asm_chassis", (2, 76, 396, 100), None, (-660, 10), (420, 170), 1.2, (520, 150)),
    ("WheelBack", "wheel", (50, 115, 100, 100), None, (-790, -160), (180, 180), 1.15, (170, 170)),
    ("WheelFront", "wheel", (250, 115, 100, 100), None, (-590, -160), (180, 180), 1.15, (170, 170)),
    ("Roof", "asm_roof", (104, 16, 220, 76), None, (-720, 185), (290, 170), 1.15, (320, 120)),
    ("Windows", "asm_windows", (128, 34, 170, 54), None, (-420, 185), (250, 170), 1.15, (260, 100)),
    ("Headlight", "asm_headlight", (358, 102, 28, 28), "asm_lamp", (-355, 10), (170, 170), 1.1, (150, 150)),
    ("Bumper", "asm_bumper", (357, 145, 40, 24), "asm_bumper_part", (-375, -160), (230, 170), 1.1, (160, 130)),
]
WHEELS = ("WheelBack", "WheelFront")
TRAY = ((-570, -15), (660, 640))


def on_car(box):
    """The middle and size on the canvas, relative to the car's middle, of a box of car_body."""
    x, y, w, h = box
    return ([round((x + w / 2 - 200) * CAR_SCALE, 1), round((100 - (y + h / 2)) * CAR_SCALE, 1)],
            [round(w * CAR_SCALE, 1), round(h * CAR_SCALE, 1)])


def fitted_size(pic, box):
    """A picture's size drawn to fit inside `box` (w, h), keeping its shape."""
    w, h = picture_size(pic)
    k = min(box[0] / w, box[1] / h)
    return round(w * k), round(h * k)


def ui(name, pos, size, components=(), children=None, **kw):
    return obj(name, layer=5, components=[rect([0.5, 0.5], pos, size)] + list(components), children=children, **kw)


def picture(pic, size, color=None, **kw):
    d = {"sprite": sprite(pic, *[round(v) for v in size]), "raycastTarget": False}
    if color is not None:
        d["color"] = color
    d.update(kw)
    return {"Image": d}


def tinted(color, alpha=None):
    """The car's tint (None: none) with an alpha, as an image colour ("#rrggbb[aa]")."""
    if color is None and alpha is None:
        return None
    return (color or "#ffffff") + ("" if alpha is None else "%02x" % round(alpha * 255))


def vehicle(index):
    """One vehicle: its tray of parts, the car with its fitted parts, outlines and glows, the
    hand, and the scene manager and hand grid that play it (on the vehicle's own object)."""
    base = "Canvas/Car%d" % index
    car_path = base + "/Vehicle"
    fitted, slots, glows, items = [], [], [], []
    look = lambda pic: BLUE_TWINS.get(pic, pic) if index == 1 else pic
    for name, pic, box, tray_pic, tray_at, tray_size, grow, touch in PARTS:
        at, size = on_car(box)
        pic = look(pic)
        comps = [picture(pic, size)]
        if name in WHEELS:  # the tyres turn when the car is whole
            comps.append({"TweenAnimation": {"kind": "LocalRotate", "endValue": [0, 0, -72], "duration": 0.2, "ease": "Linear",
                                             "loops": -1, "autoPlay": False}})
        fitted.append(ui(name + "Fitted", at, size, comps, active=False))
        slots.append(ui(name + "Slot", at, size, [picture(pic, size, GHOST), {"BoxCollider2D": {"size": list(touch)}}]))
        glows.append(ui(name + "Glow", at, size, [picture(pic, size, tinted(None, 0.6))], active=False))
        shown = tray_pic or pic
        others = [ref(base + "/Parts/" + p[0]) for p in PARTS if p[0] != name]
        items.append(ui(name, list(tray_at), list(tray_size), [
            {"Image": {"sprite": sprite(shown, *fitted_size(shown, tray_size)), "preserveAspect": True}},
            {"MoveThingsNew": {
                "BringItOnFront": ref(base + "/Front"), "Shadows": [ref(car_path + "/Glows/" + name + "Glow")],
                "refSize": grow, "other": others, "p": ref("Sparkle"), "ToColideWith": ref(car_path + "/Slots/" + name + "Slot"),
                "activeAfter": ref(car_path + "/" + name + "Fitted")}}]))
    wheels = [f for f in fitted if f["name"][:-len("Fitted")] in WHEELS]
    body_parts = [f for f in fitted if f["name"][:-len("Fitted")] not in WHEELS]
    body = ui("Body", [0, 0], [400 * CAR_SCALE, 200 * CAR_SCALE], [
        picture(look("car_body"), (400 * CAR_SCALE, 200 * CAR_SCALE), enabled=False),
        {"TweenAnimation": {"kind": "LocalMove", "endValue": [0, 14, 0], "duration": 0.22, "ease": "InOutSine", "loops": 14,
                            "loopType": "Yoyo", "autoPlay": False}}])
    # Drawn in this order: the tyres behind the body, the body's parts, the whole car (shown
    # at the end), then the outlines over them (the windows' outline shows on the fitted
    # roof) and the glows of the part in the finger.
    car = ui("Vehicle", list(CAR_AT), [0, 0], children=wheels + body_parts + [
        body, ui("Slots", [0, 0], [0, 0], children=slots), ui("Glows", [0, 0], [0, 0], children=glows)])
    hand = ui("Hand", [60, -330], [150, 150], [image("hand", 150, 150, raycastTarget=False)], active=False)
    n = len(PARTS)
    manager = {"GameManagerNew": {
        "AssemblyComplete": 6 - n, "CParticle": ref("Confetti"),
        "off": [ref(car_path + "/" + f["name"]) for f in body_parts] + [ref(car_path + "/Slots")],
        "car": ref(car_path + "/Body"), "tiref": ref(car_path + "/WheelFrontFitted"), "tireb": ref(car_path + "/WheelBackFitted")}}
    grid = {"IndicationsGrid": {"Indication": ref(base + "/Hand"), "targets": [ref(base + "/Parts/" + p[0]) for p in PARTS]}}
    return obj("Car%d" % index, layer=5, active=False, components=[stretch(), manager, grid], children=[
        ui("Tray", list(TRAY[0]), list(TRAY[1]), [picture("asm_tray", TRAY[1])]),
        car,
        # Only the parts still to place, in the hand's order: a placement takes the part's
        # entry out of the hand's list by its place here.
        ui("Parts", [0, 0], [0, 0], children=items),
        ui("Front", [0, 0], [0, 0]),
        hand])


def sparkle():
    """The effect copied to an outline as its part snaps in: a burst of yellow stars."""
    return burst("Sparkle", [0, 0], "#FFFFFFff", 22, layer="Front", order=40, speed=(2, 4.5), size=(0.45, 0.8),
                 life=(0.4, 0.8), pic="wash_sparkle", gravity=0.3, angle=80, radius=0.3)


def celebration():
    """The confetti over the whole car, shot up when the manager shows it, with the praise."""
    c = confetti("Confetti", CAR_AT[0] / 100, -2.0)
    c["components"][0]["ParticleSystem"]["main"]["playOnAwake"] = True
    c["components"].append({"SpokenLine": {"line": "assemblyDone", "delay": 0.6}})
    c["active"] = False
    return c


def props():
    """Things to tap while the car bounces (and before): a bell on the wall, a crate on the
    tray, an oil drum on the floor. World pictures drawn by the effects camera, over the
    screen's pictures."""
    return [
        obj("Bell", [-0.9, 3.7], [spr("station_bell", 5, "Front"), tap_prop("bell", "Wiggle", 10)]),
        obj("Crate", [-4.9, 3.85], [spr("crate", 5, "Front"), tap_prop("woodhit", "Duck", 0.2)]),
        obj("OilDrum", [-1.2, -2.9], [spr("oil_drum", 5, "Front"), tap_prop("drumhit", "Bounce", 0.15)]),
    ]


def scene():
    background = obj("Background", layer=5, components=[stretch(), {"Image": {"sprite": "vehicleselect_background",
                                                                              "raycastTarget": False}}])
    return {
        "sky": {"color": "#FFEBCB"},
        "objects": [
            obj("Main Camera", [0, 0, -10], [{"Camera": {"orthographicSize": 5.4}}], tag="MainCamera"),
            # Draws the world's effects and props after the canvas of the main camera, which
            # covers whatever that camera draws of the world.
            obj("EffectsCamera", [0, 0, -10], [{"Camera": {"orthographicSize": 5.4, "depth": 1}}]),
            {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"},
            obj("Assembly", components=[
                {"Load": {"car": [ref("Canvas/Car0"), ref("Canvas/Car1")]}},
                {"WorkshopExit": {"backScene": "ModeSelection", "say": "assemblyHowTo", "sayDelay": 0.8}}]),
            sparkle(), celebration()] + props() + [
            mission_canvas([background, vehicle(0), vehicle(1)], ("Assembly", "WorkshopExit", "forBack")),
        ],
    }


def main():
    out = output_dir()
    write(os.path.join(out, "scenes", "Assembly.json"),
          "// The vehicle assembly (scene 16): drag the car's parts from the tray onto their outlines on\n"
          "// the car; the last one completes it and the drive opens. Written by tools/make_assembly_scene.py;\n"
          "// change the layout there.\n", scene())


if __name__ == "__main__":
    main()
