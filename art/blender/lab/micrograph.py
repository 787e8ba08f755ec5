"""A polished metal face with one ball imprint, as the measuring microscope
sees it in reflected light: the face as real geometry (a fine polar mesh
round the dent: the spherical cap the ball left, and the metal it pushed up
into a low rim round it) and one material for the face and the dent's wall.

The face carries what polishing and etching leave: scratches in one
direction, each of its own width, depth and length, broad grinding streaks,
and for copper the etched grains with their boundaries; the ball's pressure
flattened the scratches inside the dent, so they fade there. The wall is
the cold-worked, dull metal of the dent, with its own tone, mottle and
tints. Coordinates are the mesh's own: the dent's centre at the origin,
metres, x to the right of the photograph and y up.

The marks themselves are drawn in lab/polish_marks.py, the dust, stains,
films and the wall's own texture in lab/micro_texture.py; this module
weighs them into one face and fades them in the dent.

Deliberately not here: the lamp, the camera and what the optics do to the
picture (defocus, field stop, vignetting): see lab/microview.py.
"""

import math

import bpy

from .core import asset_rng, asset_seed, link
from .dent_floor import (GHOST, film_arcs, ghost_marks, orange_peel, pressed_peel, shaded_patch,
                         torn_band)
from .imprint_rim import (cap_side, dent_tone, lip_light, rim_ring, rim_stray, tint_bands, warped,
                          with_ring)
from .micro_texture import field_dirt, thin_film, wall_texture
from .nodes import Nodes
from .polish_marks import (STRETCH, etched_grain, line_scratch, pits, scratch_layer, shade, smooth_step,
                           streaks, xyz)

# --- geometry --------------------------------------------------------------

def dent_profile(a, ball_d, pile, crest):
    """Height (m) of the face at a distance r from the dent's centre: the
    cap of a ball of diameter ball_d, rim radius a, sunk into a face whose
    metal was pushed up round it, pile = (height, width) of that rim; the
    crest rounded over crest (m) so the edge is sharp but not a cut."""
    rb = ball_d / 2
    floor = math.sqrt(rb * rb - a * a)
    hp, wp = pile

    def raw(r):
        if r < a:
            return hp + floor - math.sqrt(rb * rb - r * r)
        x = (r - a) / wp
        return hp * math.exp(-x) * (1.0 + 0.35 * x)

    if crest <= 0:
        return raw
    taps = [crest * (k / 4.0) for k in range(-4, 5)]
    return lambda r: sum(raw(max(0.0, r + t)) for t in taps) / len(taps)


def ring_radii(a, reach, px, crest):
    """Radii of the mesh rings: about a pixel apart in the dent, a quarter
    pixel over the rim, growing apart far out on the flat face."""
    radii = [0.0]
    r = 0.0
    while r < reach:
        near = abs(r - a)
        step = px * (0.2 if near < max(3 * px, 2 * crest) else 0.7 if near < 20 * px
                     else 0.7 + (near - 20 * px) / (8 * px))
        r += min(step, 12 * px)
        radii.append(r)
    return radii


def asset_polished_face(name, material, a, ball_d, px, reach, pile=(0.0, 1e-4), crest=0.0,
                        segments=768):
    """The face round one imprint as a polar mesh, its origin in the dent's
    centre on the face's plane: a rim radius (m), ball_d the ball, px the
    length of one pixel on the face (m), reach how far out the face goes."""
    h = dent_profile(a, ball_d, pile, crest)
    radii = ring_radii(a, reach, px, crest)
    verts = [(0.0, 0.0, h(0.0))]
    angles = [2 * math.pi * k / segments for k in range(segments)]
    cs = [(math.cos(t), math.sin(t)) for t in angles]
    for r in radii[1:]:
        z = h(r)
        verts.extend((r * c, r * s, z) for c, s in cs)
    faces = [(0, 1 + k, 1 + (k + 1) % segments) for k in range(segments)]
    for i in range(len(radii) - 2):
        b0, b1 = 1 + i * segments, 1 + (i + 1) * segments
        faces.extend((b0 + k, b1 + k, b1 + (k + 1) % segments, b0 + (k + 1) % segments)
                     for k in range(segments))
    me = bpy.data.meshes.new(name)
    me.from_pydata(verts, [], faces)
    me.polygons.foreach_set("use_smooth", [True] * len(me.polygons))
    me.materials.append(material)
    me.update()
    return [link(bpy.data.objects.new(name, me))]


# --- the face and the wall -------------------------------------------------

