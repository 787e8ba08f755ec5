"""The floor of a bright ball imprint as the measuring microscope sees it,
as shader factors for the dent's wall in lab/micrograph.py:

- orange peel: the ball pressed the steel plastically, and each grain
  yielded on its own, so the floor is a relief of shallow dimples a few
  tens of micrometres across; under the coaxial lamp each dimple is
  lightest where it is flat and greyer towards its edge, and each grain
  leans a little its own way;
- ghost marks: the grinding lines the ball flattened, left as faint broad
  lines along the face's own direction;
- film arcs: an oil or temper film is thinnest on the flat bottom and
  thickens up the wall, so its interference colours run as soft arcs along
  the rim, straw to rose to blue-green, fading into grey-white inwards and
  round the dent;
- a shaded patch: a soft-edged area where the floor leans away from the
  tube, greyer but keeping its own grain;
- a torn band: where the metal tore along one side of the rim, a band of
  dark, granular metal with a broken inner edge.

Each function takes the node builder and the mesh's x and y (metres, the
dent's centre at the origin, y up) and returns a factor or a colour.
Deliberately not here: the face's polish (lab/polish_marks.py), dust and
stains (lab/micro_texture.py), the rim ring (lab/imprint_rim.py) and the
optics (lab/microview.py).
"""

import math

# interference colours of an oil or temper film as it thickens, as the
# coaxial lamp shows them on a bright floor (linear): silver-white, straw,
# rose, lavender, blue, blue-green, pale green
ARC_FILM = [(0.0, (0.9, 0.9, 0.9, 1.0)), (0.16, (0.95, 0.8, 0.52, 1.0)),
            (0.32, (0.92, 0.5, 0.6, 1.0)), (0.46, (0.66, 0.5, 0.9, 1.0)),
            (0.6, (0.4, 0.56, 0.95, 1.0)), (0.76, (0.3, 0.78, 0.74, 1.0)),
            (1.0, (0.6, 0.88, 0.6, 1.0))]

from .polish_marks import smooth_step, streaks, turned

# how plainly the flattened grinding lines show on a floor that does not say
GHOST = 0.12


def pressed_peel(px):
    """The orange peel of a floor that does not name its own: grains some
    35 um across, but never finer than three pixels of the photograph (px,
    m), where the objective no longer parts them and they read as a mottle."""
    return dict(size=max(35e-6, 3.0 * px), contrast=0.2, wall=0.6)


def around(n, x, y, r, towards):
    """Cosine of the angle between a point's direction from the centre and
    towards (radians, y up): 1 on that side, -1 opposite."""
    return n.math("DIVIDE", n.math("ADD", n.math("MULTIPLY", x, math.cos(towards)),
                                   n.math("MULTIPLY", y, math.sin(towards))),
                  n.math("MAXIMUM", r, 1e-9))


def dev(n, fac, k):
    """1 + k * (fac - 0.5)."""
    return n.math("ADD", 1.0, n.math("MULTIPLY", n.math("SUBTRACT", fac, 0.5), k))


def orange_peel(n, x, y, r, a, px, peel, seed):
    """(brightness factor about 1, height 0..1 for the bump) of the pressed
    floor: peel = dict(size: a grain across (m), contrast: how much a grain's
    lean and its dish change its tone, wall: how much more it shows on the
    steep wall than on the flat bottom)."""
    size = peel.get("size", 5.0 * px)
    contrast = peel.get("contrast", 0.08)
    vec = turned(n, x, y, 0.7, 1.0 / size, 1.0 / size, seed + 80.0)
    warp = n.new("ShaderNodeTexNoise", noise_dimensions="3D")
    n.set(warp, Scale=0.6, Detail=2.0, Roughness=0.5)
    n.nt.links.new(vec, warp.inputs["Vector"])
    shift = n.new("ShaderNodeVectorMath", operation="MULTIPLY_ADD")
    n.nt.links.new(warp.outputs["Color"], shift.inputs[0])
    shift.inputs[1].default_value = (0.7, 0.7, 0.0)
    n.nt.links.new(vec, shift.inputs[2])
    cell = n.new("ShaderNodeTexVoronoi", voronoi_dimensions="2D", feature="F1")
    cell.inputs["Scale"].default_value = 1.0
    cell.inputs["Randomness"].default_value = 0.9
    n.nt.links.new(shift.outputs[0], cell.inputs["Vector"])
    rgb = n.new("ShaderNodeSeparateColor")
    n.nt.links.new(cell.outputs["Color"], rgb.inputs[0])
    dish = smooth_step(n, cell.outputs["Distance"], 0.1, 0.7)
    # each grain's lean, and a finer roughness inside it
    lean = rgb.outputs[0]
    fine = n.noise(1.0 / (px * 1.2), 2.0, 0.6, seed=seed + 81.0).outputs["Fac"]
    tone = n.math("ADD", n.math("MULTIPLY", n.math("SUBTRACT", lean, 0.5), 1.2),
                  n.math("MULTIPLY", n.math("SUBTRACT", 0.45, dish), 1.0))
    tone = n.math("ADD", tone, n.math("MULTIPLY", n.math("SUBTRACT", fine, 0.5), 0.7))
    steep = peel.get("wall", 0.8)
    where = n.math("ADD", n.math("MULTIPLY", smooth_step(n, r, a * 0.25, a * 0.95), steep), 1.0)
    light = n.math("ADD", 1.0, n.math("MULTIPLY", tone, n.math("MULTIPLY", where, contrast)))
    return light, dish


