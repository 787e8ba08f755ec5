"""Years of use on the steel the loading close-up sees: the knurled ring
turned by oily fingers, and the bright parts handled and left in the dust.

The knurl's diamonds are a little uneven, as a worn wheel rolls them: the
rows wander and each diamond stands a different height. Black grime packs
the grooves; the tops are worn flat and bright where fingers turn the
ring, more round its middle; a few dings knock bright dents into it.

The bright steel (anvil, sleeve, collar, holder) keeps its own finish but
gains fingerprints and smudges (duller, a shade darker), faint scratches,
and a slight waviness so it no longer mirrors the room like a clean glass.
Dust lies on whatever faces up; an oily grime darkens the holder near the
collar and near the point.

Deliberately not here: the shapes of the parts, the plate (its own wear
is in lab.loading_closeup), the lights and the camera.
"""

import math

import bpy

from .core import asset_seed
from .nodes import Nodes, srgb
from .polish_marks import smooth_step

DUST = srgb(150, 142, 128)
GRIME = srgb(30, 26, 22)


class Over(Nodes):
    """Nodes over a material that already exists (its nodes are kept)."""

    def __init__(self, mat):
        self.mat = mat
        self.nt = mat.node_tree
        self.bsdf = next(nd for nd in self.nt.nodes if nd.type == "BSDF_PRINCIPLED")
        self.out = next(nd for nd in self.nt.nodes if nd.type == "OUTPUT_MATERIAL")


def source(n, socket):
    """What feeds socket now: its link, or a node giving its own value."""
    if socket.links:
        return socket.links[0].from_socket
    value = socket.default_value
    if isinstance(value, float):
        node = n.new("ShaderNodeValue")
        node.outputs[0].default_value = value
    else:
        node = n.new("ShaderNodeRGB")
        node.outputs[0].default_value = tuple(value)
    return node.outputs[0]


def lerp(n, f, a, b):
    """a to b by f, for plain values."""
    return n.math("ADD", a, n.math("MULTIPLY", f, n.math("SUBTRACT", b, a)))


def stretched(n, scale, seed, detail=3.0):
    """Noise over object space scaled per axis, scale = (sx, sy, sz)."""
    vec = n.new("ShaderNodeVectorMath", operation="MULTIPLY")
    n.nt.links.new(n.coord("Object"), vec.inputs[0])
    vec.inputs[1].default_value = scale
    nd = n.noise(1.0, detail, 0.6, vector=None, seed=seed)
    n.nt.links.new(vec.outputs[0], nd.inputs["Vector"])
    return nd.outputs["Fac"]


def dust_on_top(n, seed, amount=1.0):
    """How much dust lies here: faces turned up, in soft drifts."""
    nrm = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Normal"), nrm.inputs[0])
    up = smooth_step(n, nrm.outputs["Z"], 0.55, 0.95)
    drift = smooth_step(n, n.noise(1.0 / 0.01, 4.0, 0.65, seed=seed + 40).outputs["Fac"],
                        0.38, 0.7)
    specks = smooth_step(n, n.noise(1.0 / 0.0004, 2.0, 0.5, seed=seed + 41).outputs["Fac"],
                         0.55, 0.75)
    d = n.math("MULTIPLY", up, n.math("ADD", n.math("MULTIPLY", drift, 0.55),
                                      n.math("MULTIPLY", specks, 0.35)))
    return n.math("MULTIPLY", d, amount, clamp=True)


