"""The operator's skin and nails: the attributes the shader reads, painted
onto the body from lab.human.skin_maps, and the two materials.

The skin is a light man's skin, not one flat tone: mottled at two scales,
tanned a little darker on the back of the hand than on the palm, flushed
at the knuckles, the fingertips, the ears, the nose and the lips, redder
and darker in the folds between fingers (a short local occlusion), with
wrinkles over the finger joints and a crease under each, the extensor
tendons raised on the back of the hand with bluish veins meandering
between them, its sheen broken by pores and uneven roughness.
A third of the light scatters beneath it, and only a couple of
millimetres (red furthest), so thin fingers lit from behind redden at
their edges without glowing like wax, and a preview's few samples do not
speckle it.

The nails are drawn, not modelled: the faces round each nail carry a
second material that is the same skin with the nail plate laid over it
(a glossy pink plate, a pale free edge, a paler lunula, a darker line at
the cuticle and the side folds, a slight step at its edges). No textures
are read; everything moves with the skin as mesh attributes.
"""

import math

from ..nodes import Nodes, srgb
from .basemesh import base_mesh
from .skin_maps import (flush_weights, joint_bands, nail_coords, nail_faces, palm_side,
                        smooth_step, tendon_fan)

__all__ = ("mat_nail", "mat_skin", "paint", "smooth_step")

# how far light travels under the skin (m): red, green, blue
SCATTER = (0.0022, 0.0009, 0.0005)
TONE_BACK = srgb(176, 122, 98)        # the back of the hand, a little weathered
TONE_PALM = srgb(198, 140, 120)       # palm and finger pads
SCATTER_SHARE = 0.3                   # of the diffuse light, how much scatters
FLUSHED = srgb(192, 112, 106)
FLUSH_GAIN = 0.75                     # how far a fully flushed spot goes to FLUSHED
FOLD = srgb(146, 94, 86)


def paint(body):
    """Stores the attributes the skin shader reads and gives the faces
    round each nail their own material slot (1); returns how many."""
    m = base_mesh()
    me = body.data
    nu, nv = nail_coords(m)
    along, band, palm_band = joint_bands(m)
    ta, tb, tg = tendon_fan(m)
    for name, values in (("flush", flush_weights(m)), ("knuckle_along", along),
                         ("knuckle_band", band), ("crease_band", palm_band),
                         ("nail_u", nu), ("nail_v", nv),
                         ("palm_side", palm_side(m)),
                         ("tendon_a", ta), ("tendon_b", tb), ("tendon_g", tg)):
        a = me.attributes.new(name, "FLOAT", "POINT")
        a.data.foreach_set("value", values)
    faces = nail_faces(m, nu, nv)
    idx = [0] * len(me.polygons)
    for k in faces:
        idx[k] = 1
    me.polygons.foreach_set("material_index", idx)
    return len(faces)


def attr(n, name):
    a = n.new("ShaderNodeAttribute", attribute_name=name)
    return a.outputs["Fac"]


def span(n, x, a, b, lo=0.0, hi=1.0, smooth=True):
    """x mapped from a..b to lo..hi, clamped (smoothstepped if smooth)."""
    r = n.new("ShaderNodeMapRange", interpolation_type="SMOOTHSTEP" if smooth else "LINEAR")
    r.clamp = True
    n.nt.links.new(x, r.inputs["Value"])
    for k, v in (("From Min", a), ("From Max", b), ("To Min", lo), ("To Max", hi)):
        r.inputs[k].default_value = v
    return r.outputs["Result"]


def mul(n, *xs):
    out = xs[0]
    for x in xs[1:]:
        out = n.math("MULTIPLY", out, x)
    return out


