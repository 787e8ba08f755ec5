"""The operator's eyes and, where asked, his spectacles: two round-cornered
lenses in thin dark rims, a bridge over the nose and two temples back to
the ears. Both are built round the rest head and moved with the head bone.

The hair and brows are shells of the skin (lab.human.clothes), not here.
"""

import math

import bmesh
import bpy
from mathutils import Matrix, Vector

from ..core import link, mesh_object
from ..nodes import Nodes, srgb
from .basemesh import base_mesh

EYE_R = 0.0118


def head_matrix(op):
    """World matrix taking rest-pose points of the head to where they are."""
    sk = op.skeleton
    h0 = sk.head0["head"]
    g = sk.G("head").to_4x4()
    return (sk.place @ Matrix.Translation(sk.head("head")) @ g @ Matrix.Translation(-h0))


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


def mat_frame(name="spectacle_frame"):
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(30, 24, 20), Roughness=0.25, Specular=0.5, Clearcoat=0.6)
    return n.mat


def mat_spectacle_glass(name="spectacle_glass"):
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=(0.95, 0.97, 0.97, 1.0), Roughness=0.0, Transmission=1.0,
          IOR=1.5, Specular=0.5)
    return n.mat


def curve_object(name, pts, radius, material, cyclic=False):
    data = bpy.data.curves.new(name, "CURVE")
    data.dimensions = "3D"
    data.bevel_depth = radius
    data.bevel_resolution = 3
    data.use_fill_caps = True
    sp = data.splines.new("POLY")
    sp.points.add(len(pts) - 1)
    for p, q in zip(sp.points, pts):
        p.co = (q.x, q.y, q.z, 1.0)
    sp.use_cyclic_u = cyclic
    data.materials.append(material)
    return link(bpy.data.objects.new(name, data))


def lens_outline(c, w=0.024, h=0.018, n=40):
    """A rounded rectangle of a lens about its centre c, in the x-z plane."""
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        ca, sa = math.cos(a), math.sin(a)
        # superellipse: squarer than an ellipse
        x = w * math.copysign(abs(ca) ** 0.6, ca)
        z = h * math.copysign(abs(sa) ** 0.7, sa)
        pts.append(c + Vector((x, 0.0, z)))
    return pts


def asset_glasses(op, name):
    """Spectacles in front of the eyes, built on the rest head, moved with it."""
    m = base_mesh()
    hm = head_matrix(op)
    frame, glass = mat_frame(), mat_spectacle_glass()
    el, er = m.head("eye.L"), m.head("eye.R")
    ahead = Vector((0.0, -0.027, -0.002))
    cl, cr = el + ahead, er + ahead
    cl.x += 0.003
    cr.x -= 0.003
    objs = []
    for s, c in (("L", cl), ("R", cr)):
        rim = curve_object(f"{name}_rim_{s}", lens_outline(c), 0.0013, frame, cyclic=True)
        bm = bmesh.new()
        vs = [bm.verts.new(p) for p in lens_outline(c)]
        face = bm.faces.new(vs)
        ext = bmesh.ops.extrude_face_region(bm, geom=[face])
        for v in ext["geom"]:
            if isinstance(v, bmesh.types.BMVert):
                v.co.y += 0.0015
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        lens = mesh_object(f"{name}_lens_{s}", bm, glass)
        objs += [rim, lens]
        sgn = 1.0 if s == "L" else -1.0
        hinge = c + Vector((sgn * 0.025, 0.0, 0.006))
        # the temple runs straight back above the cheekbone, then curls
        # down behind the ear
        ear = Vector((sgn * 0.074, el.y + 0.095, el.z - 0.002))
        pts = [hinge, hinge + Vector((sgn * 0.004, 0.01, 0.0))]
        for k in range(1, 9):
            pts.append(pts[1].lerp(ear, k / 8))
        pts += [ear + Vector((-sgn * 0.002, 0.012, -0.012)),
                ear + Vector((-sgn * 0.004, 0.016, -0.026))]
        objs.append(curve_object(f"{name}_temple_{s}", pts, 0.0011, frame))
    mid = (cl + cr) / 2
    bridge = [cr + Vector((0.019, 0.0, 0.008)), mid + Vector((0.0, 0.001, 0.01)),
              cl + Vector((-0.019, 0.0, 0.008))]
    objs.append(curve_object(f"{name}_bridge", bridge, 0.0011, frame))
    for o in objs:
        o.matrix_world = hm @ o.matrix_world
    return objs


def asset_head(M, op, name, glasses=False):
    objs = asset_eyes(op, name)
    if glasses:
        objs += asset_glasses(op, name)
    return objs
