"""The operator's eyes and, where asked, his spectacles (built by
lab.human.spectacles). Both are built round the rest head and moved with
the head bone.

The hair and brows are shells of the skin (lab.human.clothes), not here.
"""

import math

import bmesh
import bpy
from mathutils import Matrix, Vector

from ..core import mesh_object
from ..nodes import Nodes, srgb
from .basemesh import base_mesh
from .spectacles import asset_spectacles

EYE_R = 0.0118


def head_matrix(op):
    """World matrix taking rest-pose points of the head to where they are."""
    sk = op.skeleton
    h0 = sk.head0["head"]
    g = sk.G("head").to_4x4()
    return (sk.place @ Matrix.Translation(sk.head("head")) @ g @ Matrix.Translation(-h0))


def eyes_to(op, target, most=40.0, name="operator"):
    """Turn the eyeballs about their centres to look at target (world), at
    most `most` degrees off the head's own line of sight: looking down into
    an eyepiece, the eyes do the last part of the turn."""
    for s in ("L", "R"):
        obj = bpy.data.objects.get(f"{name}_eye_{s}")
        if obj is None:
            continue
        c = obj.matrix_world.translation.copy()
        ahead = (obj.matrix_world.to_3x3() @ Vector((0.0, -1.0, 0.0))).normalized()
        want = (Vector(target) - c).normalized()
        axis = ahead.cross(want)
        if axis.length < 1e-6:
            continue
        turn = Matrix.Rotation(min(ahead.angle(want), math.radians(most)), 4, axis.normalized())
        obj.matrix_world = (Matrix.Translation(c) @ turn @ Matrix.Translation(-c)
                            @ obj.matrix_world)


def mat_eye(name="eyeball"):
    """White of the eye round a brown iris and black pupil, looking along
    the object's -y; a clear wet coat over it."""
    n = Nodes(name)
    co = n.coord("Object")
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(co, sep.inputs[0])
    r = n.math("SQRT", n.math("ADD", n.math("MULTIPLY", sep.outputs["X"], sep.outputs["X"]),
                              n.math("MULTIPLY", sep.outputs["Z"], sep.outputs["Z"])))
    front = n.math("LESS_THAN", sep.outputs["Y"], 0.0)
    iris = n.math("MULTIPLY", n.math("LESS_THAN", r, 0.0058), front)
    pupil = n.math("MULTIPLY", n.math("LESS_THAN", r, 0.0024), front)
    col = n.mix(iris, srgb(222, 214, 204), srgb(92, 62, 38))
    col = n.mix(pupil, col, srgb(8, 6, 6))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.05, Specular=0.6, Clearcoat=1.0, Clearcoat_Roughness=0.02)
    return n.mat


def asset_eyes(op, name):
    m = base_mesh()
    hm = head_matrix(op)
    mat = mat_eye(f"{name}_eye")
    objs = []
    for s in ("L", "R"):
        bm = bmesh.new()
        bmesh.ops.create_uvsphere(bm, u_segments=32, v_segments=16, radius=EYE_R)
        obj = mesh_object(f"{name}_eye_{s}", bm, mat)
        obj.matrix_world = hm @ Matrix.Translation(m.head(f"eye.{s}"))
        objs.append(obj)
    return objs


def asset_glasses(op, name):
    """The spectacles (lab.human.spectacles), built on the rest head and
    moved with it."""
    hm = head_matrix(op)
    objs = asset_spectacles(f"{name}_glasses")
    for o in objs:
        o.matrix_world = hm @ o.matrix_world
    return objs


def asset_head(M, op, name, glasses=False):
    objs = asset_eyes(op, name)
    if glasses:
        objs += asset_glasses(op, name)
    return objs
