"""Checks of the operator's skin (lab.human.skin, skin_maps): where the
nails lie and how big they are, that the nail material covers every face
a nail is drawn on, the tendons' fan on the back of the hand, the palm
side and the tone of the skin under a neutral white light.

    blender -b -noaudio --factory-startup --python-exit-code 1 -P art/blender/check_skin.py

Nail size after anatomy for artists and nail studies of adult hands: the
visible plate runs over about half to two thirds of the end phalanx's
back, and is a little over half as wide as the finger there.
"""

import math
import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

import bpy  # noqa: E402
from mathutils import Vector  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lab.core import reset_scene  # noqa: E402
from lab.human.basemesh import base_mesh  # noqa: E402
from lab.human.rig import palm_normal  # noqa: E402
from lab.human.skin import mat_skin  # noqa: E402
from lab.human.skin_maps import (joint_bands, nail_back, nail_coords, nail_faces,  # noqa: E402
                                 palm_side, tendon_fan)

failures = []


def expect(label, ok):
    print(("ok    " if ok else "FAIL  ") + label, flush=True)
    if not ok:
        failures.append(label)


def check_nails(m):
    us, vs = nail_coords(m)
    slot = set(nail_faces(m, us, vs))
    for s in ("L", "R"):
        for f in (1, 2, 3, 4, 5):
            bone = f"finger{f}-3.{s}"
            h, tip = m.head(bone), m.tip(bone)
            axis = (tip - h).normalized()
            own = [i for i, w in m.weights[bone] if w > 0.3]
            plate = [i for i in own if 0.0 <= us[i] <= 1.0 and abs(vs[i]) <= 1.0]
            label = f"nail {bone}:"
            if not plate:
                expect(f"{label} has a plate", False)
                continue
            along = [(m.co[i] - h).dot(axis) for i in plate]
            frac = (max(along) - min(along)) / (tip - h).length
            expect(f"{label} {frac:.2f} of the end phalanx long, want 0.45..0.7",
                   0.45 <= frac <= 0.7)
            # width: the plate's edges (|v| = 1, between ring vertices) and
            # the finger's, across the plate's middle
            mid = (max(along) + min(along)) / 2
            back = nail_back(m, f, s)
            side = axis.cross(back).normalized()
            ring = [i for i in own if abs((m.co[i] - h).dot(axis) - mid) < 0.004
                    and ((m.co[i] - h) - axis * (m.co[i] - h).dot(axis)).dot(back) > 0]
            pts = sorted((vs[i], (m.co[i] - h).dot(side)) for i in ring)
            edges = [y0 + (y1 - y0) * (e - v0) / (v1 - v0)
                     for e in (-1.0, 1.0) for (v0, y0), (v1, y1) in zip(pts, pts[1:])
                     if v0 <= e <= v1 and v1 > v0]
            widest = max(y for _, y in pts) - min(y for _, y in pts)
            ratio = (max(edges) - min(edges)) / widest if len(edges) == 2 else 0.0
            expect(f"{label} {ratio:.2f} of the finger wide, want 0.5..0.85", 0.5 <= ratio <= 0.85)
            c = sum((m.co[i] for i in plate), Vector()) / len(plate)
            radial = (c - h) - axis * (c - h).dot(axis)
            # the centre of the plate's vertices (uneven round the finger,
            # so this is rough): within about 55 degrees of the back
            facing = radial.normalized().dot(back)
            expect(f"{label} on the back of the finger ({facing:.2f}, want > 0.55)", facing > 0.55)
            # every face touching a drawn nail (or its fold) is in the nail's slot
            drawn = {i for i in own if -0.15 <= us[i] <= 1.1 and abs(vs[i]) <= 1.25}
            missed = [k for k, face in enumerate(m.faces)
                      if drawn.intersection(face) and k not in slot]
            expect(f"{label} {len(missed)} drawn faces outside the nail material", not missed)