def skin_layers(n):
    """The skin's colour, roughness and relief (height) sockets."""
    base = n.mix(mul(n, attr(n, "palm_side"), 0.8), TONE_BACK, TONE_PALM)
    # mottling: blotches of a couple of centimetres redder, freckle-sized
    # spots darker, both faint
    blotch = n.noise(55.0, 2.0, 0.55, seed=3.1).outputs["Fac"]
    base = n.mix(span(n, blotch, 0.4, 0.7, 0.0, 0.5), base, srgb(198, 124, 116))
    spots = n.noise(320.0, 2.0, 0.6, seed=5.3).outputs["Fac"]
    base = n.mix(span(n, spots, 0.55, 0.75, 0.0, 0.3), base, srgb(168, 118, 96))
    base = n.mix(mul(n, attr(n, "flush"), FLUSH_GAIN), base, FLUSHED)
    band = attr(n, "knuckle_band")
    base = n.mix(mul(n, band, 0.3), base, srgb(176, 118, 102))
    # the flexion creases across the palm's side of each joint: one
    # narrow dark line each
    crease = mul(n, span(n, n.math("ABSOLUTE", attr(n, "knuckle_along")), 0.0012, 0.0),
                 attr(n, "crease_band"))
    base = n.mix(mul(n, crease, 0.6), base, srgb(150, 92, 84))
    # folds between fingers and in the palm: redder, darker
    ao = n.new("ShaderNodeAmbientOcclusion", samples=4, only_local=True)
    ao.inputs["Distance"].default_value = 0.007
    base = n.mix(span(n, ao.outputs["AO"], 0.85, 0.3, 0.0, 0.35), base, FOLD)
    rough = span(n, n.noise(140.0, 3.0, 0.6, seed=8.2).outputs["Fac"], 0.3, 0.7, 0.38, 0.58, False)
    rough = n.math("ADD", rough, mul(n, band, 0.1))
    # a few wavering wrinkles over each joint, not a ruled grid
    along = attr(n, "knuckle_along")
    waver = n.noise(400.0, 2.0, 0.5, seed=2.4).outputs["Fac"]
    wave = n.math("SINE", mul(n, n.math("ADD", along, mul(n, waver, 0.0012)), 2 * math.pi / 0.0017))
    lines = mul(n, n.math("POWER", n.math("ABSOLUTE", wave), 4.0), band,
                span(n, n.math("ABSOLUTE", along), 0.0048, 0.0025))
    tb = attr(n, "tendon_b")
    ridge = span(n, n.math("ABSOLUTE", n.math("SUBTRACT", tb, n.math("ROUND", tb))), 0.24, 0.0)
    window = mul(n, span(n, attr(n, "tendon_a"), 0.3, 0.6), span(n, attr(n, "tendon_a"), 1.0, 0.8),
                 span(n, tb, 1.6, 1.9), span(n, tb, 5.4, 5.1), attr(n, "tendon_g"))
    tendons = mul(n, ridge, window, 5.0)
    # veins meander between the tendons, nearer the wrist: bluish, faintly raised
    meander = n.math("ADD", tb, mul(n, n.noise(40.0, 1.0, 0.4, seed=4.6).outputs["Fac"], 1.2))
    vein = mul(n, span(n, n.math("ABSOLUTE", n.math("SUBTRACT", meander,
                                                    n.math("ROUND", meander))), 0.15, 0.0),
               span(n, attr(n, "tendon_a"), 0.05, 0.25), span(n, attr(n, "tendon_a"), 0.8, 0.55),
               span(n, tb, 1.4, 1.8), span(n, tb, 5.6, 5.2), attr(n, "tendon_g"))
    base = n.mix(mul(n, vein, 0.25), base, srgb(142, 128, 138))
    pores = n.noise(2600.0, 2.0, 0.5, seed=7.7).outputs["Fac"]
    height = n.math("ADD", n.math("SUBTRACT", n.math("ADD", tendons, mul(n, vein, 1.0)),
                                  n.math("ADD", lines, crease)), mul(n, pores, 0.3))
    return base, rough, height


