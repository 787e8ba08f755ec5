"""The imprint photographs of the result screen: the ground face of a test
piece with one ball imprint, photographed straight down through the
measuring microscope in reflected light (bright field: the lamp shines
down the tube, the flat face sends it back into the objective, the dent's
slopes send it away). One photograph per imprint; the measuring scale is
not rendered here but drawn over the photographs by the lettering tool.

Where each imprint lies and how large it is comes from art/imprints.json,
in pixels of the photograph: the camera is orthographic, straight down,
and one pixel is one fixed length on the face, so the dent lands on
exactly those pixels (checked after the scene is built)."""

import json
import math
import os
import sys

import bpy

sys.dont_write_bytecode = True    # keep the art tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from lab.core import reset_scene  # noqa: E402
from lab.microscope import asset_field_stop, asset_flare, asset_tube_lamp  # noqa: E402
from lab.nodes import srgb  # noqa: E402
from lab.worktable import asset_scratch, asset_test_piece, mat_ground_face, mat_imprint  # noqa: E402
from render_settings import add_camera, project, run_sequence, setup_render  # noqa: E402

GEOMETRY = os.path.join(os.path.dirname(os.path.dirname(HERE)), "imprints.json")
SAMPLES = 96
T = 0.006                 # thickness of the test piece: its face is at z = T
CAM_UP = 0.004            # the camera over the face (orthographic: only clipping)

# How each photograph looks. face: the ground face (mat_ground_face), wall:
# the imprint's wall (mat_imprint; across in fractions of the dent), ball:
# the ball diameter (m), lamp: (disc size m, power W) of the lamp down the
# tube, exposure, fstop and defocus (m) of the optics, stop: field stop
# (centre px, radius px) or None, flare: stray light strip (x0, y0, x1, y1 px),
# scratch: (x0, y0, x1, y1 px).
LOOKS = {
    "imprint1": dict(
        face=dict(tint=srgb(186, 98, 60), angle=math.pi / 2, fine=14000.0, dark=0.7,
                  roughness=0.18),
        wall=dict(colour=srgb(215, 165, 130), roughness=0.7, metallic=0.0, mottle=0.25),
        ball=0.005, lamp=(0.1, 0.13), exposure=-0.3, fstop=1500.0, defocus=0.0,
        scratch=(430, 60, 560, 300)),
    "imprint2": dict(
        face=dict(tint=srgb(198, 200, 202), angle=math.radians(35), fine=14000.0, dark=0.78,
                  roughness=0.2, bump=0.15),
        wall=dict(colour=srgb(150, 168, 196), roughness=0.6, metallic=0.0, mottle=0.5),
        ball=0.005, lamp=(0.1, 0.22), exposure=-0.4, fstop=1200.0, defocus=0.00003),
    "imprint3": dict(
        face=dict(tint=srgb(200, 202, 202), fine=22000.0, dark=0.85, roughness=0.25, bump=0.1),
        wall=dict(colour=srgb(132, 134, 134), roughness=0.35, metallic=0.0),
        ball=0.010, lamp=(0.06, 0.2), exposure=-0.4, fstop=1500.0, defocus=0.0),
    "imprint4": dict(
        face=dict(tint=srgb(180, 182, 182), angle=0.0, fine=7000.0, dark=0.5, roughness=0.18),
        wall=dict(colour=srgb(175, 177, 177), roughness=0.6, metallic=0.0, mottle=0.15),
        ball=0.010, lamp=(0.1, 0.14), exposure=-0.2, fstop=1200.0, defocus=0.0002,
        stop=((330, 140), 330)),
    "imprint5": dict(
        face=dict(tint=srgb(176, 178, 182), angle=math.radians(15), fine=12000.0, dark=0.75,
                  roughness=0.4, bump=0.15),
        wall=dict(colour=srgb(235, 232, 230), roughness=0.12, mottle=0.15,
                  across=[(0.0, srgb(20, 150, 140)), (0.16, srgb(150, 216, 206)),
                          (0.4, srgb(246, 240, 240)), (0.6, srgb(250, 140, 180)),
                          (0.76, srgb(96, 96, 104)), (0.9, srgb(190, 186, 190))]),
        ball=0.010, lamp=(0.35, 1.0), exposure=0.6, fstop=1500.0, defocus=0.00001,
        flare=(0, 0, 26, 435)),
    "imprint8": dict(
        face=dict(tint=srgb(170, 172, 176), angle=math.radians(-40), fine=8000.0, dark=0.5,
                  roughness=0.4),
        wall=dict(colour=srgb(246, 246, 244), roughness=0.12, mottle=0.1,
                  across=[(0.0, srgb(96, 92, 88)), (0.1, srgb(170, 166, 160)),
                          (0.22, srgb(244, 244, 242)), (1.0, srgb(240, 240, 238))]),
        ball=0.010, lamp=(0.3, 0.5), exposure=-0.2, fstop=1500.0, defocus=0.00001,
        stop=((270, 236), 300)),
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
        dia = geo["diameter"] * m
        wall = dict(look["wall"])
        if "across" in wall:
            wall["across"] = (dia / 2, wall["across"])
        asset_test_piece(name, (0.03, 0.03, T), mat_ground_face(f"{name}_face", **look["face"]),
                         (0.0, 0.0), imprint=(dia, cx, cy), ball_d=look["ball"], bevel=0,
                         wall=mat_imprint(f"{name}_wall", **wall), segments=(256, 384))
        if "scratch" in look:
            x0, y0, x1, y1 = look["scratch"]
            asset_scratch(f"{name}_scratch", to_world(geo, x0, y0), to_world(geo, x1, y1),
                          3.0 * m, T, mat_imprint(f"{name}_scratch_wall", srgb(60, 44, 36), 0.5))
        asset_tube_lamp(T + 0.25, *look["lamp"])
        if look.get("stop"):
            (sx, sy), r = look["stop"]
            asset_field_stop(to_world(geo, sx, sy), T + 0.0015, r * m, name=f"{name}_stop")
        if look.get("flare"):
            x0, y0, x1, y1 = look["flare"]
            a, b = to_world(geo, x0, y0), to_world(geo, x1, y1)
            asset_flare(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), (b[0] - a[0], a[1] - b[1]),
                        T + 0.0004, strength=12.0, name=f"{name}_flare")
        setup_render(scene, w, h, samples=SAMPLES, exposure=look["exposure"])
        cam = add_camera(scene, location=(0.0, 0.0, T + CAM_UP), target=(0.0, 1e-4, T),
                         focus=(0.0, 0.0, T - look["defocus"]), fstop=look["fstop"])
        cam.rotation_euler = (0.0, 0.0, 0.0)
        cam.data.type = "ORTHO"
        cam.data.ortho_scale = w * m
        cam.data.clip_start = 0.0002
        bpy.context.view_layer.update()
        check_mapping(scene, cam, geo, (cx, cy), dia)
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
    return [(name, photograph(name, geometry[name], LOOKS[name])) for name in LOOKS]


if __name__ == "__main__":
    run_sequence("result_imprints", frames(), sys.argv)
