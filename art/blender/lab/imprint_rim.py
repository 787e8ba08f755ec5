"""The rim of a ball imprint as the measuring microscope sees it in
reflected light: where the metal the ball pushed up rolls over into the
dent, the face tilts away from the tube and throws the lamp's light past
the objective, so the rim shows as a thin dark ring; the flattened crest of
the pile-up just outside it sends the light straight back, a thin bright
line. Neither is a drawn circle: the ring's edge wanders by a fraction of a
pixel to a pixel round the dent, it is wider in places, and it is broken up
into grains where the cold-worked metal tore.

The lamp comes a little from one side, so the crest shines on the side
that faces it and the pile-up throws a thin shadow line on the other; the
pushed-up lip's flank a few pixels wide outside the rim is lit on that
side and turned away on the other, and inside, the cap's far wall, which
faces the lamp, is lighter than the near one. The dent itself is a
shallow bowl: its nearly flat bottom sends some light back, a lighter
middle fading out towards a darker band by the rim; the stain of etching
or of the oil film lies in bands that follow the rim.

Only the shading is here, as factors for the material in
lab/micrograph.py to blend in; the ring's mean radius is the dent's rim
radius itself, so the imprint measures what the geometry says.
Deliberately not here: the dent's shape (lab/micrograph.py) and the
optics (lab/microview.py).
"""

import math


def smooth(n, v, lo, hi):
    """0 below lo, 1 above hi, smooth between."""
    mr = n.new("ShaderNodeMapRange", interpolation_type="SMOOTHSTEP")
    n.nt.links.new(v, mr.inputs["Value"])
    mr.inputs["From Min"].default_value = lo
    mr.inputs["From Max"].default_value = hi
    return mr.outputs["Result"]


def centred(n, noise):
    """A noise's Fac recentred on 0 (about -0.5 .. 0.5)."""
    return n.math("SUBTRACT", noise.outputs["Fac"], 0.5)


def rim_stray(n, a, wander, seed, ragged=0.0, px=None):
    """How far (m) the rim's edge strays out from the circle of radius a
    here: slowly (a few wobbles per circumference) and a little faster on
    top of it, by about wander (m) either way; ragged (m): the edge is
    also torn by the grains it runs through, a jag every two or three
    pixels (px, m), so close up it is never a drawn circle."""
    slow = n.noise(1.0 / (a * 0.35), 2.0, 0.5, seed=seed + 21.0)
    fast = n.noise(1.0 / (a * 0.06), 3.0, 0.6, seed=seed + 22.0)
    out = n.math("ADD", n.math("MULTIPLY", centred(n, slow), wander * 1.6),
                 n.math("MULTIPLY", centred(n, fast), wander * 0.8))
    if ragged and px:
        jag = n.noise(1.0 / (px * 2.6), 2.0, 0.7, seed=seed + 26.0)
        out = n.math("ADD", out, n.math("MULTIPLY", centred(n, jag), ragged * 2.2))
    return out


