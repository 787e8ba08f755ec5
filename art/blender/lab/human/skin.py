"""The operator's skin and nails: where on the base mesh the nails are, how
red each part of the skin is, and the two materials.

The skin scatters light beneath its surface (redder light further), is
flushed at the knuckles, the fingertips, the ears, the nose and the lips,
and has fine creases across the back of each finger joint as a procedural
normal detail. The nails are the faces on the back of each end phalanx,
picked by region and normal from the rest mesh; their free edge is pale.
Everything here is read from the rest mesh once per build and stored as
mesh attributes, so it moves with the skin. No textures are read.
"""

import math

from mathutils import Vector

from ..nodes import Nodes, srgb
from .basemesh import base_mesh
from .rig import palm_normal

SIDES = ("L", "R")


def smooth_step(x, a, b):
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def nail_faces(m):
    """{face index: nail length fraction at its centre (0 root .. 1 tip)} of
    the faces on the back of every end phalanx."""
    owner = {}
    for f in (1, 2, 3, 4, 5):
        for s in SIDES:
            for i, w in m.weights[f"finger{f}-3.{s}"]:
                if w > 0.6:
                    owner[i] = (f, s)
    out = {}
    for k, face in enumerate(m.faces):
        keys = {owner.get(i) for i in face}
        if len(keys) != 1 or None in keys:
            continue
        f, s = keys.pop()
        bone = f"finger{f}-3.{s}"
        h, tip = m.head(bone), m.tip(bone)
        axis = (tip - h).normalized()
        back = -palm_normal(m, s)
        if f == 1:
            # the thumb's nail faces away from the palm and outwards
            back = (back + (m.head(f"finger2-1.{s}") - m.head(f"finger5-1.{s}")).normalized()
                    * 0.35).normalized()
        pts = [m.co[i] for i in face]
        c = sum(pts, Vector()) / len(pts)
        n = (pts[1] - pts[0]).cross(pts[2] - pts[0])
        if n.length == 0:
            continue
        n.normalize()
        # faces wound either way: take the normal pointing out of the finger
        radial = (c - h) - axis * (c - h).dot(axis)
        if n.dot(radial) < 0:
            n = -n
        u = (c - h).dot(axis) / max((tip - h).length, 1e-6)
        if n.dot(back) > 0.62 and 0.3 < u < 1.02:
            out[k] = (u - 0.3) / 0.72
    return out


def flush_weights(m):
    """Per vertex 0..1: how much redder the skin is there."""
    spots = []
    for s in SIDES:
        for f in (1, 2, 3, 4, 5):
            for k in (1, 2, 3):
                spots.append((m.head(f"finger{f}-{k}.{s}"), 0.011, 0.7))
            spots.append((m.tip(f"finger{f}-3.{s}"), 0.012, 1.0))
    eye_l, eye_r = m.head("eye.L"), m.head("eye.R")
    mid = (eye_l + eye_r) / 2
    spots += [(mid + Vector((0.0, -0.03, -0.035)), 0.014, 0.45),     # nose tip
              (mid + Vector((0.0, -0.012, -0.068)), 0.014, 0.8),     # lips
              (eye_l + Vector((0.045, 0.07, -0.01)), 0.03, 0.5),     # ears
              (eye_r + Vector((-0.045, 0.07, -0.01)), 0.03, 0.5),
              (eye_l + Vector((0.01, -0.01, -0.035)), 0.025, 0.25),  # cheeks
              (eye_r + Vector((-0.01, -0.01, -0.035)), 0.025, 0.25)]
    out = [0.0] * len(m.co)
    for i, v in enumerate(m.co):
        acc = 0.0
        for c, r, amount in spots:
            d2 = (v - c).length_squared
            if d2 < 9 * r * r:
                acc = max(acc, amount * math.exp(-d2 / (r * r)))
        out[i] = acc
    return out


