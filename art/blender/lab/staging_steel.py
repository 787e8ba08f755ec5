"""Ground steel seen close: the specimen plate's faces and the anvil's disc
for the removal close-up.

Every face of the plate is ground, with streaks along its length that
break the lamp's reflection into bands; its front falls off from the lamp
and its top chamfer is a bright arris, so it reads as a slab of steel and
not as a grey card; the chamfer under it is dark, so the plate stands off
its reflection in the anvil. The anvil is rebuilt as a turned disc with
chamfered rims, darker, duller turned flanks, a light arris, and a satin
ground face (neither matt nor mirror) with the circular marks of the
grinder and a worn, darker ring where specimens have been pushed on and
off.

It makes materials and replaces the lab's anvil object only; it does not
cut the anvil's centre hole (staging_removal does that on whatever object
is called "anvil") and sets no light or camera.
"""

import bpy

from .core import ANVIL_H, SPINDLE_Y, asset_seed, lathe
from .nodes import Nodes, srgb


def mat_ground_plate(size, name="removal_plate_steel", colour=srgb(190, 192, 195),
                     rough=0.34):
    """The plate's steel: every face ground, with fine streaks along its
    length, each a little lighter or darker and smoother or rougher than
    the next, and a few faint handling marks. The front face takes the
    lamp's fall-off: lighter at its left end, nearer the lamp, and towards
    its top, duller towards the right and the bottom edge. The small
    chamfer along the top catches the ceiling light as a bright arris.
    size is the plate's (length, depth, thickness) in metres."""
    n = Nodes(name)
    seed = asset_seed(name)
    sx, _, t = size
    obj = n.coord("Object")
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(obj, sep.inputs[0])
    geo = n.new("ShaderNodeNewGeometry")
    nrm = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(geo.outputs["Normal"], nrm.inputs[0])

    def streaks(across, scale, detail, w):
        """Grinding streaks: noise drawn out along the plate's length."""
        mp = n.new("ShaderNodeMapping")
        mp.inputs["Scale"].default_value = across
        n.nt.links.new(obj, mp.inputs["Vector"])
        tex = n.new("ShaderNodeTexNoise", noise_dimensions="4D")
        n.set(tex, Scale=scale, Detail=detail, Roughness=0.55, W=seed + w)
        n.nt.links.new(mp.outputs["Vector"], tex.inputs["Vector"])
        return tex.outputs["Fac"]
    # on the top the wheel ran along x, its lines lie across y; on the
    # front face the lines lie along x stacked up the face's height
    top_lines = streaks((0.8, 60.0, 60.0), 22.0, 3.0, 0.0)
    front_lines = streaks((0.8, 30.0, 30.0), 28.0, 3.0, 3.1)
    fine = streaks((1.0, 200.0, 200.0), 20.0, 2.0, 7.3)
    up = n.math("POWER", n.math("ABSOLUTE", nrm.outputs["Z"]), 6.0)
    lines = n.mix(up, front_lines, top_lines)
    grain = n.math("ADD", n.math("MULTIPLY", lines, 0.7), n.math("MULTIPLY", fine, 0.3))
    streak = n.ramp(grain, [(0.3, 0.62), (0.5, 1.0), (0.72, 1.3)])
    # a few faint marks: smears and dull patches where it was handled
    marks = n.ramp(n.noise(45.0, 3.0, 0.55, seed=seed + 11.0).outputs["Fac"],
                   [(0.6, 1.0), (0.7, 0.78)])
    # the lamp's fall-off over the front: x runs -sx/2..sx/2, z 0..t
    along = n.math("DIVIDE", n.math("ADD", sep.outputs["X"], sx / 2), sx)
    height = n.math("DIVIDE", sep.outputs["Z"], t, clamp=True)
    fall = n.math("MULTIPLY", n.ramp(along, [(0.0, 0.5), (0.45, 0.38), (1.0, 0.24)])
                  .outputs["Color"], n.ramp(height, [(0.0, 0.4), (0.9, 1.0)]).outputs["Color"])
    # the top is lit all over; only the vertical faces fall off
    white = (1.0, 1.0, 1.0, 1.0)
    shade = n.mix(up, fall, white)
    base = n.mix(1.0, n.mix(1.0, colour, streak.outputs["Color"], "MULTIPLY"),
                 marks.outputs["Color"], "MULTIPLY")
    col = n.mix(1.0, base, shade, "MULTIPLY")
    # the top chamfer faces up and out: lighter, smoother steel
    nz = nrm.outputs["Z"]
    arris = n.math("MULTIPLY", n.math("GREATER_THAN", nz, 0.35),
                   n.math("LESS_THAN", nz, 0.93))
    col = n.mix(arris, col, srgb(236, 237, 239))
    # the chamfer under it faces the anvil: a thin dark line in its shadow
    # that parts the plate from its own reflection in the anvil's face
    under = n.math("LESS_THAN", nz, -0.35)
    col = n.mix(under, col, srgb(30, 31, 33))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    # each streak of the wheel leaves its own sheen: the lamp's reflection
    # breaks up into bands instead of lying on the steel like a sheet
    # the sawn-then-ground front is rougher than the top, so the lamp
    # spreads over it as a glow that fades along it rather than a sheet
    rough_here = n.math("ADD", 0.36, n.math("MULTIPLY", up, rough - 0.36))
    r = n.math("MULTIPLY", rough_here,
               n.math("ADD", 0.5, n.math("MULTIPLY", streak.outputs["Color"], 0.5)))
    r = n.math("ADD", r, n.math("MULTIPLY", n.math("SUBTRACT", 1.0, marks.outputs["Color"]), 1.5))
    r = n.math("ADD", n.math("MULTIPLY", r, n.math("SUBTRACT", 1.0, arris)),
               n.math("MULTIPLY", arris, 0.3))
    r = n.math("ADD", r, n.math("MULTIPLY", under, 0.4))
    n.nt.links.new(r, n.bsdf.inputs["Roughness"])
    tangent = n.new("ShaderNodeTangent", direction_type="RADIAL", axis="Y")
    n.nt.links.new(tangent.outputs["Tangent"], n.bsdf.inputs["Tangent"])
    # the top mirrors the room like bare steel; the front and the arris
    # keep a little of the ceiling's diffuse light
    n.nt.links.new(n.math("ADD", 0.8, n.math("MULTIPLY", up, 0.2)), n.bsdf.inputs["Metallic"])
    n.set(n.bsdf, Anisotropic=0.5, Specular=0.5)
    n.nt.links.new(n.bump(fine, 0.05, 0.0001), n.bsdf.inputs["Normal"])
    return n.mat


