"""The imprint photographs of the result screen: the polished face of a test
piece with one ball imprint, photographed straight down through the
measuring microscope in reflected light (bright field: the lamp shines
down the tube, the flat face sends it back into the objective, the dent's
walls and the metal pushed up round it send it away). One photograph per
imprint, each its own metal, polish, lamp and optics (lab/micrograph.py,
lab/microview.py); the measuring scale is not rendered here but drawn over
the photographs by the lettering tool.

Where each imprint lies and how large it is comes from art/imprints.json,
in pixels of the photograph: the camera is orthographic, straight down,
and one pixel is one fixed length on the face, so the dent's rim lands on
exactly those pixels (checked after the scene is built)."""

import json
import math
import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from lab.core import reset_scene  # noqa: E402
from lab.micrograph import asset_polished_face, mat_micrograph  # noqa: E402
from lab.microview import asset_tube_lamp, finish, ortho_camera, stray_light  # noqa: E402
from lab.nodes import srgb  # noqa: E402
from render_settings import project, run_sequence, setup_render  # noqa: E402

GEOMETRY = os.path.join(os.path.dirname(os.path.dirname(HERE)), "imprints.json")
SAMPLES = 64
T = 0.006                 # the face of the test piece lies at z = T
UM = 1e-6
LIT = math.radians(135)  # the lamp leans a little towards the upper left
# where a photograph's lamp leans elsewhere: its lit wall across the scale
# line, so that the rim the scale reads stays the sharpest edge on both sides
RIGHT = math.radians(10)   # a little above the right (imprint 2)
LEFT = math.radians(180)   # from the left (imprint 3)
CORNERS = (0.5, 1.0, 2)  # the field curves out of focus towards the corners

