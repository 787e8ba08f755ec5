"""Ground steel seen close: the specimen plate's faces and the anvil's disc
for the removal close-up.

The plate's top and bottom are surface-ground: light grey, metallic, with
fine straight grinding lines along its length that stretch and blur
its reflections (anisotropic, too rough to mirror a finger), a little darker and rougher towards its edges
and on its sawn sides, so it reads as a slab of steel and not as frosted
glass. The anvil is rebuilt as a turned disc with chamfered rims, darker,
duller turned flanks, a ground face with the circular marks of the grinder and a worn, darker
ring where specimens have been pushed on and off.

It makes materials and replaces the lab's anvil object only; it does not
cut the anvil's centre hole (staging_removal does that on whatever object
is called "anvil") and sets no light or camera.
"""

import bpy

from .core import ANVIL_H, SPINDLE_Y, asset_seed, lathe
from .nodes import Nodes, srgb


def mat_plate_steel(name="plate_ground_steel", colour=srgb(192, 194, 197), rough=0.34):
    """Surface-ground plate: grinding lines along the object's x, each line
    a slightly different roughness; darker, rougher sides and edges."""
    n = Nodes(name)
    seed = asset_seed(name)
    obj = n.coord("Object")
    # the wheel's passes: straight bands across y, broken up by noise
    lines = n.new("ShaderNodeTexWave", wave_type="BANDS", bands_direction="Y",
                  wave_profile="SAW")
    n.set(lines, Scale=260.0, Distortion=1.5, Detail=6.0, Detail_Scale=2.0)
    n.nt.links.new(obj, lines.inputs["Vector"])
    fine = n.new("ShaderNodeTexWave", wave_type="BANDS", bands_direction="Y")
    n.set(fine, Scale=1400.0, Distortion=3.0, Detail=4.0)
    n.nt.links.new(obj, fine.inputs["Vector"])
    smudge = n.noise(40.0, 4.0, 0.6, seed=seed)
    grain = n.math("ADD", n.math("MULTIPLY", lines.outputs["Fac"], 0.6),
                   n.math("MULTIPLY", fine.outputs["Fac"], 0.4))
    # faces pointing up or down are ground, the sides are sawn and darker
    geo = n.new("ShaderNodeNewGeometry")
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(geo.outputs["Normal"], sep.inputs[0])
    flat = n.math("POWER", n.math("ABSOLUTE", sep.outputs["Z"]), 6.0)
    edge = n.edge_mask(0.0015)
    ground = n.math("MULTIPLY", flat, n.math("SUBTRACT", 1.0, edge, clamp=True))
    worn = n.ramp(smudge.outputs["Fac"], [(0.3, 0.85), (0.75, 1.0)])
    side_col = tuple(c * 0.45 for c in colour[:3]) + (1.0,)
    col = n.mix(ground, side_col, n.mix(worn.outputs["Color"], srgb(150, 152, 155), colour))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    r_face = n.math("ADD", rough * 0.75, n.math("MULTIPLY", grain, rough * 0.5))
    r_all = n.math("ADD", r_face, n.math("MULTIPLY", n.math("SUBTRACT", 1.0, ground), 0.25))
    n.nt.links.new(r_all, n.bsdf.inputs["Roughness"])
    # the tangent runs along the plate (radial round its y axis lies along
    # x on the top face), so highlights stretch across the lines
    tangent = n.new("ShaderNodeTangent", direction_type="RADIAL", axis="Y")
    n.nt.links.new(tangent.outputs["Tangent"], n.bsdf.inputs["Tangent"])
    n.set(n.bsdf, Metallic=1.0, Anisotropic=0.5, Specular=0.5)
    n.nt.links.new(n.bump(fine.outputs["Fac"], 0.04, 0.0001), n.bsdf.inputs["Normal"])
    return n.mat


def mat_anvil_steel(name="anvil_ground_steel", colour=srgb(178, 180, 183), rough=0.22):
    """The anvil's ground face: circular grinding marks round its axis, a
    worn dull ring half way out, darker turned flanks."""
    n = Nodes(name)
    seed = asset_seed(name)
    obj = n.coord("Object")
    rings = n.new("ShaderNodeTexWave", wave_type="RINGS", rings_direction="Z")
    n.set(rings, Scale=700.0, Distortion=2.0, Detail=4.0)
    n.nt.links.new(obj, rings.inputs["Vector"])
    # distance from the axis in the face's plane, for the worn ring
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(obj, sep.inputs[0])
    rad = n.math("SQRT", n.math("ADD", n.math("MULTIPLY", sep.outputs["X"], sep.outputs["X"]),
                                n.math("MULTIPLY", sep.outputs["Y"], sep.outputs["Y"])))
    wear_noise = n.noise(90.0, 5.0, 0.65, seed=seed)
    wear = n.math("MULTIPLY", n.ramp(rad, [(0.012, 0.0), (0.022, 0.8), (0.036, 0.5), (0.043, 0.0)])
                  .outputs["Color"], wear_noise.outputs["Fac"])
    geo = n.new("ShaderNodeNewGeometry")
    nz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(geo.outputs["Normal"], nz.inputs[0])
    face = n.math("POWER", n.math("MAXIMUM", nz.outputs["Z"], 0.0), 8.0)
    # the turned flanks are darker and duller than the face: a lamp low in
    # front would otherwise light the whole round flank white
    flank = tuple(c * 0.42 for c in colour[:3]) + (1.0,)
    col = n.mix(face, flank, n.mix(wear, colour, srgb(120, 121, 123)))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    r = n.math("ADD", rough, n.math("ADD", n.math("MULTIPLY", wear, 0.3),
                                    n.math("MULTIPLY", rings.outputs["Fac"], 0.08)))
    r = n.math("ADD", r, n.math("MULTIPLY", n.math("SUBTRACT", 1.0, face), 0.28))
    n.nt.links.new(r, n.bsdf.inputs["Roughness"])
    tangent = n.new("ShaderNodeTangent", direction_type="RADIAL", axis="Z")
    n.nt.links.new(tangent.outputs["Tangent"], n.bsdf.inputs["Tangent"])
    n.set(n.bsdf, Metallic=1.0, Anisotropic=0.5)
    n.nt.links.new(n.bump(rings.outputs["Fac"], 0.03, 0.0001), n.bsdf.inputs["Normal"])
    return n.mat


def asset_worn_anvil(top):
    """Replace the lab's anvil with one of the same size turned in more
    detail: a chamfer round the face, a rounded lower rim, a relief groove
    at the neck. Returns the new object, named "anvil"."""
    old = bpy.data.objects.get("anvil")
    if old is not None:
        bpy.data.objects.remove(old, do_unlink=True)
    t = top
    ch = 0.0012                     # the face's chamfer
    prof = [(0.0, t - ANVIL_H), (0.021, t - ANVIL_H), (0.021, t - 0.0175),
            (0.0198, t - 0.0168), (0.0205, t - 0.016), (0.0235, t - 0.0142),
            (0.0425, t - 0.0135), (0.0443, t - 0.0122), (0.0445, t - 0.011),
            (0.0445, t - ch), (0.0445 - ch, t), (0.0, t)]
    anvil = lathe("anvil", prof, mat_anvil_steel(), 128, auto_smooth=35)
    anvil.location = (0.0, SPINDLE_Y, 0.0)
    return anvil
