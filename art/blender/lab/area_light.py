"""One aimed area light: the lamp, window or fill panel a shot adds beside
the room's own lights. Every such light in the lab is made here, so its
shape, size and aim are set one way.

It builds the light only; it does not set the world, and what a light is
for (a window, the microscope's lamp) is its caller's business.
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