def joint_bands(m):
    """Per vertex: (distance along the finger from the nearest finger
    joint, 0..1 how near that joint it is on the back of the finger)."""
    along = [0.0] * len(m.co)
    band = [0.0] * len(m.co)
    for s in SIDES:
        back = -palm_normal(m, s)
        for f in (1, 2, 3, 4, 5):
            for k in (2, 3):
                bone = f"finger{f}-{k}.{s}"
                j = m.head(bone)
                axis = (m.tail(bone) - j).normalized()
                par = f"finger{f}-{k - 1}.{s}"
                for i, w in m.weights[bone] + m.weights[par]:
                    v = m.co[i]
                    u = (v - j).dot(axis)
                    radial = (v - j) - axis * u
                    facing = radial.normalized().dot(back) if radial.length > 0 else 0.0
                    b = smooth_step(facing, 0.1, 0.6) * (1.0 - smooth_step(abs(u), 0.002, 0.006))
                    if b > band[i]:
                        band[i], along[i] = b, u
    return along, band


def paint(body):
    """Stores the attributes the skin shader reads and gives nails their
    own material slot (1)."""
    m = base_mesh()
    me = body.data
    for name, values in (("flush", flush_weights(m)),) + tuple(zip(("knuckle_along", "knuckle_band"),
                                                                   joint_bands(m))):
        a = me.attributes.new(name, "FLOAT", "POINT")
        a.data.foreach_set("value", values)
    nails = nail_faces(m)
    idx = [0] * len(me.polygons)
    tipness = [0.0] * len(me.polygons)
    for k, u in nails.items():
        idx[k] = 1
        tipness[k] = u
    me.polygons.foreach_set("material_index", idx)
    a = me.attributes.new("nail_u", "FLOAT", "FACE")
    a.data.foreach_set("value", tipness)
    return len(nails)


def attr(n, name):
    a = n.new("ShaderNodeAttribute", attribute_name=name)
    return a.outputs["Fac"]


def mat_skin(name="operator_skin", tone=srgb(214, 168, 140)):
    """Light skin with subsurface scattering, flushed by the `flush`
    attribute, with creases across the finger joints (`knuckle_band`, `knuckle_along`)."""
    n = Nodes(name)
    flushed = srgb(196, 112, 96)
    mottle = n.noise(900.0, 3.0, 0.6, seed=3.1)
    base = n.mix(n.math("MULTIPLY", attr(n, "flush"), 0.85), tone, flushed)
    base = n.mix(n.math("MULTIPLY", mottle.outputs["Fac"], 0.25), base, srgb(190, 140, 118),
                 "MULTIPLY")
    n.nt.links.new(base, n.bsdf.inputs["Base Color"])
    n.nt.links.new(base, n.bsdf.inputs["Subsurface Color"])
    n.set(n.bsdf, Subsurface=0.006, Subsurface_Radius=(1.0, 0.35, 0.18), Roughness=0.48,
          Specular=0.38, Sheen=0.1)
    n.bsdf.subsurface_method = "RANDOM_WALK"
    # creases: fine lines across the joint, 1.1 mm apart, only near it
    wave = n.math("SINE", n.math("MULTIPLY", attr(n, "knuckle_along"), 2 * math.pi / 0.0011))
    lines = n.math("MULTIPLY", n.math("POWER", n.math("ABSOLUTE", wave), 6.0), attr(n, "knuckle_band"))
    pores = n.noise(2600.0, 2.0, 0.5, seed=7.7)
    h = n.math("ADD", n.math("MULTIPLY", lines, -1.0),
               n.math("MULTIPLY", pores.outputs["Fac"], 0.25))
    n.nt.links.new(n.bump(h, 0.35, 0.00025), n.bsdf.inputs["Normal"])
    return n.mat


def mat_nail(name="operator_nail"):
    """Nail plate: pink where it lies on the nail bed, pale at the free edge
    (the `nail_u` attribute runs from root to tip), glossy."""
    n = Nodes(name)
    u = attr(n, "nail_u")
    edge = n.math("MULTIPLY", n.math("SUBTRACT", u, 0.78), 6.0, clamp=True)
    lunula = n.math("MULTIPLY", n.math("SUBTRACT", 0.14, u), 8.0, clamp=True)
    col = n.mix(edge, srgb(214, 150, 140), srgb(240, 232, 220))
    col = n.mix(lunula, col, srgb(236, 206, 196))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.nt.links.new(col, n.bsdf.inputs["Subsurface Color"])
    n.set(n.bsdf, Subsurface=0.002, Subsurface_Radius=(1.0, 0.4, 0.25), Roughness=0.22,
          Specular=0.5, Clearcoat=0.4, Clearcoat_Roughness=0.15)
    n.bsdf.subsurface_method = "RANDOM_WALK"
    return n.mat