def ghost_marks(n, x, y, angle, pitch, strength, seed):
    """Brightness factor of the flattened grinding lines: faint, broad,
    along angle (radians), about pitch (m) apart."""
    lines = streaks(n, x, y, angle, pitch, seed + 84.0)
    lines = smooth_step(n, lines, 0.3, 0.7)
    broad = streaks(n, x, y, angle + 0.01, pitch * 5.0, seed + 85.0)
    return dev(n, n.math("ADD", n.math("MULTIPLY", lines, 0.65),
                         n.math("MULTIPLY", broad, 0.35)), 2.0 * strength)


def film_arcs(n, col, x, y, r, a, arcs, seed):
    """col under a film in arcs along the rim. Each arc: dict(towards:
    radians (y up) of its middle, half: its half-angle (radians), span:
    (t0, t1) shares of the radius it covers, thick: (at t0, at t1) the
    film's thickness 0..1 along the interference colours, strength, fade:
    share of the span over which it fades out at t1 (0: runs to t1)).
    The thickness follows the slope, so its colours run along the rim and
    change gradually across it; a slow noise lets them wander a little."""
    t = n.math("DIVIDE", r, a)
    slow = n.noise(1.0 / (a * 0.7), 2.0, 0.5, seed=seed + 86.0).outputs["Fac"]
    t = n.math("ADD", t, n.math("MULTIPLY", n.math("SUBTRACT", slow, 0.5), 0.07))
    for k, arc in enumerate(arcs):
        t0, t1 = arc["span"]
        h0, h1 = arc["thick"]
        s = n.math("DIVIDE", n.math("SUBTRACT", t, t0), t1 - t0)
        s = n.math("MINIMUM", n.math("MAXIMUM", s, 0.0), 1.0)
        wob = n.noise(1.0 / (a * 0.4), 2.0, 0.5, seed=seed + 87.0 + k).outputs["Fac"]
        thick = n.math("ADD", n.math("MULTIPLY", s, h1 - h0), h0)
        thick = n.math("ADD", thick, n.math("MULTIPLY", n.math("SUBTRACT", wob, 0.5), 0.1))
        tint = n.ramp(thick, ARC_FILM).outputs["Color"]
        half = arc["half"]
        side = smooth_step(n, around(n, x, y, r, arc["towards"]), math.cos(half),
                           math.cos(half * 0.35))
        w = n.math("MULTIPLY", smooth_step(n, s, 0.0, 0.4), side)
        fade = arc.get("fade", 0.0)
        if fade:
            w = n.math("MULTIPLY", w, n.math("SUBTRACT", 1.0, smooth_step(n, s, 1.0 - fade, 1.0)))
        # the film thins out in the last hair before the rim
        w = n.math("MULTIPLY", w, n.math("SUBTRACT", 1.0, smooth_step(n, n.math("DIVIDE", r, a),
                                                                      0.975, 1.0)))
        w = n.math("MULTIPLY", w, n.math("ADD", n.math("MULTIPLY", wob, 0.5), 0.75))
        col = n.mix(n.math("MULTIPLY", w, arc.get("strength", 0.7)), col, tint)
    return col


