"""Geometry checks of the operator (lab.human): his proportions, the
ranges of his joints in every posed frame of the sequences that use him,
and the contacts of his hands: where a frame has him hold, steady or grip
something, each holding fingertip touches it (within 1 mm) and sinks into
it no more than 1 mm, and no finger passes through another. Where he looks
into the microscope, his head is upright about its line of sight, an eye
over the eyecup, and neither skin nor spectacles inside the instrument.
Where he is seen whole, his lab coat covers him: no skin of the trunk,
upper arms or upper thighs shows through its body, sleeves or skirt, and
his short hair lies on his head, not standing off it like fur.

    blender -b -noaudio --factory-startup --python-exit-code 1 -P art/blender/check_operator.py
    ... -P art/blender/check_operator.py -- --bad     # deliberately bad poses: must fail

Proportions, for an adult man of stature H:
- hand length (wrist joint to the tip of the middle finger) about 0.108 H:
  D. A. Winter, Biomechanics and Motor Control of Human Movement (segment
  lengths as fractions of height, after Drillis and Contini, 1966);
- hand breadth across the knuckles about 0.45 of the hand length: the
  means of hand breadth and hand length of adult men in the US Army
  anthropometric survey (ANSUR, 1988), about 8.9 and 19.4 cm;
- middle finger, knuckle to middle joint to end joint to tip, about
  1 : 0.6 : 0.45 (Buryanov and Kotiuk, Proportions of hand segments,
  Int. J. Morphol. 28(3), 2010);
- head height (crown to chin) about H / 7.5, the figure canon of anatomy
  for artists, which the same survey's head height bears out.
"""

import math
import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

import bpy  # noqa: E402
from mathutils import Vector  # noqa: E402
from mathutils.bvhtree import BVHTree  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "shots"))

from lab.core import reset_scene  # noqa: E402
from lab.human import Grip, Hand, Pose, asset_operator, on_cylinder  # noqa: E402
from lab.human.basemesh import base_mesh  # noqa: E402
from lab.human.limits import violations  # noqa: E402
from lab.materials import Materials  # noqa: E402

TOUCH = 0.001             # a holding fingertip is at most this far off, or in
failures = []


def expect(label, ok):
    print(("ok    " if ok else "FAIL  ") + label, flush=True)
    if not ok:
        failures.append(label)


def near(label, value, want, rel):
    expect(f"{label} {value:.4f}, want {want:.4f} +-{rel * 100:.0f} %",
           abs(value - want) <= rel * want)


def check_proportions():
    m = base_mesh()
    zs = [v.z for v in m.co]
    stature = max(zs) - min(zs)
    expect(f"stature {stature:.3f} m of an adult man", 1.6 < stature < 1.9)
    for s in ("L", "R"):
        wrist = m.head(f"wrist.{s}")
        tip = m.tip(f"finger3-3.{s}")
        length = (tip - wrist).length
        near(f"hand.{s} length / stature", length / stature, 0.108, 0.08)
        # breadth across the knuckles of index to little finger, on the skin
        k2, k5 = m.head(f"finger2-1.{s}"), m.head(f"finger5-1.{s}")
        across = (k5 - k2).normalized()
        along = (tip - wrist).normalized()
        band = [v for b in ("metacarpal1", "metacarpal2", "metacarpal3", "metacarpal4")
                for i, w in m.weights[f"{b}.{s}"] if w > 0.3
                for v in (m.co[i],) if abs((v - (k2 + k5) / 2).dot(along)) < 0.012]
        proj = [(v - k2).dot(across) for v in band]
        near(f"hand.{s} breadth / hand length", (max(proj) - min(proj)) / length, 0.45, 0.1)
        joints = [m.head(f"finger3-{k}.{s}") for k in (1, 2, 3)] + [tip]
        seg = [(b - a).length for a, b in zip(joints, joints[1:])]
        for k, want in ((1, 0.6), (2, 0.45)):
            expect(f"middle finger.{s} phalanx {k + 1} / phalanx 1 {seg[k] / seg[0]:.2f}, "
                   f"want {want} +-0.08", abs(seg[k] / seg[0] - want) <= 0.08)
    eye = m.head("eye.L")
    chin = min((v for v in m.co if abs(v.x) < 0.012 and v.y < eye.y + 0.02
                and eye.z - 0.2 < v.z < eye.z - 0.05), key=lambda v: v.z + 0.4 * v.y)
    near("head height / stature", (max(zs) - chin.z) / stature, 1 / 7.5, 0.08)