def handled_steel(mat, name, prints=1.0, scratches=1.0, dust=0.0, wave=1.0,
                  grime_z=None):
    """A copy of mat with fingerprints, faint scratches, waviness and dust;
    grime_z = (z0, z1): an oily grime band between those heights (object
    space)."""
    mat = mat.copy()
    mat.name = name
    n = Over(mat)
    seed = asset_seed(name)
    col = source(n, n.bsdf.inputs["Base Color"])
    rough = source(n, n.bsdf.inputs["Roughness"])
    normal = n.bsdf.inputs["Normal"].links[0].from_socket if n.bsdf.inputs["Normal"].links else None
    # fingerprints: oval smudges of skin oil, duller than the steel
    patch = smooth_step(n, n.noise(1.0 / 0.009, 3.0, 0.55, seed=seed).outputs["Fac"], 0.56, 0.66)
    # each a little uneven inside (the ridges themselves are too fine to
    # show at this distance)
    inner = n.noise(1.0 / 0.003, 2.0, 0.5, seed=seed + 6).outputs["Fac"]
    fp = n.math("MULTIPLY", patch, n.math("ADD", 0.4, n.math("MULTIPLY", inner, 0.6)))
    fp = n.math("MULTIPLY", fp, prints)
    # broad smears where a rag or a palm has passed
    smear = smooth_step(n, n.noise(1.0 / 0.02, 2.0, 0.5, seed=seed + 1).outputs["Fac"], 0.45, 0.7)
    smear = n.math("MULTIPLY", smear, 0.5 * prints)
    # faint scratches: short fine lines round the part, a few across it
    sc1 = smooth_step(n, stretched(n, (1.0 / 0.03, 1.0 / 0.03, 1.0 / 0.0003), seed + 2), 0.7, 0.76)
    fine = stretched(n, (1.0 / 0.0004, 1.0 / 0.0004, 1.0 / 0.02), seed + 3)
    sc2 = smooth_step(n, fine, 0.72, 0.78)
    scr = n.math("MULTIPLY", n.math("MAXIMUM", sc1, n.math("MULTIPLY", sc2, 0.6)), scratches)
    r = n.math("ADD", rough, n.math("MULTIPLY", fp, 0.22))
    r = n.math("ADD", r, n.math("MULTIPLY", smear, 0.12))
    r = n.math("ADD", r, n.math("MULTIPLY", scr, 0.1), clamp=True)
    c = n.mix(n.math("MULTIPLY", n.math("ADD", fp, smear), 0.35), col, srgb(96, 94, 90))
    # an uneven reflection: the face is not quite flat
    waves = n.noise(1.0 / 0.015, 2.0, 0.5, seed=seed + 4).outputs["Fac"]
    h = n.math("ADD", n.math("MULTIPLY", waves, 0.6 * wave), n.math("MULTIPLY", scr, -0.4))
    bump = n.bump(h, 0.12, 0.0004, normal=normal)
    if grime_z is not None:
        sep = n.new("ShaderNodeSeparateXYZ")
        n.nt.links.new(n.coord("Object"), sep.inputs[0])
        band = n.math("MULTIPLY", smooth_step(n, sep.outputs["Z"], grime_z[0], grime_z[1]),
                      smooth_step(n, n.noise(1.0 / 0.004, 3.0, 0.6, seed=seed + 5).outputs["Fac"],
                                  0.3, 0.6))
        c = n.mix(n.math("MULTIPLY", band, 0.75), c, GRIME)
        # oil is glossy, but the dirt in it dulls it
        r = lerp(n, n.math("MULTIPLY", band, 0.6), r, 0.35)
    if dust:
        d = dust_on_top(n, seed, dust)
        c = n.mix(d, c, DUST)
        r = lerp(n, d, r, 0.9)
        met = n.math("SUBTRACT", n.bsdf.inputs["Metallic"].default_value, d, clamp=True)
        n.nt.links.new(met, n.bsdf.inputs["Metallic"])
    n.nt.links.new(c, n.bsdf.inputs["Base Color"])
    n.nt.links.new(r, n.bsdf.inputs["Roughness"])
    n.nt.links.new(bump, n.bsdf.inputs["Normal"])
    return mat


