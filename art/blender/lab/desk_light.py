"""Light on a desk seen from above: a desk lamp standing off to one side as
the key, so everything on the top throws a soft-edged shadow across the
wood away from it; a dim ceiling panel high over the far side of the
table, the glint in glass; a darker room all round, its pale ceiling
brighter than its walls, so curved glass and metal mirror a gradient and
not a flat grey.

Deliberately not here: the lamp itself as an object (it stands outside
every picture that uses this light) and the light of the other tables
(lab/worktable.py, lab/lights.py).
"""

from mathutils import Vector

from .area_light import area_light, plain_world
from .nodes import srgb


def asset_desk_light(centre, lamp=(-0.36, -0.12, 0.60), lamp_energy=30.0, lamp_size=0.15,
                     panel=(0.38, 0.60, 1.9), panel_energy=35.0, room=0.13):
    """The lights round a spot centre (x, y, z) on a desk: lamp and panel
    are offsets from it (m). The lamp's shade is a small disc, so its
    shadows have an edge, softened with distance from what casts them."""
    room_gradient(plain_world("desk_room", srgb(176, 172, 166), room))
    c = Vector(centre)
    key = area_light("desk_lamp", c + Vector(lamp), c, lamp_size, lamp_energy,
                     (1.0, 0.95, 0.88), shape="DISK")
    fill = area_light("ceiling_panel", c + Vector(panel), c, (0.36, 0.10), panel_energy,
                      (0.95, 0.97, 1.0))
    return [key, fill]


def room_gradient(world, ceiling=1.5, walls=0.55):
    """The room's light by direction: ceiling times as bright straight up,
    walls times towards the horizon and below."""
    nt = world.node_tree
    bg = nt.nodes["Background"]
    coord = nt.nodes.new("ShaderNodeTexCoord")
    sep = nt.nodes.new("ShaderNodeSeparateXYZ")
    nt.links.new(coord.outputs["Generated"], sep.inputs[0])
    up = nt.nodes.new("ShaderNodeMapRange")
    up.clamp = True
    nt.links.new(sep.outputs["Z"], up.inputs["Value"])
    up.inputs["From Min"].default_value = 0.0
    up.inputs["From Max"].default_value = 1.0
    up.inputs["To Min"].default_value = walls
    up.inputs["To Max"].default_value = ceiling
    gain = nt.nodes.new("ShaderNodeMath")
    gain.operation = "MULTIPLY"
    gain.inputs[1].default_value = bg.inputs["Strength"].default_value
    nt.links.new(up.outputs["Result"], gain.inputs[0])
    nt.links.new(gain.outputs["Value"], bg.inputs["Strength"])
    return world
