"""Materials of the machine: paint, steels, brass, bakelite."""

import math

from .core import SCREW_PITCH, asset_seed
from .nodes import Nodes, srgb


def mat_painted_cast_iron(name="cast_iron_paint", colour=srgb(38, 88, 76),
                          wear=0.5):
    """Old hammer-tone enamel over cast iron: orange peel and shallow hammer
    dimples, sheen varying over the casting, grime in the corners, dust on
    the tops, and small chips on the edges down to dark iron."""
    n = Nodes(name)
    seed = asset_seed(name)
    geo = n.new("ShaderNodeNewGeometry")
    # the enamel was brushed on unevenly: broad blotches of tone
    blotch = n.noise(6.0, 3.0, 0.55, seed=seed)
    tint = n.ramp(blotch.outputs["Fac"], [(0.3, tuple(c * 0.82 for c in colour[:3]) + (1,)),
                                          (0.7, tuple(min(1, c * 1.1) for c in colour[:3]) + (1,))])
    # hammer tone: dimpled cells a few millimetres across, each a touch lighter
    # or darker where the metallic flake settled
    cells = n.new("ShaderNodeTexVoronoi", feature="F1", voronoi_dimensions="4D")
    n.set(cells, Scale=220.0, W=seed + 5, Randomness=0.9)
    n.nt.links.new(n.coord("Object"), cells.inputs["Vector"])
    flake = n.math("MULTIPLY", n.math("SUBTRACT", cells.outputs["Color"], 0.5), 0.12)
    tint = n.mix(n.math("ABSOLUTE", flake), tint.outputs["Color"],
                 tuple(min(1, c * 1.5) for c in colour[:3]) + (1,))
    # cavities and the throat collect grime, the lower casting more of it
    ao = n.new("ShaderNodeAmbientOcclusion", samples=8)
    ao.inputs["Distance"].default_value = 0.04
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    low = n.math("SUBTRACT", 1.0, n.math("DIVIDE", xyz.outputs["Z"], 0.2), clamp=True)
    grime_n = n.noise(25.0, 4.0, 0.6, seed=seed + 17)
    dirt = n.math("ADD", n.math("MULTIPLY", n.math("SUBTRACT", 1.0, ao.outputs["AO"], clamp=True), 1.4),
                  n.math("MULTIPLY", low, 0.3))
    dirt = n.math("MULTIPLY", dirt, n.math("ADD", 0.5, grime_n.outputs["Fac"]))
    grime = n.mix(n.math("MINIMUM", dirt, 0.75), tint, srgb(24, 30, 26), "MIX")
    # a film of dust on faces looking up
    sep_n = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(geo.outputs["Normal"], sep_n.inputs[0])
    dust_n = n.noise(40.0, 5.0, 0.65, seed=seed + 19)
    dust = n.math("MULTIPLY", n.math("SUBTRACT", sep_n.outputs["Z"], 0.6, clamp=True),
                  n.math("MULTIPLY", dust_n.outputs["Fac"], 0.45))
    grime = n.mix(dust, grime, srgb(150, 150, 140))
    # chips: on rounded edges the paint has flaked off, a grey primer rim
    # around dark cast iron
    # the casting's edges are modelled round, so find them by curvature
    # (pointiness) as well as by the shading bevel
    convex = n.math("MULTIPLY", n.math("SUBTRACT", geo.outputs["Pointiness"], 0.52), 12.0, clamp=True)
    edges = n.math("MAXIMUM", n.edge_mask(0.008), n.math("MULTIPLY", convex, 0.08))
    chip = n.noise(55.0, 6.0, 0.75, seed=seed + 7)
    raw = n.math("MULTIPLY", n.math("MULTIPLY", edges, 16.0),
                 n.math("SUBTRACT", chip.outputs["Fac"], 0.6 - 0.2 * wear))
    primer = n.math("MULTIPLY", raw, 6.0, clamp=True)
    bare = n.math("MULTIPLY", n.math("SUBTRACT", raw, 0.12), 8.0, clamp=True)
    col = n.mix(primer, grime, srgb(120, 118, 108))
    col = n.mix(bare, col, srgb(52, 51, 50))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    # satin sheen, duller where handled and dusty
    rough = n.ramp(n.noise(9.0, 5.0, 0.65, seed=seed + 3).outputs["Fac"],
                   [(0.3, 0.32), (0.75, 0.6)])
    r = n.math("ADD", rough.outputs["Color"], n.math("MULTIPLY", dust, 0.8))
    r = n.math("ADD", r, n.math("MULTIPLY", n.math("ABSOLUTE", flake), 1.5))
    r = n.mix(primer, r, (0.75, 0.75, 0.75, 1))
    r = n.mix(bare, r, (0.42, 0.42, 0.42, 1))
    n.nt.links.new(r, n.bsdf.inputs["Roughness"])
    n.nt.links.new(bare, n.bsdf.inputs["Metallic"])
    n.set(n.bsdf, Specular=0.4, Clearcoat=0.04, Clearcoat_Roughness=0.4)
    # relief: hammer dimples, orange peel, and the chips a step below the paint
    peel = n.noise(700.0, 2.0, 0.5, seed=seed + 11)
    h = n.math("ADD", n.math("MULTIPLY", cells.outputs["Distance"], 0.8),
               n.math("MULTIPLY", peel.outputs["Fac"], 0.35))
    h = n.math("SUBTRACT", h, n.math("MULTIPLY", n.math("ADD", primer, bare), 0.5))
    n.nt.links.new(n.bump(h, 0.3, 0.0005), n.bsdf.inputs["Normal"])
    return n.mat


