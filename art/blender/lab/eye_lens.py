"""The eyepiece's eye lens as a camera sees it from above, close by: a
steeply curved crown of coated glass. A curved mirror shrinks what it
shows, so the lamp and the ceiling light come back as small soft
highlights bent with the crown, and the coating gives everything else it
mirrors (the room) a dim violet-green cast over the black bore below.

Deliberately not here: the instrument itself and its other parts
(lab/microscope.py; this only swaps the lens's shape and glass), and the
lit field far down the tube.
"""

import math

import bpy

from .core import lathe
from .nodes import Nodes


def reshape_lens(obj, radius, crown_z, sag=0.0016, edge=0.0010, rings=24):
    """Give the lens object obj a deeper crown: radius and crown_z (m, its
    own coordinates) as before, sagging sag to its rim, a cylindrical edge
    edge thick and a flat back; the old mesh is dropped."""
    rc = (radius ** 2 + sag ** 2) / (2 * sag)
    prof = [(0.0, crown_z)]
    for k in range(1, rings + 1):
        r = radius * k / rings
        prof.append((r, crown_z - (rc - math.sqrt(rc * rc - r * r))))
    back = crown_z - sag - edge
    prof += [(radius, back), (0.0, back)]
    tmp = lathe(f"{obj.name}_crowned", prof, obj.data.materials[0], 96, auto_smooth=80)
    old = obj.data
    obj.data = tmp.data
    bpy.data.objects.remove(tmp)
    bpy.data.meshes.remove(old)
    return obj


def mat_coated_lens(name="coated_eye_lens", coat=(0.50, 0.36, 0.86, 1.0),
                    green=(0.42, 0.78, 0.50, 1.0), sheen=0.02, ior=1.72):
    """Clear glass behind a bloomed coating: the bare surface mirrors bright
    lights as a small soft white highlight (a dense eye-lens glass, ior:
    some seven per cent straight on, more at a slant), while the coating
    adds a broad dim reflection of the room and a faint halo round the
    lights, violet straight on, green towards the lens's rim; sheen: how
    strong that broad reflection is."""
    n = Nodes(name)
    n.nt.nodes.remove(n.bsdf)
    refr = n.new("ShaderNodeBsdfRefraction")
    n.set(refr, Color=(0.97, 0.98, 0.97, 1.0), Roughness=0.0, IOR=ior)
    bare = n.new("ShaderNodeBsdfGlossy", distribution="GGX")
    n.set(bare, Color=(1.0, 1.0, 1.0, 1.0), Roughness=0.035)
    fres = n.new("ShaderNodeFresnel")
    fres.inputs["IOR"].default_value = ior
    glass = n.new("ShaderNodeMixShader")
    n.nt.links.new(fres.outputs["Fac"], glass.inputs[0])
    n.nt.links.new(refr.outputs[0], glass.inputs[1])
    n.nt.links.new(bare.outputs[0], glass.inputs[2])
    # the coating's own reflection: broad, coloured, dim
    facing = n.new("ShaderNodeLayerWeight")
    facing.inputs["Blend"].default_value = 0.35
    tint = n.mix(facing.outputs["Facing"], coat, green)
    bloom = n.new("ShaderNodeBsdfGlossy", distribution="GGX")
    n.set(bloom, Roughness=0.1)
    n.nt.links.new(tint, bloom.inputs["Color"])
    add = n.new("ShaderNodeMixShader")
    add.inputs[0].default_value = sheen
    n.nt.links.new(glass.outputs[0], add.inputs[1])
    n.nt.links.new(bloom.outputs[0], add.inputs[2])
    n.link(add, "Shader", n.out, "Surface")
    return n.mat