def rim_ring(n, x, y, r, a, px, ring, seed):
    """(dark, bright): how much of the dark rim ring and of the bright crest
    line lie on a point of the face, each 0..1. a: rim radius (m), px: one
    pixel on the face (m). ring: width (px, how far the dark ring reaches
    into the dent), wander (px, how far its edge strays in and out), grain
    (0..1, how broken into grains it is), ragged (px, how far its edge
    jags in and out from grain to grain), crest (px, width of the bright line
    outside, 0 for none), thick ((towards radians, extra px)) widens the ring
    on one side; outside: the ring lies just outside the rim and not just
    inside it (for a dent brighter than the face, so the rim stays the
    sharpest change of tone)."""
    width = ring.get("width", 2.0) * px
    wander = ring.get("wander", 0.6) * px
    grain = ring.get("grain", 0.5)
    stray = rim_stray(n, a, wander, seed, ring.get("ragged", 0.0) * px, px)
    d = n.math("SUBTRACT", n.math("SUBTRACT", r, a), stray)
    # the ring's reach into the dent swells and shrinks along it
    swell = n.noise(1.0 / (a * 0.12), 3.0, 0.55, seed=seed + 23.0)
    reach = n.math("MULTIPLY", n.math("ADD", n.math("MULTIPLY", swell.outputs["Fac"], 1.2), 0.4),
                   width)
    thick = ring.get("thick")
    if thick:
        towards, extra = thick
        side = n.math("DIVIDE", n.math("ADD", n.math("MULTIPLY", x, math.cos(towards)),
                                       n.math("MULTIPLY", y, math.sin(towards))), a)
        reach = n.math("ADD", reach, n.math("MULTIPLY", smooth(n, side, 0.2, 0.9), extra * px))
    if ring.get("outside"):
        # a dent brighter than the face: the dark falls on the pile-up's
        # flank outside, sharp against the dent, fading out over reach
        into = n.math("DIVIDE", d, reach)
        cut = smooth(n, d, -0.6 * px, 0.2 * px)
    else:
        # dark over the edge, fading out over the last half of reach into the dent
        into = n.math("DIVIDE", n.math("MULTIPLY", d, -1.0), reach)
        cut = n.math("SUBTRACT", 1.0, smooth(n, d, 0.1 * px, 1.0 * px))
    dark = n.math("MULTIPLY", n.math("SUBTRACT", 1.0, smooth(n, into, 0.45, 1.0)), cut)
    # torn into grains: a fine noise a pixel or two across eats into it
    if grain > 0:
        g = n.noise(1.0 / (px * 1.6), 2.0, 0.7, seed=seed + 24.0)
        bits = smooth(n, g.outputs["Fac"], 0.3, 0.62)
        dark = n.math("MULTIPLY", dark, n.math("ADD", n.math("MULTIPLY", bits, grain), 1 - grain))
    crest = ring.get("crest", 0.0) * px
    if crest <= 0:
        return dark, None
    # the crest: just outside the dark edge, broken where the pile-up is low
    lo = ring.get("lo", 0.9) * px
    up = smooth(n, d, lo, lo + crest * 0.4)
    down = n.math("SUBTRACT", 1.0, smooth(n, d, lo + crest * 0.6, lo + crest * 1.6))
    line = n.math("MULTIPLY", up, down)
    low = n.noise(1.0 / (a * 0.1), 5.0, 0.65, seed=seed + 25.0)
    bright = n.math("MULTIPLY", line, smooth(n, low.outputs["Fac"], 0.3, 0.7))
    lit = ring.get("lit")
    if lit:
        # the lamp leans towards lit[0]: the crest shines on that side, and
        # the pile-up's far flank lies in its own shadow, by lit[1]
        towards, shadow = lit
        side = n.math("DIVIDE", n.math("ADD", n.math("MULTIPLY", x, math.cos(towards)),
                                       n.math("MULTIPLY", y, math.sin(towards))), r)
        bright = n.math("MULTIPLY", bright, smooth(n, side, -0.35, 0.6))
        away = n.math("MULTIPLY", line, n.math("SUBTRACT", 1.0, smooth(n, side, -0.7, 0.2)))
        dark = n.math("MAXIMUM", dark, n.math("MULTIPLY", away, shadow))
    return dark, bright


def lip_light(n, x, y, r, a, px, towards, lip):
    """Brightness factor (about 1) of the face just outside the rim, where
    the metal the ball pushed up tilts: the lamp leans towards towards
    (radians, y up), so the lip's flank on that side turns to it and
    shines, the one opposite turns away and darkens. lip = (width px over
    which it fades out, gain at its crest); it rises within half a pixel of
    the rim, so the rim stays a crisp line."""
    width, gain = lip
    d = n.math("SUBTRACT", r, a)
    rise = smooth(n, d, -0.2 * px, 0.5 * px)
    fade = n.math("SUBTRACT", 1.0, smooth(n, d, 0.5 * px, width * px))
    side = n.math("DIVIDE", n.math("ADD", n.math("MULTIPLY", x, math.cos(towards)),
                                   n.math("MULTIPLY", y, math.sin(towards))),
                  n.math("MAXIMUM", r, 1e-9))
    # the shadowed flank darkens less than the lit one brightens: it still
    # gets the light scattered in the tube
    side = n.math("MULTIPLY", side, n.math("ADD", n.math("MULTIPLY", n.math(
        "GREATER_THAN", side, 0.0), 0.75), 0.25))
    return n.math("ADD", 1.0, n.math("MULTIPLY", n.math("MULTIPLY", rise, fade),
                                     n.math("MULTIPLY", side, gain)))


def cap_side(n, x, y, a, towards, share):
    """Brightness factor over the dent: its walls are a spherical cap, whose
    slope grows straight with the distance from the middle, so the lamp
    leaning towards towards (radians, y up) lights the far wall, the one
    that faces it, and leaves the near one darker: a straight gradient
    across the dent, share lighter and darker at the rim than in the
    middle."""
    along = n.math("ADD", n.math("MULTIPLY", x, math.cos(towards) / a),
                   n.math("MULTIPLY", y, math.sin(towards) / a))
    return n.math("SUBTRACT", 1.0, n.math("MULTIPLY", along, share))


