"""What the loading close-up sees of the plate nearer than the rest of the
lab does: the thick rusty plate under the point.

The plate is a slab of hot-rolled steel sawn to length: square corners in
plan, every arris rounded by rust and knocks, unevenly along its length
and chipped here and there, the faces not quite flat, its sawn sides
showing the saw's lines under the rust. The rust is a crust, not a stain:
dark flaky scabs with cracked rims, brighter orange where fresh rust has
bloomed, pits eaten into it in clusters, a few islands of blue-grey mill
scale left, and bare grey steel where the hands have rubbed it (on the
arrises, near the ends where the plate is gripped). The top, full in the
lamp, is the same crust darkened by handling in broad patches, its arrises
rounded by rust and catching a broken line of light, a little dust, an old
film of oil round the point, and a dark shadow round the point where it
stands on the plate; the sawn end is dark grey steel with the saw's lines,
rust creeping in from its edges and in spots.

Deliberately not here: the holder's steel parts (lab.loading_point), the
anvil, the spindle's other parts and the lights (the lab builds them), and
the camera (the shot sets it).
"""

import bmesh
import bpy
from mathutils import Vector, noise

from .core import asset_rng, asset_seed, mesh_object
from .loading_wear import DUST, dust_on_top
from .nodes import Nodes, srgb
from .polish_marks import smooth_step

# how far the plate's patches are drawn out in depth (see mat_rusty_plate)
DEPTH_SQUEEZE = 0.2


