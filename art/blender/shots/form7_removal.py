"""Taking the specimen out: ten frames, close up and level with the anvil,
facing the indenter. The anvil is wound down a little and the ball parts
from the ground plate, leaving its round dent; the operator's fingers take
the plate by its ends and draw it out to the right, and the bare anvil is
left under the indenter. The camera is held by hand and comes in closer
and a little higher as the plate goes."""

import math
import os
import sys

import bmesh
import bpy
from mathutils import Vector
from mathutils.bvhtree import BVHTree

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab import SPINDLE_REST_TIP, SPINDLE_Y, HandPose, LabState, build_lab, reset_scene  # noqa: E402
from lab.core import mesh_object  # noqa: E402
from lab.metals import mat_ground_steel  # noqa: E402
from lab.nodes import srgb  # noqa: E402
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

TIP_Z = SPINDLE_REST_TIP
PLATE_T = 0.012                 # the rolled plate (lab.specimen "plate")
PLATE_X = 0.055                 # half its length
BALL_R = 0.005
IMPRINT_D = 0.0036
# depth of the dent the 10 mm ball has left: the ball rests in it at first
DENT = BALL_R - (BALL_R ** 2 - (IMPRINT_D / 2) ** 2) ** 0.5
GONE = None                     # the plate has left the anvil
GLINT = 30.0                    # brightness of the polished dent's glint
GLOW_ABOVE = 2.0                # the halo starts at this brightness
LIP = 1.45                      # burnished lip round the dent, over its radius

# the anvil is wound down: gap between the ball and the plate's face (m)
GAP = [0.0, 0.0006, 0.0024, 0.0026, 0.003, 0.0032, 0.0032, 0.0032, 0.0032, 0.0032]
# the plate drawn out: (x offset, y offset, yaw in radians), or GONE
PLATE = [(0.0, 0.0, 0.0)] * 5 + [(0.028, -0.004, -0.2), (0.052, -0.006, -0.12)] + [GONE] * 3
# where the right hand goes when the plate is out: x of its fingertips'
# reference point; None: the arm is back at rest at the right edge
WAIT_X = [None] * 7 + [-0.005, 0.01, None]

# camera keys: (x, y, z) of the camera, (x, z) it aims at, lens (mm),
# focus point height, f-stop, exposure
CAMERA = [
    ((0.010, -0.345, 0.392), (0.006, 0.402), 32.0, 0.38, 3.2, -1.05),
    ((0.010, -0.345, 0.402), (0.006, 0.399), 32.0, 0.38, 3.2, -1.0),
    ((0.008, -0.325, 0.424), (0.006, 0.393), 34.0, 0.38, 3.5, -0.9),
    ((0.016, -0.323, 0.425), (0.013, 0.393), 34.0, 0.38, 3.5, -0.9),
    ((0.012, -0.295, 0.414), (0.010, 0.393), 34.0, 0.378, 3.5, -0.9),
    ((0.012, -0.293, 0.416), (0.010, 0.392), 34.0, 0.378, 3.5, -0.95),
    ((0.010, -0.290, 0.418), (0.008, 0.390), 34.0, 0.375, 3.5, -1.25),
    ((0.006, -0.285, 0.422), (0.004, 0.382), 34.0, 0.37, 3.5, -1.0),
    ((0.004, -0.265, 0.424), (0.002, 0.376), 36.0, 0.368, 3.5, -0.95),
    ((0.002, -0.245, 0.425), (0.001, 0.372), 38.0, 0.365, 3.5, -0.9),
]


def anvil_top(k):
    """Anvil face height: at first the ball sits in its dent."""
    return TIP_Z - PLATE_T - GAP[k] + (DENT if GAP[k] == 0 else 0.0)


def hand_at(side, knuckles, distal, dorsal, **kw):
    """A hand placed by where its middle knuckle is."""
    d = Vector(distal).normalized()
    return HandPose(side=side, wrist=tuple(Vector(knuckles) - d * 0.09), distal=tuple(d),
                    dorsal=dorsal, **kw)


def right_hand(end, reach=0.0):
    """The sleeved right hand from the right, palm down over the plate's
    right end; reach 0 keeps it waiting off the plate."""
    knuckles = end + Vector((0.068 + 0.06 * (1 - reach), -0.004, 0.045))
    grip = ("index", "middle", "ring") if reach > 0 else ()
    return hand_at("right", knuckles, (-1.0, 0.22, -0.1), (0.0, -0.25, 1.0),
                   curl=(0.35, 0.4, 0.45, 0.7), thumb=(30, 40, 0.5), spread=6.0, grip=grip,
                   sleeve=0.03, approach=(-1.0, 0.0, -0.3))


