"""The operator at the measuring table: a body in a blue work coat, arms
ending in the lab's hands, a head with short hair and, where asked,
glasses.

The coat is cloth lofted round the body: elliptic rings along the spine
and the upper arms, hanging in folds; the forearms and hands are those of
lab.hands, with its coat sleeves, so a hand looks the same in every shot.
Each arm is posed by where its wrist goes; the elbow follows by two-bone
inverse kinematics. Fingers that grip close until they touch what the
shot declares graspable (e.g. the microscope).
"""

import contextlib
import math
from dataclasses import dataclass, field

import bmesh
import bpy
from mathutils import Matrix, Vector

from . import hands
from .core import LabState, asset_rng, lathe, link, mesh_object
from .nodes import Nodes, srgb

UP = Vector((0.0, 0.0, 1.0))
UPPER_ARM, FOREARM = 0.30, 0.27
SHOULDER_W = 0.185          # half the distance between the shoulder joints
SPINE = 0.47                # pelvis to shoulder line
FLOOR = -0.76               # the lab floor below the table top


@dataclass
class ArmPose:
    side: str
    wrist: tuple
    dorsal: tuple = (0.0, 0.0, 1.0)
    curl: tuple = (0.35, 0.35, 0.35, 0.35)
    thumb: tuple = (35.0, 35.0, 0.3)
    grip: tuple = ()
    pole: tuple = None        # where the elbow points; None: down and out


@dataclass
class PersonPose:
    pelvis: tuple               # hip joint centre, world
    facing: float               # degrees from +x, about z
    bend: float = 0.0           # forward lean of the spine (degrees)
    head_pitch: float = 0.0     # head bowed further (degrees)
    head_turn: float = 0.0      # head turned to its left (degrees)
    arms: list = field(default_factory=list)
    glasses: bool = False


# --- materials -------------------------------------------------------------

def mat_hair(name="hair", colour=srgb(52, 38, 28)):
    """Short brown hair: fine strands as an anisotropic sheen."""
    n = Nodes(name)
    m = n.new("ShaderNodeMapping")
    m.inputs["Scale"].default_value = (500.0, 500.0, 14.0)
    n.nt.links.new(n.coord("Object"), m.inputs["Vector"])
    strands = n.new("ShaderNodeTexNoise", noise_dimensions="3D")
    n.set(strands, Scale=1.0, Detail=4.0)
    n.nt.links.new(m.outputs["Vector"], strands.inputs["Vector"])
    col = n.ramp(strands.outputs["Fac"], [(0.3, tuple(c * 0.5 for c in colour[:3]) + (1,)),
                                          (0.7, colour)])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.5, Specular=0.4, Sheen=0.5, Anisotropic=0.6)
    n.nt.links.new(n.bump(strands.outputs["Fac"], 1.0, 0.0015), n.bsdf.inputs["Normal"])
    return n.mat


def plain(name, colour, roughness, **inputs):
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=colour, Roughness=roughness, **inputs)
    return n.mat


def mat_trousers():
    return plain("trousers", srgb(52, 54, 60), 0.85, Sheen=0.4, Specular=0.2)


def mat_shoe():
    return plain("shoe_leather", srgb(24, 20, 18), 0.35)


def mat_frame():
    """Dark acetate of the spectacle frame."""
    return plain("glasses_frame", srgb(40, 30, 26), 0.2, Specular=0.6)


def mat_button():
    return plain("coat_button", srgb(30, 40, 70), 0.25)


# --- lofted cloth and body ---------------------------------------------------