def check_hand_maps(m):
    a, b, g = tendon_fan(m)
    side = palm_side(m)
    along, back_band, palm_band = joint_bands(m)
    for s in ("L", "R"):
        n = palm_normal(m, s)
        w = m.head(f"wrist.{s}")
        for f in (2, 3, 4, 5):
            for k in (2, 3):
                # the skin right over and right under a finger joint: the
                # wrinkles on its back, the crease on its palm side
                j = m.head(f"finger{f}-{k}.{s}")
                axis = (m.tail(f"finger{f}-{k}.{s}") - j).normalized()
                across = (n - axis * n.dot(axis)).normalized()
                ring = sorted((i for i in range(len(m.co)) if (m.co[i] - j).length < 0.014
                               and abs((m.co[i] - j).dot(axis)) < 0.0015),
                              key=lambda i: (m.co[i] - j).dot(across))
                top, under = ring[0], ring[-1]
                expect(f"finger{f}-{k}.{s} joint: back wrinkles {back_band[top]:.2f} / "
                       f"{back_band[under]:.2f}, palm crease {palm_band[under]:.2f} / "
                       f"{palm_band[top]:.2f} (on / off its side)",
                       back_band[top] > 0.5 and palm_band[under] > 0.5
                       and back_band[under] < 0.05 and palm_band[top] < 0.05)
        for f in (2, 3, 4, 5):
            # the skin where the shader raises finger f's tendon runs from
            # the wrist towards that finger's knuckle
            k = m.head(f"finger{f}-1.{s}")
            line = ((k - w) - n * (k - w).dot(n)).normalized()
            on = [i for i in range(len(m.co)) if g[i] > 0.5 and 0.3 < a[i] < 0.9
                  and abs(b[i] - f) < 0.2 and (m.co[i] - w).length < 0.15]
            offs = sorted(abs((m.co[i] - w).dot(line.cross(n))) for i in on)
            med = offs[len(offs) // 2] if offs else 1.0
            expect(f"tendon of finger{f}.{s}: {len(on)} points, {med * 1000:.1f} mm off the line "
                   f"wrist-knuckle, want >= 2 within 7 mm", len(on) >= 2 and med < 0.007)
        centre = (m.head(f"finger3-1.{s}") + w) / 2
        near_c = [i for i in range(len(m.co)) if (m.co[i] - centre).length < 0.03]
        palm = max(near_c, key=lambda i: (m.co[i] - centre).dot(n))
        back = min(near_c, key=lambda i: (m.co[i] - centre).dot(n))
        expect(f"palm side.{s}: palm {side[palm]:.2f} ~1, back {side[back]:.2f} ~0",
               side[palm] > 0.9 and side[back] < 0.1 and g[back] > 0.9 and g[palm] < 0.1)


def render_tone(make):
    """Mean displayed colour (0..1, sRGB, standard view) of a ball in the
    material make() gives, under a uniform white sky."""
    scene = reset_scene()
    material = make()
    w = bpy.data.worlds.new("white")
    scene.world = w
    w.use_nodes = True
    w.node_tree.nodes["Background"].inputs[0].default_value = (1.0, 1.0, 1.0, 1.0)
    w.node_tree.nodes["Background"].inputs[1].default_value = 1.0
    bpy.ops.mesh.primitive_uv_sphere_add(radius=0.02)
    ball = bpy.context.object
    ball.data.materials.append(material)
    cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
    cam.data.lens = 200.0
    cam.location = (0.0, -0.3, 0.0)
    cam.rotation_euler = (math.pi / 2, 0.0, 0.0)
    scene.collection.objects.link(cam)
    scene.camera = cam
    scene.render.engine = "CYCLES"
    scene.cycles.samples = 16
    scene.cycles.use_denoising = False
    scene.render.resolution_x = scene.render.resolution_y = 32
    scene.view_settings.view_transform = "Standard"
    scene.render.filepath = "/tmp/check_skin_tone.png"
    bpy.ops.render.render(write_still=True)
    img = bpy.data.images.load(scene.render.filepath)
    px = list(img.pixels)
    # the middle of the ball: faces the camera, lit evenly
    acc = [0.0, 0.0, 0.0]
    count = 0
    for y in range(12, 20):
        for x in range(12, 20):
            o = (y * 32 + x) * 4
            for c in range(3):
                acc[c] += px[o + c]
            count += 1
    return [c / count for c in acc]


def check_tone():
    """A light man's skin: clearly warm but neither orange nor pale white."""
    r, g, b = render_tone(lambda: mat_skin("tone_check"))
    label = f"skin tone rgb {r:.2f} {g:.2f} {b:.2f}:"
    expect(f"{label} brightness 0.5..0.85", 0.5 <= r <= 0.85)
    expect(f"{label} g/r {g / r:.2f}, want 0.68..0.82", 0.68 <= g / r <= 0.82)
    expect(f"{label} b/r {b / r:.2f}, want 0.58..0.75", 0.58 <= b / r <= 0.75)


if __name__ == "__main__":
    reset_scene()
    m = base_mesh()
    check_nails(m)
    check_hand_maps(m)
    check_tone()
    print(f"{len(failures)} failure(s)", flush=True)
    if failures:
        raise SystemExit(1)
