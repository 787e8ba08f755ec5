"""Checks of the staging helpers the placing and removal photographs rely
on: the picture test that keeps fingers off the indenter finds skin in
front of the point and nothing else, projects as the renderer does, and
the removal's rebuilt anvil has the size and height the contact checks
assume.

    blender -b -noaudio --factory-startup --python-exit-code 1 -P art/blender/check_staging.py
"""

import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

import bpy  # noqa: E402
from mathutils import Vector  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lab.core import ANVIL_H, SPINDLE_Y, reset_scene  # noqa: E402
from lab.staging_contacts import anvil_sdf, check_clear_of, in_picture  # noqa: E402
from lab.staging_steel import asset_worn_anvil  # noqa: E402
from render_settings import add_camera, project, setup_render  # noqa: E402

failures = []


def expect(label, ok):
    if not ok:
        failures.append(label)


def check_picture_clearance():
    """A camera 0.2 m in front of a point looking at it: skin between the
    two on the line of sight is a fault; skin behind the point, or in
    front of it but well to the side in the picture, is not."""
    scene = reset_scene()
    setup_render(scene, 320, 240, samples=1)
    point = Vector((0.0, 0.0, 0.4))
    cam = add_camera(scene, location=(0.05, -0.2, 0.42), target=point, lens=24.0)
    before = point.lerp(Vector(cam.location), 0.5)
    beside = before + Vector((0.02, 0.0, 0.0))
    cases = [
        ("on the line of sight, in front", [before], True),
        ("a hair beside the line, in front", [before + Vector((0.0003, 0.0, 0.0))], True),
        ("behind the point", [point + (point - Vector(cam.location)) * 0.3], False),
        ("in front but well to the side", [beside], False),
        ("behind the camera", [Vector(cam.location) * 2 - point], False),
        ("no skin", [], False),
    ]
    for label, skin, fault in cases:
        got = bool(check_clear_of(label, scene, cam, skin, [point], px=6.0))
        expect(f"clearance {label}: fault {got}, expected {fault}", got == fault)


def check_projection():
    """in_picture lands where the renderer's own projection does."""
    scene = reset_scene()
    setup_render(scene, 320, 240, samples=1)
    cam = add_camera(scene, location=(0.12, SPINDLE_Y - 0.285, 0.405),
                     target=(-0.01, SPINDLE_Y, 0.435), lens=22.0)
    for p in [(0.0, SPINDLE_Y, 0.376), (-0.061, -0.155, 0.539), (0.07, 0.05, 0.30)]:
        (x, y), _ = in_picture(cam, scene, Vector(p))
        rx, ry = project(scene, cam, p)
        expect(f"projection of {p}: ({x:.2f}, {y:.2f}) vs ({rx:.2f}, {ry:.2f})",
               abs(x - rx) < 0.05 and abs(y - ry) < 0.05)


def check_worn_anvil(top=0.33):
    """The rebuilt anvil's face is at top, its rim where anvil_sdf puts it,
    its seat ANVIL_H below the face, and a point just inside its rim is
    inside the solid the hands are kept out of."""
    reset_scene()
    anvil = asset_worn_anvil(top)
    bpy.context.view_layer.update()
    corners = [anvil.matrix_world @ Vector(c) for c in anvil.bound_box]
    zs = [c.z for c in corners]
    xs = [c.x for c in corners]
    expect(f"anvil face {max(zs):.5f} at {top}", abs(max(zs) - top) < 1e-6)
    expect(f"anvil seat {min(zs):.5f} at {top - ANVIL_H}", abs(min(zs) - (top - ANVIL_H)) < 1e-6)
    radius = (max(xs) - min(xs)) / 2
    sdf = anvil_sdf(top)
    expect(f"anvil radius {radius:.5f} vs its solid", abs(sdf(Vector((radius, SPINDLE_Y, top - 0.005)))) < 1e-4)
    expect("anvil's single object named anvil", bpy.data.objects.get("anvil") is anvil)


check_picture_clearance()
check_projection()
check_worn_anvil()
for f in failures:
    print("FAIL", f)
print(f"check_staging: {len(failures)} failures")
sys.exit(1 if failures else 0)