def loft(name, rings, material, thickness=0.003, fold=None, cap=False, segs=40):
    """A tube through rings [(centre, x axis, y axis, rx, ry)]; fold(i, a)
    adds to the radius at ring i, angle a (metres)."""
    bm = bmesh.new()
    grid = []
    for i, (c, ax, ay, rx, ry) in enumerate(rings):
        row = []
        for j in range(segs):
            a = 2 * math.pi * j / segs
            f = 1.0 + (fold(i, a) if fold else 0.0) / max(rx, ry)
            row.append(bm.verts.new(c + ax * (rx * f * math.cos(a)) + ay * (ry * f * math.sin(a))))
        grid.append(row)
    for i in range(len(grid) - 1):
        for j in range(segs):
            k = (j + 1) % segs
            bm.faces.new((grid[i][j], grid[i][k], grid[i + 1][k], grid[i + 1][j]))
    if cap:
        bm.faces.new(list(reversed(grid[-1])))
    obj = mesh_object(name, bm, material, auto_smooth=80)
    if thickness:
        shell = obj.modifiers.new("cloth", "SOLIDIFY")
        shell.thickness = thickness
        shell.offset = -1.0
    sub = obj.modifiers.new("smooth", "SUBSURF")
    sub.levels = 1
    sub.render_levels = 2
    return obj


def body_frame(p):
    """Forward, right and spine directions of a pose."""
    yaw = math.radians(p.facing)
    fwd = Vector((math.cos(yaw), math.sin(yaw), 0.0))
    right = fwd.cross(UP).normalized()
    b = math.radians(p.bend)
    spine = UP * math.cos(b) + fwd * math.sin(b)
    chest_fwd = spine.cross(right).normalized()
    return fwd, right, spine, chest_fwd


def shoulder(p, side):
    fwd, right, spine, _ = body_frame(p)
    s = 1.0 if side == "right" else -1.0
    return Vector(p.pelvis) + spine * SPINE + right * (s * SHOULDER_W)


def solve_elbow(s, w, pole):
    """Elbow of a two-bone arm from shoulder s to wrist w, bending towards
    pole; the wrist is pulled in if out of reach."""
    d = w - s
    reach = UPPER_ARM + FOREARM - 0.005
    if d.length > reach:
        print(f"ARM out of reach by {(d.length - reach) * 1000:.0f} mm", flush=True)
        d = d.normalized() * reach
        w = s + d
    dist = d.length
    cos_a = (UPPER_ARM ** 2 + dist ** 2 - FOREARM ** 2) / (2 * UPPER_ARM * dist)
    a = math.acos(max(-1.0, min(1.0, cos_a)))
    axis = d.normalized()
    perp = (pole - axis * pole.dot(axis)).normalized()
    return s + (axis * math.cos(a) + perp * math.sin(a)) * UPPER_ARM, w


