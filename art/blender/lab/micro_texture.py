"""What makes a micrograph of a used test piece look handled and not drawn,
as shader factors for the material in lab/micrograph.py:

- the dent's wall: the ball left it matte, with fine flow lines running
  out from the middle where the metal slid along the ball, and a speckle of
  torn grains; its steep outer zone sends the coaxial light away, so it is
  darker than the nearly flat bottom;
- the field: dust specks and inclusions of many sizes, some sharp and some
  a soft blot (dust lying above the focal plane), a faint stain and an
  unevenly polished sheen;
- thin films: the colours of an oil or oxide film are interference
  colours, set by the film's thickness, so they come in patches that
  follow the surface and fade into grey, never in clean bands.

Each function takes the node builder and the face's x and y (metres, the
mesh's own, the dent's centre at the origin) and returns a factor or a
colour socket. Deliberately not here: the polishing scratches
(lab/polish_marks.py), the rim (lab/imprint_rim.py) and the optics
(lab/microview.py).
"""

from .polish_marks import smooth_step, turned


def polar(n, x, y, r, a, around, along, seed):
    """A vector for a 3D noise that is fine round the dent (around features
    per radian, near enough) and coarse along its radius (along features
    per rim radius): streaks that run out from the middle, with no seam."""
    safe = n.math("MAXIMUM", r, a * 1e-3)
    vec = n.new("ShaderNodeCombineXYZ")
    n.nt.links.new(n.math("MULTIPLY", n.math("DIVIDE", x, safe), around), vec.inputs[0])
    n.nt.links.new(n.math("MULTIPLY", n.math("DIVIDE", y, safe), around), vec.inputs[1])
    n.nt.links.new(n.math("ADD", n.math("MULTIPLY", r, along / a), seed), vec.inputs[2])
    return vec.outputs[0]


def noise_at(n, vec, detail=3.0, rough=0.55):
    t = n.new("ShaderNodeTexNoise", noise_dimensions="3D")
    n.set(t, Scale=1.0, Detail=detail, Roughness=rough)
    n.nt.links.new(vec, t.inputs["Vector"])
    return t.outputs["Fac"]


def wall_texture(n, x, y, r, a, px, tex, seed):
    """Brightness factor (about 1) of the dent's wall: tex = dict(flow:
    strength of the radial flow lines, speck: strength of the torn-grain
    speckle, matte: strength of the ball's dull blotches)."""
    out = None

    def times(f):
        nonlocal out
        out = f if out is None else n.math("MULTIPLY", out, f)

    flow = tex.get("flow", 0.0)
    if flow:
        # fine lines round the dent, long along the radius; strongest on
        # the wall, where the metal slid, and gone on the flat bottom
        fine = noise_at(n, polar(n, x, y, r, a, 40.0, 3.0, seed + 0.3), 4.0, 0.65)
        broad = noise_at(n, polar(n, x, y, r, a, 9.0, 1.6, seed + 7.7), 3.0, 0.55)
        lines = n.math("ADD", n.math("MULTIPLY", fine, 0.6), n.math("MULTIPLY", broad, 0.4))
        # and not all round: the flow is plain in places, torn in others
        patchy = n.noise(1.0 / (a * 0.3), 2.0, 0.5, seed=seed + 9.1).outputs["Fac"]
        where = n.math("MULTIPLY", smooth_step(n, r, a * 0.35, a * 0.9),
                       smooth_step(n, patchy, 0.35, 0.6))
        dev = n.math("MULTIPLY", n.math("SUBTRACT", lines, 0.5),
                     n.math("MULTIPLY", where, 6.0 * flow))
        times(n.math("ADD", dev, 1.0))
    speck = tex.get("speck", 0.0)
    if speck:
        # torn grains a pixel or two across, some darker, a few bright
        g = n.noise(1.0 / (px * 2.2), 2.0, 0.8, seed=seed + 41.0).outputs["Fac"]
        dark = smooth_step(n, g, 0.36, 0.22)
        light = smooth_step(n, g, 0.64, 0.76)
        times(n.math("ADD", 1.0, n.math("MULTIPLY", n.math("SUBTRACT", n.math(
            "MULTIPLY", light, 0.6), dark), speck)))
    matte = tex.get("matte", 0.0)
    if matte:
        # the ball's dull blotches, large and small
        b = n.noise(1.0 / (a * 0.15), 4.0, 0.65, seed=seed + 43.0).outputs["Fac"]
        c = n.noise(1.0 / (px * 6.0), 3.0, 0.6, seed=seed + 44.0).outputs["Fac"]
        m = n.math("ADD", n.math("MULTIPLY", b, 0.6), n.math("MULTIPLY", c, 0.4))
        times(n.math("ADD", 1.0, n.math("MULTIPLY", n.math("SUBTRACT", m, 0.5), 6.0 * matte)))
    return out