def shaded_patch(n, x, y, a, px, patch, seed):
    """Brightness factor of a soft-edged greyer area: patch = dict(towards
    radians and at (share of the radius) of its middle, size (share of the
    radius), depth (how much greyer), grain (how much rougher its texture
    is than the floor round it))."""
    cx = math.cos(patch["towards"]) * patch["at"] * a
    cy = math.sin(patch["towards"]) * patch["at"] * a
    dx, dy = n.math("SUBTRACT", x, cx), n.math("SUBTRACT", y, cy)
    d = n.math("DIVIDE", n.math("SQRT", n.math("ADD", n.math("MULTIPLY", dx, dx),
                                               n.math("MULTIPLY", dy, dy))), patch["size"] * a)
    edge = n.noise(1.0 / (a * 0.22), 3.0, 0.55, seed=seed + 90.0).outputs["Fac"]
    d = n.math("ADD", d, n.math("MULTIPLY", n.math("SUBTRACT", edge, 0.5), 0.7))
    inside = n.math("SUBTRACT", 1.0, smooth_step(n, d, 0.35, 1.05))
    mottle = n.noise(1.0 / (a * 0.07), 3.0, 0.6, seed=seed + 91.0).outputs["Fac"]
    grit = n.noise(1.0 / (px * 2.5), 3.0, 0.7, seed=seed + 92.0).outputs["Fac"]
    tex = n.math("ADD", n.math("MULTIPLY", n.math("SUBTRACT", mottle, 0.5), 0.6),
                 n.math("MULTIPLY", n.math("SUBTRACT", grit, 0.5), patch.get("grain", 0.8)))
    grey = n.math("MULTIPLY", inside, patch["depth"])
    return n.math("SUBTRACT", 1.0, n.math("MULTIPLY", grey, n.math("ADD", 1.0, tex)))


def torn_band(n, x, y, r, a, px, torn, seed):
    """(share 0..1 of the torn band, its brightness factor) along one side
    of the rim: torn = dict(towards radians, spread (share of the way
    round, 0..1), width (share of the radius at its widest)). The band's
    inner edge is broken by grains, and inside it the metal is granular:
    dark grains, a few bright facets."""
    width = torn["width"]
    spread = torn.get("spread", 0.8)
    side = smooth_step(n, around(n, x, y, r, torn["towards"]), 1.0 - spread * 1.1,
                       1.0 - spread * 0.35)
    rough = n.noise(1.0 / (a * 0.04), 5.0, 0.7, seed=seed + 94.0).outputs["Fac"]
    swell = n.noise(1.0 / (a * 0.25), 2.0, 0.5, seed=seed + 95.0).outputs["Fac"]
    reach = n.math("MULTIPLY", n.math("ADD", n.math("MULTIPLY", swell, 0.9), 0.55),
                   n.math("MULTIPLY", side, a * width))
    # how far in from the rim, against how far the band reaches here
    inward = n.math("ADD", n.math("SUBTRACT", a, r),
                    n.math("MULTIPLY", n.math("SUBTRACT", rough, 0.5), a * width * 1.3))
    band = n.math("SUBTRACT", 1.0, smooth_step(n, n.math("DIVIDE", inward, n.math(
        "MAXIMUM", reach, 1e-9)), 0.55, 1.0))
    band = n.math("MULTIPLY", band, n.math("GREATER_THAN", reach, 0.2 * px))
    # grains a pixel or two across break the band's inner part up
    vor = n.new("ShaderNodeTexVoronoi", voronoi_dimensions="2D", feature="F1")
    vor.inputs["Scale"].default_value = 1.0
    along = torn["towards"] + math.pi / 2
    n.nt.links.new(turned(n, x, y, along, 1.0 / (px * 4.0), 1.0 / (px * 1.8), seed + 96.0),
                   vor.inputs["Vector"])
    rgb = n.new("ShaderNodeSeparateColor")
    n.nt.links.new(vor.outputs["Color"], rgb.inputs[0])
    g = rgb.outputs[0]
    pitted = smooth_step(n, vor.outputs["Distance"], 0.2, 0.6)
    deep = n.math("SUBTRACT", 1.0, n.math("DIVIDE", inward, n.math("MAXIMUM", reach, 1e-9)),
                  clamp=True)
    keep = n.math("GREATER_THAN", n.math("ADD", g, n.math("MULTIPLY", deep, 1.4)), 0.7)
    band = n.math("MULTIPLY", band, n.math("MAXIMUM", keep, n.math("MULTIPLY", deep, 0.8)))
    light = n.math("ADD", n.math("MULTIPLY", g, 0.6), 0.35)
    light = n.math("SUBTRACT", light, n.math("MULTIPLY", pitted, 0.25))
    facet = n.math("MULTIPLY", n.math("GREATER_THAN", rgb.outputs[1], 0.96), 1.4)
    light = n.math("ADD", light, facet)
    return band, light