def coat(M, p, rng):
    """Torso of the coat from the hem to the collar, and its upper sleeves."""
    fwd, right, spine, chest = body_frame(p)
    pel = Vector(p.pelvis)
    ph = [rng.uniform(0, 2 * math.pi) for _ in range(6)]
    hem_drop = pel.z - (FLOOR + 0.42)
    # (height along the body, half width, half depth); below the pelvis the
    # coat hangs plumb
    rings = []
    for h, rx, ry in ((-hem_drop, 0.2, 0.135), (-hem_drop * 0.5, 0.19, 0.13), (0.0, 0.18, 0.125),
                      (0.12, 0.165, 0.115), (0.26, 0.185, 0.125), (0.38, 0.205, 0.125),
                      (0.45, 0.19, 0.105), (0.50, 0.11, 0.075), (0.535, 0.066, 0.062),
                      (0.585, 0.063, 0.06), (0.615, 0.066, 0.063)):
        c = pel + UP * h if h < 0 else pel + spine * h
        ax, ay = (right, fwd) if h < 0 else (right, chest)
        rings.append((c, ax, ay, rx, ry))

    def folds(i, a):
        hang = max(0.0, 1.0 - i / 3.5)      # long vertical folds in the skirt
        f = hang * (0.016 * math.sin(5 * a + ph[0]) + 0.008 * math.sin(9 * a + ph[1]))
        f += 0.004 * math.sin(7 * a + ph[2] + i)        # creases round the waist and back
        if 3 <= i <= 5:
            f += 0.006 * max(0.0, math.sin(3 * a + ph[3]))
        return f
    objs = [loft("coat_body", rings, M.get("coat"), 0.004, folds, cap=True)]
    objs += coat_details(M, rings, folds)
    for side in ("left", "right"):
        arm = next((a for a in p.arms if a.side == side), None)
        s = shoulder(p, side)
        e = arm_chain(p, arm)[1] if arm else s - spine * UPPER_ARM + fwd * 0.03
        axis = (e - s).normalized()
        ax = axis.orthogonal().normalized()
        ay = axis.cross(ax)
        sl = []
        for t, r in ((-0.06, 0.062), (0.0, 0.064), (0.35, 0.06), (0.7, 0.056), (1.02, 0.052)):
            sl.append((s + (e - s) * t, ax, ay, r, r))

        def creases(i, a, side=side):
            return 0.005 * math.sin(4 * a + ph[4] + 2 * i) + 0.003 * math.sin(7 * a + ph[5])
        objs.append(loft(f"coat_sleeve_{side}", sl, M.get("coat"), 0.003, creases))
        # the cloth bunched round the bent elbow, closing the joint
        bm = bmesh.new()
        bmesh.ops.create_uvsphere(bm, u_segments=24, v_segments=12, radius=0.05)
        elbow = mesh_object(f"coat_elbow_{side}", bm, M.get("coat"))
        elbow.location = e
        objs.append(elbow)
    return objs


def on_coat(rings, folds, i, t, a, lift=0.0):
    """Point and outward normal on the coat between ring i and i + 1 (t),
    at angle a round the body, lift metres off the cloth."""
    (c0, ax, ay, rx0, ry0), (c1, _, ay1, rx1, ry1) = rings[i], rings[i + 1]
    c = c0.lerp(c1, t)
    ay = ay.lerp(ay1, t).normalized()
    rx, ry = rx0 + (rx1 - rx0) * t, ry0 + (ry1 - ry0) * t
    f = 1.0 + (folds(i, a) * (1 - t) + folds(i + 1, a) * t) / max(rx, ry)
    out = ax * (rx * f * math.cos(a)) + ay * (ry * f * math.sin(a))
    normal = (ax * (math.cos(a) / rx) + ay * (math.sin(a) / ry)).normalized()
    return c + out + normal * lift, normal


def coat_details(M, rings, folds):
    """Buttons down the front, two hip pockets, a breast pocket with pens."""
    button_mat = mat_button()
    objs = []
    for k, (i, t) in enumerate(((1, 0.2), (1, 0.75), (2, 0.45), (3, 0.4), (4, 0.5))):
        pt, n = on_coat(rings, folds, i, t, math.pi / 2 - 0.05, -0.0015)
        b = lathe(f"coat_button_{k}", [(0.0, 0.0), (0.0075, 0.0), (0.0078, 0.0015), (0.006, 0.003),
                                        (0.0, 0.0028)], button_mat, 20)
        b.matrix_world = Matrix.Translation(pt) @ n.to_track_quat("Z", "Y").to_matrix().to_4x4()
        objs.append(b)
    for k, (i, t0, t1, a0, a1) in enumerate(((1, 0.35, 0.95, 0.35, 0.95),
                                              (1, 0.35, 0.95, 2.19, 2.79),
                                              (4, 0.3, 0.95, 2.0, 2.4))):
        objs.append(patch(f"coat_pocket_{k}", rings, folds, i, (t0, t1), (a0, a1), M.get("coat")))
    pens = [(2.12, "bakelite"), (2.24, "chrome")]
    for k, (a, mat) in enumerate(pens):
        pt, n = on_coat(rings, folds, 4, 0.9, a, 0.004)
        along = (rings[5][0] - rings[4][0]).normalized()
        pen = lathe(f"coat_pen_{k}", [(0.0, 0.0), (0.0048, 0.0), (0.0048, 0.055), (0.003, 0.062),
                                      (0.0, 0.063)], M.get(mat), 16)
        pen.matrix_world = (Matrix.Translation(pt - along * 0.03)
                            @ along.to_track_quat("Z", "Y").to_matrix().to_4x4())
        objs.append(pen)
    return objs