def mat_ground_steel(name="ground_steel", colour=srgb(170, 172, 174), rough=0.22, streaks=0.03,
                     anisotropic=0.3):
    """Ground and polished steel, with faint grinding streaks (bump strength
    streaks; a lapped face has almost none and mirrors what is above it)."""
    n = Nodes(name)
    streak = n.new("ShaderNodeTexWave", wave_type="RINGS", rings_direction="Z")
    n.set(streak, Scale=900.0, Distortion=4.0, Detail=3.0)
    n.nt.links.new(n.coord("Object"), streak.inputs["Vector"])
    smudge = n.noise(30.0, 4.0, 0.6, seed=asset_seed(name))
    r = n.ramp(smudge.outputs["Fac"], [(0.3, rough * 0.7), (0.8, rough * 1.5)])
    n.nt.links.new(r.outputs["Color"], n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Base_Color=colour, Metallic=1.0, Anisotropic=anisotropic)
    n.nt.links.new(n.bump(streak.outputs["Fac"], streaks, 0.0002), n.bsdf.inputs["Normal"])
    return n.mat


def mat_chrome(name="chrome"):
    n = Nodes(name)
    smudge = n.noise(25.0, 3.0, 0.5, seed=asset_seed(name))
    r = n.ramp(smudge.outputs["Fac"], [(0.4, 0.04), (0.8, 0.12)])
    n.nt.links.new(r.outputs["Color"], n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Base_Color=srgb(225, 226, 228), Metallic=1.0)
    return n.mat


def mat_brass(name="brass"):
    n = Nodes(name)
    tarnish = n.noise(20.0, 4.0, 0.6, seed=asset_seed(name))
    c = n.ramp(tarnish.outputs["Fac"], [(0.35, srgb(160, 120, 55)), (0.7, srgb(205, 165, 85))])
    n.nt.links.new(c.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Metallic=1.0, Roughness=0.3)
    return n.mat


def mat_bakelite(name="bakelite"):
    """Black moulded phenolic of handwheels and knobs."""
    n = Nodes(name)
    wear = n.noise(14.0, 4.0, 0.6, seed=asset_seed(name))
    r = n.ramp(wear.outputs["Fac"], [(0.35, 0.18), (0.75, 0.4)])
    n.nt.links.new(r.outputs["Color"], n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Base_Color=srgb(22, 20, 19), Specular=0.55)
    n.nt.links.new(n.bump(n.noise(400.0, 2.0).outputs["Fac"], 0.05, 0.0003),
                   n.bsdf.inputs["Normal"])
    return n.mat