# how plainly the lamp's lean shows on a wall and a lip that do not say:
# the share lighter and darker across the dent, and (width px, gain) of
# the pushed-up lip's lit and shadowed flanks
SLOPE = 0.12
LIP = (4.0, 1.6)


def lamp_side(wall, ring):
    """Where the lamp leans (radians, y up): the rim's lit side, or else the
    side the wall's glow comes from; None for a lamp straight down."""
    if ring and ring.get("lit"):
        return ring["lit"][0]
    if wall.get("tilt"):
        return wall["tilt"][0]
    return None


def stray_scratches(n, x, y, a, px, face, seed, rng):
    """Depth (0..~1) of what crossed the polish afterwards: two sparse
    families of fine scratches at other angles (face cross: their strength)
    and face gouges: that many long, deeper scratches in random directions
    from a coarse grain caught in the cloth."""
    angle = face.get("angle", math.pi / 2)
    pitch = face.get("pitch", 2.5e-5)
    depth = None
    cross = face.get("cross", 0.0)
    if cross:
        for k, turn in enumerate((rng.uniform(0.5, 1.0), -rng.uniform(0.9, 1.4))):
            layer = scratch_layer(n, x, y, angle + turn, pitch * 6.0, pitch * STRETCH * 10,
                                  0.4, 0.25, seed + 91.0 + 4.1 * k)
            layer = n.math("MULTIPLY", layer, cross)
            depth = layer if depth is None else n.math("ADD", depth, layer)
    for k in range(face.get("gouges", 0)):
        t = rng.uniform(0.0, math.pi)
        off = rng.uniform(-2.2, 2.2) * a
        half = rng.uniform(1.5, 4.0) * a
        cx, cy = -math.sin(t) * off, math.cos(t) * off
        ends = ((cx - math.cos(t) * half, cy - math.sin(t) * half),
                (cx + math.cos(t) * half, cy + math.sin(t) * half))
        g = line_scratch(n, x, y, *ends, rng.uniform(0.6, 1.4) * px, seed=seed + 97.0 + k)
        g = n.math("MULTIPLY", g, rng.uniform(0.5, 1.0))
        depth = g if depth is None else n.math("ADD", depth, g)
    return depth


def face_relief(n, x, y, face, seed, extra=None):
    """(depth of the scratches 0..~1, brightness factor of the face);
    extra: more depth laid in with the polish's own (stray_scratches)."""
    angle = face.get("angle", math.pi / 2)
    pitch = face.get("pitch", 2.5e-5)
    depth = None
    # the polish's scratches, a little astray from each other: many short
    # faint ones, fewer longer ones, a few long deep ones from a coarser grit
    for k, (turn, p, ln, wd, share, strength) in enumerate((
            (0.0, pitch, pitch * STRETCH * 8, 0.6, 0.75, 1.0),
            (0.02, pitch * 2.3, pitch * STRETCH * 14, 0.5, 0.5, 1.0),
            (-0.012, pitch * 9.0, pitch * STRETCH * 20, 0.35, 0.45, 1.4))):
        layer = scratch_layer(n, x, y, angle + turn, p, ln, wd, share, seed + 7.3 * k)
        layer = n.math("MULTIPLY", layer, strength)
        depth = layer if depth is None else n.math("ADD", depth, layer)
    if face.get("uneven"):
        # some lines ground harder than their neighbours, and not all along
        band = smooth_step(n, streaks(n, x, y, angle, pitch * 1.7, seed + 17.0), 0.36, 0.64)
        u = face["uneven"]
        depth = n.math("MULTIPLY", depth, n.math("ADD", n.math("MULTIPLY", band, 2.0 * u), 1 - u))
    if face.get("line"):
        depth = n.math("ADD", depth, line_scratch(n, x, y, *face["line"], seed=seed + 3.1))
    if face.get("pits"):
        depth = n.math("ADD", depth, pits(n, x, y, face["pits"], seed + 13.0))
    if extra is not None:
        depth = n.math("ADD", depth, extra)
    light = n.math("SUBTRACT", 1.0, n.math("MULTIPLY", depth, face.get("scratch", 0.35)),
                   clamp=True)
    st = face.get("streak", 0.12)
    if st:
        band = streaks(n, x, y, angle, pitch * 4.0, seed + 11.0)
        light = n.math("MULTIPLY", light, n.math("ADD", n.math("MULTIPLY", band, 2 * st), 1 - st))
    if face.get("grain"):
        size, contrast, boundary = face["grain"]
        tone, edge = etched_grain(n, x, y, size, boundary, seed + 5.0)
        light = n.math("MULTIPLY", light,
                       n.math("ADD", n.math("MULTIPLY", tone, 2 * contrast), 1 - contrast))
        # the etch bites deeper along the boundaries: thin dark grooves
        light = n.math("MULTIPLY", light, n.math("SUBTRACT", 1.0, n.math("MULTIPLY", edge, 0.5)))
    return depth, light