def patch(name, rings, folds, i, ts, angles, material, rows=6, cols=8):
    """A cloth patch (a pocket) sewn onto the coat between two rings."""
    bm = bmesh.new()
    grid = []
    for r in range(rows + 1):
        t = ts[0] + (ts[1] - ts[0]) * r / rows
        row = []
        for c in range(cols + 1):
            a = angles[0] + (angles[1] - angles[0]) * c / cols
            row.append(bm.verts.new(on_coat(rings, folds, i, t, a, 0.0005)[0]))
        grid.append(row)
    for r in range(rows):
        for c in range(cols):
            bm.faces.new((grid[r][c], grid[r][c + 1], grid[r + 1][c + 1], grid[r + 1][c]))
    obj = mesh_object(name, bm, material, auto_smooth=80)
    shell = obj.modifiers.new("cloth", "SOLIDIFY")
    shell.thickness = 0.002
    shell.offset = 1.0
    return obj


def arm_chain(p, arm):
    """Shoulder, elbow and wrist of an arm."""
    fwd, right, spine, _ = body_frame(p)
    s = shoulder(p, arm.side)
    out = right * (1.0 if arm.side == "right" else -1.0)
    pole = Vector(arm.pole) if arm.pole else (-UP * 0.8 + out * 0.6 - fwd * 0.2)
    e, w = solve_elbow(s, Vector(arm.wrist), pole)
    return s, e, w


def legs(p):
    """Trousered legs from under the coat to the floor, and shoes."""
    fwd, right, _, _ = body_frame(p)
    mat = mat_trousers()
    shoe = mat_shoe()
    objs = []
    for k, s in enumerate((-1, 1)):
        hip = Vector(p.pelvis) + right * (0.085 * s)
        foot = Vector((hip.x, hip.y, FLOOR))
        rings = [(hip.lerp(foot, t) + UP * 0.0, right, fwd, r, r * 0.95)
                 for t, r in ((0.0, 0.07), (0.45, 0.06), (0.9, 0.05), (1.0, 0.05))]
        rings[-1] = (foot + UP * 0.06, right, fwd, 0.052, 0.05)
        objs.append(loft(f"trouser_leg_{k}", rings, mat, 0.0))
        bm = bmesh.new()
        bmesh.ops.create_uvsphere(bm, u_segments=24, v_segments=12, radius=1.0)
        for v in bm.verts:
            v.co.z = max(v.co.z, 0.0)
        sh = mesh_object(f"shoe_{k}", bm, shoe)
        sh.matrix_world = (Matrix.Translation(foot + fwd * 0.05) @ axes(right, fwd, UP)
                           @ Matrix.Diagonal((0.05, 0.14, 0.07, 1.0)))
        objs.append(sh)
    return objs


def axes(x, y, z):
    return Matrix((x, y, z)).transposed().to_4x4()


# --- head -------------------------------------------------------------------

HEAD = (0.074, 0.098, 0.112)      # half width, depth, height


def head_frame(p):
    """World matrix of the head: x to its right, y forward (the face), z up;
    origin at the centre of the skull."""
    fwd, right, spine, chest = body_frame(p)
    neck_top = Vector(p.pelvis) + spine * (SPINE + 0.12)
    pitch = Matrix.Rotation(-math.radians(p.head_pitch), 3, right)
    up = pitch @ spine
    face = pitch @ chest
    turn = Matrix.Rotation(math.radians(p.head_turn), 3, up)
    face = turn @ face
    r = face.cross(up).normalized()
    m = axes(r, face, up)
    m.translation = neck_top + up * 0.085 + face * 0.012
    return m


