"""Materials of the room and of people: rubber, tiles, wall, skin, cloth, wood, paper, glass."""

from .core import asset_seed
from .nodes import Nodes, srgb


def mat_rubber(name="rubber", colour=srgb(34, 35, 37)):
    """Dark rubber mat: matt, finely pebbled, a little dusty."""
    n = Nodes(name)
    seed = asset_seed(name)
    dust = n.noise(8.0, 5.0, 0.6, seed=seed)
    c = n.ramp(dust.outputs["Fac"], [(0.4, colour), (0.85, tuple(x * 1.7 for x in colour[:3]) + (1,))])
    n.nt.links.new(c.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.85, Specular=0.25, Sheen=0.1)
    pebble = n.new("ShaderNodeTexVoronoi", feature="F1")
    n.set(pebble, Scale=900.0)
    n.nt.links.new(n.coord("Object"), pebble.inputs["Vector"])
    n.nt.links.new(n.bump(pebble.outputs["Distance"], 0.25, 0.0004), n.bsdf.inputs["Normal"])
    return n.mat


def mat_tiles(name="bench_tiles", tile=0.15, grout=0.004):
    """White glazed ceramic tiles with grey grout lines."""
    n = Nodes(name)
    seed = asset_seed(name)
    br = n.new("ShaderNodeTexBrick", offset=0.0, squash=1.0)
    n.set(br, Color1=srgb(236, 236, 230), Color2=srgb(222, 224, 220),
          Mortar=srgb(150, 148, 140), Scale=1.0, Mortar_Size=grout,
          Mortar_Smooth=0.3, Bias=0.0, Brick_Width=tile, Row_Height=tile)
    n.nt.links.new(n.coord("Object"), br.inputs["Vector"])
    dirt = n.noise(4.0, 5.0, 0.6, seed=seed)
    col = n.mix(n.math("MULTIPLY", dirt.outputs["Fac"], 0.25),
                br.outputs["Color"], srgb(190, 188, 178), "MULTIPLY")
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    rough = n.mix(br.outputs["Fac"], (0.07, 0.07, 0.07, 1), (0.85, 0.85, 0.85, 1))
    rough = n.mix(n.math("MULTIPLY", dirt.outputs["Fac"], 0.4), rough, (0.3, 0.3, 0.3, 1))
    n.nt.links.new(rough, n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Specular=0.6)
    wav = n.noise(3.0, 2.0, 0.4, seed=seed + 1)  # glaze waviness
    h = n.math("ADD", n.math("MULTIPLY", br.outputs["Fac"], -1.0),
               n.math("MULTIPLY", wav.outputs["Fac"], 0.05))
    n.nt.links.new(n.bump(h, 0.6, 0.0015), n.bsdf.inputs["Normal"])
    return n.mat


def mat_wall(name="wall_paint", dado_z=0.78):
    """Whitewashed wall over a dado of pale grey-green oil paint."""
    n = Nodes(name)
    seed = asset_seed(name)
    blot = n.noise(3.0, 6.0, 0.6, seed=seed)
    upper = n.ramp(blot.outputs["Fac"], [(0.3, srgb(196, 198, 192)), (0.7, srgb(212, 213, 206))])
    lower = n.ramp(blot.outputs["Fac"], [(0.3, srgb(150, 168, 160)), (0.7, srgb(162, 180, 171))])
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    below = n.math("LESS_THAN", xyz.outputs["Z"], dado_z)
    col = n.mix(below, upper.outputs["Color"], lower.outputs["Color"])
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.nt.links.new(n.math("SUBTRACT", 0.88, n.math("MULTIPLY", below, 0.5)), n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Specular=0.35)
    n.nt.links.new(n.bump(n.noise(150.0, 3.0, seed=seed + 1).outputs["Fac"], 0.1, 0.001),
                   n.bsdf.inputs["Normal"])
    return n.mat


def mat_cloth(name="cloth", colour=srgb(225, 226, 222)):
    """Cotton twill, e.g. a lab coat sleeve."""
    n = Nodes(name)
    weave = n.new("ShaderNodeTexWave", wave_type="BANDS", bands_direction="DIAGONAL")
    n.set(weave, Scale=400.0, Distortion=1.0)
    n.nt.links.new(n.coord("Object"), weave.inputs["Vector"])
    n.set(n.bsdf, Base_Color=colour, Roughness=0.9, Sheen=0.6, Specular=0.2)
    n.nt.links.new(n.bump(weave.outputs["Fac"], 0.2, 0.0003), n.bsdf.inputs["Normal"])
    return n.mat


def mat_wood(name="wood", colour=srgb(120, 74, 40)):
    """Lacquered hardwood: rings stretched along local x."""
    n = Nodes(name)
    mapping = n.new("ShaderNodeMapping")
    mapping.inputs["Scale"].default_value = (0.15, 1.0, 1.0)
    n.nt.links.new(n.coord("Object"), mapping.inputs["Vector"])
    rings = n.new("ShaderNodeTexWave", wave_type="RINGS", rings_direction="X")
    n.set(rings, Scale=40.0, Distortion=6.0, Detail=4.0, Detail_Scale=1.5)
    rings.inputs["Phase Offset"].default_value = asset_seed(name, 6.0)
    n.nt.links.new(mapping.outputs["Vector"], rings.inputs["Vector"])
    c = n.ramp(rings.outputs["Fac"], [(0.2, tuple(x * 0.55 for x in colour[:3]) + (1,)),
                                      (0.8, colour)])
    n.nt.links.new(c.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.35, Clearcoat=0.3, Clearcoat_Roughness=0.2)
    n.nt.links.new(n.bump(rings.outputs["Fac"], 0.05, 0.0005), n.bsdf.inputs["Normal"])
    return n.mat


def mat_paper(name="paper", ruled=False):
    """Office paper; ruled: a printed form with faint grey lines."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(238, 236, 228), Roughness=0.9, Specular=0.2)
    if ruled:
        xyz = n.new("ShaderNodeSeparateXYZ")
        n.nt.links.new(n.coord("Object"), xyz.inputs[0])
        row = n.math("FRACT", n.math("DIVIDE", xyz.outputs["Y"], 0.009))
        ink = n.math("LESS_THAN", row, 0.08)
        margin = n.math("GREATER_THAN", n.math("ABSOLUTE", xyz.outputs["X"]), 0.09)
        ink = n.math("MULTIPLY", ink, n.math("SUBTRACT", 1.0, margin))
        col = n.mix(ink, srgb(238, 236, 228), srgb(120, 122, 130))
        n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.nt.links.new(n.bump(n.noise(300.0, 4.0).outputs["Fac"], 0.05, 0.0003),
                   n.bsdf.inputs["Normal"])
    return n.mat


def mat_glass(name="glass"):
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=(1, 1, 1, 1), Roughness=0.0, Transmission=1.0, IOR=1.52)
    return n.mat


def mat_ink(name="ink", colour=srgb(28, 30, 44)):
    """Felt-tip ink dried on paper: dark, matt, a faint sheen."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=colour, Roughness=0.6, Specular=0.3)
    return n.mat