def wall_colour(n, x, y, r, a, wall, seed):
    """Colour of the dent's wall: its tone, blotches, tints across it and a
    rough band along one side of its rim."""
    colour = wall["colour"]
    col = colour
    if wall.get("across"):
        fac = n.math("ADD", n.math("MULTIPLY", x, 0.5 / a), 0.5)
        col = n.ramp(fac, wall["across"]).outputs["Color"]
    if wall.get("bands"):
        col = tint_bands(n, col, x, y, r, a, wall["bands"], seed)
    mottle = wall.get("mottle", 0.0)
    if mottle:
        big = n.noise(1.0 / (a * 0.35), 3.0, 0.55, seed=seed + 1)
        small = n.noise(1.0 / (a * 0.06), 3.0, 0.6, seed=seed + 2)
        blot = n.math("ADD", n.math("MULTIPLY", big.outputs["Fac"], 0.65),
                      n.math("MULTIPLY", small.outputs["Fac"], 0.35))
        fac = n.ramp(blot, [(0.38, 0.0), (0.62, 1.0)]).outputs["Color"]
        col = n.mix(fac, col, shade(n, colour, 1.0 - mottle))
        col = n.mix(n.math("MULTIPLY", n.math("SUBTRACT", fac, 0.5, clamp=True), mottle * 0.8),
                    col, shade(n, colour, 1.0 + mottle * 0.6))
    if wall.get("rim"):
        rim_col, width, towards, spread = wall["rim"]
        c, s = math.cos(towards), math.sin(towards)
        side = n.math("DIVIDE", n.math("ADD", n.math("MULTIPLY", x, c), n.math("MULTIPLY", y, s)), r)
        side = smooth_step(n, side, 1.0 - spread, 1.0 - spread * 0.2)
        rough = n.noise(1.0 / (a * 0.08), 5.0, 0.7, seed=seed + 3).outputs["Fac"]
        reach = n.math("ADD", r, n.math("MULTIPLY", n.math("SUBTRACT", rough, 0.5), a * width * 2.0))
        band = n.math("MULTIPLY", smooth_step(n, reach, a * (1.0 - width * 1.3), a * (1.0 - width * 0.1)),
                      side)
        patch = n.noise(1.0 / (a * 0.09), 3.0, 0.5, seed=seed + 4).outputs["Fac"]
        band = n.math("MULTIPLY", band, smooth_step(n, patch, 0.3, 0.55))
        col = n.mix(band, col, rim_col)
    return col


def wall_glow(n, colour, bsdf, strength, bowl, tilt=None):
    """The light the dull wall scatters back from the tube's glow, which
    only the wall catches: its colour times strength, falling off as the
    wall steepens (its slope's cosine to the power bowl), so the dent reads
    as a bowl darkening to its rim; tilt ((towards radians, share)): the
    glow comes a little more from one side, so the wall facing it is
    lighter than the wall turned away."""
    geo = n.new("ShaderNodeNewGeometry")
    nz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(geo.outputs["Normal"], nz.inputs[0])
    fall = n.math("POWER", n.math("MAXIMUM", nz.outputs["Z"], 0.0), bowl)
    if tilt:
        towards, share = tilt
        # the wall's slope towards the light, about -1..1 over the dent
        face = n.math("ADD", n.math("MULTIPLY", nz.outputs["X"], math.cos(towards)),
                      n.math("MULTIPLY", nz.outputs["Y"], math.sin(towards)))
        fall = n.math("MULTIPLY", fall, n.math("ADD", n.math("MULTIPLY", face, share * 6.0),
                                               1.0), clamp=False)
        fall = n.math("MAXIMUM", fall, 0.05)
    em = n.new("ShaderNodeEmission")
    n.nt.links.new(n.mix(1.0, colour, fall, blend="MULTIPLY"), em.inputs["Color"])
    em.inputs["Strength"].default_value = strength
    add = n.new("ShaderNodeAddShader")
    n.nt.links.new(bsdf, add.inputs[0])
    n.nt.links.new(em.outputs["Emission"], add.inputs[1])
    return add.outputs[0]