def right_rest(wrist, distal):
    """The sleeved right arm at the right edge, its hand down below the
    picture at the anvil's hand wheel: the forearm rises out of the bottom
    edge to the elbow beyond the right one, a strip of blue sleeve."""
    return HandPose(side="right", wrist=(wrist[0], SPINDLE_Y + wrist[1], TIP_Z + wrist[2]),
                    distal=tuple(Vector(distal).normalized()), dorsal=(0.2, 0.0, 1.0),
                    curl=(0.55, 0.6, 0.65, 0.75), thumb=(30, 35, 0.5), spread=5.0,
                    sleeve=0.004, forearm=0.25)


# the arm at rest while the anvil is wound down, and when the plate is out
REST_BEFORE = ((0.115, -0.05, -0.115), (-0.35, 0.25, -1.0))
REST_AFTER = ((0.08, -0.07, -0.09), (-0.1, 0.1, -1.0))


def left_hand(end):
    """The left hand from the left: the index finger pushes at the plate's
    left end, the others folded."""
    knuckles = end + Vector((-0.095, -0.02, 0.016))
    return hand_at("left", knuckles, (1.0, 0.12, -0.06), (0.0, -0.2, 1.0),
                   curl=(0.05, 0.6, 0.65, 0.7), thumb=(25, 20, 0.4), spread=4.0,
                   grip=("index",), sleeve=0.035, approach=(1.0, 0.0, -0.4))


def state(k):
    top = anvil_top(k)
    plate = PLATE[k]
    st = LabState(anvil_top=top, indenter="ball", specimen="plate", bench_props=False,
                  neighbour=True, imprint_diameter=IMPRINT_D)
    if plate is GONE:
        st.specimen = None
        if WAIT_X[k] is None:
            st.hands = [right_rest(*REST_AFTER)]
        else:
            right_end = Vector((WAIT_X[k], SPINDLE_Y - 0.01, top + PLATE_T))
            st.hands = [right_hand(right_end, 0.0)]
        return st
    x, y, yaw = plate
    st.specimen_xy = (x, y)
    st.specimen_yaw = yaw
    st.imprint_xy = (0.0, 0.0)
    centre = Vector((x, SPINDLE_Y + y, top + PLATE_T))
    along = Vector((math.cos(yaw), math.sin(yaw), 0.0))
    right_end = centre + along * PLATE_X
    left_end = centre - along * PLATE_X
    if k < 4:
        st.hands = [right_rest(*REST_BEFORE)]
    else:
        st.hands = [right_hand(right_end, 1.0), left_hand(left_end)]
    return st


def mat_plate():
    """The plate's faces are ground: a light grey steel."""
    return mat_ground_steel("plate_ground_steel", srgb(200, 202, 204), 0.4)


def anvil_centre_hole(top):
    """The anvil face has a small centre hole: cut it with a hidden pin."""
    anvil = bpy.data.objects["anvil"]
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=32, radius1=0.0025, radius2=0.0025,
                          depth=0.02)
    pin = mesh_object("anvil_hole_cutter", bm, None, smooth=False)
    pin.location = (0.0, SPINDLE_Y, top)
    pin.hide_render = True
    pin.display_type = "WIRE"
    cut = anvil.modifiers.new("centre_hole", "BOOLEAN")
    cut.operation = "DIFFERENCE"
    cut.object = pin
    return pin


