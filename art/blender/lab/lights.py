"""Light of the lab: world, ceiling fittings, window."""

import bpy
from mathutils import Vector

from .core import link
from .nodes import srgb


def asset_room_light():
    """Room light: a soft grey-white world, a large ceiling panel above the
    bench and the diffuse glow of a window on the left."""
    world = bpy.data.worlds.new("lab_world")
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = srgb(196, 203, 208)
    bg.inputs["Strength"].default_value = 0.14
    bpy.context.scene.world = world
    lights = []

    def area(name, loc, target, size, energy, colour=(1, 1, 1)):
        data = bpy.data.lights.new(name, "AREA")
        data.shape = "RECTANGLE"
        data.size, data.size_y = size
        data.energy = energy
        data.color = colour
        obj = link(bpy.data.objects.new(name, data))
        obj.location = loc
        d = Vector(target) - Vector(loc)
        obj.rotation_euler = d.to_track_quat("-Z", "Y").to_euler()
        lights.append(obj)

    # two fluorescent fittings in the ceiling, warm-white tubes behind opal
    # diffusers, across the room in front of and behind the bench
    area("ceiling_panel_front", (-0.1, -0.55, 2.2), (-0.1, -0.45, 0.0), (1.25, 0.3), 150,
         (1.0, 0.93, 0.82))
    area("ceiling_panel_back", (0.1, 0.45, 2.2), (0.1, 0.5, 0.0), (1.25, 0.3), 110,
         (1.0, 0.93, 0.82))
    # overcast daylight from the tall window on the left: the key light
    area("window_glow", (-1.7, 0.3, 1.15), (0, -0.05, 0.3), (1.2, 1.6), 520, (0.85, 0.92, 1.0))
    # daylight thrown back by the pale wall on the right
    area("fill_right", (1.4, -1.2, 0.6), (0, 0.05, 0.3), (1.0, 1.0), 25, (0.97, 0.97, 0.95))
    return lights
