"""The operator's eyes, his hair and, where asked, his spectacles (built
by lab.human.spectacles). Eyes and spectacles are built round the rest
head and moved with the head bone.

The hair is short and dark brown: strands (lab.human.strands) lying
on the posed scalp cap (a shell of the skin made by lab.human.clothes,
which stays beneath them as the hair's dark ground and thins out at the
hairline). The brows stay shells of the skin.
"""

import math

import bmesh
import bpy
from mathutils import Matrix, Vector

from ..core import mesh_object
from .skin import smooth_step
from ..nodes import Nodes, srgb
from .basemesh import base_mesh
from .spectacles import asset_spectacles
from .strands import asset_strands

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


def fade_cap(cap):
    """Let the cap thin out to nothing over its last two centimetres,
    so that at the hairline skin shows between the strands, not a rim."""
    m = base_mesh()
    g = cap.vertex_groups["keep"].index
    kept = {v.index for v in cap.data.vertices if any(e.group == g for e in v.groups)}
    inside = {i for f in m.faces if all(j in kept for j in f) for i in f}
    rim = {i for f in m.faces if any(j in inside for j in f) and not all(j in inside for j in f)
           for i in f if i in inside}
    rim_co = [m.co[i] for i in rim]
    solid = cap.data.color_attributes.new("solid", "FLOAT_COLOR", "POINT")
    for i in inside:
        d = min(((m.co[i] - q).length for q in rim_co), default=1.0)
        f = smooth_step(d, 0.002, 0.024)
        solid.data[i].color = (f, f, f, 1.0)
    mat = cap.data.materials[0].copy()
    nt = mat.node_tree
    out = next(n for n in nt.nodes if n.type == "OUTPUT_MATERIAL")
    bsdf = out.inputs["Surface"].links[0].from_socket
    attr = nt.nodes.new("ShaderNodeAttribute")
    attr.attribute_name = "solid"
    clear = nt.nodes.new("ShaderNodeBsdfTransparent")
    mix = nt.nodes.new("ShaderNodeMixShader")
    nt.links.new(attr.outputs["Fac"], mix.inputs["Fac"])
    nt.links.new(clear.outputs[0], mix.inputs[1])
    nt.links.new(bsdf, mix.inputs[2])
    nt.links.new(mix.outputs[0], out.inputs["Surface"])
    cap.data.materials[0] = mat


def asset_hair(op, cap, name, melanin=0.8):
    """Short hair strands (lab.human.strands) lying on the posed scalp cap,
    which is faded at its rim and stays beneath them as their dark ground."""
    objs = asset_strands(op, cap, head_matrix(op), name, melanin)
    fade_cap(cap)
    return objs


def asset_head(M, op, name, glasses=False):
    objs = asset_eyes(op, name)
    if glasses:
        objs += asset_glasses(op, name)
    return objs