def polished_dent(objs):
    """The ball leaves its dent polished: a mirror-bright cap laid a hair
    inside the cut, riding on the plate as the plate is drawn out, which
    throws the glint of the lamp over the tester back at the camera as a
    small bright point."""
    plate = objs["specimen"]
    a = IMPRINT_D / 2
    bm = bmesh.new()
    rows, cols = 6, 32
    rim = math.asin(a / BALL_R)
    r = BALL_R - 0.00002
    bottom = bm.verts.new((0.0, 0.0, -r))
    rings = []
    for i in range(1, rows + 1):
        th = rim * i / rows
        rings.append([bm.verts.new((r * math.sin(th) * math.cos(2 * math.pi * j / cols),
                                    r * math.sin(th) * math.sin(2 * math.pi * j / cols),
                                    -r * math.cos(th))) for j in range(cols)])
    for j in range(cols):
        k = (j + 1) % cols
        bm.faces.new((bottom, rings[0][j], rings[0][k]))
        for i in range(rows - 1):
            bm.faces.new((rings[i][j], rings[i + 1][j], rings[i + 1][k], rings[i][k]))
    polish = mat_ground_steel("dent_polish", srgb(236, 238, 240), 0.03, streaks=0.0,
                              anisotropic=0.0)
    # what the cap mirrors here is the lamp over the tester: its glint
    bsdf = next(nd for nd in polish.node_tree.nodes if nd.type == "BSDF_PRINCIPLED")
    bsdf.inputs["Emission"].default_value = (1.0, 0.97, 0.92, 1.0)
    bsdf.inputs["Emission Strength"].default_value = GLINT
    # the lip the ball pushed up round the dent is burnished too
    lip = [bm.verts.new((LIP * a * math.cos(2 * math.pi * j / cols),
                         LIP * a * math.sin(2 * math.pi * j / cols), rings[-1][0].co.z))
           for j in range(cols)]
    for j in range(cols):
        k = (j + 1) % cols
        bm.faces.new((rings[-1][j], lip[j], lip[k], rings[-1][k]))
    cap = mesh_object("dent_polish", bm, polish)
    cap.parent = plate
    cap.location = (0.0, 0.0, PLATE_T + BALL_R - DENT)
    return cap


def glint_glow(scene):
    """A faint halo round what is far brighter than the rest (the dent's
    glint), as a lens gives one: the point stays visible through the
    softening and dimming of the finished picture."""
    scene.use_nodes = True
    nt = scene.node_tree
    nt.nodes.clear()
    layers = nt.nodes.new("CompositorNodeRLayers")
    glare = nt.nodes.new("CompositorNodeGlare")
    glare.glare_type = "FOG_GLOW"
    glare.quality = "HIGH"
    glare.threshold = GLOW_ABOVE
    glare.size = 4
    glare.mix = 0.0
    out = nt.nodes.new("CompositorNodeComposite")
    nt.links.new(layers.outputs["Image"], glare.inputs["Image"])
    nt.links.new(glare.outputs["Image"], out.inputs["Image"])


def settle_hands(objs, press=0.0002):
    """The skin comes out a little slimmer than the posing model reckons it,
    which leaves the fingertips short of the plate: move each hand (its nails
    and sleeve go with it) along the shortest way until its nearest skin
    touches the plate or the anvil."""
    if "specimen" not in objs:
        return
    dg = bpy.context.evaluated_depsgraph_get()
    verts, faces = [], []
    for solid in (objs["specimen"], objs["anvil"]):
        ev = solid.evaluated_get(dg)
        me = ev.to_mesh()
        n = len(verts)
        verts += [solid.matrix_world @ v.co for v in me.vertices]
        faces += [tuple(i + n for i in p.vertices) for p in me.polygons]
        ev.to_mesh_clear()
    tree = BVHTree.FromPolygons(verts, faces)
    for name, hand in objs.items():
        if not name.startswith("hand_") or name.count("_") != 2:
            continue
        ev = hand.evaluated_get(dg)
        me = ev.to_mesh()
        best = None
        for v in me.vertices:
            p = hand.matrix_world @ v.co
            hit, _, _, dist = tree.find_nearest(p)
            if best is None or dist < best[0]:
                best = (dist, hit - p)
        ev.to_mesh_clear()
        dist, way = best
        if dist > press:
            hand.location += way.normalized() * (dist - press)
    bpy.context.view_layer.update()


def frame(k):
    def build():
        scene = reset_scene()
        st = state(k)
        objs = build_lab(st)
        anvil_centre_hole(st.anvil_top)
        if len(st.hands) > 1:
            settle_hands(objs)
        if "specimen" in objs:
            objs["specimen"].data.materials[0] = mat_plate()
            if GAP[k] > 0:
                polished_dent(objs)
                glint_glow(scene)
        cam, (ax, az), lens, focus_z, fstop, exposure = CAMERA[k]
        setup_render(scene, 320, 240, samples=112, exposure=exposure)
        add_camera(scene, location=cam, target=(ax, SPINDLE_Y, az), lens=lens, fstop=fstop,
                   focus=(0.0, SPINDLE_Y - 0.01, focus_z))
        return scene
    return build


FRAMES = [(f"frame{k + 1:02d}", frame(k)) for k in range(len(GAP))]

if __name__ == "__main__":
    run_sequence("form7_removal", FRAMES, sys.argv)
