"""The operator's skeleton and pose: where the pelvis, spine, shoulders,
elbows and wrists are, solved from where each wrist must go; and the
lofted tube that coat, legs and neck are made of."""

import math
from dataclasses import dataclass, field

import bmesh
from mathutils import Matrix, Vector

from .core import mesh_object
from .nodes import Nodes

UP = Vector((0.0, 0.0, 1.0))
UPPER_ARM, FOREARM = 0.30, 0.27
SHOULDER_W = 0.185          # half the distance between the shoulder joints
SPINE = 0.47                # pelvis to shoulder line
FLOOR = -0.76               # the lab floor below the table top
LEG = 0.9                   # hip joint to the floor, standing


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



def plain(name, colour, roughness, **inputs):
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=colour, Roughness=roughness, **inputs)
    return n.mat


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


def arm_chain(p, arm):
    """Shoulder, elbow and wrist of an arm."""
    fwd, right, spine, _ = body_frame(p)
    s = shoulder(p, arm.side)
    out = right * (1.0 if arm.side == "right" else -1.0)
    pole = Vector(arm.pole) if arm.pole else (-UP * 0.8 + out * 0.6 - fwd * 0.2)
    e, w = solve_elbow(s, Vector(arm.wrist), pole)
    return s, e, w


def axes(x, y, z):
    return Matrix((x, y, z)).transposed().to_4x4()