def eye(p, side="right"):
    """World position of the cornea of one eye."""
    s = 1.0 if side == "right" else -1.0
    return head_frame(p) @ Vector((0.032 * s, 0.094, 0.012))


def skull(name, material, scale=1.0, keep=None):
    """The head as a deformed ellipsoid: narrower jaw, brow, nose; keep(u)
    (u: unit direction, head axes) drops vertices, e.g. for the hair cap."""
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=48, v_segments=32, radius=1.0)
    for v in bm.verts:
        u = v.co.normalized()
        x, y, z = u.x * HEAD[0], u.y * HEAD[1], u.z * HEAD[2]
        if u.z < -0.2:                              # jaw and chin taper
            x *= 1.0 - 0.45 * (-u.z - 0.2)
            y *= 1.0 - 0.15 * (-u.z - 0.2) * (1 if u.y < 0 else -0.3)
        if u.y > 0.3 and abs(u.x) < 0.5:            # the face is flatter
            y *= 0.93
        nose = math.exp(-((u.x / 0.12) ** 2) - (((u.z + 0.12) / 0.2) ** 2)) * max(0.0, u.y)
        brow = math.exp(-(((u.z - 0.22) / 0.08) ** 2)) * max(0.0, u.y) ** 4 * 0.006
        y += nose * 0.024 + brow
        v.co = Vector((x, y, z)) * scale
    if keep:
        doomed = [v for v in bm.verts if not keep(v.co.normalized())]
        bmesh.ops.delete(bm, geom=doomed, context="VERTS")
    obj = mesh_object(name, bm, material, auto_smooth=80)
    sub = obj.modifiers.new("smooth", "SUBSURF")
    sub.levels = 1
    sub.render_levels = 2
    return obj


def hairline(u):
    """Hair covers the skull above this line: high at the forehead, over
    the ears at the sides, low at the nape."""
    return u.z > (0.55 if u.y > 0 else 0.6) * u.y + 0.1 * abs(u.x) - 0.1


def asset_head(M, p):
    hm = head_frame(p)
    head = skull("head", M.get("skin"))
    hair = skull("hair", mat_hair(), 1.055, hairline)
    hair.location.z = 0.004
    shell = hair.modifiers.new("thickness", "SOLIDIFY")
    shell.thickness = 0.008
    shell.offset = -1.0
    objs = [head, hair]
    for k, s in enumerate((-1, 1)):
        bm = bmesh.new()
        bmesh.ops.create_uvsphere(bm, u_segments=16, v_segments=10, radius=1.0)
        bmesh.ops.scale(bm, vec=(0.012, 0.024, 0.03), verts=bm.verts)
        ear = mesh_object(f"ear_{k}", bm, M.get("skin"))
        ear.location = (s * (HEAD[0] - 0.002), -0.008, -0.014)
        ear.rotation_euler.z = s * math.radians(-15)
        objs.append(ear)
    if p.glasses:
        objs += glasses(M)
    for o in objs:
        o.matrix_world = hm @ o.matrix_world
    neck_top = hm @ Vector((0.0, -0.01, -0.07))
    fwd, right, spine, chest = body_frame(p)
    base = Vector(p.pelvis) + spine * (SPINE + 0.02)
    neck = loft("neck", [(base, right, chest, 0.052, 0.05), (neck_top, right, chest, 0.05, 0.048)],
                M.get("skin"), 0.01)
    return objs + [neck]


