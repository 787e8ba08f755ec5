"""The marks polishing and etching leave on a metal face, as shader nodes:
scratches in one direction, each of its own width, depth and length, single
long scratches, pits, broad grinding streaks and etched grains with their
boundaries. Each function takes the node builder and the face's x and y
(metres, the mesh's own) and returns a factor or a colour socket.

Deliberately not here: how the marks are weighed into one face or faded in
the dent (lab/micrograph.py), nor the rim (lab/imprint_rim.py).
"""

import math

STRETCH = 40.0            # scratch cells are this many times longer than wide


def xyz(n):
    s = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), s.inputs[0])
    return s.outputs["X"], s.outputs["Y"]


def turned(n, x, y, angle, scale_u, scale_v, w):
    """(u, v, w) scaled: u along angle (radians from +x), v across it; the
    seed w also shifts u and v, for the 2D textures that ignore w."""
    c, s = math.cos(angle), math.sin(angle)
    u = n.math("ADD", n.math("MULTIPLY", x, c * scale_u), n.math("MULTIPLY", y, s * scale_u))
    v = n.math("ADD", n.math("MULTIPLY", x, -s * scale_v), n.math("MULTIPLY", y, c * scale_v))
    vec = n.new("ShaderNodeCombineXYZ")
    n.nt.links.new(n.math("ADD", u, w * 0.37), vec.inputs[0])
    n.nt.links.new(n.math("ADD", v, w * 1.13), vec.inputs[1])
    vec.inputs[2].default_value = w
    return vec.outputs[0]


def scratch_layer(n, x, y, angle, pitch, length, width, share, seed):
    """Depth (0..1) of one family of scratches: lines along angle, about
    pitch (m) apart across, each of its own width and depth, share of them
    there at all; along its length (about length m per cell) each one
    deepens, thins and breaks off by its own noise."""
    vor = n.new("ShaderNodeTexVoronoi", voronoi_dimensions="2D", feature="F1")
    vor.inputs["Scale"].default_value = 1.0
    vec = turned(n, x, y, angle, 1.0 / length, 1.0 / pitch, seed)
    n.nt.links.new(vec, vor.inputs["Vector"])
    rgb = n.new("ShaderNodeSeparateColor")
    n.nt.links.new(vor.outputs["Color"], rgb.inputs[0])
    r, g, b = rgb.outputs
    # how deep this scratch is here: a noise along u, its own for each line
    uv = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(vec, uv.inputs[0])
    pos = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(vor.outputs["Position"], pos.inputs[0])
    along = n.new("ShaderNodeTexNoise", noise_dimensions="2D")
    n.set(along, Scale=1.0, Detail=2.0, Roughness=0.5)
    at = n.new("ShaderNodeCombineXYZ")
    n.nt.links.new(n.math("MULTIPLY", uv.outputs["X"], 6.0), at.inputs[0])
    n.nt.links.new(n.math("MULTIPLY", pos.outputs["Y"], 7.31), at.inputs[1])
    n.nt.links.new(at.outputs[0], along.inputs["Vector"])
    here = n.math("MULTIPLY", n.math("SUBTRACT", along.outputs["Fac"], 0.3), 2.5, clamp=True)
    half = n.math("MULTIPLY", n.math("ADD", n.math("MULTIPLY", r, width), width * 0.25),
                  n.math("ADD", n.math("MULTIPLY", here, 0.6), 0.4))
    groove = n.math("SUBTRACT", 1.0, n.math("DIVIDE", vor.outputs["Distance"], half), clamp=True)
    groove = n.math("MULTIPLY", groove, groove)
    deep = n.math("MULTIPLY", n.math("POWER", g, 2.0), n.math("GREATER_THAN", b, 1.0 - share))
    return n.math("MULTIPLY", n.math("MULTIPLY", groove, deep), here)


def line_scratch(n, x, y, start, end, width, bow=0.0, seed=0.0):
    """Depth (0..1) of one single scratch from start to end (x, y in m):
    wandering in width and depth along its length, fading out at both ends;
    bow: it sags off the straight line by that share of its length in the
    middle (to its left going from start to end), the way a grain dragged
    under a turning cloth runs on an arc."""
    (x0, y0), (x1, y1) = start, end
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    c, s = dx / ln, dy / ln
    px, py = n.math("SUBTRACT", x, x0), n.math("SUBTRACT", y, y0)
    u = n.math("ADD", n.math("MULTIPLY", px, c / ln), n.math("MULTIPLY", py, s / ln))
    v = n.math("ADD", n.math("MULTIPLY", px, -s), n.math("MULTIPLY", py, c))
    if bow:
        sag = n.math("MULTIPLY", u, n.math("SUBTRACT", 1.0, u))
        v = n.math("SUBTRACT", v, n.math("MULTIPLY", sag, 4.0 * bow * ln))
    v = n.math("ABSOLUTE", v)
    wob = n.new("ShaderNodeTexNoise", noise_dimensions="2D")
    n.set(wob, Scale=1.0, Detail=3.0, Roughness=0.6)
    vec = n.new("ShaderNodeCombineXYZ")
    n.nt.links.new(n.math("MULTIPLY", u, 9.0), vec.inputs[0])
    vec.inputs[1].default_value = seed
    n.nt.links.new(vec.outputs[0], wob.inputs["Vector"])
    f = wob.outputs["Fac"]
    half = n.math("MULTIPLY", n.math("ADD", n.math("MULTIPLY", f, 1.6), -0.2, clamp=False), width)
    half = n.math("MAXIMUM", half, width * 0.15)
    groove = n.math("SUBTRACT", 1.0, n.math("DIVIDE", v, half), clamp=True)
    ends = n.math("MULTIPLY", n.math("MINIMUM", n.math("MULTIPLY", u, 12.0),
                                     n.math("MULTIPLY", n.math("SUBTRACT", 1.0, u), 12.0)), 1.0)
    fade = n.math("MULTIPLY", n.math("MINIMUM", ends, 1.0), n.math("GREATER_THAN", ends, 0.0))
    depth = n.math("ADD", n.math("MULTIPLY", f, 1.2), -0.1)
    return n.math("MULTIPLY", n.math("MULTIPLY", groove, fade), depth)