def dots(n, x, y, size, density, seed, soft=0.3):
    """0..1 of round specks of up to size (m) across, density their share
    of cells of their own size times eight, each its own size; soft: the
    share of its radius over which a speck fades out."""
    vor = n.new("ShaderNodeTexVoronoi", voronoi_dimensions="2D", feature="F1")
    vor.inputs["Scale"].default_value = 1.0
    cell = size * 8.0
    n.nt.links.new(turned(n, x, y, 0.0, 1.0 / cell, 1.0 / cell, seed), vor.inputs["Vector"])
    rgb = n.new("ShaderNodeSeparateColor")
    n.nt.links.new(vor.outputs["Color"], rgb.inputs[0])
    r, g, b = rgb.outputs
    # radius in cell units: most specks small, a few at full size
    half = n.math("ADD", n.math("MULTIPLY", n.math("POWER", r, 2.0), 0.65 / 16.0), 0.35 / 16.0)
    t = n.math("DIVIDE", vor.outputs["Distance"], half)
    dot = n.math("SUBTRACT", 1.0, smooth_step(n, t, 1.0 - soft, 1.0))
    return n.math("MULTIPLY", dot, n.math("GREATER_THAN", b, 1.0 - density))


def field_dirt(n, x, y, px, dirt, seed):
    """(brightness factor, stain share 0..1) of the dust, inclusions, stains
    and uneven sheen over the whole field, dent and face alike. dirt =
    dict(dust: strength, sheen: strength of the polish's uneven sheen,
    stain: strength of the faint stain, size: the stain's size in px)."""
    dust = dirt.get("dust", 0.0)
    light = None
    if dust:
        # sharp specks of several sizes, and a few large soft blots of
        # dust out of focus above the face
        dark = None
        for k, (size, density, soft, depth) in enumerate((
                (2.2 * px, 0.5, 0.4, 0.75), (4.0 * px, 0.3, 0.45, 0.7),
                (8.0 * px, 0.12, 0.5, 0.6), (30.0 * px, 0.15, 0.95, 0.25))):
            d = n.math("MULTIPLY", dots(n, x, y, size, density, seed + 50.0 + 3.1 * k, soft), depth)
            dark = d if dark is None else n.math("MAXIMUM", dark, d)
        light = n.math("SUBTRACT", 1.0, n.math("MULTIPLY", dark, dust), clamp=True)
    sheen = dirt.get("sheen", 0.0)
    if sheen:
        s = n.noise(1.0 / (px * 90.0), 3.0, 0.55, seed=seed + 61.0).outputs["Fac"]
        f = n.math("ADD", 1.0, n.math("MULTIPLY", n.math("SUBTRACT", s, 0.5), 4.0 * sheen))
        light = f if light is None else n.math("MULTIPLY", light, f)
    stain = None
    if dirt.get("stain"):
        size = dirt.get("size", 120.0) * px
        s = n.noise(1.0 / size, 4.0, 0.6, seed=seed + 63.0).outputs["Fac"]
        stain = n.math("MULTIPLY", smooth_step(n, s, 0.45, 0.66), dirt["stain"])
    return light, stain


# interference colours of a thin film as it thickens, toned down: silver,
# straw, brown-rose, lavender, blue, teal, pale green-gold
FILM = [(0.0, (0.78, 0.78, 0.78, 1.0)), (0.18, (0.82, 0.76, 0.6, 1.0)),
        (0.34, (0.74, 0.56, 0.55, 1.0)), (0.48, (0.68, 0.56, 0.74, 1.0)),
        (0.62, (0.5, 0.62, 0.8, 1.0)), (0.78, (0.46, 0.74, 0.72, 1.0)),
        (1.0, (0.74, 0.8, 0.62, 1.0))]


def thin_film(n, col, x, y, r, a, film, seed):
    """The wall's colour under a thin film: film = (strength, lo, hi): the
    film's thickness wanders between lo and hi (0..1 along FILM) in
    patches, and is laid over col by up to
    strength, thinning to nothing in places."""
    strength, lo, hi = film
    warp = n.noise(1.0 / (a * 0.5), 3.0, 0.55, seed=seed + 70.0).outputs["Fac"]
    patch = n.noise(1.0 / (a * 0.22), 4.0, 0.6, seed=seed + 71.0).outputs["Fac"]
    thick = n.math("ADD", n.math("MULTIPLY", patch, 0.6), n.math("MULTIPLY", warp, 0.4))
    thick = n.math("ADD", n.math("MULTIPLY", smooth_step(n, thick, 0.3, 0.7), hi - lo), lo)
    tint = n.ramp(thick, FILM).outputs["Color"]
    where = n.noise(1.0 / (a * 0.3), 3.0, 0.55, seed=seed + 72.0).outputs["Fac"]
    where = smooth_step(n, where, 0.4, 0.62)
    return n.mix(n.math("MULTIPLY", where, strength), col, tint, blend="MULTIPLY")