def local_rotations(rig):
    """Each bone's rotation relative to its parent, read back from the
    posed armature's matrices (not from what the pose code set)."""
    out = {}
    for pb in rig.pose.bones:
        b = pb.bone
        if b.parent:
            base = (pb.parent.matrix @ b.parent.matrix_local.inverted() @ b.matrix_local)
        else:
            base = b.matrix_local
        out[pb.name] = (base.to_3x3().inverted() @ pb.matrix.to_3x3()).to_quaternion()
    return out


def skin_of(op):
    dg = bpy.context.evaluated_depsgraph_get()
    ev = op.body.evaluated_get(dg)
    me = ev.to_mesh()
    mw = ev.matrix_world.copy()
    co = [mw @ v.co for v in me.vertices]
    polys = [tuple(p.vertices) for p in me.polygons]
    ev.to_mesh_clear()
    return co, polys


def check_contacts(label, op, grips):
    co, polys = skin_of(op)
    for side, grip in grips.items():
        sets = op.finger_sets(side)
        for f in grip.fingers:
            d = min(grip.sdf(co[i]) for i in sets[(f, "tip")])
            expect(f"{label}: {side} finger {f} tip {d * 1000:+.2f} mm from what it holds",
                   -TOUCH <= d <= TOUCH)
        for f in (1, 2, 3, 4, 5):
            d = min(grip.sdf(co[i]) for i in sets[(f, "all")])
            expect(f"{label}: {side} finger {f} sunk {max(0.0, -d) * 1000:.2f} mm into what "
                   f"the hand holds", d >= -TOUCH)
    for side in ("L", "R"):
        sets = op.finger_sets(side)
        trees = {}
        for f in (1, 2, 3, 4, 5):
            own = set(sets[(f, "all")])
            tri = [p for p in polys if all(i in own for i in p)]
            used = sorted({i for p in tri for i in p})
            where = {i: k for k, i in enumerate(used)}
            trees[f] = BVHTree.FromPolygons([co[i] for i in used],
                                            [[where[i] for i in p] for p in tri])
        for a in range(1, 6):
            for b in range(a + 1, 6):
                hits = trees[a].overlap(trees[b])
                expect(f"{label}: {side} finger {a} clear of finger {b}", not hits)


def check_frame(label, op, grips):
    rest3 = {b.name: b.matrix_local.to_3x3() for b in op.rig.data.bones}
    bad = violations(local_rotations(op.rig), rest3=rest3)
    expect(f"{label}: joints within range {bad}", not bad)
    check_contacts(label, op, grips)


def head_skin(op):
    """World points of the skin carried by the head bone."""
    dg = bpy.context.evaluated_depsgraph_get()
    ev = op.body.evaluated_get(dg)
    me = ev.to_mesh()
    g = ev.vertex_groups["head"].index
    mw = ev.matrix_world.copy()
    pts = [mw @ v.co for v in me.vertices
           if any(e.group == g and e.weight > 0.5 for e in v.groups)]
    ev.to_mesh_clear()
    return pts


def check_at_eyepiece(label, op, mm):
    """Bent to the eyepiece: the head upright about its line of sight (not
    rolled onto its ear), crown up, one eye over the eyecup and no skin in
    the instrument."""
    from lab.human import eye_of
    from lab.microscope import HEIGHT, microscope_sdf
    sk = op.skeleton
    head = sk.place.to_3x3() @ sk.G("head")
    ear = (head @ Vector((1.0, 0.0, 0.0))).normalized()
    crown = (head @ Vector((0.0, 0.0, 1.0))).normalized()
    roll = math.degrees(math.asin(abs(ear.z)))
    expect(f"{label}: head rolled {roll:.0f} deg onto an ear (at most 20)", roll <= 20.0)
    up = math.degrees(math.asin(crown.z))
    expect(f"{label}: crown {up:.0f} deg above the horizontal (at least 15)", up >= 15.0)
    cup = mm @ Vector((0.0, 0.0, HEIGHT))
    eye = min((eye_of(sk, s)[0] for s in ("L", "R")),
              key=lambda e: (e - cup).to_2d().length)
    off = (eye - cup).to_2d().length
    above = eye.z - cup.z
    expect(f"{label}: eye {off * 1000:.1f} mm off the eyecup's axis (at most 10)", off <= 0.01)
    # with spectacles on, the lens rests on the cup and the eye stays higher
    expect(f"{label}: eye {above * 1000:.1f} mm over the eyecup's rim (15..45)",
           0.015 <= above <= 0.045)
    sdf = microscope_sdf(mm)
    d = min(sdf(p) for p in head_skin(op))
    expect(f"{label}: head skin {d * 1000:+.1f} mm off the microscope", d >= -TOUCH)
    glasses = [o for o in op.objects if "glasses" in o.name and o.type == "MESH"]
    expect(f"{label}: spectacles on ({len(glasses)} parts)", len(glasses) >= 7)
    for o in glasses:
        d = min(sdf(o.matrix_world @ v.co) for v in o.data.vertices)
        expect(f"{label}: {o.name} {d * 1000:+.1f} mm off the microscope", d >= -TOUCH)