# How each photograph looks. face and wall: see mat_micrograph (lengths in
# m; line in px of the photograph); ball: the ball's diameter (m); pile:
# (height, width) of the metal pushed up round the dent (m); crest: how far
# the rim is rounded (px); edge: how soft the change of tone at the rim is
# (px); lamp: (disc size m, power W) of the lamp down the tube; stray: the
# strength of the light scattered in the tube and narrow how closely it
# keeps to the axis (see stray_light); exposure;
# blur: defocus (px); stop: field stop ((centre px), radius px, soft px);
# fall: ((towards px), strength) of the light's fall-off; hot: the lamp's
# hot spot ((centre px), radius px, gain); cast: the light's (r, g, b);
# tilt and corners: more defocus towards one side and towards the corners
# (see lab/microview.py); flare: stray
# light (box px, soft px, strength); ring: the rim's dark ring and bright
# crest, and lip: (width px, gain) of the pushed-up metal's lit and shaded
# flanks (lab/imprint_rim.py, widths in px of the photograph). The dent is
# a hollow: its wall lighter on one side than the other (slope, tilt), the
# lip bright towards the lamp, the grinding lines bending into the bowl
# (bend); the field dims a little towards the corners (a wide, soft stop).
# The pile-up stays low for its width and the lip's shaded flank gentle,
# and a bright floor stays bright right up to its rim: on every side the
# sharpest change of tone is the rim itself, within a pixel or two, and
# not the lip's outer edge, since that is where the scale reads the edge
# (tests/tst_imprint_scales.cpp).
LOOKS = {
    "imprint1": dict(
        face=dict(tint=srgb(146, 78, 50), angle=math.pi / 2, pitch=18 * UM, roughness=0.22,
                  scratch=0.5, streak=0.2, grain=(110 * UM, 0.05, 1.5 * UM), pits=4 * UM,
                  uneven=0.5, line=((430, 60), (560, 300), 2.6, 0.04), bend=0.14, cross=0.25,
                  gouges=2, waver=(4 * UM, 0.6e-3),
                  dirt=dict(dust=1.0, sheen=0.1, stain=0.3, size=140),
                  stained=srgb(120, 70, 60)),
        wall=dict(colour=srgb(116, 86, 68), roughness=0.45, metallic=0.5, mottle=0.24, glow=1.6,
                  bowl=6.0, keep=0.4, tilt=(LIT, 0.35), slope=0.36, tone=(0.3, 0.45, 0.3),
                  texture=dict(flow=0.3, speck=0.5, matte=0.2),
                  peel=dict(size=42 * UM, contrast=0.24, wall=0.6), ghost=0.28),
        ring=dict(width=3.0, wander=0.9, grain=0.5, ragged=0.9, dark=0.8, crest=1.6, bright=2.0,
                  colour=srgb(40, 24, 16), glint=srgb(255, 190, 150), lit=(LIT, 0.3),
                  lip=(7.0, 1.4)),
        ball=0.005, pile=(4.5 * UM, 40 * UM), crest=0.8, edge=0.6, blur=1,
        lamp=(0.06, 0.16), stray=0.4, exposure=-2.1, fall=((220, 160), 0.9),
        hot=((190, 140), 200, 0.3), cast=(1.0, 0.97, 0.92), tilt=(0.3, 0.6, 1.0, 2),
        stop=((260, 200), 440, 150)),
    "imprint2": dict(
        face=dict(tint=srgb(200, 202, 204), angle=math.radians(35), pitch=20 * UM,
                  roughness=0.22, scratch=0.36, streak=0.18, pits=3 * UM, depth=0.8 * UM,
                  uneven=0.5, glint=0.25, bend=0.14, cross=0.3, gouges=3,
                  dirt=dict(dust=1.5, sheen=0.16, stain=0.45, size=160),
                  stained=srgb(170, 160, 140)),
        wall=dict(colour=srgb(160, 170, 190), roughness=0.5, metallic=0.3, mottle=0.32, glow=5.0,
                  keep=0.45, tilt=(RIGHT, 0.7), slope=0.5, tone=(0.3, 0.45, 0.35),
                  bands=[(srgb(196, 204, 218), (0.6, 0.97), RIGHT + math.pi, 1.3, 0.5)],
                  texture=dict(flow=0.2, speck=0.4, matte=0.2), film=(0.4, 0.3, 0.6),
                  peel=dict(size=36 * UM, contrast=0.22, wall=0.6), ghost=0.3),
        ring=dict(width=4.0, wander=1.4, grain=0.8, ragged=0.6, dark=0.55, crest=1.8, bright=0.5,
                  colour=srgb(70, 76, 90), lit=(RIGHT, 0.45), lip=(7.0, 1.2)),
        ball=0.005, pile=(4 * UM, 40 * UM), crest=3.0, edge=2.5, blur=1,
        lamp=(0.06, 0.16), stray=0.4, exposure=-1.75, fall=((300, 170), 0.9),
        hot=((330, 140), 230, 0.35), cast=(0.97, 0.99, 1.0), tilt=(2.6, 0.55, 1.0, 2),
        stop=((290, 210), 440, 150)),
    "imprint3": dict(
        face=dict(tint=srgb(204, 206, 206), angle=math.radians(20), pitch=20 * UM,
                  roughness=0.22, scratch=0.6, streak=0.22, pits=3 * UM, depth=0.9 * UM,
                  uneven=0.5, glint=0.25, bend=0.14, cross=0.35, gouges=3,
                  dirt=dict(dust=1.5, sheen=0.14, stain=0.45, size=170)),
        wall=dict(colour=srgb(128, 130, 130), roughness=0.5, metallic=0.4, mottle=0.22, glow=5.0,
                  bowl=12.0, keep=0.45, tilt=(LEFT, 0.45), slope=0.42, tone=(0.3, 0.55, 0.3),
                  bands=[(srgb(208, 210, 210), (0.7, 0.96), LEFT + math.pi, 1.2, 0.85)],
                  texture=dict(flow=0.25, speck=0.5, matte=0.16),
                  peel=dict(size=34 * UM, contrast=0.24, wall=0.6), ghost=0.38),
        ring=dict(width=3.0, wander=1.2, grain=0.7, ragged=1.0, dark=0.75, crest=1.5, bright=0.8,
                  colour=srgb(60, 62, 62), lit=(LEFT, 0.3), lip=(7.0, 1.2)),
        ball=0.010, pile=(4 * UM, 40 * UM), crest=1.4, edge=1.2, blur=1,
        lamp=(0.07, 0.16), stray=0.4, exposure=-1.75, fall=((250, 170), 0.7),
        hot=((220, 150), 240, 0.3), cast=(0.99, 1.0, 0.98), tilt=(-0.4, 0.6, 1.0, 2),
        stop=((270, 200), 440, 150)),
    "imprint4": dict(
        face=dict(tint=srgb(184, 186, 186), angle=0.0, pitch=22 * UM, roughness=0.22,
                  scratch=0.55, streak=0.34, pits=4 * UM, depth=2.4 * UM, uneven=0.8,
                  waver=(25 * UM, 0.4e-3), bend=0.14, cross=0.5, gouges=2,
                  dirt=dict(dust=1.4, sheen=0.12, stain=0.3, size=150)),
        wall=dict(colour=srgb(100, 102, 102), roughness=0.45, metallic=0.5, mottle=0.18,
                  glow=3.0, bowl=12.0, keep=0.4, tilt=(LIT, 0.4), slope=0.48,
                  tone=(0.32, 0.4, 0.3), texture=dict(flow=0.25, speck=0.45, matte=0.15),
                  peel=dict(size=40 * UM, contrast=0.26, wall=0.6), ghost=0.22),
        ring=dict(width=4.0, wander=0.8, grain=0.55, ragged=0.8, dark=0.8, crest=2.0, bright=0.3,
                  colour=srgb(30, 30, 30), lit=(LIT, 0.6), lip=(4.0, 0.5)),
        ball=0.010, pile=(5 * UM, 45 * UM), crest=1.5, edge=1.0, blur=2,
        lamp=(0.06, 0.16), stray=0.4, exposure=-1.72,
        stop=((282, 200), 290, 22), fall=((400, 90), 0.8), hot=((330, 150), 220, 0.2),
        cast=(1.0, 0.99, 0.96)),
    "imprint5": dict(
        face=dict(tint=srgb(178, 180, 184), angle=math.radians(15), pitch=22 * UM,
                  roughness=0.35, scratch=0.6, streak=0.28, uneven=0.6, glint=0.45, bend=0.05,
                  cross=0.3, gouges=2, pits=4 * UM,
                  dirt=dict(dust=0.8, sheen=0.15, stain=0.25, size=180)),
        wall=dict(colour=srgb(238, 236, 234), roughness=0.3, metallic=0.0, mottle=0.08, glow=6.0,
                  keep=0.3, bowl=4.0, scored=0.3, slope=0.14, tone=(0.04, 0.5, 0.4),
                  texture=dict(flow=0.15, speck=0.4, matte=0.12),
                  peel=dict(size=32 * UM, contrast=0.24, wall=0.8), ghost=0.4,
                  arcs=[dict(towards=math.pi, half=1.25, span=(0.55, 1.0), thick=(0.12, 0.8),
                             strength=0.8),
                        dict(towards=0.15, half=1.0, span=(0.25, 0.92), thick=(0.2, 0.38),
                             strength=0.95, fade=0.45)],
                  patch=dict(towards=-0.45, at=0.68, size=0.36, depth=0.6, grain=0.8)),
        ring=dict(width=4.0, wander=0.9, grain=0.6, dark=0.8, colour=srgb(60, 62, 66),
                  outside=True, crest=1.5, lo=4.5, bright=0.5, lit=(LIT, 0.4)),
        ball=0.010, pile=(14 * UM, 50 * UM), crest=1.0, edge=1.0, blur=1,
        lamp=(0.1, 0.4), stray=0.4, exposure=-1.4, flare=((-60, -40, 18, 475), 16, 20.0, 0.05),
        fall=((150, 160), 0.5), hot=((180, 180), 200, 0.25), cast=(0.99, 1.0, 1.0),
        tilt=(0.0, 0.65, 1.0, 2), fringe=0.7),
    "imprint8": dict(
        face=dict(tint=srgb(176, 178, 182), angle=math.radians(-40), pitch=24 * UM,
                  roughness=0.28, scratch=0.5, streak=0.3, uneven=0.5, glint=0.4, pits=4 * UM,
                  bend=0.05, cross=0.3, gouges=2,
                  dirt=dict(dust=0.8, sheen=0.14, stain=0.2, size=160)),
        wall=dict(colour=srgb(244, 244, 242), roughness=0.3, metallic=0.0, mottle=0.2, glow=10.0,
                  torn=(srgb(78, 74, 68), dict(towards=math.pi, spread=0.6, width=0.17)),
                  keep=0.35, scored=0.5, slope=0.06, tone=(0.06, 0.06, 0.2),
                  texture=dict(flow=0.25, speck=0.3, matte=0.1), film=(0.12, 0.05, 0.35),
                  peel=dict(size=30 * UM, contrast=0.3, wall=0.8), ghost=0.45),
        ring=dict(width=3.5, wander=0.9, grain=0.6, dark=0.9, colour=srgb(50, 50, 48),
                  thick=(math.pi, 2.0), outside=True, crest=1.5, lo=4.0, bright=0.5,
                  lit=(LIT, 0.4), lip=(3.0, 0.8)),
        ball=0.010, pile=(7 * UM, 22 * UM), crest=1.0, edge=1.0, blur=1,
        lamp=(0.1, 0.3), stray=0.4, exposure=-1.6, stop=((270, 236), 300, 20),
        fall=((330, 170), 0.45), hot=((320, 190), 210, 0.22), cast=(0.99, 1.0, 1.0),
        tilt=(2.4, 0.6, 1.0, 2), fringe=0.6),
}


