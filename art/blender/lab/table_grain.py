"""The table top's wood as it looks from above and close by: a top glued up
from flat-sawn oak boards, stained a mid brown and varnished satin.

Each board is cut from its own log: the growth rings meet the face as
arches and long loops where the saw ran through them at a slant, close and
straight towards the board's edges and wide in its heart, each ring its own
width, the late wood of each a darker band with a soft edge on one side and
a sharp one on the other. Pores run as short dark dashes along the grain,
the odd long fleck darker still; the colour drifts slowly along each board
and from board to board, and a fine dark glue line runs between them. The
varnish lies over it all as a satin coat that shows a soft broad
reflection of the room's light. Where something stands on the top, the
wood round its foot darkens a little: the room's light cannot reach in
under and beside it.

One material function; it replaces the table's wood for the shots that look
down onto the top from close by (where a regular stripe gives the game
away). Deliberately not here: the table itself and its other materials
(lab/worktable.py), knots, and the end grain of the boards.
"""

from .core import asset_seed
from .nodes import Nodes, srgb


def white(n, src, seed):
    """A random value in [0, 1) for each whole value of src."""
    w = n.new("ShaderNodeTexWhiteNoise", noise_dimensions="2D")
    v = n.new("ShaderNodeCombineXYZ")
    n.nt.links.new(src, v.inputs["X"])
    v.inputs["Y"].default_value = seed
    n.nt.links.new(v.outputs[0], w.inputs["Vector"])
    return w.outputs["Value"]


def smooth(n, src, lo, hi):
    r = n.new("ShaderNodeMapRange", interpolation_type="SMOOTHSTEP")
    n.nt.links.new(src, r.inputs["Value"])
    n.set(r, From_Min=lo, From_Max=hi)
    return r.outputs["Result"]


def stretched(n, scale, seed, detail=3.0, rough=0.5):
    """Noise over the object's coordinates scaled by (x, y, z): with a small
    x scale and a large y one it runs along the grain."""
    m = n.new("ShaderNodeMapping")
    m.inputs["Scale"].default_value = scale
    n.nt.links.new(n.coord("Object"), m.inputs["Vector"])
    t = n.new("ShaderNodeTexNoise", noise_dimensions="4D")
    n.set(t, Scale=1.0, Detail=detail, Roughness=rough, W=seed)
    n.nt.links.new(m.outputs["Vector"], t.inputs["Vector"])
    return t.outputs["Fac"]


def ring_distance(n, x, yb, board, seed):
    """How far (m) a point of one board lies from the heart of its log:
    the log's axis runs along x, off to the side by a board's own amount
    and at a slant under the face, so the rings it cuts are arches."""
    side = n.math("MULTIPLY", n.math("SUBTRACT", white(n, board, seed + 1), 0.5), 0.30)
    depth0 = n.math("ADD", 0.035, n.math("MULTIPLY", white(n, board, seed + 2), 0.08))
    slant = n.math("MULTIPLY", n.math("SUBTRACT", white(n, board, seed + 3), 0.5), 0.22)
    # the log was not straight either
    crook = stretched(n, (2.0, 0.5, 0.5), seed + 4, 2.0)
    crook = n.math("MULTIPLY", n.math("SUBTRACT", crook, 0.5), 0.05)
    depth = n.math("ADD", n.math("ABSOLUTE", n.math("ADD", depth0, n.math("MULTIPLY", slant, x))),
                   0.012)
    depth = n.math("ADD", depth, crook)
    # the fibres wander a little sideways as they run
    wander = n.math("MULTIPLY", n.math("SUBTRACT", stretched(n, (9.0, 28.0, 28.0), seed + 5), 0.5),
                    0.006)
    dy = n.math("SUBTRACT", n.math("ADD", yb, wander), side)
    sq = n.math("ADD", n.math("MULTIPLY", dy, dy), n.math("MULTIPLY", depth, depth))
    return n.math("SQRT", sq)