HAIR_OFF = 0.007          # no strand further than this off the skin of the head
HAIR_MIN = 20000          # and at least this many of them


def check_hair(label, op):
    """Short hair lies on the head: every point of every strand within
    HAIR_OFF of the skin (not a ball of fur round the skull, which also
    makes the head look too big), the crown covered (strands reach within
    HAIR_OFF above the skull's top along the head's own up), and enough
    strands that the scalp does not show through."""
    lines = next((o for o in op.objects if o.name.endswith("_hair_lines")), None)
    expect(f"{label}: hair strands built", lines is not None)
    if lines is None:
        return
    co, polys = skin_of(op)
    head = {i for i, p in enumerate(head_skin_indices(op)) if p}
    tree = BVHTree.FromPolygons(co, [p for p in polys if all(i in head for i in p)])
    pts = [lines.matrix_world @ v.co for v in lines.data.vertices]
    far = max(tree.find_nearest(p)[3] for p in pts)
    strands = len(lines.data.vertices) - len(lines.data.edges)
    expect(f"{label}: {strands} hair strands (at least {HAIR_MIN})", strands >= HAIR_MIN)
    expect(f"{label}: hair stands {far * 1000:.1f} mm off the scalp at most "
           f"(at most {HAIR_OFF * 1000:.0f})", far <= HAIR_OFF)
    sk = op.skeleton
    up = (sk.place.to_3x3() @ sk.G("head") @ Vector((0.0, 0.0, 1.0))).normalized()
    top = max(co[i].dot(up) for i in head)
    crown = max(p.dot(up) for p in pts) - top
    expect(f"{label}: hair {crown * 1000:+.1f} mm over the skull's top (0..{HAIR_OFF * 1000:.0f})",
           0.0 < crown <= HAIR_OFF)


def head_skin_indices(op):
    """Per posed skin vertex: whether the head carries it (the head bone,
    and the upper neck bones that carry the back of the skull down to the
    nape, where the hair ends)."""
    dg = bpy.context.evaluated_depsgraph_get()
    ev = op.body.evaluated_get(dg)
    me = ev.to_mesh()
    gs = {ev.vertex_groups[b].index for b in ("head", "neck03", "neck02")}
    out = [sum(e.weight for e in v.groups if e.group in gs) > 0.5 for v in me.vertices]
    ev.to_mesh_clear()
    return out


COAT_PARTS = ("_coat", "_skirt", "_collar", "_lapel", "_stand", "_pocket", "_shirt")


def covered_skin(op):
    """World points and normals of the unsubdivided posed skin that the
    coat should hide: the trunk and arms inside the coat's shell, and the
    front of each thigh's outer half above the skirt's hem (bent over, the
    coat's back rides up off the back of the thighs, as it does)."""
    from lab.human.clothes import coat_region
    from lab.human.coat import LENGTH
    from lab.human.coat_cloth import TOP_Z
    m = base_mesh()
    keep = set(coat_region(m))
    keep = {i for f in m.faces if all(j in keep for j in f) for i in f}
    # not the rim of the sleeves' cuffs and of the neck opening: the cloth
    # ends there, a ray out of the skin there may pass its edge
    rim = {i for f in m.faces if any(j in keep for j in f) and not all(j in keep for j in f)
           for i in f}
    near_rim = {i for f in m.faces if any(j in rim for j in f) for i in f}
    keep -= near_rim
    hem = TOP_Z - LENGTH + 0.08
    thigh = {i for b in ("upperleg01.L", "upperleg01.R", "upperleg02.L", "upperleg02.R")
             for i, w in m.weights[b] if w > 0.5 and hem < m.co[i].z < TOP_Z - 0.04
             and abs(m.co[i].x) > 0.09 and m.co[i].y < 0.0}
    sub = op.body.modifiers["subdivide"]
    sub.show_viewport = False
    dg = bpy.context.evaluated_depsgraph_get()
    ev = op.body.evaluated_get(dg)
    me = ev.to_mesh()
    mw = ev.matrix_world.copy()
    rot = mw.to_3x3()
    out = [(i, mw @ me.vertices[i].co, (rot @ me.vertices[i].normal).normalized())
           for i in sorted(keep | thigh)]
    ev.to_mesh_clear()
    sub.show_viewport = True
    bpy.context.view_layer.update()
    return out