def mat_specimen_steel(name="specimen_steel", rust=0.6):
    """Hot-rolled steel plate: blue-grey mill scale broken by brown rust."""
    n = Nodes(name)
    seed = asset_seed(name)
    patch = n.noise(18.0, 6.0, 0.65, seed=seed)
    scale_col = n.ramp(n.noise(60.0, 4.0, 0.6, seed=seed + 1).outputs["Fac"],
                       [(0.35, srgb(66, 66, 68)), (0.65, srgb(96, 94, 92))])
    rust_col = n.ramp(n.noise(90.0, 4.0, 0.7, seed=seed + 2).outputs["Fac"],
                      [(0.35, srgb(82, 46, 28)), (0.65, srgb(120, 70, 40))])
    rust_mask = n.ramp(patch.outputs["Fac"], [(0.62 - 0.25 * rust, 0.0), (0.68 - 0.2 * rust, 1.0)])
    col = n.mix(rust_mask.outputs["Color"], scale_col.outputs["Color"], rust_col.outputs["Color"])
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    met = n.math("SUBTRACT", 0.75, n.math("MULTIPLY", rust_mask.outputs["Color"], 0.7))
    n.nt.links.new(met, n.bsdf.inputs["Metallic"])
    rough = n.math("ADD", 0.38, n.math("MULTIPLY", rust_mask.outputs["Color"], 0.45))
    n.nt.links.new(rough, n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Specular=0.5)
    pit = n.noise(400.0, 3.0, 0.6, seed=seed + 3)
    h = n.math("ADD", pit.outputs["Fac"], n.math("MULTIPLY", rust_mask.outputs["Color"], 0.5))
    n.nt.links.new(n.bump(h, 0.25, 0.0003), n.bsdf.inputs["Normal"])
    return n.mat


def mat_knurled_steel(name="knurled_steel", pitch=0.0045, radius=0.031):
    """Diamond knurl on a ring about local z, as a bump over turned steel."""
    n = Nodes(name)
    n.set(n.bsdf, Metallic=1.0, Roughness=0.32)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    ang = n.math("ARCTAN2", xyz.outputs["Y"], xyz.outputs["X"])
    ridges = round(2 * math.pi * radius / pitch)    # whole number: no seam
    u = n.math("MULTIPLY", ang, ridges)
    v = n.math("MULTIPLY", xyz.outputs["Z"], 2 * math.pi / pitch)
    a = n.math("SINE", n.math("ADD", u, v))
    b = n.math("SINE", n.math("SUBTRACT", u, v))
    h = n.math("MULTIPLY", n.math("ABSOLUTE", a), n.math("ABSOLUTE", b))
    n.nt.links.new(n.bump(h, 1.0, 0.0006), n.bsdf.inputs["Normal"])
    col = n.ramp(h, [(0.0, srgb(55, 56, 58)), (0.6, srgb(175, 177, 180))])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    return n.mat


def mat_threaded_steel(name="threaded_steel", pitch=SCREW_PITCH):
    """Screw thread as bands along local z over turned steel."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(165, 166, 168), Metallic=1.0, Roughness=0.28)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    ang = n.math("ARCTAN2", xyz.outputs["Y"], xyz.outputs["X"])
    ph = n.math("ADD", n.math("DIVIDE", xyz.outputs["Z"], pitch),
                n.math("DIVIDE", ang, 2 * math.pi))
    tri = n.math("PINGPONG", ph, 0.5)
    n.nt.links.new(n.bump(tri, 1.0, 0.0008), n.bsdf.inputs["Normal"])
    dark = n.mix(tri, srgb(80, 80, 82), srgb(185, 186, 188))
    n.nt.links.new(dark, n.bsdf.inputs["Base Color"])
    return n.mat


def mat_forged_steel(name="forged_steel"):
    """Drop-forged steel, oiled: dark grey scale on the flanks, its ridges
    and machined edges rubbed bright."""
    n = Nodes(name)
    seed = asset_seed(name)
    scale = n.noise(35.0, 5.0, 0.65, seed=seed)
    col = n.ramp(scale.outputs["Fac"], [(0.35, srgb(40, 40, 42)), (0.7, srgb(68, 67, 66))])
    edges = n.edge_mask(0.003)
    bright = n.math("MULTIPLY", edges, 5.0, clamp=True)
    c = n.mix(bright, col.outputs["Color"], srgb(150, 150, 152))
    n.nt.links.new(c, n.bsdf.inputs["Base Color"])
    rough = n.ramp(n.noise(12.0, 4.0, 0.6, seed=seed + 1).outputs["Fac"],
                   [(0.3, 0.3), (0.75, 0.52)])
    n.nt.links.new(n.mix(bright, rough.outputs["Color"], (0.2, 0.2, 0.2, 1)),
                   n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Metallic=0.9, Specular=0.5)
    pits = n.noise(500.0, 3.0, 0.6, seed=seed + 2)
    n.nt.links.new(n.bump(n.math("ADD", pits.outputs["Fac"], scale.outputs["Fac"]), 0.2, 0.0004),
                   n.bsdf.inputs["Normal"])
    return n.mat


def mat_black_oxide(name="black_oxide"):
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(40, 40, 42), Metallic=0.8, Roughness=0.4)
    return n.mat
