"""What stands behind the loading close-up, a little out of focus: the
teal column of the tester and the grey-green casting of the machine beside
it. Seen this close their enamel is not a flat colour: the sand-cast iron
under it is lumpy at the scale of a thumb, so the paint's sheen breaks into
soft highlights and shadows, and the bench lamp above on the left lights
the castings more brightly near it, falling off across them.

It copies the lab's paint of those two castings and adds the casting's
relief and tone to the copies, so nothing else painted changes; and it adds
the lamp. Deliberately not here: the castings' shapes and the room's own
lights (the lab builds them), the camera (the shot sets it).
"""

import bpy

from .area_light import area_light
from .core import asset_seed


def sand_cast(mat, name, scale=0.022, relief=1.0):
    """Copy mat, adding to the copy a lumpy sand-cast relief under the
    enamel (bumps about scale across) and a matching unevenness of tone."""
    mat = mat.copy()
    mat.name = name
    nt = mat.node_tree
    bsdf = next(nd for nd in nt.nodes if nd.type == "BSDF_PRINCIPLED")
    seed = asset_seed(name)
    co = nt.nodes.new("ShaderNodeTexCoord")
    lumps = nt.nodes.new("ShaderNodeTexNoise")
    lumps.noise_dimensions = "4D"
    for key, value in (("Scale", 1.0 / scale), ("Detail", 3.0), ("Roughness", 0.55), ("W", seed)):
        lumps.inputs[key].default_value = value
    nt.links.new(co.outputs["Object"], lumps.inputs["Vector"])
    # the lumps ride on the enamel's own relief
    bump = nt.nodes.new("ShaderNodeBump")
    bump.inputs["Strength"].default_value = relief
    bump.inputs["Distance"].default_value = 0.004
    nt.links.new(lumps.outputs["Fac"], bump.inputs["Height"])
    old_normal = bsdf.inputs["Normal"].links[0].from_socket
    nt.links.new(old_normal, bump.inputs["Normal"])
    nt.links.new(bump.outputs["Normal"], bsdf.inputs["Normal"])
    # paint pooled in the hollows a shade darker, thinner on the crowns
    shade = nt.nodes.new("ShaderNodeMapRange")
    for key, value in (("From Min", 0.3), ("From Max", 0.7), ("To Min", 0.86), ("To Max", 1.08)):
        shade.inputs[key].default_value = value
    nt.links.new(lumps.outputs["Fac"], shade.inputs["Value"])
    tint = nt.nodes.new("ShaderNodeMixRGB")
    tint.blend_type = "MULTIPLY"
    tint.inputs[0].default_value = 1.0
    nt.links.new(bsdf.inputs["Base Color"].links[0].from_socket, tint.inputs[1])
    nt.links.new(shade.outputs["Result"], tint.inputs[2])
    nt.links.new(tint.outputs[0], bsdf.inputs["Base Color"])
    return mat


def asset_backdrop(lamp_at, aim, energy=14.0):
    """Give the column and the neighbouring casting their sand-cast paint,
    and hang the bench lamp at lamp_at, aimed at aim (world points)."""
    for names, label in ((("frame_column_head",), "column_paint_closeup"),
                         (("neighbour_body", "neighbour_cap"), "neighbour_paint_closeup")):
        objs = [bpy.data.objects[nm] for nm in names if nm in bpy.data.objects]
        if not objs:
            continue
        mat = sand_cast(objs[0].material_slots[0].material, label)
        for ob in objs:
            ob.material_slots[0].material = mat
    return [area_light("bench_lamp", lamp_at, aim, 0.12, energy, (1.0, 0.93, 0.84), shape="DISK")]