def mat_anvil_steel(name="anvil_ground_steel", colour=srgb(176, 178, 181), rough=0.24):
    """The anvil's ground face, satin rather than mirror: the fine circular
    marks of the grinder round its axis and broader passes, each a shade
    smoother or rougher than the next, spread the lamp into a broad soft
    sheen drawn out across them; a worn, darker and duller ring half way
    out where specimens are pushed on and off; a light narrow arris on the
    face's chamfer; darker, duller turned flanks below it, so the disc
    reads by its lit top over a shaded edge."""
    n = Nodes(name)
    seed = asset_seed(name)
    obj = n.coord("Object")
    rings = n.new("ShaderNodeTexWave", wave_type="RINGS", rings_direction="Z")
    n.set(rings, Scale=700.0, Distortion=2.0, Detail=4.0)
    n.nt.links.new(obj, rings.inputs["Vector"])
    # distance from the axis in the face's plane
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(obj, sep.inputs[0])
    rad = n.math("SQRT", n.math("ADD", n.math("MULTIPLY", sep.outputs["X"], sep.outputs["X"]),
                                n.math("MULTIPLY", sep.outputs["Y"], sep.outputs["Y"])))
    # the wheel's passes: bands a few millimetres wide round the axis
    passes = n.new("ShaderNodeTexNoise", noise_dimensions="1D")
    n.set(passes, Scale=260.0, Detail=2.0, Roughness=0.5)
    n.nt.links.new(n.math("ADD", rad, seed * 0.001), passes.inputs["W"])
    band = n.ramp(passes.outputs["Fac"], [(0.35, 0.0), (0.65, 1.0)]).outputs["Color"]
    wear_noise = n.noise(90.0, 5.0, 0.65, seed=seed)
    worn = n.ramp(rad, [(0.013, 0.0), (0.019, 1.0), (0.031, 1.0), (0.037, 0.0)]).outputs["Color"]
    wear = n.math("MULTIPLY", worn, n.math("ADD", 0.45, n.math("MULTIPLY",
                                                               wear_noise.outputs["Fac"], 0.7)))
    geo = n.new("ShaderNodeNewGeometry")
    nz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(geo.outputs["Normal"], nz.inputs[0])
    face = n.math("GREATER_THAN", nz.outputs["Z"], 0.97)
    # the chamfer round the face, up and out at 45 degrees
    arris = n.math("MULTIPLY", n.math("GREATER_THAN", nz.outputs["Z"], 0.4),
                   n.math("LESS_THAN", nz.outputs["Z"], 0.97))
    top = n.mix(band, colour, srgb(186, 188, 191))
    top = n.mix(wear, top, srgb(104, 105, 107))
    flank = tuple(c * 0.1 for c in colour[:3]) + (1.0,)
    col = n.mix(face, flank, top)
    col = n.mix(arris, col, srgb(172, 173, 175))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    r = n.math("ADD", rough, n.math("ADD", n.math("MULTIPLY", wear, 0.1),
                                    n.math("MULTIPLY", rings.outputs["Fac"], 0.06)))
    r = n.math("ADD", r, n.math("MULTIPLY", band, 0.06))
    # the outer margin, where the wheel ran off the face, is a shade coarser:
    # the lamp low in front spreads on it instead of showing as a hot spot
    margin = n.ramp(rad, [(0.035, 0.0), (0.041, 1.0)]).outputs["Color"]
    r = n.math("ADD", r, n.math("MULTIPLY", margin, 0.12))
    # the flanks are turned, duller; the arris is lapped smooth
    r = n.math("ADD", n.math("MULTIPLY", face, r),
               n.math("MULTIPLY", n.math("SUBTRACT", 1.0, face), 0.48))
    r = n.math("ADD", n.math("MULTIPLY", n.math("SUBTRACT", 1.0, arris), r),
               n.math("MULTIPLY", arris, 0.3))
    n.nt.links.new(r, n.bsdf.inputs["Roughness"])
    tangent = n.new("ShaderNodeTangent", direction_type="RADIAL", axis="Z")
    n.nt.links.new(tangent.outputs["Tangent"], n.bsdf.inputs["Tangent"])
    n.set(n.bsdf, Metallic=1.0, Anisotropic=0.6)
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
    ch = 0.0015                     # the face's chamfer
    prof = [(0.0, t - ANVIL_H), (0.021, t - ANVIL_H), (0.021, t - 0.0175),
            (0.0198, t - 0.0168), (0.0205, t - 0.016), (0.0235, t - 0.0142),
            (0.0425, t - 0.0135), (0.0443, t - 0.0122), (0.0445, t - 0.011),
            (0.0445, t - ch), (0.0445 - ch, t), (0.0, t)]
    anvil = lathe("anvil", prof, mat_anvil_steel(), 128, auto_smooth=35)
    anvil.location = (0.0, SPINDLE_Y, 0.0)
    return anvil
