"""Look-through renders of the operator at low samples: a hand alone
(closing on a rod) and the whole operator alone, each on a grey ground,
into a folder (default /tmp/operator-preview, or the first argument after
--); LAB_VIEWS=operator,back renders only the views named. Not a lab
photograph: no stamp, no grain.

    blender -b -noaudio --factory-startup -P art/blender/preview_operator.py -- /tmp/op
"""

import math
import os
import sys

import bpy

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lab.core import cylinder, reset_scene  # noqa: E402
from lab.human import Grip, Hand, Pose, asset_operator, on_cylinder, on_table  # noqa: E402
from lab.materials import Materials  # noqa: E402
from lab.nodes import Nodes, srgb  # noqa: E402
from mathutils import Vector  # noqa: E402
from render_settings import add_camera, setup_render  # noqa: E402

ROD = ((0.12, -0.12, 0.0), 0.0105, 0.16)     # foot point, radius, height


def rod_sdf(p):
    c, r, h = ROD
    q = Vector(p) - Vector(c)
    radial = math.hypot(q.x, q.y) - r
    return max(radial, -q.z, q.z - h)


def stage(scene, samples):
    w = bpy.data.worlds.new("grey")
    scene.world = w
    w.use_nodes = True
    w.node_tree.nodes["Background"].inputs[0].default_value = (0.5, 0.5, 0.5, 1)
    w.node_tree.nodes["Background"].inputs[1].default_value = 0.6
    key = bpy.data.objects.new("key", bpy.data.lights.new("key", "AREA"))
    key.data.energy, key.data.size = 300.0, 1.2
    key.location = (-1.2, -1.6, 1.4)
    key.rotation_euler = (Vector((0, 0, 0.2)) - key.location).to_track_quat("-Z", "Y").to_euler()
    scene.collection.objects.link(key)
    n = Nodes("ground")
    n.set(n.bsdf, Base_Color=srgb(150, 150, 146), Roughness=0.8)
    bpy.ops.mesh.primitive_plane_add(size=8, location=(0, 0, -0.76))
    bpy.context.object.data.materials.append(n.mat)
    setup_render(scene, 320, 240, samples=samples, exposure=-0.3)


def hand_pose():
    """Bowed over a table, the left hand holding an upright rod by the
    fingertips, the right resting on the table."""
    c, r, h = ROD
    reach = on_cylinder((c[0], c[1], 0.09), (0, 0, 1), r, (0.2, 0.3, 0.4), "L",
                        pole=(1.0, 0.5, -1.0))
    return Pose(stand=(0.0, 0.42), facing=0.0, hip=30.0, knees=6.0, head_pitch=25.0,
                arms={"L": reach, "R": on_table((-0.15, -0.05), (0.2, -1.0, 0.0))},
                hands={"L": Hand(curl=0.3, thumb=(20.0, 5.0, 0.2)), "R": Hand(curl=0.15)})


def main(out):
    os.makedirs(out, exist_ok=True)
    samples = int(os.environ.get("LAB_SAMPLES", 24))
    scene = reset_scene()
    M = Materials()
    stage(scene, samples)
    c, r, h = ROD
    rod = cylinder("rod", r, 0.0, h, M.get("bakelite"))
    rod.location = c
    bpy.ops.mesh.primitive_cube_add(size=1.0, location=(0, -0.1, -0.02))
    bpy.context.object.scale = (0.8, 0.6, 0.04)
    bpy.context.object.data.materials.append(M.get("paper"))
    op = asset_operator(M, hand_pose(), grips={"L": Grip(rod_sdf, (1, 2, 3, 4), palm=0.018)},
                        glasses=True)
    print("CONTACTS", {s: {f: round(d * 1000, 2) for f, d in c.items()}
                       for s, c in op.contacts.items()}, "MISS", op.miss, flush=True)
    print("VIOLATIONS", op.violations(), flush=True)
    palm = op.fingertip("L", 3)
    views = {"hand": dict(location=palm + Vector((-0.12, -0.22, 0.1)), target=palm, lens=60.0),
             "hand_side": dict(location=palm + Vector((0.2, -0.1, 0.12)), target=palm, lens=60.0),
             "operator": dict(location=(0.9, -1.5, 0.4), target=(0.0, 0.1, 0.1), lens=35.0),
             "back": dict(location=(-1.0, 1.9, 0.5), target=(0.0, 0.3, 0.0), lens=35.0),
             "collar": dict(location=op.eye("L") + Vector((0.35, -0.55, -0.1)),
                            target=op.eye("L") + Vector((0.0, 0.1, -0.2)), lens=50.0),
             "head": dict(location=op.eye("L") + Vector((-0.45, 0.25, 0.3)),
                          target=op.eye("L") + Vector((0.0, 0.06, 0.02)), lens=70.0),
             "profile": dict(location=op.eye("L") + Vector((0.4, -0.25, -0.12)),
                             target=op.eye("L") + Vector((-0.03, 0.02, -0.03)), lens=85.0),
             "face": dict(location=op.eye("L") + Vector((-0.25, -0.35, 0.05)),
                          target=op.eye("L"), lens=70.0)}
    only = os.environ.get("LAB_VIEWS")      # e.g. operator,back: only those views
    for key, v in views.items():
        if only and key not in only.split(","):
            continue
        add_camera(scene, **v)
        scene.render.filepath = os.path.join(out, key + ".png")
        bpy.ops.render.render(write_still=True)
        print("WROTE", scene.render.filepath, flush=True)


if __name__ == "__main__":
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    main(argv[0] if argv else "/tmp/operator-preview")