def dent_tone(n, r, a, tone):
    """Brightness factor over the dent (1 on the face): tone = (centre,
    band, width): the nearly flat bottom lighter by centre, fading out by
    half the radius, and the steep wall darker by band over the outer
    width (share of the radius), darkest just inside the rim."""
    centre, band, width = tone
    t = n.math("DIVIDE", r, a)
    lift = n.math("SUBTRACT", 1.0, smooth(n, t, 0.0, 0.6))
    dip = smooth(n, t, 1.0 - width, 0.99)
    return n.math("SUBTRACT", n.math("ADD", 1.0, n.math("MULTIPLY", lift, centre)),
                  n.math("MULTIPLY", dip, band))


def tint_bands(n, col, x, y, r, a, bands, seed):
    """Stain colours in bands that follow the rim: each (colour, (t0, t1)
    share of the radius, towards radians, half-angle radians, strength);
    its edges wander a little round the dent, and it fades out to the
    sides of its direction."""
    t = n.math("DIVIDE", r, a)
    wob = n.noise(1.0 / (a * 0.5), 2.0, 0.5, seed=seed + 31.0)
    t = n.math("ADD", t, n.math("MULTIPLY", centred(n, wob), 0.08))
    for k, (colour, (t0, t1), towards, half, strength) in enumerate(bands):
        soft = 0.4 * (t1 - t0)
        inband = n.math("MULTIPLY", smooth(n, t, t0 - soft, t0 + soft),
                        n.math("SUBTRACT", 1.0, smooth(n, t, t1 - soft, t1 + soft)))
        side = n.math("DIVIDE", n.math("ADD", n.math("MULTIPLY", x, math.cos(towards)),
                                       n.math("MULTIPLY", y, math.sin(towards))), r)
        inband = n.math("MULTIPLY", inband, smooth(n, side, math.cos(half) - 0.3, 1.0 - 0.3 * (
            1.0 - math.cos(half))))
        # a film is never even: it breaks into patches, thin to nothing in places
        patch = n.noise(1.0 / (a * 0.16), 4.0, 0.62, seed=seed + 33.0 + k).outputs["Fac"]
        inband = n.math("MULTIPLY", inband, smooth_step_patch(n, patch))
        col = n.mix(n.math("MULTIPLY", inband, strength), col, colour)
    return col


def smooth_step_patch(n, fac):
    """A noise's Fac as patches: 0.6 where it is low, 1 where it is high."""
    return n.math("ADD", n.math("MULTIPLY", smooth(n, fac, 0.35, 0.6), 0.4), 0.6)


def warped(n, x, y, r, a, face):
    """(x, y) where the face's scratches are looked up: bent a little by the
    long wave of the grinding (face waver = (amplitude m, length m)) and,
    inside the dent, pulled out from the middle by face bend, the way the
    ball spread the metal, so the scratches curve over the bowl."""
    waver = face.get("waver")
    if waver:
        amp, length = waver
        for axis, k in (("x", 41.0), ("y", 43.0)):
            w = n.noise(1.0 / length, 2.0, 0.5, seed=k)
            shift = n.math("MULTIPLY", centred(n, w), amp * 2.0)
            if axis == "x":
                x = n.math("ADD", x, shift)
            else:
                y = n.math("ADD", y, shift)
    bend = face.get("bend", 0.0)
    if bend:
        t2 = n.math("DIVIDE", n.math("MULTIPLY", r, r), a * a)
        k = n.math("ADD", 1.0, n.math("MULTIPLY", n.math("SUBTRACT", 1.0, t2, clamp=True), bend))
        x, y = n.math("MULTIPLY", x, k), n.math("MULTIPLY", y, k)
    return x, y


def with_ring(n, shader, dark, bright, ring):
    """The surface's shader with the rim ring laid over: towards a dull,
    nearly black metal by the ring's darkness, plus the crest's light."""
    tone = ring.get("colour", (0.02, 0.02, 0.02, 1.0))
    dull = n.new("ShaderNodeBsdfDiffuse")
    dull.inputs["Color"].default_value = tone
    mix = n.new("ShaderNodeMixShader")
    n.nt.links.new(n.math("MULTIPLY", dark, ring.get("dark", 0.8)), mix.inputs[0])
    n.nt.links.new(shader, mix.inputs[1])
    n.nt.links.new(dull.outputs["BSDF"], mix.inputs[2])
    out = mix.outputs[0]
    if bright is not None and ring.get("bright", 0.0) > 0:
        em = n.new("ShaderNodeEmission")
        em.inputs["Color"].default_value = ring.get("glint", (1.0, 1.0, 1.0, 1.0))
        n.nt.links.new(n.math("MULTIPLY", bright, ring["bright"]), em.inputs["Strength"])
        add = n.new("ShaderNodeAddShader")
        n.nt.links.new(out, add.inputs[0])
        n.nt.links.new(em.outputs["Emission"], add.inputs[1])
        out = add.outputs[0]
    return out