def pits(n, x, y, size, seed):
    """Depth (0..1) of the odd pit where an inclusion broke out in polishing:
    small dark dots of about size (m), one in a few hundred of their own
    areas."""
    vor = n.new("ShaderNodeTexVoronoi", voronoi_dimensions="2D", feature="F1")
    vor.inputs["Scale"].default_value = 1.0
    n.nt.links.new(turned(n, x, y, 0.0, 1.0 / (size * 14), 1.0 / (size * 14), seed),
                   vor.inputs["Vector"])
    rgb = n.new("ShaderNodeSeparateColor")
    n.nt.links.new(vor.outputs["Color"], rgb.inputs[0])
    r, g, b = rgb.outputs
    half = n.math("ADD", n.math("MULTIPLY", r, 0.08), 0.03)
    dot = n.math("SUBTRACT", 1.0, n.math("DIVIDE", vor.outputs["Distance"], half), clamp=True)
    dot = n.math("MINIMUM", n.math("MULTIPLY", dot, 3.0), 1.0)
    return n.math("MULTIPLY", dot, n.math("GREATER_THAN", b, 0.9))


def streaks(n, x, y, angle, pitch, seed):
    """Broad, faint grinding streaks along angle (0..1 around 0.5)."""
    noise = n.new("ShaderNodeTexNoise", noise_dimensions="3D")
    n.set(noise, Scale=1.0, Detail=4.0, Roughness=0.55)
    n.nt.links.new(turned(n, x, y, angle, 1.0 / (pitch * 60.0), 1.0 / pitch, seed),
                   noise.inputs["Vector"])
    return noise.outputs["Fac"]


def etched_grain(n, x, y, size, boundary, seed):
    """Etched grains of about size (m), even-sized and equiaxed: (tone 0..1
    per grain, boundary 0..1). Each grain is one even tone (the etch
    tints each orientation a little differently), its edges bent a little
    by a noise so the grains read as metal and not as a tiling; the etch
    cuts a thin groove of boundary (m) between them, a little fainter here
    and there where it bit less."""
    vec = turned(n, x, y, 0.3, 1.0 / size, 1.0 / size, seed)
    warp = n.new("ShaderNodeTexNoise", noise_dimensions="3D")
    n.set(warp, Scale=0.5, Detail=1.0, Roughness=0.5)
    n.nt.links.new(vec, warp.inputs["Vector"])
    shift = n.new("ShaderNodeVectorMath", operation="MULTIPLY_ADD")
    n.nt.links.new(warp.outputs["Color"], shift.inputs[0])
    shift.inputs[1].default_value = (0.3, 0.3, 0.0)
    n.nt.links.new(vec, shift.inputs[2])
    cell = n.new("ShaderNodeTexVoronoi", voronoi_dimensions="2D", feature="F1")
    edge = n.new("ShaderNodeTexVoronoi", voronoi_dimensions="2D", feature="DISTANCE_TO_EDGE")
    for v in (cell, edge):
        v.inputs["Scale"].default_value = 1.0
        v.inputs["Randomness"].default_value = 0.7
        n.nt.links.new(shift.outputs[0], v.inputs["Vector"])
    rgb = n.new("ShaderNodeSeparateColor")
    n.nt.links.new(cell.outputs["Color"], rgb.inputs[0])
    line = n.math("SUBTRACT", 1.0, n.math("DIVIDE", edge.outputs["Distance"], boundary / size),
                  clamp=True)
    line = n.math("MULTIPLY", line, n.math("ADD", n.math("MULTIPLY", rgb.outputs[1], 0.5), 0.5))
    return rgb.outputs[0], line


def smooth_step(n, r, lo, hi):
    """0 below lo, 1 above hi, smooth between."""
    mr = n.new("ShaderNodeMapRange", interpolation_type="SMOOTHSTEP")
    n.nt.links.new(r, mr.inputs["Value"])
    n.set(mr, From_Min=lo, From_Max=hi, To_Min=0.0, To_Max=1.0)
    return mr.outputs["Result"]


def shade(n, colour, k):
    return tuple(c * k for c in colour[:3]) + (1.0,)


# --- the material ----------------------------------------------------------
