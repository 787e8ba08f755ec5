"""Geometry checks of the lab model: parts rest on each other instead of
floating or sinking in, over the range of states the sequences use.

    blender -b -noaudio --factory-startup --python-exit-code 1 -P art/blender/check_lab.py
"""

import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

import bpy
from mathutils import Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lab.core import FRAME_W, HANGER_ARM, SPINDLE_REST_TIP, LabState, reset_scene  # noqa: E402
from lab.scene import build_lab  # noqa: E402

TOL = 2e-5
failures = []


def zrange(name):
    obj = bpy.data.objects[name]
    ev = obj.evaluated_get(bpy.context.evaluated_depsgraph_get())
    zs = [(ev.matrix_world @ Vector(c)).z for c in ev.bound_box]
    return min(zs), max(zs)


def expect(label, ok):
    if not ok:
        failures.append(label)


def rests_on(upper, lower, label):
    lo, _ = zrange(upper)
    _, hi = zrange(lower)
    expect(f"{label}: {upper} bottom {lo:.5f} vs {lower} top {hi:.5f}", abs(lo - hi) < TOL)


def check(state, label):
    reset_scene()
    build_lab(state)
    bpy.context.view_layer.update()
    expect(f"{label}: bench top at z 0", abs(zrange("bench_top")[1]) < TOL)
    rests_on("rubber_mat", "bench_top", label)
    rests_on("frame_base_foot", "rubber_mat", label)
    rests_on("frame_base", "frame_base_foot", label)
    rests_on("frame_column_head", "frame_base", label)
    rests_on("handwheel_hub", "frame_screw_boss", label)
    rests_on("anvil", "elevating_screw", label)
    lo_rod, _ = zrange("hanger_rod")
    expect(f"{label}: hanger plate on the rod foot", abs(zrange("hanger_plate")[0] - lo_rod) < TOL)
    rests_on("weight_disc_0", "hanger_plate", label)
    expect(f"{label}: weights clear of the mat", zrange("hanger_plate")[0] > zrange("rubber_mat")[1] + 0.01)
    check_lever(label)
    ball_lo, _ = zrange("indenter_ball")
    expect(f"{label}: ball tip where the spindle puts it",
           abs(ball_lo - (SPINDLE_REST_TIP - state.indenter_drop)) < TOL)
    if state.specimen:
        lo, hi = zrange("specimen")
        expect(f"{label}: specimen on the anvil face",
               abs(lo - (zrange("anvil")[1] + state.specimen_lift)) < TOL)
        if overlaps_xy("specimen", "indenter_ball"):
            expect(f"{label}: ball not inside the specimen", ball_lo >= hi - 0.0008)


def world_verts(name):
    obj = bpy.data.objects[name]
    ev = obj.evaluated_get(bpy.context.evaluated_depsgraph_get())
    return [ev.matrix_world @ v.co for v in ev.to_mesh().vertices]


def check_lever(label):
    """The lever swings clear of the head; the stirrup hangs on the knife
    edge, clear of the bar, and the hanger rod ends in the stirrup block."""
    bar = world_verts("lever_bar")
    expect(f"{label}: lever bar clear of the head face",
           max(p.x for p in bar) < -FRAME_W / 2)
    knife_lo, knife_hi = zrange("lever_knife_edge")
    link_lo, link_hi = zrange("hanger_stirrup_left")
    expect(f"{label}: knife edge {knife_hi:.4f} inside the stirrup links {link_lo:.4f}..{link_hi:.4f}",
           link_lo < knife_hi < link_hi)
    lever = bpy.data.objects["loading_lever"]
    inv = lever.matrix_world.inverted()
    end_lo = min(p.z for p in bar if (inv @ p).y > HANGER_ARM - 0.01)
    _, block_hi = zrange("hanger_stirrup_block")
    expect(f"{label}: stirrup block under the bar end", block_hi < end_lo)
    _, rod_hi = zrange("hanger_rod")
    expect(f"{label}: hanger rod ends in the stirrup block", abs(rod_hi - block_hi) < 5e-4)


def check_imprint():
    """The imprint is a spherical dent of the diameter and depth asked for."""
    rb, d = 0.005, 0.004
    state = LabState(anvil_top=0.3, imprint_diameter=d, ball_diameter=2 * rb)
    reset_scene()
    build_lab(state)
    bpy.context.view_layer.update()
    piece = bpy.data.objects["specimen"]
    ev = piece.evaluated_get(bpy.context.evaluated_depsgraph_get())
    pts = [ev.matrix_world @ v.co for v in ev.to_mesh().vertices]
    top = max(p.z for p in pts)
    centre = piece.matrix_world.translation
    depth = rb - (rb * rb - (d / 2) ** 2) ** 0.5
    inside = [p for p in pts if (p.xy - centre.xy).length < d / 2 - 1e-4]
    expect("imprint: dent has vertices", len(inside) > 10)
    if inside:
        deepest = top - min(p.z for p in inside)
        expect(f"imprint: depth {deepest:.5f}, expected {depth:.5f}", abs(deepest - depth) < 2e-5)
    rim = [p for p in pts if abs(p.z - top) < 1e-6 and (p.xy - centre.xy).length < d]
    widest = max(((p.xy - centre.xy).length for p in rim), default=0)
    expect(f"imprint: rim diameter {2 * widest:.5f}, expected {d:.5f}", abs(2 * widest - d) < 2e-4)


def overlaps_xy(a, b):
    def box(name):
        o = bpy.data.objects[name]
        ev = o.evaluated_get(bpy.context.evaluated_depsgraph_get())
        ps = [ev.matrix_world @ Vector(c) for c in ev.bound_box]
        return min(p.x for p in ps), max(p.x for p in ps), min(p.y for p in ps), max(p.y for p in ps)
    ax0, ax1, ay0, ay1 = box(a)
    bx0, bx1, by0, by1 = box(b)
    return ax0 < bx1 and bx0 < ax1 and ay0 < by1 and by0 < ay1


check(LabState(), "title")
check(LabState(anvil_top=SPINDLE_REST_TIP - 0.019), "close-up")
check(LabState(anvil_top=SPINDLE_REST_TIP - 0.012, weights_lowered=1.0, weight_discs=6), "loaded")
check(LabState(anvil_top=0.25, specimen=None, weight_discs=2), "bare anvil")
check(LabState(specimen="block", specimen_lift=0.05, specimen_xy=(0.1, -0.15)), "block in hand")
check_imprint()

if failures:
    print("LAB CHECK FAILED:\n  " + "\n  ".join(failures))
    sys.exit(1)
print("LAB CHECK OK")
