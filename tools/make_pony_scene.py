#!/usr/bin/env python3
"""Writes scenes/PonyIntro.json and scenes/PonyRescue.json, the pony rescue (scenes 9 and 10).

The river is seen from the side: the far bank, the water in two bands that sway to and fro,
clouds. In the opening the boat sails in from the left to local x 3.7, where its bow meets the
rock, and the pony jumps off the back deck into the water. In the rescue the child steers the
boat right to the rescue spot (its trigger near x 49, where the right button stops it), taps
the pony, and holds the pull button until the loop with the pony reaches the boat.

The rescue's numbers are the scripts' own: the loop lands at local (8.26, -3.29) of the rope,
the pony jumps to world (53.7, -0.82), the pull ends at local x 3.4 and the pony goes to the
boat's local (-0.67, -2.83). The layout below puts the rope's origin, the boat's origin and the
water so that these land where they look right: the rope at ROPE_AT, the boat's origin
BOAT_LIFT above its deck line. Change the layout here and run this again (it writes into the
game's assets folder, or into the folder given as its argument).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scenekit.core import obj, ref, spr, output_dir, write  # noqa: E402
from scenekit.fx import burst, confetti, star_burst  # noqa: E402
from scenekit.ui import mission_canvas, rect, stretch, image, binding, tap_prop, tapping_hand, world_hand  # noqa: E402

BOAT_Y = 1.9             # the boat's origin; its art hangs below it, the deck line at about -0.9
ART_Y = -2.3             # the boat's picture below its origin
RIVER_TOP = -1.3         # the water's top edge
LOOP_LANDING = (8.26, -3.29)
PONY_TO_LOOP = (53.7, -0.82)
# The rope's origin: the loop at LOOP_LANDING of it lands on the pony's jump target.
ROPE_AT = [round(PONY_TO_LOOP[0] - LOOP_LANDING[0], 3), round(PONY_TO_LOOP[1] - LOOP_LANDING[1], 3)]
RESCUE_START_X = 45      # the boat at the start of the rescue
SPOT_X = 50.5            # the rescue spot's trigger; the marker meets it with the boat near x 48
PONY_AT = [54.3, -1.25]  # the pony in the water
INTRO_START_X = -13      # the boat in the opening, off the screen at the left; it sails to 3.7
ROCK_AT = [7.0, -1.1]


# ---------------------------------------------------------------- the river
def river(x0, x1):
    """The far bank, the water in two bands that sway in turn, and clouds, from x0 to x1 (the
    scenery of a scene, under an object named as the scene)."""
    tiles = range(int(x0 // 19.2) - 1, int(x1 // 19.2) + 2)
    bank = obj("Bank", [0, 0], children=[
        obj("Bank%d" % i, [round(i * 19.2, 2), RIVER_TOP + 1.3, 5], [spr("river_bank", -30, "Background")]) for i in tiles])
    back = obj("WaterBack", [0, 0], [{"TweenAnimation": {
        "kind": "LocalMove", "endValue": [1.2, 0.08, 0], "duration": 2.2, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}}],
        children=[obj("Water%d" % i, [round(i * 19.2, 2), RIVER_TOP - 1.4, 0], [spr("river_water", -10)]) for i in tiles])
    front = obj("WaterFront", [0, 0], [{"TweenAnimation": {
        "kind": "LocalMove", "endValue": [-1.4, -0.06, 0], "duration": 1.7, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}}],
        children=[obj("Water%d" % i, [round(i * 19.2 + 6, 2), RIVER_TOP - 1.75, 0],
                      [spr("river_water", 40, color=[1, 1, 1, 0.85])]) for i in tiles])
    clouds = [obj("Cloud%d" % i, [x, y, 10], [spr(p, -40, "Background"), tap_prop("buttonClicked", "Bounce", 0.12)])
              for i, (x, y, p) in enumerate([(x0 + 3, 3.6, "cloud_1"), (x0 + 14, 4.2, "cloud_3"), (x0 + 27, 3.4, "cloud_2"),
                                              (x0 + 40, 4.0, "cloud_1"), (x0 + 55, 3.7, "cloud_3"), (x0 + 70, 4.3, "cloud_2")])
              if x < x1 + 10]
    return [bank, back, front] + clouds


def bobbing(depth=0.08, tilt=4, length=1.6):
    """A slow bob on the water: up and down and a little rock to and fro."""
    return {"Animator": {"controller": {"states": [{"name": "bob", "length": length, "loop": True, "tracks": [
        {"property": "localRotation", "path": "Art",
         "keys": [{"time": 0, "value": -tilt}, {"time": length / 2, "value": tilt}, {"time": length, "value": -tilt}]},
        {"property": "localPosition", "path": "Art",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": length / 2, "value": [0, -depth, 0]},
                  {"time": length, "value": [0, 0, 0]}]}]}]}}}


def pony_art(order=30):
    return obj("Art", [0, 0], [spr("pony", order)], scale=[0.55, 0.55, 1])


def ripple(name, pos, active=True):
    """Rings of light water spreading round something in the river."""
    return burst(name, pos, "#9BE0F7ff", 0, layer="Default", order=35, speed=(0.2, 0.5), size=(0.5, 0.9), life=(1.0, 1.6),
                 gravity=0, active=active, loop=True, rate=3, angle=10, radius=0.6)


def spray():
    """The spray behind the boat, played by the steering while a button is held."""
    return obj("Spray", [-2.0, ART_Y - 0.9], [{"ParticleSystem": {
        "sortingOrder": 36,
        "main": {"duration": 2, "loop": True, "startLifetime": [0.4, 0.7], "startSpeed": [2, 3.5], "startSize": [0.25, 0.45],
                 "startColor": "#9BE0F7ff", "gravityModifier": 0.5, "maxParticles": 60, "simulationSpace": "World",
                 "playOnAwake": False},
        "emission": {"enabled": True, "rateOverTime": 30},
        "shape": {"angle": 35, "radius": 0.2},
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFFff"}, {"time": 1, "color": "#9BE0F700"}],
        "sprites": ["smoke_puff"]}}], rotation=[0, 0, 135])


def boat(x, children):
    """The boat: its picture below its origin, and the parts a scene adds."""
    return obj("Boat", [x, BOAT_Y], children=[obj("Art", [0, ART_Y], [spr("vehicle_boat", 20)])] + children)


def emoji_burst(name, pos, pic, rate=0, count=6, loop=False, play=False):
    return obj(name, pos, [{"ParticleSystem": {
        "sortingLayerName": "Front", "sortingOrder": 45,
        "main": {"duration": 2, "loop": loop, "startLifetime": [1.0, 1.6], "startSpeed": [1.2, 2.2], "startSize": [0.45, 0.7],
                 "startColor": "#FFFFFFff", "gravityModifier": -0.05, "maxParticles": 30, "simulationSpace": "World",
                 "playOnAwake": play},
        "emission": {"enabled": True, "rateOverTime": rate, "bursts": [{"time": 0, "count": count}] if count else []},
        "shape": {"angle": 35, "radius": 0.4},
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFFff"}, {"time": 0.8, "color": "#FFFFFFff"},
                              {"time": 1, "color": "#FFFFFF00"}],
        "sprites": [pic]}}])


def still(o):
    """A particle effect that waits on the screen for a script to play it."""
    o = dict(o)
    o.pop("active", None)
    ps = o["components"][0]["ParticleSystem"]
    ps["main"] = dict(ps["main"], playOnAwake=False)
    return o


def direction_button(name, anchor, pos, picture, arg, active=True, children=None):
    o = obj(name, layer=5, components=[rect(anchor, pos, [200, 200]), image(picture, 200, 200), {"Button": {
        "targetGraphic": ref("Canvas/Controls/" + name),
        "onPress": [{"object": "Steering", "script": "boatController", "method": "OnDown", "arg": arg}],
        "onRelease": binding("Steering", "boatController", "OnUp1")}}], children=children)
    if not active:
        o["active"] = False
    return o


def camera(x, components):
    return obj("Main Camera", [x, 0, -10], [{"Camera": {"orthographicSize": 5.4, "backgroundColor": "#87ceeb"}}] + components,
               tag="MainCamera")


# ---------------------------------------------------------------- the opening
def intro():
    deck = obj("Deck", [0, -2.9], children=[
        obj("Pony", [-1.1, 0.6], children=[pony_art(25)])])
    cut = obj("CutScene", components=[{"boatMove": {
        "boat": ref("Boat"), "pony": ref("Boat/Deck/Pony"), "pony2": ref("FallenPony"), "hit": ref("Hit"),
        "particles": [ref("Splash"), ref("Stars")], "back": ref("Canvas/BackImage"),
        "emoji": [ref("EmojiOh"), ref("EmojiHeart")]}}])
    steering = obj("Steering", components=[{"boatController": {"boat": ref("Boat"), "speed": 0}}])
    rock = obj("Rock", ROCK_AT, [spr("river_rock", 15), tap_prop("buttonClicked", "Wiggle", 6)])
    fallen = obj("FallenPony", [1.0, RIVER_TOP - 0.05], [bobbing(), tap_prop("catMew", "Bounce", 0.15, art="FallenPony/Art")],
                 children=[pony_art(30), ripple("Ripple", [0, -0.5])], active=False)
    hit = still(star_burst("Hit", [ROCK_AT[0] - 1.2, ROCK_AT[1] + 0.4]))
    splash = burst("Splash", [ROCK_AT[0] - 1.3, RIVER_TOP], "#9BE0F7ff", 30, layer="Front", speed=(3, 6), size=(0.25, 0.5),
                   gravity=1.0, angle=50)
    stars = star_burst("Stars", [ROCK_AT[0] - 1.2, ROCK_AT[1] + 1.2], count=12)
    back = obj("BackImage", layer=5, active=False, components=[
        stretch(), {"Image": {"sprite": None, "color": [0.16, 0.42, 0.62, 1], "raycastTarget": False}}], children=[
        obj("Card", layer=5, components=[rect([0.5, 0.5], [0, 40], [960, 720]), image("mission_pony", 960, 720,
                                                                                         raycastTarget=False)])])
    scene = {
        "sky": {"name": "sky_day", "texture": "sky_day"},
        "objects": [camera(0, [{"cameraShake": {}}]), {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"}, cut, steering]
        + [obj("PonyIntro", [0, 0], children=river(-12, 12))]
        + [rock, boat(INTRO_START_X, [deck]), fallen, hit, splash, stars,
           still(emoji_burst("EmojiOh", [1.2, 0.6], "emoji_oh", count=5)),
           still(emoji_burst("EmojiHeart", [0.8, 0.2], "emoji_heart", count=4)),
           mission_canvas([back], ("Steering", "boatController", "forBack"))],
    }
    return scene


# ---------------------------------------------------------------- the rescue
def rescue():
    rescuer = obj("Rescuer", [1.2, -2.0], children=[
        obj("Art", [0, 0], [spr("firefighter", 24)], scale=[-0.45, 0.45, 1]), obj("Hand", [0.35, -0.1])])
    marker = obj("Forboat", [1.5, ART_Y + 0.2], [
        {"Rigidbody2D": {"bodyType": "Kinematic", "useFullKinematicContacts": True}},
        {"BoxCollider2D": {"size": [0.6, 1.0], "isTrigger": True}}])
    follow = obj("CameraTarget", [0, -BOAT_Y], tag="Player")
    the_boat = boat(RESCUE_START_X, [rescuer, marker, follow, spray()])
    rope = obj("Rope", ROPE_AT, [
        {"LineRenderer": {"sortingOrder": 33, "startWidth": 0.12, "endWidth": 0.12, "color": "#8a5430", "useWorldSpace": True,
                          "material": {"name": "rope", "texture": "rope_segment"}}},
        {"RopeBridge": {"StartPoint": ref("Boat/Rescuer/Hand"), "EndPoint": ref("Rope/end"),
                        "ropeSegLen": 0.25, "segmentLength": 14, "lineWidth": 0.12}}],
        children=[obj("end", [6.0, -3.3], [spr("rope_loop", 34), {"BoxCollider2D": {"size": [1.2, 1.2], "enabled": False}}],
                      children=[obj("PonyInside", [0, 0], [bobbing(0.04, 3, 1.2)], children=[pony_art(32)],
                                    active=False, scale=[2, 2, 1])])],
        active=False)
    pony = obj("Pony", PONY_AT, [{"BoxCollider2D": {"size": [2.0, 1.8]}}, bobbing()],
               children=[pony_art(30), ripple("Ripple", [0, -0.5])])
    popup = obj("PopUp", [PONY_AT[0], PONY_AT[1] + 1.6], [spr("emoji_heart", 45, "Front"), {"TweenAnimation": {
        "kind": "Scale", "endValue": [1.25, 1.25, 1], "duration": 0.5, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo"}}],
        active=False, scale=[0.9, 0.9, 1])
    spot = obj("RescueSpot", [SPOT_X, 0], [{"BoxCollider2D": {"size": [1.2, 12], "isTrigger": True}}, {"box": {
        "popUp": ref("PopUp"), "rope": ref("Rope"), "pony": ref("Pony"), "end": ref("Rope/end"), "dino": ref("Boat/Rescuer"),
        "ponyInside": ref("Rope/end/PonyInside"), "left": ref("Canvas/Controls/LeftButton"),
        "right": ref("Canvas/Controls/RightButton"), "boat": ref("Boat"), "pullButton": ref("Canvas/Controls/PullButton"),
        "ponyhandInd": ref("PonyHand"), "levelEnd": [ref("Confetti1"), ref("Confetti2")],
        "emojis": [ref("PonyCalls")]}}], layer="IgnoreRaycast")
    steering = obj("Steering", components=[{"boatController": {
        "boat": ref("Boat"), "speed": 3, "boatPar": ref("Boat/Spray"), "frwHand": ref("Canvas/Controls/RightButton/Hand")}}])
    hand = tapping_hand("Hand", [40, -30], active=False)
    pull = obj("PullButton", layer=5, active=False, components=[rect([1, 0], [-240, 270], [240, 240]),
                                                                 image("button_pull", 240, 240), {"Button": {
        "targetGraphic": ref("Canvas/Controls/PullButton"),
        "onPress": binding("RescueSpot", "box", "Down"), "onRelease": binding("RescueSpot", "box", "up")}}],
        children=[tapping_hand("Hint", [40, -30])])
    controls = obj("Controls", layer=5, components=[stretch(), {"SafeAreaPanel": {}}], children=[
        direction_button("LeftButton", [0, 0], [210, 230], "boat_left", 0),
        direction_button("RightButton", [1, 0], [-210, 230], "boat_right", 1, children=[hand]),
        direction_button("ForwardButton", [1, 0], [-440, 230], "boat_forward", 2, active=False),
        pull])
    scene = {
        "sky": {"name": "sky_day", "texture": "sky_day"},
        "objects": [camera(RESCUE_START_X + 3.84, [{"SmoothFollow2D": {"targetTag": "Player", "position": [0.3, 0.5]}},
                                                  {"cameraShake": {}}]),
                    {"prefab": "SoundManager"}, {"prefab": "MusicPlayer"}, steering, spot]
        + [obj("PonyRescue", [0, 0], children=river(-12, 76))]
        + [the_boat, rope, pony, popup, world_hand("PonyHand", [PONY_AT[0], PONY_AT[1] + 0.2]),
           emoji_burst("PonyCalls", [PONY_AT[0], PONY_AT[1] + 1.0], "emoji_oh", rate=0.7, count=0, loop=True, play=True),
           confetti("Confetti1", 45.5, 0.5), confetti("Confetti2", 55.5, 0.5),
           mission_canvas([controls], ("Steering", "boatController", "forBack"))],
    }
    return scene


def main():
    out = output_dir()
    write(os.path.join(out, "scenes", "PonyIntro.json"),
          "// The pony rescue's opening (scene 9): the boat sails in on the river and hits a rock, the\n"
          "// pony falls into the water, and the rescue opens. Written by tools/make_pony_scene.py; change\n"
          "// the layout there.\n", intro())
    write(os.path.join(out, "scenes", "PonyRescue.json"),
          "// The pony rescue (scene 10): steer the boat to the pony, tap it to throw the rope's loop and\n"
          "// hold the pull button until the pony is in the boat. Written by tools/make_pony_scene.py;\n"
          "// change the layout there.\n", rescue())


if __name__ == "__main__":
    main()
