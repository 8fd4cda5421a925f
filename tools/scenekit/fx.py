"""Particle effects: bursts that play when shown, steady puffs (dust, exhaust), star bursts,
confetti and steam."""
from .core import obj, puff


def burst(name, pos, color, count, layer="Work", order=30, speed=(2, 5), size=(0.3, 0.6), life=(0.5, 1.0),
          pic="smoke_puff", gravity=0.2, active=False, loop=False, rate=0, angle=60, radius=0.4, rising=0.0):
    """A particle effect that plays when it is shown: a burst (and a steady flow when `rate`)."""
    emission = {"enabled": True, "rateOverTime": rate}
    if count:
        emission["bursts"] = [{"time": 0, "count": count}]
    return obj(name, pos, [{"ParticleSystem": {
        "sortingLayerName": layer, "sortingOrder": order,
        "main": {"duration": 1 if not loop else 2, "loop": loop, "startLifetime": list(life), "startSpeed": list(speed),
                 "startSize": list(size), "startColor": color, "gravityModifier": gravity,
                 "maxParticles": max(count * 2, 40), "simulationSpace": "World", "playOnAwake": True},
        "emission": emission, "shape": {"angle": angle, "radius": radius},
        "sizeOverLifetime": [{"time": 0, "value": 0.7}, {"time": 1, "value": 1.6 + rising}],
        "colorOverLifetime": [{"time": 0, "color": color}, {"time": 1, "color": color[:7] + "00"}],
        "sprites": [pic]}}], active=active)


def star_burst(name, pos, active=False, layer="Front", count=24):
    """Yellow stars flying out (a catch, a hit)."""
    return burst(name, pos, "#FFD448ff", count, layer=layer, order=40, speed=(2.5, 5), size=(0.35, 0.6), life=(0.5, 0.9),
                 pic="police_star", gravity=0.6, active=active, angle=80, radius=0.3)


def puff_system(pic, color, rate, sorting):
    """A steady flow of puffs of `pic` (a vehicle's wheel dust and exhaust)."""
    return {"ParticleSystem": {
        "sortingLayerName": "Default", "sortingOrder": sorting,
        "main": {"duration": 5, "loop": True, "startLifetime": [0.5, 0.9], "startSpeed": [1, 2.2],
                 "startSize": [0.4, 0.7], "startColor": color, "gravityModifier": -0.05,
                 "maxParticles": 80, "simulationSpace": "World", "playOnAwake": True},
        "emission": {"enabled": True, "rateOverTime": rate},
        "shape": {"angle": 25, "radius": 0.2},
        "sizeOverLifetime": [{"time": 0, "value": 0.7}, {"time": 1, "value": 1.8}],
        "colorOverLifetime": [{"time": 0, "color": color}, {"time": 1, "color": color[:7] + "00"}],
        "sprites": [puff(pic)]}}


def confetti(name, x, y):
    """The celebration's confetti, shot up when a script plays it: a burst that stays on the
    screen (up to about 5 m above where it starts), each piece a paper strip of one of four
    colours, drawn untinted and fading at the end of its life."""
    return obj(name, [x, y], [{"ParticleSystem": {
        "sortingLayerName": "Front",
        "main": {"duration": 2, "loop": False, "startLifetime": [1.5, 2.5], "startSpeed": [5, 7.5], "startSize": [0.25, 0.45],
                 "startColor": "#FFFFFF", "gravityModifier": 0.6, "maxParticles": 120, "simulationSpace": "World",
                 "playOnAwake": False},
        "emission": {"enabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": 60}, {"time": 0.6, "count": 40}]},
        "shape": {"angle": 25, "radius": 0.5},
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.8, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}],
        "sprites": ["confetti_pink", "confetti_yellow", "confetti_blue", "confetti_green"]}}])


def steam(name, extra=(), active=False):
    """A puff of white steam rising (water meeting fire), playing when shown."""
    return obj(name, [0, 0], [{"ParticleSystem": {
        "sortingOrder": 18,
        "main": {"duration": 1, "loop": False, "startLifetime": [0.5, 0.9], "startSpeed": [0.6, 1.4], "startSize": [0.5, 0.9],
                 "startColor": "#FFFFFFdd", "gravityModifier": -0.1, "maxParticles": 12, "simulationSpace": "World",
                 "playOnAwake": True},
        "emission": {"enabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": 8}]},
        "shape": {"angle": 30, "radius": 0.3},
        "sizeOverLifetime": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.6}],
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFFdd"}, {"time": 1, "color": "#E3E7EE00"}],
        "sprites": ["smoke_puff"]}}] + list(extra), active=active)
