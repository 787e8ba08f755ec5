"""One aimed area light: the lamp, window or fill panel a shot adds beside
the room's own lights; and the plain-coloured room round a shot's own
lights. Every such light in the lab is made here, so its shape, size and
aim, and the room's tone, are set one way.

What a light is for (a window, the microscope's lamp) and how bright the
room is are the caller's business; the tester's own room light, with its
ceiling fittings, is built in lab/lights.py.
"""

import bpy
from mathutils import Vector

from .core import link


def area_light(name, loc, aim, size, energy, colour=(1.0, 1.0, 1.0), shape="RECTANGLE"):
    """An area light at loc facing aim (world points); size is (x, y) for a
    rectangle, the diameter or side for a disc or square."""
    data = bpy.data.lights.new(name, "AREA")
    data.shape = shape
    if shape in ("DISK", "SQUARE"):
        data.size = size
    else:
        data.size, data.size_y = size
    data.energy = energy
    data.color = colour
    obj = link(bpy.data.objects.new(name, data))
    obj.location = loc
    obj.rotation_euler = (Vector(aim) - Vector(loc)).to_track_quat("-Z", "Y").to_euler()
    return obj


def plain_world(name, colour=(1.0, 1.0, 1.0, 1.0), strength=1.0):
    """The room round the lights as one even colour at strength; 0 for a
    dark room."""
    world = bpy.data.worlds.new(name)
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = colour
    bg.inputs["Strength"].default_value = strength
    bpy.context.scene.world = world
    return world
