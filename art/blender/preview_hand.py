"""Look-through render of one of the operator's hands alone, close: the
right hand resting on a grey block with its fingertips down, seen from
the front over the back of the hand (nails, knuckles, tendons) and from
the side at the fingertips, under lights like the shots': an even grey room, the placing shot's
green cast, the removal shot's dim key, and a grazing light for relief.
Written into a folder (default /tmp/hand-preview, or the first argument
after --), one PNG per view and light. Not a lab photograph: no stamp,
no grain, no sleeve shown past the forearm.

    LAB_SAMPLES=24 nice -n 10 blender -b -noaudio --factory-startup \\
        -P art/blender/preview_hand.py -- /tmp/hand [even,green,dim,rake] [back,tips,nails]
"""

import os
import sys

import bpy

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lab.core import reset_scene  # noqa: E402
from lab.human import Grip, Hand, Pose, asset_operator, on_table  # noqa: E402
from lab.materials import Materials  # noqa: E402
from lab.nodes import Nodes, srgb  # noqa: E402
from lab.sdf import box_sdf  # noqa: E402
from mathutils import Vector  # noqa: E402
from render_settings import add_camera, setup_render  # noqa: E402

TOP = 0.0                                   # the block's top face (world z)
BLOCK = ((-0.12, -0.05, TOP - 0.03), (0.12, 0.1, 0.03))    # centre, half sizes
# world colour and strength, key light (energy, colour, place) per light;
# "rake" grazes the back of the hand from the side, to show its relief
KEY = (-0.9, -1.1, 1.2)
LIGHTS = {"even": ((0.5, 0.5, 0.5), 0.5, 110.0, (1.0, 1.0, 1.0), KEY),
          "green": ((0.42, 0.52, 0.46), 0.45, 90.0, (0.88, 1.0, 0.9), KEY),
          "dim": ((0.3, 0.33, 0.32), 0.2, 35.0, (1.0, 0.97, 0.92), KEY),
          "rake": ((0.4, 0.4, 0.4), 0.15, 60.0, (1.0, 1.0, 1.0), (-1.2, 0.3, 0.3))}


def stage(scene, light, samples):
    world_col, world_str, energy, key_col, place = LIGHTS[light]
    w = bpy.data.worlds.new("room")
    scene.world = w
    w.use_nodes = True
    bg = w.node_tree.nodes["Background"]
    bg.inputs[0].default_value = world_col + (1.0,)
    bg.inputs[1].default_value = world_str
    key = bpy.data.objects.new("key", bpy.data.lights.new("key", "AREA"))
    key.data.energy, key.data.size, key.data.color = energy, 0.8, key_col
    key.location = place
    aim = Vector((-0.1, 0.0, 0.0)) - key.location
    key.rotation_euler = aim.to_track_quat("-Z", "Y").to_euler()
    scene.collection.objects.link(key)
    setup_render(scene, 320, 240, samples=samples, exposure=-0.3)


def hand_pose():
    """Standing behind the block, the right hand on it palm down, fingers
    towards the camera (-y) and a little curled; the left arm hangs."""
    return Pose(stand=(-0.02, 0.42), facing=0.0, hip=25.0, knees=5.0, head_pitch=25.0,
                arms={"R": on_table((-0.12, -0.02), (0.15, -1.0, 0.0), height=TOP)},
                hands={"R": Hand(curl=0.2, spread=5.0, thumb=(15.0, 5.0, 0.2))})


def views(op):
    """Camera placements: over the back of the hand, and low at the tips."""
    knuckle = op.fingertip("R", 3) * 0.5 + op.fingertip("R", 5) * 0.5
    tip = op.fingertip("R", 3) + Vector((0.0, 0.01, 0.005))
    mid = op.fingertip("R", 3) + Vector((0.0, 0.05, 0.02))
    return {"back": dict(location=mid + Vector((0.14, -0.36, 0.3)), target=mid, lens=70.0),
            "tips": dict(location=knuckle + Vector((0.08, -0.3, 0.07)), target=knuckle,
                         lens=70.0),
            "nails": dict(location=tip + Vector((0.04, -0.16, 0.14)), target=tip, lens=150.0)}


def main(out, lights, chosen):
    os.makedirs(out, exist_ok=True)
    samples = int(os.environ.get("LAB_SAMPLES", 24))
    scene = reset_scene()
    M = Materials()
    c, half = BLOCK
    bpy.ops.mesh.primitive_cube_add(size=2.0, location=c)
    bpy.context.object.scale = half
    n = Nodes("block")
    n.set(n.bsdf, Base_Color=srgb(150, 150, 146), Roughness=0.7)
    bpy.context.object.data.materials.append(n.mat)
    op = asset_operator(M, hand_pose(), parts={"R"},
                        grips={"R": Grip(box_sdf(c, half), (2, 3, 4), palm=0.025)})
    print("CONTACTS", {s: {f: round(d * 1000, 2) for f, d in c.items()}
                       for s, c in op.contacts.items()}, "MISS", op.miss, flush=True)
    placed = views(op)
    for light in lights:
        stage(scene, light, samples)
        for key in chosen:
            add_camera(scene, **placed[key])
            scene.render.filepath = os.path.join(out, f"{key}_{light}.png")
            bpy.ops.render.render(write_still=True)
            print("WROTE", scene.render.filepath, flush=True)
        for obj in [o for o in scene.objects if o.type in ("LIGHT", "CAMERA")]:
            bpy.data.objects.remove(obj, do_unlink=True)


if __name__ == "__main__":
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    main(argv[0] if argv else "/tmp/hand-preview",
         (argv[1] if len(argv) > 1 else "even,green,dim").split(","),
         (argv[2] if len(argv) > 2 else "back,tips,nails").split(","))