def mat_rusty_plate(name, size):
    """size: (x, y, thickness) of the plate (m), its object origin in the
    middle of its underside, the point resting on the middle of its top."""
    n = Nodes(name)
    seed = asset_seed(name)
    sx, sy, t = size
    raw = n.coord("Object")
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(raw, sep.inputs[0])
    x, y, z = sep.outputs
    # the camera sees the top and the sawn end nearly edge on, so their
    # patches are drawn out in depth to come out round in the picture
    squeeze = n.new("ShaderNodeVectorMath", operation="MULTIPLY")
    n.nt.links.new(raw, squeeze.inputs[0])
    squeeze.inputs[1].default_value = (1.0, DEPTH_SQUEEZE, 1.0)
    co = squeeze.outputs[0]

    def noise(scale, detail, rough, k):
        nd = n.noise(scale, detail, rough, vector=None, seed=seed + k)
        n.nt.links.new(co, nd.inputs["Vector"])
        return nd
    nrm = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Normal"), nrm.inputs[0])
    rolled = smooth_step(n, n.math("ABSOLUTE", nrm.outputs["Z"]), 0.6, 0.9)

    # the crust's own tone, mottled at two scales
    mott = noise(1.0 / 0.004, 5.0, 0.65, 0).outputs["Fac"]
    fine = noise(1.0 / 0.0007, 3.0, 0.6, 1).outputs["Fac"]
    tone = n.math("ADD", n.math("MULTIPLY", mott, 0.7), n.math("MULTIPLY", fine, 0.3))
    col = n.ramp(tone, [(0.32, srgb(80, 44, 27)), (0.5, srgb(108, 58, 31)),
                        (0.68, srgb(134, 70, 34))]).outputs["Color"]
    # scabs of dark crust with sharp rims, cracked into flakes inside
    crust_n = noise(1.0 / 0.011, 6.0, 0.72, 2).outputs["Fac"]
    crust = smooth_step(n, crust_n, 0.5, 0.525)
    # cells in three dimensions (cheaper than four), the pattern placed by
    # shifting the coordinates by the seed
    shifted = n.new("ShaderNodeVectorMath", operation="ADD")
    n.nt.links.new(co, shifted.inputs[0])
    s0 = seed % 1.0
    shifted.inputs[1].default_value = (s0, 0.61 * s0, 0.37 * s0)
    flakes = n.new("ShaderNodeTexVoronoi", feature="DISTANCE_TO_EDGE", voronoi_dimensions="3D")
    n.set(flakes, Scale=1.0 / 0.0028, Randomness=1.0)
    warp = n.new("ShaderNodeVectorMath", operation="MULTIPLY_ADD")
    n.nt.links.new(noise(1.0 / 0.003, 3.0, 0.6, 4).outputs["Color"], warp.inputs[0])
    warp.inputs[1].default_value = (0.0012, 0.0012, 0.0012)
    n.nt.links.new(shifted.outputs[0], warp.inputs[2])
    n.nt.links.new(warp.outputs[0], flakes.inputs["Vector"])
    crack = n.math("MULTIPLY", crust, n.math("SUBTRACT", 1.0, smooth_step(
        n, flakes.outputs["Distance"], 0.015, 0.06)))
    col = n.mix(n.math("MULTIPLY", crust, 0.85), col,
                n.ramp(fine, [(0.3, srgb(50, 29, 20)), (0.7, srgb(72, 40, 25))]).outputs["Color"])
    col = n.mix(n.math("MULTIPLY", crack, 0.8), col, srgb(28, 18, 13))
    # fresh orange rust bloomed where the crust has fallen away
    bloom = n.math("MULTIPLY", smooth_step(
        n, noise(1.0 / 0.006, 4.0, 0.6, 5).outputs["Fac"], 0.58, 0.7),
        n.math("SUBTRACT", 1.0, crust))
    col = n.mix(n.math("MULTIPLY", bloom, 0.8), col, srgb(170, 88, 38))
    # blue-grey mill scale left in islands, mostly on the rolled faces
    mill = n.math("MULTIPLY", smooth_step(
        n, noise(1.0 / 0.01, 5.0, 0.65, 6).outputs["Fac"], 0.62, 0.66),
        n.math("ADD", 0.25, n.math("MULTIPLY", rolled, 0.75)))
    col = n.mix(mill, col, n.ramp(fine, [(0.3, srgb(52, 54, 58)), (0.7, srgb(78, 78, 80))])
                .outputs["Color"])
    # pits: round hollows eaten in, in clusters, dark at the bottom, each
    # ringed by a lip of fresher rust
    pits = n.new("ShaderNodeTexVoronoi", feature="F1", voronoi_dimensions="3D")
    n.set(pits, Scale=1.0 / 0.0028, Randomness=1.0)
    n.nt.links.new(shifted.outputs[0], pits.inputs["Vector"])
    psz = n.new("ShaderNodeSeparateRGB")
    n.nt.links.new(pits.outputs["Color"], psz.inputs[0])
    rel = n.math("DIVIDE", pits.outputs["Distance"],
                 n.math("ADD", n.math("MULTIPLY", psz.outputs["B"], 0.3), 0.16))
    cluster = smooth_step(n, noise(1.0 / 0.016, 3.0, 0.6, 8).outputs["Fac"],
                          0.38, 0.52)
    cluster = n.math("MULTIPLY", cluster, n.math("SUBTRACT", 1.0, mill))
    # some cells hold no pit; the rest are eaten to different depths
    depth = smooth_step(n, psz.outputs["R"], 0.2, 0.32)
    depth = n.math("MULTIPLY", depth,
                   n.math("ADD", 0.55, n.math("MULTIPLY", psz.outputs["G"], 0.45)))
    pit = n.math("MULTIPLY", n.math("MULTIPLY", cluster, depth),
                 n.math("SUBTRACT", 1.0, smooth_step(n, rel, 0.55, 1.0)))
    lip = n.math("MULTIPLY", n.math("MULTIPLY", cluster, depth),
                 n.math("SUBTRACT", smooth_step(n, rel, 0.9, 1.15), smooth_step(n, rel, 1.3, 1.7)))
    col = n.mix(n.math("MULTIPLY", lip, 0.6), col, srgb(150, 78, 34))
    col = n.mix(pit, col, srgb(22, 13, 9))

    # the top, in the lamp's full light, is the same crust browned and
    # darkened by handling, in broad darker patches and oily smears
    up = smooth_step(n, nrm.outputs["Z"], 0.6, 0.9)
    smear = smooth_step(n, noise(1.0 / 0.008, 4.0, 0.65, 12).outputs["Fac"], 0.4, 0.6)
    handled = n.ramp(smear, [(0.0, (0.3, 0.27, 0.25, 1.0)), (1.0, (0.11, 0.1, 0.095, 1.0))])
    col = n.mix(up, col, handled.outputs["Color"], blend="MULTIPLY")

    # bare steel: the arrises worn through in stretches, and scuffs along
    # the long faces near the ends, where hands and tongs grip the plate
    # (none under the point: bright steel there would mirror the light
    # into a pale pool instead of the point's dark shadow)
    rub_n = noise(1.0 / 0.0025, 4.0, 0.7, 9).outputs["Fac"]
    near = []
    for coord, half in ((x, sx / 2), (y, sy / 2), (n.math("SUBTRACT", z, t / 2), t / 2)):
        gap = n.math("SUBTRACT", half, n.math("ABSOLUTE", coord))
        near.append(n.math("SUBTRACT", 1.0, smooth_step(n, gap, 0.0003, 0.0016)))
    arris = n.math("ADD", n.math("MULTIPLY", near[0], near[1]),
                   n.math("ADD", n.math("MULTIPLY", near[1], near[2]),
                          n.math("MULTIPLY", near[0], near[2])), clamp=True)
    # scuffs: streaks drawn out along the plate's length
    stretch = n.new("ShaderNodeVectorMath", operation="MULTIPLY")
    n.nt.links.new(raw, stretch.inputs[0])
    stretch.inputs[1].default_value = (1.0 / 0.016, 1.0 / 0.005, 1.0 / 0.005)
    streak = n.noise(1.0, 4.0, 0.6, vector=None, seed=seed + 10)
    n.nt.links.new(stretch.outputs[0], streak.inputs["Vector"])
    along = noise(1.0 / 0.012, 2.0, 0.5, 11).outputs["Fac"]
    ends = smooth_step(n, n.math("ABSOLUTE", x), sx / 2 - 0.035, sx / 2 - 0.012)
    side = smooth_step(n, n.math("ABSOLUTE", nrm.outputs["Y"]), 0.7, 0.9)
    scuff = n.math("MULTIPLY", n.math("MULTIPLY", ends, side),
                   smooth_step(n, streak.outputs["Fac"], 0.56, 0.64))
    rub = n.math("MAXIMUM", scuff, n.math("MULTIPLY", arris, smooth_step(n, along, 0.56, 0.62)))
    bare = smooth_step(n, n.math("MULTIPLY", rub, n.math("ADD", rub_n, 0.45)), 0.45, 0.6)
    # the rounded arrises: rust thickest where the edge was knocked, a
    # chipped dark line broken by the worn stretches
    chips = n.math("MULTIPLY", arris, smooth_step(n, rub_n, 0.5, 0.62))
    worn = n.math("MULTIPLY", n.math("MULTIPLY", arris, n.math("SUBTRACT", 1.0, chips)),
                  n.math("MULTIPLY", smooth_step(n, along, 0.3, 0.45),
                         smooth_step(n, nrm.outputs["Z"], 0.2, 0.5)))
    col = n.mix(n.math("MULTIPLY", worn, 0.55), col, srgb(176, 112, 70))
    col = n.mix(n.math("MULTIPLY", chips, 0.7), col, srgb(40, 24, 16))
    # the sawn ends, cut later than the rest: dark grey steel, rough from
    # the saw, its lines showing, rust creeping in from the edges and in
    # spots
    cut_end = smooth_step(n, n.math("ABSOLUTE", nrm.outputs["X"]), 0.7, 0.9)
    edge_d = n.math("MINIMUM", n.math("SUBTRACT", sy / 2, n.math("ABSOLUTE", y)),
                    n.math("SUBTRACT", t / 2, n.math("ABSOLUTE", n.math("SUBTRACT", z, t / 2))))
    wander = n.math("MULTIPLY", n.math("SUBTRACT", noise(1.0 / 0.004, 4.0, 0.65, 13)
                                       .outputs["Fac"], 0.5), 0.008)
    creep = n.math("SUBTRACT", 1.0, smooth_step(n, n.math("ADD", edge_d, wander), 0.0015, 0.005))
    spots = smooth_step(n, noise(1.0 / 0.005, 4.0, 0.6, 14).outputs["Fac"], 0.52, 0.6)
    creep = n.math("MAXIMUM", creep, spots)
    sawn = n.ramp(saw_lines(n, co), [(0.0, srgb(11, 10, 10)), (1.0, srgb(24, 22, 21))])
    sawn = n.mix(n.math("MULTIPLY", creep, 0.9), sawn.outputs["Color"],
                 n.mix(0.75, col, srgb(30, 18, 12)))
    col = n.mix(cut_end, col, sawn)
    steel = n.ramp(rub_n, [(0.3, srgb(104, 102, 100)), (0.7, srgb(150, 150, 152))])
    col = n.mix(bare, col, steel.outputs["Color"])
    # a dark spot round the point, where it stands on the top, and its
    # softer shadow drawn out to the right, away from the lamp (the camera
    # looks along the plate's depth from the left, so depth runs right)
    def spot(cx0, rx, cy0, ry, lo):
        cx = n.math("DIVIDE", n.math("SUBTRACT", x, cx0), rx)
        cy = n.math("DIVIDE", n.math("SUBTRACT", y, cy0), ry)
        return n.math("SUBTRACT", 1.0, smooth_step(n, n.math("SQRT", n.math(
            "ADD", n.math("MULTIPLY", cx, cx), n.math("MULTIPLY", cy, cy))), lo, 1.0))
    contact = n.math("MAXIMUM", spot(0.0006, 0.0028, -0.001, 0.009, 0.35),
                     n.math("MULTIPLY", spot(0.0012, 0.0035, -0.006, 0.03, 0.2), 0.6))
    # an old film of oil round the point, darkening the rust, and dust
    # settled on the top away from where it is handled
    rxy = n.math("SQRT", n.math("ADD", n.math("MULTIPLY", x, x), n.math("MULTIPLY", y, y)))
    oil = n.math("MULTIPLY", n.math("SUBTRACT", 1.0, smooth_step(n, rxy, 0.006, 0.02)), smooth_step(
        n, noise(1.0 / 0.005, 3.0, 0.6, 20).outputs["Fac"], 0.4, 0.6))
    oil = n.math("MULTIPLY", oil, up)
    col = n.mix(n.math("MULTIPLY", oil, 0.6), col, srgb(36, 22, 14))
    dust = n.math("MULTIPLY", dust_on_top(n, seed, 0.07), n.math("SUBTRACT", 1.0, oil))
    col = n.mix(n.math("MULTIPLY", dust, n.math("SUBTRACT", 1.0, bare)), col, DUST)
    col = n.mix(n.math("MULTIPLY", contact, up), col, srgb(1, 1, 1))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.nt.links.new(n.math("MAXIMUM", bare, n.math("MULTIPLY", mill, 0.6)),
                   n.bsdf.inputs["Metallic"])
    rough = n.math("SUBTRACT", 0.9, n.math("MULTIPLY", mill, 0.4))
    rough = n.math("SUBTRACT", rough, n.math("MULTIPLY", bare, 0.45))
    # the sawn ends, dull and open-grained, and the rusty top hardly shine
    # even at the glance the camera sees them at: a sheen there would wash
    # the rust out to a pale band
    dull = n.math("MAXIMUM", cut_end, n.math("MULTIPLY", up, n.math("SUBTRACT", 1.0, bare)))
    # the top's worn arris, rubbed smooth, carries a thin line of light
    lit_arris = n.math("MULTIPLY", arris, smooth_step(n, nrm.outputs["Z"], 0.25, 0.55))
    sheen = n.math("MULTIPLY", lit_arris, n.math("SUBTRACT", 1.0, n.math("MULTIPLY", chips, 0.8)))
    rough = n.math("ADD", rough, n.math("MULTIPLY", dull, 0.1))
    rough = n.math("SUBTRACT", rough, n.math("MULTIPLY", sheen, 0.4))
    rough = n.math("SUBTRACT", rough, n.math("MULTIPLY", oil, 0.25), clamp=True)
    n.nt.links.new(rough, n.bsdf.inputs["Roughness"])
    gloss = n.math("SUBTRACT", 0.4, n.math("MULTIPLY", dull, 0.37))
    gloss = n.math("ADD", gloss, n.math("MULTIPLY", sheen, 0.4))
    n.nt.links.new(n.math("ADD", gloss, n.math("MULTIPLY", oil, 0.12)), n.bsdf.inputs["Specular"])

    # relief: the crust stands proud of the bloom, its flakes parted by
    # cracks, pits sink in, and on the sawn sides the saw's slanted lines
    # run under it all
    h = n.math("ADD", n.math("MULTIPLY", crust, 0.6), n.math("MULTIPLY", fine, 0.25))
    h = n.math("SUBTRACT", h, n.math("MULTIPLY", crack, 0.5))
    h = n.math("SUBTRACT", h, n.math("MULTIPLY", pit, 1.2))
    saw = n.math("MULTIPLY", saw_lines(n, co), n.math("SUBTRACT", 1.0, rolled))
    h = n.math("ADD", h, n.math("MULTIPLY", saw, 0.18))
    h = n.math("MULTIPLY", h, n.math("SUBTRACT", 1.0, n.math("MULTIPLY", bare, 0.8)))
    n.nt.links.new(n.bump(h, 0.6, 0.0003), n.bsdf.inputs["Normal"])
    return n.mat