def mat_grained_wood(name="grained_wood", colour=srgb(110, 78, 54), pitch=0.011, board=0.17,
                     contact=(0.010, 0.45)):
    """Stained oak boards board (m) wide, the grain along x, growth rings
    about pitch (m) apart, no two alike; colour is the early wood; contact:
    (reach m, darkest factor) of the shade round whatever stands on it."""
    n = Nodes(name)
    seed = asset_seed(name)
    co = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), co.inputs[0])
    x, y = co.outputs["X"], co.outputs["Y"]
    # which board, and where across it; the glue line between two
    u = n.math("DIVIDE", n.math("ADD", y, 0.061), board)
    idx = n.math("FLOOR", u)
    across = n.math("FRACT", u)
    yb = n.math("MULTIPLY", n.math("SUBTRACT", across, 0.5), board)
    edge = n.math("MULTIPLY", n.math("MINIMUM", across, n.math("SUBTRACT", 1.0, across)), board)
    glue = n.math("SUBTRACT", 1.0, smooth(n, edge, 0.0002, 0.0006))
    # the rings: each its own width, a slow 1D noise along the ring count
    v = n.math("DIVIDE", ring_distance(n, x, yb, idx, seed), pitch)
    width = n.new("ShaderNodeTexNoise", noise_dimensions="1D")
    n.set(width, Scale=0.22, Detail=2.0, Roughness=0.5)
    n.nt.links.new(n.math("ADD", v, n.math("MULTIPLY", idx, 37.0)), width.inputs["W"])
    v = n.math("ADD", v, n.math("MULTIPLY", n.math("SUBTRACT", width.outputs["Fac"], 0.5), 6.0))
    f = n.math("FRACT", v)
    # early wood light, late wood darker: soft going in, sharp coming out
    late = n.math("MULTIPLY", smooth(n, f, 0.58, 0.84),
                  n.math("SUBTRACT", 1.0, smooth(n, f, 0.92, 0.985)))
    # how strongly each ring darkens, ring by ring
    depth = n.new("ShaderNodeTexNoise", noise_dimensions="1D")
    n.set(depth, Scale=1.7, Detail=1.0, Roughness=0.5)
    n.nt.links.new(n.math("FLOOR", v), depth.inputs["W"])
    late = n.math("MULTIPLY", late, n.math("ADD", depth.outputs["Fac"], 0.2))
    # pores: short dark dashes along the grain, thickest in the early wood;
    # now and then a long darker fleck
    pore = smooth(n, stretched(n, (50.0, 1500.0, 1500.0), seed + 6, 2.0), 0.60, 0.70)
    pore = n.math("MULTIPLY", pore, n.math("SUBTRACT", 1.0, n.math("MULTIPLY", late, 0.6)))
    fleck = smooth(n, stretched(n, (9.0, 700.0, 700.0), seed + 7, 2.0), 0.66, 0.76)
    # the fibre is finer than any ring, so close by it adds texture and far
    # off it averages away instead of reading as a second, smaller grain
    fibre = stretched(n, (6.0, 1400.0, 1400.0), seed + 8, 3.0, 0.6)
    # the colour drifts along each board, and each board has its own
    drift = stretched(n, (2.2, 7.0, 7.0), seed + 9, 3.0)
    tone = n.math("ADD", 0.86, n.math("ADD", n.math("MULTIPLY", white(n, idx, seed + 10), 0.22),
                                      n.math("MULTIPLY", drift, 0.16)))
    late_c = (0.42 * colour[0], 0.40 * colour[1], 0.40 * colour[2], 1.0)
    col = n.mix(n.math("MINIMUM", late, 1.0), colour, late_c)
    col = n.mix(n.math("MULTIPLY", n.math("SUBTRACT", fibre, 0.5), 0.7), col,
                tuple(c * 0.78 for c in colour[:3]) + (1,))
    col = n.mix(n.math("MULTIPLY", pore, 0.75), col, srgb(40, 27, 18))
    col = n.mix(n.math("MULTIPLY", fleck, 0.35), col, srgb(62, 42, 28))
    col = n.mix(n.math("MULTIPLY", glue, 0.85), col, srgb(34, 24, 16))
    # a board a shade redder or greyer than the next
    hue = n.new("ShaderNodeHueSaturation")
    n.nt.links.new(col, hue.inputs["Color"])
    n.nt.links.new(n.math("ADD", 0.492, n.math("MULTIPLY", white(n, idx, seed + 11), 0.02)),
                   hue.inputs["Hue"])
    n.nt.links.new(n.math("ADD", 0.88, n.math("MULTIPLY", white(n, idx, seed + 12), 0.18)),
                   hue.inputs["Saturation"])
    n.nt.links.new(tone, hue.inputs["Value"])
    col = hue.outputs["Color"]
    if contact:
        reach, darkest = contact
        ao = n.new("ShaderNodeAmbientOcclusion", samples=8)
        ao.inputs["Distance"].default_value = reach
        shade = n.math("ADD", darkest, n.math("MULTIPLY", ao.outputs["AO"], 1.0 - darkest))
        col = n.mix(1.0, col, shade, blend="MULTIPLY")
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    # satin varnish: a smooth coat over a duller wood, slightly duller in
    # the open pores and along the glue line
    n.set(n.bsdf, Roughness=0.5, Specular=0.3, Clearcoat=1.0, Clearcoat_Roughness=0.24)
    n.nt.links.new(n.math("ADD", 0.26, n.math("MULTIPLY", n.math("MAXIMUM", pore, glue), 0.2)),
                   n.bsdf.inputs["Clearcoat Roughness"])
    h = n.math("SUBTRACT", n.math("MULTIPLY", late, 0.3),
               n.math("ADD", n.math("MULTIPLY", pore, 0.6), n.math("MULTIPLY", glue, 1.0)))
    n.nt.links.new(n.bump(h, 0.06, 0.0004), n.bsdf.inputs["Normal"])
    return n.mat