def check_coat(label, op):
    """Every covered skin point, looking out along its normal, meets the
    coat's cloth within REACH: skin through cloth looks out past it."""
    from lab.human.drape import world_tree
    cloth = [o for o in op.objects if o.type == "MESH" and o.name.startswith("operator")
             and any(o.name[len("operator"):].startswith(p) for p in COAT_PARTS)]
    expect(f"{label}: coat, skirt, collar, lapels and pockets built ({len(cloth)} pieces)",
           len(cloth) >= 8)
    tree = world_tree(cloth)
    pts = covered_skin(op)
    bare = [i for i, p, n in pts if tree.ray_cast(p - n * 0.0005, n, REACH)[0] is None]
    m = base_mesh()
    where = ", ".join(f"({m.co[i].x:+.2f} {m.co[i].y:+.2f} {m.co[i].z:+.2f})" for i in bare[:4])
    expect(f"{label}: {len(bare)} of {len(pts)} covered skin points bare {where}", not bare)


REACH = 0.25


def check_form8():
    import form8_microscope as shot
    only = os.environ.get("LAB_FRAMES")      # e.g. 5,7: only those frames
    for k in ([int(i) - 1 for i in only.split(",")] if only else range(1, 7)):
        shot.scene_of(k)
        op, grips = shot.BUILT[k]
        check_frame(f"form8 frame{k + 1}", op, grips)
        check_coat(f"form8 frame{k + 1}", op)
        check_hair(f"form8 frame{k + 1}", op)
        if k == 6:
            check_at_eyepiece(f"form8 frame{k + 1}", op, shot.microscope_pose(k, None))


def bad_pose():
    """Knees bent past their range, a hand pressed 8 mm into a rod."""
    reset_scene()
    M = Materials()

    def rod(p):
        q = Vector(p) - Vector((0.1, -0.25, 0.0))
        return max(math.hypot(q.x, q.y) - 0.0105, -q.z, q.z - 0.16)
    pose = Pose(stand=(0.0, 0.2), knees=150.0, hip=20.0,
                arms={"L": on_cylinder((0.1, -0.25, 0.09), (0, 0, 1), 0.0, (0.3, 0.2, 0.3), "L")},
                hands={"L": Hand(curl=0.3)})
    grip = Grip(rod, palm=-0.008)
    op = asset_operator(M, pose, grips={"L": grip})
    check_frame("bad pose", op, {"L": grip})


def bad_eyepiece():
    """The microscope sequence's last frame with the head turned 60 degrees
    on the bent neck: it lies on its ear beside the eyepiece."""
    import form8_microscope as shot
    looking = shot.OPERATOR[6]

    def rolled(mm):
        p, grips = looking(mm)
        p.head_turn = -60.0
        return p, grips
    shot.OPERATOR[6] = rolled
    shot.scene_of(6)
    check_at_eyepiece("bad eyepiece", shot.BUILT[6][0], shot.microscope_pose(6, None))


def bad_hair():
    """The microscope sequence's second frame with its hair scaled up by
    15 % about its middle: it stands off the skull like a helmet of fur."""
    import form8_microscope as shot
    shot.scene_of(1)
    op = shot.BUILT[1][0]
    lines = next(o for o in op.objects if o.name.endswith("_hair_lines"))
    c = sum((v.co for v in lines.data.vertices), Vector()) / len(lines.data.vertices)
    for v in lines.data.vertices:
        v.co = c + (v.co - c) * 1.15
    check_hair("bad hair", op)


def bad_coat():
    """The microscope sequence's third frame with the coat's body drawn in
    2 cm, inside the skin: the chest and back show through."""
    import form8_microscope as shot
    shot.scene_of(2)
    op = shot.BUILT[2][0]
    coat = next(o for o in op.objects if o.name == "operator_coat")
    coat.modifiers["offset"].strength = -0.02
    bpy.context.view_layer.update()
    check_coat("bad coat", op)


if __name__ == "__main__":
    if "--bad" in sys.argv:
        bad_pose()
        bad_eyepiece()
        bad_coat()
        bad_hair()
    else:
        check_proportions()
        check_form8()
    print(f"{len(failures)} failure(s)", flush=True)
    if failures:
        raise SystemExit(1)