def saw_lines(n, co):
    """The saw's slanted lines, about two millimetres apart."""
    saw = n.new("ShaderNodeTexWave", wave_type="BANDS", bands_direction="DIAGONAL",
                wave_profile="SIN")
    n.set(saw, Scale=1.0 / 0.002 / 1.414, Distortion=1.2, Detail=2.0)
    n.nt.links.new(co, saw.inputs["Vector"])
    return saw.outputs["Fac"]


def mat_plate_seen_in_steel(name="plate_seen_in_steel"):
    """The plate as shining steel sees it: a dull grey with no colour of
    its own."""
    n = Nodes(name)
    # uneven across, so the ground cone beside it shows streaks along its
    # side, lighter and darker, as turned steel does
    stretch = n.new("ShaderNodeVectorMath", operation="MULTIPLY")
    n.nt.links.new(n.coord("Object"), stretch.inputs[0])
    stretch.inputs[1].default_value = (1.0 / 0.003, 1.0 / 0.03, 1.0)
    tone = n.noise(1.0, 2.0, 0.5, vector=None, seed=asset_seed(name))
    n.nt.links.new(stretch.outputs[0], tone.inputs["Vector"])
    col = n.ramp(tone.outputs["Fac"], [(0.3, srgb(40, 40, 42)), (0.7, srgb(146, 150, 158))])
    # right under the point it is bright, so the lapped tip ends in a spark
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), sep.inputs[0])
    x, y = sep.outputs["X"], sep.outputs["Y"]
    r = n.math("SQRT", n.math("ADD", n.math("MULTIPLY", x, x), n.math("MULTIPLY", y, y)))
    spark = n.math("SUBTRACT", 1.0, smooth_step(n, r, 0.001, 0.0022))
    n.nt.links.new(n.mix(spark, col.outputs["Color"], srgb(225, 230, 240)),
                   n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.9, Specular=0.2)
    return n.mat