def load_geometry():
    with open(GEOMETRY, encoding="utf-8") as f:
        data = json.load(f)
    # the physical scale of a photograph: that of the first picture made from it
    mm = {}
    for pic in data["pictures"]:
        mm.setdefault(pic["photograph"], pic["scale"]["pxPerMm"])
    return {name: dict(p, pxPerMm=mm[name]) for name, p in data["photographs"].items()}


def to_world(geo, px, py):
    """World (x, y) on the face of a pixel of the photograph."""
    w, h = geo["size"]
    m = 0.001 / geo["pxPerMm"]
    return ((px - w / 2) * m, (h / 2 - py) * m)


def photograph(name, geo, look):
    def build():
        scene = reset_scene()
        w, h = geo["size"]
        m = 0.001 / geo["pxPerMm"]
        cx, cy = to_world(geo, *geo["centre"])
        a = geo["diameter"] * m / 2
        face = dict(look["face"])
        if face.get("line"):
            p0, p1, width, *bow = face["line"]
            face["line"] = tuple((x - cx, y - cy) for x, y in (to_world(geo, *p0),
                                                              to_world(geo, *p1))) + (
                width * m, *bow)
        mat = mat_micrograph(f"{name}_face", a, face, look["wall"], edge=look["edge"] * m,
                             px=m, ring=look.get("ring"))
        reach = max(math.hypot(px - geo["centre"][0], py - geo["centre"][1])
                    for px in (0, w) for py in (0, h)) * m + 20 * m
        piece = asset_polished_face(f"{name}_piece", mat, a, look["ball"], m, reach,
                                    pile=look["pile"], crest=look["crest"] * m)[0]
        piece.location = (cx, cy, T)
        asset_tube_lamp(T + 0.25, *look["lamp"])
        stray_light(scene, look.get("stray", 0.0), narrow=look.get("narrow", 3.0))
        setup_render(scene, w, h, samples=SAMPLES, exposure=look["exposure"])
        cam = ortho_camera(scene, w * m, T)
        finish(scene, name, blur=look.get("blur", 0.0), stop=look.get("stop"),
               fall=look.get("fall"), flare=look.get("flare"), hot=look.get("hot"),
               cast=look.get("cast"), tilt=look.get("tilt"), fringe=look.get("fringe", 0.0),
               corners=look.get("corners", CORNERS))
        check_mapping(scene, cam, geo, (cx, cy), 2 * a)
        return scene
    return build


def check_mapping(scene, cam, geo, centre, dia):
    """The imprint's centre and its rim must land on the pixels asked for."""
    want = geo["centre"]
    for dx, dr in ((0.0, 0.0), (dia / 2, geo["diameter"] / 2)):
        x, y = project(scene, cam, (centre[0] + dx, centre[1], T))
        if abs(x - (want[0] + dr)) > 0.01 or abs(y - want[1]) > 0.01:
            raise RuntimeError(f"imprint maps to ({x:.2f}, {y:.2f}), not "
                               f"({want[0] + dr}, {want[1]})")


def frames():
    geometry = load_geometry()
    return [(name, photograph(name, geometry[name], LOOKS[name])) for name in sorted(LOOKS)]


if __name__ == "__main__":
    run_sequence("result_imprints", frames(), sys.argv)