def pressed_floor(n, wc, x, y, sx, sy, r, a, px, face, wall, seed):
    """The wall's colour with what the ball's pressure left on the floor
    (lab/dent_floor.py): wall arcs (film arcs), peel (orange peel), ghost
    (strength of the flattened grinding lines), patch (a shaded patch),
    torn ((colour, dict) of a torn band along the rim). Every ball leaves
    its peel and ghosts: a wall that names none gets the plain ones of
    lab/dent_floor.py (peel=None or ghost=0 for none). Returns the colour
    and the peel's height (None without peel)."""
    dish = None
    if wall.get("arcs"):
        wc = film_arcs(n, wc, x, y, r, a, wall["arcs"], seed)
    peel = wall.get("peel", pressed_peel(px))
    if peel:
        light, dish = orange_peel(n, x, y, r, a, px, peel, seed)
        wc = n.mix(1.0, wc, light, blend="MULTIPLY")
    ghost = wall.get("ghost", GHOST)
    if ghost:
        ghost = ghost_marks(n, sx, sy, face.get("angle", math.pi / 2),
                            face.get("pitch", 2.5e-5) * 2.5, ghost, seed)
        wc = n.mix(1.0, wc, ghost, blend="MULTIPLY")
    if wall.get("patch"):
        wc = n.mix(1.0, wc, shaded_patch(n, x, y, a, px, wall["patch"], seed), blend="MULTIPLY")
    if wall.get("torn"):
        colour, torn = wall["torn"]
        band, light = torn_band(n, x, y, r, a, px, torn, seed)
        wc = n.mix(band, wc, n.mix(1.0, colour, light, blend="MULTIPLY"))
    return wc, dish