def skin_bsdf(n, bsdf, base, rough, height):
    n.nt.links.new(base, bsdf.inputs["Base Color"])
    n.nt.links.new(base, bsdf.inputs["Subsurface Color"])
    n.nt.links.new(rough, bsdf.inputs["Roughness"])
    # Subsurface 1: the radius below is the scatter distance in metres
    n.set(bsdf, Subsurface=1.0, Subsurface_Radius=SCATTER, Specular=0.35, Sheen=0.0)
    bsdf.subsurface_method = "RANDOM_WALK"
    normal = n.bump(height, 0.3, 0.0004)
    n.nt.links.new(normal, bsdf.inputs["Normal"])
    # only part of the light scatters below: the rest is diffuse, which
    # keeps a few samples from speckling the skin orange
    flat = n.new("ShaderNodeBsdfPrincipled")
    for k in ("Base Color", "Roughness", "Normal"):
        n.nt.links.new(bsdf.inputs[k].links[0].from_socket, flat.inputs[k])
    n.set(flat, Specular=0.35, Sheen=0.0)
    mix = n.new("ShaderNodeMixShader")
    mix.inputs[0].default_value = 1.0 - SCATTER_SHARE
    n.nt.links.new(bsdf.outputs["BSDF"], mix.inputs[1])
    n.nt.links.new(flat.outputs["BSDF"], mix.inputs[2])
    return mix.outputs["Shader"]


def mat_skin(name="operator_skin"):
    """The skin (slot 0)."""
    n = Nodes(name)
    n.nt.links.new(skin_bsdf(n, n.bsdf, *skin_layers(n)), n.out.inputs["Surface"])
    return n.mat


def nail_shape(n):
    """Sockets: the nail plate's mask, the fold line round it, the free
    edge and the lunula (each 0..1)."""
    u, v = attr(n, "nail_u"), attr(n, "nail_v")
    v2 = mul(n, v, v)
    av = n.math("ABSOLUTE", v)
    root = n.math("SUBTRACT", u, mul(n, v2, 0.12))        # the cuticle bows towards the root
    tip = n.math("ADD", u, mul(n, v2, 0.1))               # the free edge bows towards the tip
    inside = mul(n, span(n, root, -0.02, 0.03), span(n, tip, 1.04, 0.99), span(n, av, 1.0, 0.9))
    fold = mul(n, span(n, root, -0.12, -0.01), span(n, root, 0.03, -0.01),
               span(n, av, 1.15, 1.0))
    side = mul(n, span(n, av, 0.88, 1.0), span(n, av, 1.2, 1.04),
               span(n, root, 0.0, 0.1), span(n, tip, 1.0, 0.9))
    fold = n.math("MAXIMUM", fold, side)
    free = span(n, tip, 0.9, 0.95)
    lunula = mul(n, span(n, n.math("ADD", root, mul(n, v2, 0.1)), 0.2, 0.12),
                 span(n, av, 0.75, 0.5))
    return inside, fold, free, lunula


def mat_nail(name="operator_nail"):
    """The faces round a nail (slot 1): the skin, with the nail plate over
    it where nail_u/nail_v fall inside the nail's outline."""
    n = Nodes(name)
    base, rough, height = skin_layers(n)
    inside, fold, free, lunula = nail_shape(n)
    base = n.mix(mul(n, fold, 0.7), base, srgb(150, 92, 84))
    height = n.math("SUBTRACT", n.math("ADD", height, mul(n, inside, 0.8)), mul(n, fold, 0.6))
    skin = skin_bsdf(n, n.new("ShaderNodeBsdfPrincipled"), base, rough, height)
    # the plate is clear: the pink bed shows through it, paler at the
    # lunula, and past the bed the free edge is a cream band
    col = n.mix(mul(n, lunula, 0.3), srgb(208, 150, 142), srgb(228, 196, 188))
    col = n.mix(free, col, srgb(226, 212, 194))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.22, Specular=0.5, Clearcoat=0.5, Clearcoat_Roughness=0.15)
    n.nt.links.new(n.bump(height, 0.3, 0.0004), n.bsdf.inputs["Normal"])
    mix = n.new("ShaderNodeMixShader")
    n.nt.links.new(inside, mix.inputs[0])
    n.nt.links.new(skin, mix.inputs[1])
    n.nt.links.new(n.bsdf.outputs["BSDF"], mix.inputs[2])
    n.nt.links.new(mix.outputs[0], n.out.inputs["Surface"])
    return n.mat