def glasses(M):
    """Spectacles in head coordinates: two rims, lenses, bridge, temples."""
    frame = mat_frame()
    objs = []

    def wire(name, pts, r=0.0019, closed=False):
        cu = bpy.data.curves.new(name, "CURVE")
        cu.dimensions = "3D"
        cu.bevel_depth = r
        cu.bevel_resolution = 2
        sp = cu.splines.new("POLY")
        sp.points.add(len(pts) - 1)
        for q, v in zip(sp.points, pts):
            q.co = (v[0], v[1], v[2], 1.0)
        sp.use_cyclic_u = closed
        cu.materials.append(frame)
        return link(bpy.data.objects.new(name, cu))
    y = 0.118
    for k, s in enumerate((-1, 1)):
        cx, cz = 0.033 * s, 0.012
        ring = [(cx + 0.024 * math.cos(a), y - 0.004 * abs(math.cos(a)), cz + 0.017 * math.sin(a))
                for a in (2 * math.pi * j / 32 for j in range(32))]
        objs.append(wire(f"glasses_rim_{k}", ring, closed=True))
        lens = mesh_object(f"glasses_lens_{k}", disc(cx, y - 0.002, cz), M.get("glass"))
        objs.append(lens)
        # the temples run outside the hair back to the ears
        objs.append(wire(f"glasses_temple_{k}", [(cx + 0.024 * s, y - 0.004, cz + 0.004),
                                                 (HEAD[0] * 1.1 * s, 0.03, cz + 0.004),
                                                 (HEAD[0] * 1.1 * s, -0.015, 0.0),
                                                 (HEAD[0] * 1.0 * s, -0.028, -0.02)], 0.0019))
    objs.append(wire("glasses_bridge", [(-0.009, y, 0.02), (0.0, y + 0.002, 0.024),
                                        (0.009, y, 0.02)]))
    return objs


def disc(cx, y, cz):
    bm = bmesh.new()
    verts = [bm.verts.new((cx + 0.0235 * math.cos(a), y, cz + 0.0165 * math.sin(a)))
             for a in (2 * math.pi * j / 32 for j in range(32))]
    bm.faces.new(verts)
    return bm


# --- the whole person ----------------------------------------------------------

@contextlib.contextmanager
def graspable(sdfs):
    """While the hands are built, their fingers also close on these signed
    distance functions (world point -> metres)."""
    own = hands.obstacles
    hands.obstacles = lambda state: own(state) + list(sdfs)
    try:
        yield
    finally:
        hands.obstacles = own


def asset_person(M, p, holds=()):
    """The operator in pose p; holds: signed distance functions of what
    the gripping fingers close on."""
    rng = asset_rng("operator")
    objs = coat(M, p, rng) + legs(p) + asset_head(M, p)
    poses = []
    for arm in p.arms:
        _, e, w = arm_chain(p, arm)
        poses.append(hands.HandPose(side=arm.side, wrist=tuple(w), distal=tuple((w - e).normalized()),
                                    dorsal=arm.dorsal, curl=arm.curl, thumb=arm.thumb,
                                    grip=arm.grip, forearm=(w - e).length, sleeve=0.075))
    # nothing of the tester is near: its anvil is put far below the floor
    state = LabState(anvil_top=-10.0, specimen=None, hands=poses)
    with graspable(holds):
        objs += hands.asset_hands(M, state)
    return objs


def grip_arm(p, side, point, axis, curl=(0.8, 0.8, 0.8, 0.8), thumb=(25.0, 65.0, 0.5),
             pole=None):
    """An arm whose hand closes round a bar through point along axis: the
    bar lies across the palm, the thumb curled in beside it."""
    a = Vector(axis).normalized()
    pt = Vector(point)
    s = shoulder(p, side)
    d = (pt - s).normalized()
    arm = None
    for _ in range(4):
        d = (d - a * d.dot(a)).normalized()
        dorsal = d.cross(a) if side == "right" else a.cross(d)
        wrist = pt - d * 0.072 + dorsal * 0.026
        arm = ArmPose(side, tuple(wrist), dorsal=tuple(dorsal), curl=curl, thumb=thumb,
                      grip=("thumb", "index", "middle", "ring", "little"), pole=pole)
        _, e, w = arm_chain(p, arm)
        d = (w - e).normalized()
    return arm
