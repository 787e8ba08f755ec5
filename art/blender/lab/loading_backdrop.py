"""What stands behind the loading close-up, out of focus: the teal column
of the tester near behind the point, and the grey-green casting of another
machine further back on the right. Seen this close their enamel is not a
flat colour: the sand-cast iron under it is lumpy at the scale of a thumb,
so the paint's sheen breaks into soft highlights and shadows.

The light tells the two castings apart: the bench lamp on the left lights
the column most near its top left and less across it; a broad window on
the right lays a soft sheen of the paint's own colour down the column's
rounded edge (its enamel dulled there, so no bright thin line); the column
shades the near part of the casting behind, which brightens away from it;
and a round boss cast on that casting shows its relief.

It copies the lab's paint of those two castings and adds the casting's
relief and tone to the copies, so nothing else painted changes; and it adds
the lamp and the window. Deliberately not here: the castings' shapes and
the room's own lights (the lab builds them), the camera (the shot sets it).
"""

import math

import bpy

from .area_light import area_light
from .core import add_bevel, asset_seed, lathe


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


def fall_off(mat, axis, lo, hi, dim, lit):
    """Darken mat's paint along one world axis, from dim (times its colour)
    at lo to lit at hi: the light of the room falling off across a casting,
    or the soft shade another casting throws on it."""
    nt = mat.node_tree
    bsdf = next(nd for nd in nt.nodes if nd.type == "BSDF_PRINCIPLED")
    co = nt.nodes.new("ShaderNodeNewGeometry")
    sep = nt.nodes.new("ShaderNodeSeparateXYZ")
    nt.links.new(co.outputs["Position"], sep.inputs[0])
    ramp = nt.nodes.new("ShaderNodeMapRange")
    ramp.interpolation_type = "SMOOTHSTEP"
    for key, value in (("From Min", lo), ("From Max", hi), ("To Min", dim), ("To Max", lit)):
        ramp.inputs[key].default_value = value
    nt.links.new(sep.outputs[axis], ramp.inputs["Value"])
    tint = nt.nodes.new("ShaderNodeMixRGB")
    tint.blend_type = "MULTIPLY"
    tint.inputs[0].default_value = 1.0
    nt.links.new(bsdf.inputs["Base Color"].links[0].from_socket, tint.inputs[1])
    nt.links.new(ramp.outputs["Result"], tint.inputs[2])
    nt.links.new(tint.outputs[0], bsdf.inputs["Base Color"])
    # the shade dulls the enamel's sheen as much as its colour
    dull = feed_through(nt, bsdf.inputs["Specular"], "MULTIPLY")
    nt.links.new(ramp.outputs["Result"], dull.inputs[1])
    return mat


def feed_through(nt, socket, operation):
    """A math node put in front of socket: whatever fed the socket (a link
    or its own value) now comes in as the node's first input. Returns the
    node, for its second input."""
    node = nt.nodes.new("ShaderNodeMath")
    node.operation = operation
    if socket.links:
        nt.links.new(socket.links[0].from_socket, node.inputs[0])
    else:
        node.inputs[0].default_value = socket.default_value
    nt.links.new(node.outputs[0], socket)
    return node


def soften_sheen(mat, floor):
    """Roughen mat's enamel to at least floor and take off its clear coat,
    so a light glancing along a rounded edge spreads into a broad soft
    sheen of the paint's own colour instead of a bright thin line."""
    nt = mat.node_tree
    bsdf = next(nd for nd in nt.nodes if nd.type == "BSDF_PRINCIPLED")
    feed_through(nt, bsdf.inputs["Roughness"], "MAXIMUM").inputs[1].default_value = floor
    bsdf.inputs["Clearcoat"].default_value = 0.0
    sheen = bsdf.inputs["Specular"]
    if not sheen.links:
        sheen.default_value *= 0.25
    return mat


def asset_cast_boss(body, paint, at=(0.23, 0.27, 0.405)):
    """A round boss cast on the neighbour's front face, faced flat on top
    where something was once bolted; at is a point of the face in the
    body's frame."""
    boss = lathe("neighbour_boss", [(0, 0), (0.022, 0), (0.021, 0.004), (0.018, 0.008),
                                    (0.016, 0.009), (0, 0.009)], paint, 48)
    boss.parent = body
    boss.rotation_euler.x = math.pi / 2      # its axis out of the face, towards -y
    boss.location = at
    add_bevel(boss, 0.001, segments=2)
    return [boss]


def asset_backdrop(lamp_at, aim, energy=14.0, window=((0.45, 0.1, 0.45), (0.03, -0.02, 0.39), 7.0)):
    """Give the column and the neighbouring casting their sand-cast paint,
    a cast boss on the neighbour, and the light falling off across both;
    hang the bench lamp at lamp_at, aimed at aim (world points), and the
    cool light of a window on the right, window = (where, aim, energy)."""
    objs = []
    column = bpy.data.objects.get("frame_column_head")
    if column is not None:
        mat = sand_cast(column.material_slots[0].material, "column_paint_closeup")
        mat = soften_sheen(mat, 0.72)
        # brighter up towards the lamp, darker down towards the bench
        mat = fall_off(mat, "Z", 0.28, 0.5, 0.72, 1.0)
        # and dimmer across its face to the right, away from the lamp,
        # until the rounded edge turns to the window
        column.material_slots[0].material = fall_off(mat, "X", -0.09, 0.065, 1.0, 0.74)
    body = bpy.data.objects.get("neighbour_body")
    if body is not None:
        mat = sand_cast(body.material_slots[0].material, "neighbour_paint_closeup",
                        scale=0.03, relief=0.8)
        # the column's soft shade falls on it next to the column; further
        # right the window lights it
        mat = fall_off(mat, "X", 0.14, 0.32, 0.22, 1.0)
        for name in ("neighbour_body", "neighbour_cap"):
            bpy.data.objects[name].material_slots[0].material = mat
        objs += asset_cast_boss(body, mat)
    lamp = area_light("bench_lamp", lamp_at, aim, 0.12, energy, (1.0, 0.93, 0.84), shape="DISK")
    where, towards, power = window
    # the window: behind the column's right edge, so its cool light runs
    # along that rounded edge and along the right of the point and screw
    win = area_light("window_light", where, towards,
                     (0.4, 0.55), power, (0.86, 0.92, 1.0))
    win.visible_camera = False
    return objs + [lamp, win]