def mat_handled_knurl(name="handled_knurl", pitch=0.0045, radius=0.031, z_mid=None):
    """A diamond knurl about local z, years old: its rows wander a little,
    each diamond a different height, the grooves packed with grime, the tops
    worn flat and bright (most round z_mid, where fingers grip), a few dings."""
    n = Nodes(name)
    seed = asset_seed(name)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    ang = n.math("ARCTAN2", xyz.outputs["Y"], xyz.outputs["X"])
    ridges = round(2 * math.pi * radius / pitch)    # whole number: no seam
    # the wheel wandered: the rows bend a little
    wob_u = n.math("MULTIPLY", n.math("SUBTRACT", n.noise(1.0 / 0.012, 2.0, 0.5, seed=seed)
                                      .outputs["Fac"], 0.5), 2.4)
    wob_v = n.math("MULTIPLY", n.math("SUBTRACT", n.noise(1.0 / 0.01, 2.0, 0.5, seed=seed + 1)
                                      .outputs["Fac"], 0.5), 2.2)
    u = n.math("ADD", n.math("MULTIPLY", ang, ridges), wob_u)
    v = n.math("ADD", n.math("MULTIPLY", xyz.outputs["Z"], 2 * math.pi / pitch), wob_v)
    p = n.math("ADD", u, v)
    q = n.math("SUBTRACT", u, v)
    a = n.math("ABSOLUTE", n.math("SINE", p))
    b = n.math("ABSOLUTE", n.math("SINE", q))
    h = n.math("MULTIPLY", a, b)
    # each diamond its own height: a value per cell of the two families
    cell = n.new("ShaderNodeCombineXYZ")
    n.nt.links.new(n.math("FLOOR", n.math("DIVIDE", p, math.pi)), cell.inputs["X"])
    n.nt.links.new(n.math("FLOOR", n.math("DIVIDE", q, math.pi)), cell.inputs["Y"])
    cell.inputs["Z"].default_value = seed % 97.0
    rnd = n.new("ShaderNodeTexWhiteNoise", noise_dimensions="3D")
    n.nt.links.new(cell.outputs[0], rnd.inputs["Vector"])
    h = n.math("MULTIPLY", h, n.math("ADD", 0.8, n.math("MULTIPLY", rnd.outputs["Value"], 0.25)))
    # worn flat on top: more where the fingers grip, patchy
    grip = n.noise(1.0 / 0.008, 3.0, 0.6, seed=seed + 2).outputs["Fac"]
    if z_mid is not None:
        mid = n.math("SUBTRACT", 1.0, smooth_step(
            n, n.math("ABSOLUTE", n.math("SUBTRACT", xyz.outputs["Z"], z_mid)), 0.002, 0.009))
        grip = n.math("ADD", n.math("MULTIPLY", grip, 0.6), n.math("MULTIPLY", mid, 0.4))
    cap = n.math("SUBTRACT", 0.85, n.math("MULTIPLY", grip, 0.35))
    flat = n.math("MINIMUM", h, cap)
    top = smooth_step(n, n.math("SUBTRACT", h, cap), -0.04, 0.02)
    # dings: a few dents, each a small bright crater
    dings = n.new("ShaderNodeTexVoronoi", feature="F1", voronoi_dimensions="3D")
    n.set(dings, Scale=1.0 / 0.01, Randomness=1.0)
    n.nt.links.new(n.coord("Object"), dings.inputs["Vector"])
    pick = n.new("ShaderNodeSeparateRGB")
    n.nt.links.new(dings.outputs["Color"], pick.inputs[0])
    ding = n.math("MULTIPLY", smooth_step(n, pick.outputs["R"], 0.88, 0.89),
                  n.math("SUBTRACT", 1.0, smooth_step(n, dings.outputs["Distance"], 0.12, 0.28)))
    relief = n.math("SUBTRACT", flat, n.math("MULTIPLY", ding, 0.5))
    n.nt.links.new(n.bump(relief, 1.0, 0.0006), n.bsdf.inputs["Normal"])
    # grime packs the grooves, thicker where the knurl is deeper
    groove = n.math("SUBTRACT", 1.0, smooth_step(n, h, 0.08, 0.45))
    # and in patches fills it nearly to the tops, dulling the ring there
    clumps = n.noise(1.0 / 0.007, 3.0, 0.6, seed=seed + 3)
    packed = smooth_step(n, clumps.outputs["Fac"], 0.42, 0.62)
    groove = n.math("MAXIMUM", groove, n.math("MULTIPLY", packed, n.math(
        "SUBTRACT", 1.0, smooth_step(n, h, 0.3, 0.8))))
    dirt = n.math("MULTIPLY", groove, n.math("ADD", 0.45, n.math("MULTIPLY", packed, 0.6)),
                  clamp=True)
    steel = n.ramp(h, [(0.0, srgb(70, 70, 72)), (0.6, srgb(150, 151, 154))]).outputs["Color"]
    col = n.mix(n.math("MULTIPLY", dirt, 0.9), steel, GRIME)
    shine = n.ramp(rnd.outputs["Value"], [(0.0, srgb(160, 160, 160)), (1.0, srgb(210, 210, 208))])
    col = n.mix(n.math("MULTIPLY", top, 0.85), col, shine.outputs["Color"])
    col = n.mix(ding, col, srgb(185, 186, 188))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    rough = n.math("ADD", 0.34, n.math("MULTIPLY", dirt, 0.4))
    rough = n.math("SUBTRACT", rough, n.math("MULTIPLY", top, 0.14))
    n.nt.links.new(rough, n.bsdf.inputs["Roughness"])
    n.nt.links.new(n.math("SUBTRACT", 1.0, n.math("MULTIPLY", dirt, 0.7)),
                   n.bsdf.inputs["Metallic"])
    return n.mat


