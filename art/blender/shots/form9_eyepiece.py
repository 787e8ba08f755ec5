"""Looking into the measuring microscope: seven frames of one camera move.
The camera looks straight down onto a wooden table where the small black
microscope stands on a light steel plate, comes down onto it and into its
eyepiece; the last frame is the view through the eyepiece: the ground
face with the imprint and the measuring scale in a round field."""

import math
import os
import sys

import bpy

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab.core import reset_scene  # noqa: E402
from lab.materials import Materials  # noqa: E402
from lab.microscope import (CUP_TOP, asset_field_stop, asset_microscope,  # noqa: E402
                            asset_reticle, standing)
from lab.worktable import (asset_table_light, asset_test_piece, asset_worktable, mat_ground_face,  # noqa: E402
                           mat_light_plate)
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

PLATE = (0.070, 0.045, 0.010)
PLATE_XY = (-0.016, -0.005)      # the microscope stands right of and above its centre
TOP = PLATE[2]
SAMPLES = 160

# camera keys, one per frame: (x, y, height above the table, lens mm,
# focus height above the table, f-stop)
KEYS = [
    (0.000, 0.095, 0.640, 35.0, TOP + CUP_TOP, 8.0),
    (0.000, 0.066, 0.500, 40.0, TOP + CUP_TOP, 8.0),
    (0.000, 0.030, 0.400, 50.0, TOP + CUP_TOP, 7.0),
    (0.000, 0.008, 0.370, 70.0, TOP + CUP_TOP, 7.0),
    (-0.003, -0.004, 0.235, 60.0, TOP + CUP_TOP - 0.018, 4.0),
    (-0.001, 0.001, TOP + CUP_TOP + 0.012, 22.0, TOP + 0.03, 2.8),
]


def table_frame(k):
    def build():
        scene = reset_scene()
        asset_table_light()
        asset_worktable()
        asset_test_piece("eyepiece_plate", PLATE, mat_light_plate(), PLATE_XY)
        asset_microscope(Materials(), standing(0.0, 0.0, TOP, math.radians(-20)))
        if k == len(KEYS) - 1:
            lens_glimpse()
        setup_render(scene, 320, 240, samples=SAMPLES, exposure=-1.0)
        x, y, h, lens, fz, fstop = KEYS[k]
        cam = add_camera(scene, location=(x, y, h), target=(x, y + 1e-4, 0.0), lens=lens,
                         focus=(x, y, fz), fstop=fstop)
        cam.rotation_euler = (0.0, 0.0, 0.0)
        return scene
    return build


def lens_glimpse():
    """With the camera at the eyecup the lens fills with the lit field: a
    light grey circle right of the centre."""
    field = bpy.data.objects["microscope_field"]
    field.scale = (1.9, 1.9, 1.0)
    em = field.active_material.node_tree.nodes["Emission"]
    em.inputs["Strength"].default_value = 1.4


# the view through the eyepiece: the field is 7.5 mm across on the face
FIELD = 0.0075
IMPRINT = (0.0026, -0.0011, 0.0008)     # diameter, x, y on the face


def eyepiece_view():
    scene = reset_scene()
    world = bpy.data.worlds.new("dark")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.0
    scene.world = world
    t = 0.006
    asset_test_piece("measured_face", (0.03, 0.03, t), mat_ground_face(), (0.0, 0.0),
                     imprint=IMPRINT, bevel=0)
    # the lamp shines down through the tube onto the face: a small greenish
    # white source straight over the field, reflected back into the eye
    lamp = bpy.data.lights.new("tube_lamp", "AREA")
    lamp.shape = "DISK"
    lamp.size = 0.05
    lamp.energy = 0.05
    lamp.color = (0.80, 1.0, 0.78)
    obj = bpy.data.objects.new("tube_lamp", lamp)
    scene.collection.objects.link(obj)
    obj.location = (0.0, 0.0, t + 0.25)
    asset_reticle((-0.0011, 0.0008), math.radians(-33), 0.0068, 0.0001 * 2.5, t + 2e-6)
    lens, dist = 200.0, 0.046
    asset_field_stop((0.0, 0.0), t + 0.011, 0.0026)
    setup_render(scene, 320, 240, samples=SAMPLES, exposure=-0.3)
    cam = add_camera(scene, location=(0.0, 0.0, t + dist), target=(0.0, 1e-4, t), lens=lens,
                     focus=(0.0, 0.0, t), fstop=40.0)
    cam.rotation_euler = (0.0, 0.0, 0.0)
    return scene


FRAMES = [(f"frame{k + 1}", table_frame(k)) for k in range(len(KEYS))]
FRAMES.append(("frame7", eyepiece_view))

if __name__ == "__main__":
    run_sequence("form9_eyepiece", FRAMES, sys.argv)