def axis_steps(half, fine=0.0025, step=0.0006, fine_step=0.00018):
    """Grid lines across -half..half: every step, and closer within fine of
    either end, where the arris is rounded."""
    pts = set()
    k = -half
    while k < half:
        pts.add(round(k, 6))
        k += step
    for s in (-1.0, 1.0):
        d = 0.0
        while d < fine:
            pts.add(round(s * (half - d), 6))
            d += fine_step
    pts.add(half)
    return sorted(pts)


def worn_slab(size, rng, radius=0.0011):
    """A slab's mesh, its origin in the middle of its underside: arrises
    rounded unevenly by rust and knocks, chipped here and there, the faces
    not quite flat, and a sawn end not quite square."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    xs, ys, zs = axis_steps(hx), axis_steps(hy), axis_steps(hz)
    bm = bmesh.new()
    verts = {}

    def vert(i, j, k):
        key = (i, j, k)
        if key not in verts:
            verts[key] = bm.verts.new((xs[i], ys[j], zs[k]))
        return verts[key]
    nx, ny, nz = len(xs) - 1, len(ys) - 1, len(zs) - 1
    # the six faces as grids over two axes, the third held at an end
    for fixed, (a, na), (b, nb) in ((0, (1, ny), (2, nz)), (1, (0, nx), (2, nz)),
                                    (2, (0, nx), (1, ny))):
        for end in (0, (nx, ny, nz)[fixed]):
            for i in range(na):
                for j in range(nb):
                    quad = []
                    for di, dj in ((0, 0), (1, 0), (1, 1), (0, 1)):
                        idx = [0, 0, 0]
                        idx[fixed], idx[a], idx[b] = end, i + di, j + dj
                        quad.append(vert(*idx))
                    bm.faces.new(quad)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    # chips knocked out of the arrises: (point on an edge, radius, depth)
    chips = []
    for _ in range(34):
        axis = rng.choice((0, 0, 0, 1, 1, 2))
        c = [rng.choice((-1, 1)) * h for h in (hx, hy, hz)]
        if axis != 2 and rng.random() < 0.7:
            c[2] = hz          # most on the top's edges
        c[axis] = rng.uniform(-0.9, 0.9) * (hx, hy, hz)[axis]
        chips.append((Vector(c), rng.uniform(0.0009, 0.0026), rng.uniform(0.0004, 0.0011)))
    off = rng.uniform(0, 100)
    half = Vector((hx, hy, hz))
    for v in bm.verts:
        p = Vector(v.co)
        # rounded by a radius that wanders along the edge
        r = radius * (0.45 + 1.1 * (noise.noise(p * 180.0 + Vector((off, 0, 0))) * 0.5 + 0.5))
        inner = Vector([max(-h + r, min(h - r, c)) for c, h in zip(p, half)])
        d = p - inner
        if d.length > 1e-9:
            p = inner + d.normalized() * min(d.length, r)
        # faces not quite flat: a gentle waviness
        n_out = d.normalized() if d.length > 1e-9 else Vector((0, 0, 1))
        dent = 0.00015 * noise.noise(p * 55.0 + Vector((0, off, 0)))
        p += n_out * dent
        for c, cr, depth in chips:
            e = (p - c).length / cr
            if e < 1.0:
                p -= n_out * depth * (1.0 - e * e)
        p.z += hz
        # the sawn end is not quite square to the rolled edges
        if p.x > 0:
            p.x += p.y * 0.01
        v.co = p
    return bm


def asset_sawn_plate(size=(0.105, 0.06, 0.022)):
    """Replace the lab's specimen with a sawn slab of the same size where
    the lab put it; returns the new object, named "specimen"."""
    old = bpy.data.objects["specimen"]
    loc, yaw = old.location.copy(), old.rotation_euler.z
    bpy.data.objects.remove(old, do_unlink=True)
    t = size[2]
    plate_mesh = worn_slab(size, asset_rng("sawn_plate"))
    plate = mesh_object("specimen", plate_mesh, mat_rusty_plate("rusty_sawn_plate", size))
    plate.location = loc
    plate.rotation_euler.z = yaw
    # the point mirrors the room round the plate, not its lit rust: what
    # steel sees of the plate is a plain grey sheet, lit on its top; the
    # anvil's face sees its dark back as a dark line under the plate
    plate.visible_glossy = False
    sheet = bmesh.new()
    bmesh.ops.create_grid(sheet, x_segments=1, y_segments=1, size=0.5)
    bmesh.ops.scale(sheet, vec=(size[0], size[1], 1.0), verts=sheet.verts)
    # a hair above the top, so the lamp reaches it; from below, for the
    # anvil, it is unlit
    bmesh.ops.translate(sheet, vec=(0, 0, t + 0.00005), verts=sheet.verts)
    shade = mesh_object("specimen_seen_in_steel", sheet, mat_plate_seen_in_steel(), smooth=False)
    shade.parent = plate
    for ray in ("camera", "diffuse", "shadow", "transmission", "volume_scatter"):
        setattr(shade, "visible_" + ray, False)
    return plate