def asset_worn_steel():
    """Put the years of handling on the spindle's and anvil's steel the
    close-up sees."""
    ring = bpy.data.objects.get("spindle_knurled_ring")
    if ring is not None:
        zs = [v.co.z for v in ring.data.vertices]
        ring.material_slots[0].material = mat_handled_knurl(z_mid=(max(zs) + min(zs)) / 2)
    done = {}
    for name, kw in (("anvil", dict(dust=1.0, prints=1.6, wave=1.5)),
                     ("spindle_sleeve", dict(prints=0.8)),
                     ("elevating_screw", dict(dust=0.6, prints=0.5))):
        ob = bpy.data.objects.get(name)
        if ob is None or not ob.material_slots:
            continue
        key = (ob.material_slots[0].material.name, name)
        if key not in done:
            done[key] = handled_steel(ob.material_slots[0].material, name + "_handled", **kw)
        ob.material_slots[0].material = done[key]


def point_grime(point_mat, tip_z, collar_z):
    """The holder's and collar's tool steel handled and oily: a copy of
    point_mat with prints, oil darkening the holder just below the collar
    and down the cone near the point, grime packed in the thread's roots and
    round the screw, and dust on what faces up; returns the copy."""
    mat = handled_steel(point_mat, "hardened_point_handled", prints=0.9, scratches=0.8,
                        dust=0.7, grime_z=(collar_z - 0.003, collar_z + 0.0005))
    n = Over(mat)
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), sep.inputs[0])
    # (the lapped end itself is wiped clean by every test)
    near = n.math("SUBTRACT", smooth_step(n, sep.outputs["Z"], tip_z + 0.0008, tip_z + 0.002),
                  smooth_step(n, sep.outputs["Z"], tip_z + 0.003, tip_z + 0.009))
    film = n.math("MULTIPLY", near, smooth_step(
        n, n.noise(1.0 / 0.003, 3.0, 0.6, seed=asset_seed("point_oil")).outputs["Fac"], 0.35, 0.65))
    # old oil and grinding dust packed in the thread's roots, round the
    # screw's head and in its slot: wherever the steel is closed in
    ao = n.new("ShaderNodeAmbientOcclusion", samples=4, only_local=True)
    ao.inputs["Distance"].default_value = 0.0007
    packed = n.math("SUBTRACT", 1.0, smooth_step(n, ao.outputs["AO"], 0.3, 0.7))
    col = n.bsdf.inputs["Base Color"].links[0].from_socket
    col = n.mix(n.math("MULTIPLY", film, 0.45), col, srgb(60, 54, 46))
    n.nt.links.new(n.mix(n.math("MULTIPLY", packed, 0.8), col, GRIME), n.bsdf.inputs["Base Color"])
    rough = n.bsdf.inputs["Roughness"].links[0].from_socket
    n.nt.links.new(lerp(n, n.math("MULTIPLY", packed, 0.7), rough, 0.6), n.bsdf.inputs["Roughness"])
    return mat


def asset_handled_point(point_mat, tip_z):
    """Give every part in point_mat (holder, collar, set screw) the handled,
    oily copy of it."""
    collar = bpy.data.objects.get("spindle_threaded_collar")
    collar_z = min(v.co.z for v in collar.data.vertices) if collar is not None else tip_z + 0.03
    worn = point_grime(point_mat, tip_z, collar_z)
    for ob in bpy.data.objects:
        for slot in ob.material_slots:
            if slot.material == point_mat:
                slot.material = worn
    return worn