def mat_micrograph(name, a, face, wall, edge=None, px=None, ring=None):
    """The face and the dent's wall in one material; a is the rim radius (m),
    edge how soft the change from face to wall is (m, default a hundredth
    of a). face: tint, roughness, angle (of the scratches, radians from +x),
    pitch (m between neighbouring scratches), scratch (how dark their floor
    is), depth (m, how deep the deepest are: their walls throw the light away),
    streak (broad streaks' strength), grain ((size m, contrast, boundary m)
    of etched grains), line ((start, end, width m[, bow]) of a single
    scratch, see line_scratch), pits (m, size
    of the odd pit), uneven (0..1, how much harder some lines are ground
    than others), waver and bend (see warped in lab/imprint_rim.py). wall: colour,
    roughness, metallic, mottle, across ([(0..1 from left to right, colour)]),
    rim ((colour, width as fraction of a, towards radians, spread 0..1)),
    bands (stain colours following the rim) and tone (the bowl's light;
    both in lab/imprint_rim.py),
    keep (how much of the scratches survive in the dent's middle), scored
    (how dark their floor is there, default as on the face), glow, bowl
    and tilt (see wall_glow), slope (the lamp's lean across the cap, see
    cap_side). ring: the rim's dark ring and bright crest, lip (the
    pushed-up metal's lit and shadowed flanks, see lip_light; both in
    lab/imprint_rim.py, lit by the lamp's side), px the length of one
    pixel on the face (m)."""
    n = Nodes(name)
    seed = asset_seed(name)
    rng = asset_rng(name)
    px = px or a * 0.01
    x, y = xyz(n)
    r = n.math("SQRT", n.math("ADD", n.math("MULTIPLY", x, x), n.math("MULTIPLY", y, y)))
    soft = edge if edge is not None else a * 0.01
    # the wall meets the face along the rim's own wandering edge, not a circle
    rim_r = r
    if ring:
        rim_r = n.math("SUBTRACT", r, rim_stray(n, a, ring.get("wander", 0.6) * px, seed,
                                                ring.get("ragged", 0.0) * px, px))
    inside = n.math("SUBTRACT", 1.0, smooth_step(n, rim_r, a - soft, a + soft))
    sx, sy = warped(n, x, y, r, a, face)
    depth, light = face_relief(n, sx, sy, face, seed,
                               stray_scratches(n, sx, sy, a, px, face, seed, rng))
    # the ball pressed the scratches flat, hardest in the middle: half of
    # them are left just inside the rim, keep of them in the middle
    keep = wall.get("keep", 0.15)
    fade = n.math("ADD", n.math("MULTIPLY", smooth_step(n, r, a * 0.15, a * 0.97), 0.5 - keep),
                  keep)
    fade = n.math("ADD", fade, n.math("MULTIPLY", smooth_step(n, r, a * 0.97, a * 1.02),
                                      n.math("SUBTRACT", 1.0, fade)))
    depth = n.math("MULTIPLY", depth, fade)
    dirt, stain = field_dirt(n, x, y, px, face.get("dirt", {}), seed)
    if dirt is not None:
        light = n.math("MULTIPLY", light, dirt)
    face_col = n.mix(1.0, face["tint"], light, blend="MULTIPLY")
    if stain is not None:
        face_col = n.mix(stain, face_col, face.get("stained", (0.55, 0.45, 0.3, 1.0)),
                         blend="MULTIPLY")
    lamp = lamp_side(wall, ring)
    if lamp is not None and ring and ring.get("lip", LIP):
        face_col = n.mix(1.0, face_col, lip_light(n, x, y, rim_r, a, px, lamp,
                                                  ring.get("lip", LIP)), blend="MULTIPLY")
    n.nt.links.new(face_col, n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Metallic=face.get("metallic", 1.0), Roughness=face.get("roughness", 0.2))
    if face.get("glint"):
        # some lines were ground glossier than their neighbours
        band = streaks(n, sx, sy, face.get("angle", math.pi / 2), face.get("pitch", 2.5e-5) * 2.5,
                       seed + 19.0)
        rough = n.math("MULTIPLY", n.math("ADD", n.math("MULTIPLY", n.math(
            "SUBTRACT", band, 0.5), 2.0 * face["glint"]), 1.0), face.get("roughness", 0.2))
        n.nt.links.new(n.math("MAXIMUM", rough, 0.05), n.bsdf.inputs["Roughness"])
    bump = n.bump(depth, 1.0, face.get("depth", 1.5e-6))
    bump.node.invert = True
    n.nt.links.new(bump, n.bsdf.inputs["Normal"])
    wb = n.new("ShaderNodeBsdfPrincipled")
    wc = wall_colour(n, x, y, r, a, wall, seed)
    wlight = n.math("SUBTRACT", 1.0, n.math("MULTIPLY", depth, wall.get(
        "scored", face.get("scratch", 0.35))), clamp=True)
    wc = n.mix(1.0, wc, wlight, blend="MULTIPLY")
    if wall.get("tone"):
        wc = n.mix(1.0, wc, dent_tone(n, r, a, wall["tone"]), blend="MULTIPLY")
    if lamp is not None and wall.get("slope", SLOPE):
        wc = n.mix(1.0, wc, cap_side(n, x, y, a, lamp, wall.get("slope", SLOPE)),
                   blend="MULTIPLY")
    if wall.get("texture"):
        wc = n.mix(1.0, wc, wall_texture(n, x, y, r, a, px, wall["texture"], seed), blend="MULTIPLY")
    if wall.get("film"):
        wc = thin_film(n, wc, x, y, r, a, wall["film"], seed)
    wc, dish = pressed_floor(n, wc, x, y, sx, sy, r, a, px, face, wall, seed)
    if dirt is not None:
        wc = n.mix(1.0, wc, dirt, blend="MULTIPLY")
    n.nt.links.new(wc, wb.inputs["Base Color"])
    n.set(wb, Metallic=wall.get("metallic", 0.0), Roughness=wall.get("roughness", 0.6),
          Specular=wall.get("specular", 0.3))
    grit = n.noise(1.0 / (a * 0.004), 3.0, 0.6, seed=seed + 9).outputs["Fac"]
    wall_h = n.math("ADD", n.math("MULTIPLY", depth, 0.5), n.math("MULTIPLY", grit, 0.4))
    if dish is not None:
        wall_h = n.math("ADD", wall_h, n.math("MULTIPLY", dish, 0.6))
    wbump = n.bump(wall_h, 1.0, wall.get("grit", 1.0e-6))
    n.nt.links.new(wbump, wb.inputs["Normal"])
    wall_out = wb.outputs["BSDF"]
    if wall.get("glow"):
        wall_out = wall_glow(n, wc, wall_out, wall["glow"], wall.get("bowl", 8.0),
                             wall.get("tilt"))
    mix = n.new("ShaderNodeMixShader")
    n.nt.links.new(inside, mix.inputs[0])
    n.nt.links.new(n.bsdf.outputs["BSDF"], mix.inputs[1])
    n.nt.links.new(wall_out, mix.inputs[2])
    surface = mix.outputs[0]
    if ring:
        dark, bright = rim_ring(n, x, y, r, a, px, ring, seed)
        surface = with_ring(n, surface, dark, bright, ring)
    n.nt.links.new(surface, n.out.inputs["Surface"])
    return n.mat
