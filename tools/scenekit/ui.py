"""The screen's pieces: rectangles, pictures and texts of a canvas, buttons and their
bindings, and what the mission scenes share: the canvas with its back button, back key and
settings panel, the fade, hint hands, the pedals and the distance bar."""
from .core import obj, ref, sprite, spr


def rect(anchor, pos, size, pivot=None):
    r = {"anchorMin": anchor, "anchorMax": anchor, "sizeDelta": size, "anchoredPosition": pos}
    if pivot:
        r["pivot"] = pivot
    return {"RectTransform": r}


def stretch():
    return {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}}


def image(name, w, h, **kw):
    d = {"sprite": sprite(name, w, h)}
    d.update(kw)
    return {"Image": d}


def text(t, size, color="#3a2840", align="MiddleCenter"):
    return {"Text": {"text": t, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}}


def binding(obj_path, script, method):
    return [{"object": obj_path, "script": script, "method": method}]


def ui_button(name, pos, size, picture, pic_size, on_click=None, anchor=(0.5, 0.5), on_press=None, on_release=None,
              parent="Canvas", **kw):
    """A button of the canvas at `parent`: its rectangle, its picture and its bindings."""
    b = {"targetGraphic": ref(parent + "/" + name)}
    if on_click:
        b["onClick"] = on_click
    if on_press:
        b["onPress"] = on_press
    if on_release:
        b["onRelease"] = on_release
    return obj(name, layer=5, components=[rect(list(anchor), pos, size), image(picture, *pic_size), {"Button": b}], **kw)


# ---------------------------------------------------------------- a mission's screen
def mission_canvas(content, on_back, camera="Main Camera"):
    """A mission's canvas: `content` (its panels), then the back button at the top left,
    calling `on_back` (object, script, method), and the settings panel; the back key
    presses the settings panel's close button when it is open, or else the back button."""
    back = ui_button("BackButton", [125, -125], [160, 160], "button_back", (160, 160), anchor=(0, 1),
                     on_click=binding(*on_back))
    return obj("Canvas", layer=5, components=[
        {"Canvas": {"renderCamera": ref(camera), "sortingOrder": 0, "matchWidthOrHeight": 0.5}}, {"RectTransform": {}},
        {"BackKey": {"buttons": [ref("Canvas/Settings/Panel/Board/CloseButton"), ref("Canvas/BackButton")]}}],
        children=list(content) + [back, {"prefab": "SettingsPanel"}])


def fade(name="BackImage"):
    """A black screen, hidden and clear until a script fades it in."""
    return obj(name, layer=5, active=False, components=[stretch(), {"Image": {"sprite": None, "color": [0, 0, 0, 0],
                                                                              "raycastTarget": False}}])


def tapping_hand(name, pos, size=150, pixels=120, **kw):
    """A hand of the canvas, tapping (moving in and out a little) on the spot."""
    return obj(name, layer=5, components=[
        rect([0.5, 0.5], pos, [size, size]), image("hand", pixels, pixels, raycastTarget=False),
        {"TweenAnimation": {"kind": "LocalMove", "endValue": [25, -25, 0], "duration": 0.45, "ease": "InOutSine",
                            "loops": -1, "loopType": "Yoyo"}}], **kw)


def gas_hand(after=None, active=True):
    """The hint hand at the gas pedal (a child of the pedal, so it goes with it): it shows
    once `after` shows, when given, and hides at the first press."""
    hint = {"after": ref(after)} if after else {}
    return obj("GasHand", layer=5, components=[rect([0.5, 0.5], [40, -20], [150, 150]), {"HintHand": hint}],
               children=[tapping_hand("Hand", [0, 0])], **({} if active else {"active": False}))


def world_hand(name, target, active=False, layer="Front"):
    """The hand hint pointing at a world point: its finger tip at the point, tapping."""
    x, y = target[0] + 0.38, target[1] - 0.44
    return obj(name, [x, y], [spr("hand", 60, layer), {"TweenAnimation": {
        "kind": "LocalMove", "endValue": [x + 0.25, y - 0.25, 0], "duration": 0.45, "ease": "InOutSine",
        "loops": -1, "loopType": "Yoyo"}}], active=active)


def mission_pedals(gas_hand_obj):
    """The brake and gas pedals of a mission's drive (fire truck, police car), both hidden until
    the mission shows them, bound to the scene's CarInput; `gas_hand_obj` is the hint hand at
    the gas, a child of the pedal (so it goes with it), hidden by the first press."""
    return [
        obj("Brake", layer=5, active=False, components=[rect([0, 0], [230, 180], [288, 216]), image("pedal_brake", 240, 180),
                                                        {"Button": {"targetGraphic": ref("Canvas/Controls/Brake"),
                                                                    "onPress": binding("CarInput", "CarInput", "Brake"),
                                                                    "onRelease": binding("CarInput", "CarInput", "ReleaseGasBrake")}}]),
        obj("Gas", layer=5, active=False, components=[rect([1, 0], [-210, 210], [234, 338]), image("pedal_gas", 180, 260),
                                                      {"Button": {"targetGraphic": ref("Canvas/Controls/Gas"),
                                                                  "onPress": binding("CarInput", "CarInput", "Gas")
                                                                  + binding("Canvas/Controls/Gas/GasHand", "HintHand", "Hide"),
                                                                  "onRelease": binding("CarInput", "CarInput", "ReleaseGasBrake")}}],
            children=[gas_hand_obj]),
    ]


def mission_distance_bar(goal, handle, max_value, extra=()):
    """A mission drive's distance bar at the top of the screen, hidden until the mission shows
    it: a frame, its fill, `goal` (picture name, its rectangle size, its picture size) at the
    right end and the little vehicle `handle` riding on the bar (its anchors follow the
    value, 0 to `max_value`); `extra` components go on the bar itself."""
    goal_name, goal_rect, goal_pixels = goal
    return obj("Distance", layer=5, active=False, components=[
        rect([0.5, 1], [0, -90], [800, 80]), image("distance_frame", 800, 80, raycastTarget=False),
        {"Slider": {"interactable": False, "fillRect": ref("Canvas/Controls/Distance/Fill"),
                    "handleRect": ref("Canvas/Controls/Distance/Handle"), "minValue": 0, "maxValue": max_value, "value": 0}},
        *extra],
        children=[
            obj("Fill", layer=5, components=[stretch(), {"Image": {
                "sprite": {"name": "distance_fill", "pixels": [800, 80]}, "raycastTarget": False,
                "type": "Filled", "fillAmount": 0}}]),
            obj("Goal", layer=5, components=[rect([1, 0.5], [0, 10], goal_rect),
                                             image(goal_name, *goal_pixels, raycastTarget=False)]),
            obj("Handle", layer=5, components=[rect([0, 0.5], [0, 12], [112, 84]),
                                               image(handle, 112, 84, raycastTarget=False)])])


def tap_prop(sound, move, amount, art=None):
    """Something to touch while a scene plays on its own (TapProp): a tap plays the sound
    slot `sound` and a short `move` ("Bounce", "Wiggle", "Duck") of `amount`, of the picture
    at `art` when given (a path), else of the object itself."""
    d = {"sound": sound, "move": move, "amount": amount}
    if art:
        d["art"] = ref(art)
    return {"TapProp": d}
