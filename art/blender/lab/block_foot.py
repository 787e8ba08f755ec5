"""Where the placed block meets the anvil, and the marks on its label, as
the close placing photographs need them.

contact_shade() lays a thin film under the block's foot, hugging its
outline: a dark line in the crease where its lower edges sit on the
anvil's face and a soft shade fading a few millimetres out from it, so
the block's sides and their mirror image in the anvil part at a line
instead of running into each other. bold_marks() thickens and darkens
the hand-written marks on the block's label so they read as marks at
this distance.

They do not move the block or the anvil and do not change how either is
made: the film only darkens what lies under it, and the marks keep their
strokes and places.
"""

import bpy

from .core import asset_rng, link
from .nodes import Nodes, srgb

REACH = 0.004        # the soft shade fades out this far from the foot (m)
CREASE = 0.0006      # the dark line in the crease is this wide (m)


def mat_contact_shade(name, half, strength=0.7):
    """A film that is clear away from the foot and darkens towards it: a
    soft fall-off over REACH and a near-black line over CREASE."""
    n = Nodes(name)
    nt = n.nt
    nt.nodes.remove(n.bsdf)
    sep = n.new("ShaderNodeSeparateXYZ")
    nt.links.new(n.coord("Object"), sep.inputs[0])

    # distance outside the foot's outline, along the nearer axis
    dx = n.math("SUBTRACT", n.math("ABSOLUTE", sep.outputs["X"]), half[0])
    dy = n.math("SUBTRACT", n.math("ABSOLUTE", sep.outputs["Y"]), half[1])
    d = n.math("MAXIMUM", n.math("MAXIMUM", dx, dy), 0.0)
    soft = n.math("POWER", n.math("SUBTRACT", 1.0,
                                  n.math("MINIMUM", n.math("DIVIDE", d, REACH), 1.0)), 2.5)
    line = n.math("SUBTRACT", 1.0, n.math("MINIMUM", n.math("DIVIDE", d, CREASE), 1.0))
    fac = n.math("MAXIMUM", n.math("MULTIPLY", soft, strength), n.math("MULTIPLY", line, 0.95))
    mix = n.new("ShaderNodeMixShader")
    nt.links.new(fac, mix.inputs["Fac"])
    clear = n.new("ShaderNodeBsdfTransparent")
    dark = n.new("ShaderNodeBsdfDiffuse")
    dark.inputs["Color"].default_value = srgb(12, 13, 12)
    nt.links.new(clear.outputs[0], mix.inputs[1])
    nt.links.new(dark.outputs[0], mix.inputs[2])
    nt.links.new(mix.outputs[0], n.out.inputs["Surface"])
    n.mat.blend_method = "BLEND"
    return n.mat


def contact_shade(piece, size, strength=0.7):
    """The film under the block piece (size: its x and y in m), lying a
    hair above the anvil's face, parented to the block so it turns with
    it. It casts no shadow and shows no highlight of its own."""
    rng = asset_rng("block_foot")
    half = (size[0] / 2 - 0.0004, size[1] / 2 - 0.0004)
    me = bpy.data.meshes.new("block_foot_shade")
    w, h = half[0] + REACH, half[1] + REACH
    me.from_pydata([(-w, -h, 0), (w, -h, 0), (w, h, 0), (-w, h, 0)], [], [(0, 1, 2, 3)])
    me.materials.append(mat_contact_shade("block_foot_shade", half,
                                          strength * rng.uniform(0.95, 1.05)))
    ob = link(bpy.data.objects.new("block_foot_shade", me))
    ob.parent = piece
    ob.location = (0.0, 0.0, 0.00012)
    ob.visible_shadow = False
    ob.visible_glossy = False
    return ob


def mat_marker_ink(name="label_marker"):
    """Marker ink on the label: near black, matt, so its strokes stay dark
    under the fill's reflection."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(14, 15, 24), Roughness=0.75, Specular=0.2)
    return n.mat


def bold_marks(scene, width=2.4):
    """Thicken every ink stroke on the block's label by width and give it
    the marker's ink."""
    ink = mat_marker_ink()
    for ob in scene.objects:
        if ob.name.startswith("specimen_label_ink") and ob.type == "CURVE":
            ob.data.bevel_depth *= width
            ob.data.materials[0] = ink
