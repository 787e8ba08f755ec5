"""Setting the measuring microscope on the specimen: seven frames from one
fixed camera in front of and to the left of the paper-covered work table.
The operator steps in from the left, takes the microscope out of its case,
stands it on the specimen, adjusts it and bends down to the eyepiece;
while he stands it and adjusts it (frames 5 and 6) the same camera looks
closer."""

import math
import os
import sys

import bpy
from mathutils import Matrix, Vector

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab.area_light import area_light  # noqa: E402
from lab.core import asset_seed, reset_scene  # noqa: E402
from lab.human.head import eyes_to  # noqa: E402
from lab.human.spectacles import rim_edge  # noqa: E402
from lab.human.coat_details import refit  # noqa: E402
from lab.human import Grip, Hand, Pose, Reach, asset_operator, eye_of, on_cylinder, on_table, skeleton_for  # noqa: E402,E501
from lab.materials import Materials  # noqa: E402
from lab.nodes import Nodes, srgb  # noqa: E402
from lab.microscope import (HEIGHT, LENS_Z, RING_R, RING_Z, TUBE_R, asset_microscope,  # noqa: E402
                            microscope_sdf, standing)
from lab.props import asset_back_left, asset_case, asset_glassware, asset_pliers, case_seat  # noqa: E402
from lab.worktable import (PAPER_T, asset_table_light, asset_test_piece, asset_worktable,  # noqa: E402
                           table_sdf)
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

SAMPLES = 400
# bounced light clamped low: the table's wood and the wall in shade stay
# smooth instead of sparkling with stray paths off the paper and the floor
INDIRECT_CLAMP = 2.0
SPREAD = 12.0             # fingers apart at the knuckles: a hand, not a mitt
SPECIMEN = (0.078, 0.078, 0.012)
TOP = PAPER_T + SPECIMEN[2]
CASE_XY = (-0.17, 0.08)
CASE_YAW = math.radians(-4)
CAM = (-0.72, -1.3, 0.62)
WIDE = dict(target=(-0.08, 0.02, -0.03), lens=38.0)
CLOSE = dict(target=(-0.44, -0.06, 0.075), lens=44.0)
# the specimen: in the middle of the table, then drawn to the front edge
SPECIMEN_AT = [(-0.06, -0.12, 8.0)] * 4 + [(-0.42, -0.2, 20.0)] * 3
MICRO_YAW = math.radians(-30)     # the light window towards the camera
FOOT_OFF = (0.012, 0.018)         # the microscope's foot towards the specimen's back corner
DOME_XY = (0.36, 0.18)
LEAN_AT = (-0.47, 0.02)           # where the far hand leans on the table in frame 2
NEAR_LEAN_AT = (-0.51, -0.06)     # where the near hand leans while he holds it (frame 5)
# the head bowed to the hands in frames 3, 5 and 6, low enough that it
# stays inside the picture
TAKE_BOW, HOLD_BOW = 44.0, 40.0
LOOK_FACING = 82.0       # his heading at the eyepiece: the right side to the camera
# bent at the eyepiece: the knees bent, so that the hips need not fold the
# trunk level, the back rounded a little, the head in line with the neck
LOOK_KNEES, LOOK_LUMBAR, LOOK_CHEST, LOOK_NECK = 24.0, 12.0, 8.0, 0.0
NEAR_H = 0.06             # where the near hand holds the tube at the eyepiece
KEY_AT, KEY_TO, KEY_POWER = (1.3, -0.25, 1.15), (-0.2, 0.0, 0.1), 820.0
HAND_FILL_W = 14.0
COAT_FILL_W = 12.0
DOME_C = Vector((DOME_XY[0], DOME_XY[1], PAPER_T + 0.09))    # centre of its round top


def mat_specimen(name="specimen_steel"):
    """The hardened steel square: a dark oxide skin on its edges, the top
    ground to a steel grey: it reads as a dark square on the white paper,
    and round the microscope's black foot as the lighter plate it stands on."""
    n = Nodes(name)
    geo = n.new("ShaderNodeNewGeometry")
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(geo.outputs["Normal"], sep.inputs[0])
    top = n.math("GREATER_THAN", sep.outputs["Z"], 0.7)
    blot = n.noise(40.0, 5.0, 0.6, seed=asset_seed(name))
    oxide = n.ramp(blot.outputs["Fac"], [(0.3, srgb(36, 36, 38)), (0.7, srgb(58, 56, 54))])
    col = n.mix(top, oxide.outputs["Color"], srgb(52, 53, 54))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    # the top ground matt: seen this low, any sheen on it caught the
    # window and the wall and it read as a light tile on the paper
    n.set(n.bsdf, Metallic=0.1, Roughness=0.8, Specular=0.2)
    return n.mat


def dome_window(power=45.0):
    """The window the glass dome mirrors: a tall pane, up and to the left
    of the camera, seen only in glossy reflections and lighting nothing,
    so that the dome shows the long bright reflection by which one knows
    curved glass."""
    to_cam = (Vector(CAM) - DOME_C).normalized()
    # the normal of the dome where the reflection should sit: towards the
    # camera, tipped up and to the left
    n = (to_cam + Vector((-0.35, 0.1, 0.9))).normalized()
    way = (n * 2 * n.dot(to_cam) - to_cam).normalized()
    obj = area_light("dome_window", DOME_C + way * 1.2, DOME_C, (0.22, 0.6), power,
                     (0.9, 0.95, 1.0))
    obj.visible_camera = False
    obj.visible_diffuse = False
    obj.visible_transmission = False
    obj.visible_volume_scatter = False
    return obj


def side_window(power=KEY_POWER):
    """The key from the right: a window beside the table's far end, across
    from the camera, small enough at its distance that the case, the jar,
    the pliers, the specimen, the microscope and the hands throw cast and
    contact shadows with soft but readable edges towards the camera's side,
    and the hands and face are modelled by it."""
    return area_light("side_window", KEY_AT, KEY_TO, (0.3, 0.45), power, (1.0, 0.97, 0.92))


def hand_fill(power=HAND_FILL_W):
    """A soft fill from above the camera's side for the closer frames: the
    backs of the hands face the camera, away from the window, and without
    it they fall into a brown shade darker than the fingertips the window
    catches."""
    return area_light("hand_fill", (-0.95, -0.8, 0.6), (-0.44, -0.16, 0.12), (0.5, 0.5), power,
                      (1.0, 0.96, 0.9))


def coat_fill(power=COAT_FILL_W):
    """A soft fill from behind the camera's left for the wide frame he
    steps in: his near side faces away from the window, and without it
    the coat there was one dark mass, its folds and seams lost in it."""
    obj = area_light("coat_fill", (-1.5, -0.9, 0.95), (-0.8, -0.05, 0.3), (0.9, 0.9), power,
                     (0.95, 0.97, 1.0))
    # thrown on him, not spilled over the table and the floor
    obj.data.spread = math.radians(50.0)
    return obj


def scene_of(k):
    """Build frame k (0-based) and return the scene."""
    scene = reset_scene()
    M = Materials()
    # the window behind on the left and the room only fill: dim enough that
    # they leave the key's shadows standing
    asset_table_light(energy=180.0, world=0.2)
    side_window()
    if k >= 3:
        hand_fill()
    if k == 1:
        coat_fill()
    asset_worktable(paper=True, wall=True)
    sx, sy, syaw = SPECIMEN_AT[k]
    asset_test_piece("specimen_square", SPECIMEN, mat_specimen(), (sx, sy), PAPER_T,
                     math.radians(syaw))
    case = asset_case(M, CASE_XY, CASE_YAW, z=PAPER_T)[0]
    bpy.context.view_layer.update()
    mm = microscope_pose(k, case)
    asset_microscope(M, mm)
    asset_pliers(M, (0.13, 0.04), math.radians(105), PAPER_T)
    asset_back_left(M, (-0.36, 0.22), math.radians(4), PAPER_T)
    asset_glassware(M, DOME_XY, (0.2, 0.24), PAPER_T)
    dome_window()
    if k > 0:
        pose, grips = OPERATOR[k](mm)
        op = asset_operator(M, pose, grips=grips, glasses=(k == 6))
        # the coat in twill with its seams and pocket edges, the back eased
        refit(op, throat=(k == 6))
        BUILT[k] = (op, grips)
        if k == 6:
            eyes_to(op, mm @ Vector((0.0, 0.0, LENS_Z)), most=38.0)
        print(f"OPERATOR frame{k + 1} miss {fmt(op.miss)} contacts "
              f"{ {s: fmt(c) for s, c in op.contacts.items()} } ranges {op.violations()}",
              flush=True)
    # the face in the last frame: a few more samples against the skin's speckle;
    # the lit paper kept below the tone curve's shoulder, where the shadows
    # on it would flatten out
    setup_render(scene, 320, 240, samples=SAMPLES + (60 if k == 6 else 0), exposure=-0.95)
    scene.cycles.sample_clamp_indirect = INDIRECT_CLAMP
    # closer while he sets the instrument up; at the eyepiece the camera is
    # back at its first framing, the whole table beside him
    view = CLOSE if k in (4, 5) else WIDE
    # focus on what the operator handles: the case, then the microscope
    focus = (-0.2, 0.04, 0.06) if k < 3 else (-0.44, -0.18, 0.1)
    add_camera(scene, location=CAM, target=view["target"], lens=view["lens"], fstop=11.0,
               focus=focus)
    return scene


def fmt(d):
    return {k: round(v * 1000, 1) for k, v in d.items()}


def microscope_pose(k, case):
    if k < 2:
        return case_seat(case)
    if k == 2:
        # lifted clear of the case, the eyepiece end first
        mm = case_seat(case, lift=0.035)
        foot = mm.translation.copy()
        across = case.matrix_world.to_3x3() @ Vector((0.0, -1.0, 0.0))
        return (Matrix.Translation(foot) @ Matrix.Rotation(math.radians(34), 4, across)
                @ Matrix.Translation(-foot) @ mm)
    if k == 3:
        # held by the focusing ring, the whole tube and eyepiece above the hand
        return standing(-0.47, -0.13, 0.173, math.radians(60))
    sx, sy, _ = SPECIMEN_AT[k]
    # the foot towards the back corner, so the specimen shows in front of it
    return standing(sx + FOOT_OFF[0], sy + FOOT_OFF[1], TOP, MICRO_YAW)


def on_tube(mm, h):
    """World point on the microscope's axis at height h above its foot, and the axis."""
    return mm @ Vector((0.0, 0.0, h)), (mm.to_3x3() @ Vector((0.0, 0.0, 1.0))).normalized()


def tube_grip(mm, h, side, towards, pole, fingers=(1, 2, 3, 4), curl=0.3, palm=0.018,
              spread=SPREAD, thumb=(20.0, 5.0, 0.2)):
    """A hand on the tube at height h, the palm on the side facing towards,
    the tips of thumb and three fingers on the tube, the little finger
    curled beneath."""
    c, axis = on_tube(mm, h)
    r = RING_R if RING_Z[0] - 0.004 < h < RING_Z[1] + 0.004 else TUBE_R
    reach = on_cylinder(c, axis, r, towards, side, pole=pole)
    hand = Hand(curl=curl, spread=spread, thumb=thumb)
    return reach, hand, Grip(microscope_sdf(mm), fingers, palm)


def loose_hand():
    """A hand hanging at rest: the fingers lightly curled in a cascade,
    the index nearly straight, together, the thumb lying alongside."""
    return Hand(curl=0.16, spread=-4.0, thumb=(20.0, 2.0, 0.3),
                fingers={2: 0.1, 3: 0.15, 4: 0.21, 5: 0.28})


def reaching(mm):
    """Stepping in from the left, the near hand reaching over the case, the
    far one leaning on the table's end on its fingertips (the index lifted
    a hair off the paper)."""
    # far enough left and upright enough that head and shoulders stay
    # above the picture
    p = Pose(stand=(-0.85, -0.12), facing=90.0, hip=33.5, knees=8.0, head_pitch=2.0)
    p.arms = {"R": Reach((-0.27, 0.0, 0.1), (0.1, 0.3, -1.0), (1.0, 0.35, -0.15),
                         pole=(0.0, -0.3, -1.0)),
              # the far hand leans on the table's end, taking his weight
              "L": on_table(LEAN_AT, (1.0, 0.25, 0.0), PAPER_T, pole=(0.3, 1.0, -0.6))}
    p.hands = {"R": Hand(curl=0.2, spread=SPREAD),
               "L": Hand(curl=0.22, spread=SPREAD)}
    return p, {"L": Grip(table_sdf(), (3, 4), palm=0.033)}


def taking_out(mm):
    """Leaning over, the far hand lifts the microscope by its eyepiece end,
    the near one steadies the case, its fingertips at the front wall. He
    stands close to the table's end, so his hips and legs, carrying the
    bent trunk, come into the picture at its left edge."""
    p = Pose(stand=(-0.75, 0.05), facing=88.0, hip=36.0, knees=10.0, head_pitch=TAKE_BOW)
    reach, hand, grip = tube_grip(mm, 0.1, "L", (-0.5, 0.35, 0.4), (-0.2, 1.0, -0.6))
    p.arms = {"L": reach, "R": on_table((-0.25, -0.052), (0.15, 1.0, 0.0), PAPER_T)}
    p.hands = {"L": hand, "R": Hand(curl=0.22, spread=SPREAD)}
    # the near hand's fingertips rest on the paper
    return p, {"L": grip, "R": Grip(table_sdf(), (2, 3, 4), palm=0.033)}


def lifting(mm):
    """Straightened up at the left edge, the instrument in the near hand."""
    p = Pose(stand=(-0.8, -0.02), facing=90.0, hip=10.0, knees=4.0, head_pitch=15.0)
    # the thumb laid round the ring, not standing up the tube
    reach, hand, grip = tube_grip(mm, 0.047, "R", (-0.8, -0.25, 0.3), (0.0, -0.4, -1.0),
                                  palm=0.02, thumb=(30.0, -12.0, 0.7))
    p.arms = {"R": reach}
    p.hands = {"R": hand}
    return p, {"R": grip}


def holding(mm, both=False, facing=62.0):
    """Bowed over the corner of the table from its left end, turned a
    little towards the camera, the far hand holding the microscope upright
    on the specimen by its upper tube; when both adjust it, the near hand
    turns the focusing ring from the near side."""
    ahead = Vector((math.sin(math.radians(facing)), -math.cos(math.radians(facing)), 0.0))
    left = Vector((-ahead.y, ahead.x, 0.0))
    up = Vector((0.0, 0.0, 1.0))
    foot = mm.translation
    stand = foot - ahead * 0.56
    p = Pose(stand=(stand.x, stand.y), facing=facing, hip=36.0, knees=10.0,
             head_pitch=HOLD_BOW)
    # adjusting with both hands, the far one holds at the top of the tube, so
    # that the tube shows between the hands
    h = 0.122 if both else 0.11
    c, _ = on_tube(mm, h)
    reach, hand, grip = tube_grip(mm, h, "L", c - ahead * 0.3 + left * 0.3 + up * 0.3,
                                  left * 0.7 - ahead * 0.2 - up)
    p.arms = {"L": reach}
    p.hands = {"L": hand}
    grips = {"L": grip}
    if both:
        # index and middle finger turn the focusing ring from his own
        # side, thumb a little open round it, the specimen and
        # the tube above the ring left in sight
        c, _ = on_tube(mm, 0.047)
        a, b, u = RING_FROM
        reach, hand, grip = tube_grip(mm, 0.047, "R", c + ahead * a + left * b + up * u,
                                      ahead * 0.47 - left * 0.88 - up * 0.6, fingers=(2, 3),
                                      **RING_HAND)
        p.arms["R"] = reach
        p.hands["R"] = hand
        grips["R"] = grip
    else:
        # the near hand leans flat on the table by its end, taking his
        # weight while the far one holds the instrument
        p.arms["R"] = on_table(NEAR_LEAN_AT, (1.0, 0.2, 0.0), PAPER_T, pole=(-0.3, -1.0, -0.6))
        p.hands["R"] = Hand(curl=0.22, spread=SPREAD)
        grips["R"] = Grip(table_sdf(), (2, 3, 4), palm=0.033)
    return p, grips


def head_down(sk):
    """How far the head's own line of sight points below the horizontal (deg)."""
    return math.degrees(math.asin(-eye_of(sk)[1].z))


def over_cup(p, cup):
    """Move p's stand so that the left eye is over the eyecup, EYE_IN
    towards the nose from its axis (the side of the nose passes outside
    the rim)."""
    eye, _ = eye_of(skeleton_for(p))
    f = math.radians(p.facing)
    right = Vector((-math.cos(f), -math.sin(f), 0.0))
    p.stand = (p.stand[0] + cup.x - eye.x + right.x * EYE_IN,
               p.stand[1] + cup.y - eye.y + right.y * EYE_IN)


def looking(mm, facing=LOOK_FACING):
    """Bent low over the table, the left eye over the eyecup. The trunk
    bends at the hips and the back rounds a little, the knees bent; the
    head is bowed in line with the neck until the face looks down at
    HEAD_DOWN degrees, nearly straight down the upright tube, the eyes
    turned down the rest of the way. The hip
    bend is bisected until the spectacles' rims come down to GLASS_GAP off
    the eyepiece, the body kept standing so the eye stays over the cup. He
    stands at the table's end with his right side to the camera, turned a
    little towards it, so that the bend reads in profile and the bowed
    face is seen from the side, glasses and all. The near hand holds the tube
    below the eyepiece, the upper arm angled down from the shoulder; the
    far arm hangs beyond the table's end, out of sight behind him."""
    cup = mm @ Vector((0.0, 0.0, HEIGHT))
    sdf = microscope_sdf(mm)
    rims = rim_edge("L") + rim_edge("R")
    p = Pose(facing=facing, knees=LOOK_KNEES, lumbar=LOOK_LUMBAR, chest=LOOK_CHEST,
             neck=LOOK_NECK)
    lo, hi = 30.0, 110.0
    for _ in range(22):
        p.hip = (lo + hi) / 2
        for _ in range(3):
            p.head_pitch += HEAD_DOWN - head_down(skeleton_for(p))
        over_cup(p, cup)
        sk = skeleton_for(p)
        gap = min(sdf(sk.world(sk.point("head", q))) for q in rims)
        # (an eye below the rim has the glasses past the cup, not clear of it)
        high = gap > GLASS_GAP and eye_of(sk)[0].z > cup.z
        lo, hi = (p.hip, hi) if high else (lo, p.hip)
    print(f"LOOKING hip {p.hip:.1f} head {p.head_pitch:.1f} stand ({p.stand[0]:.3f}, "
          f"{p.stand[1]:.3f}) glasses {gap * 1000:.1f} mm off", flush=True)
    # the near hand on the tube below the eyepiece, its back to the camera
    f = math.radians(facing)
    ahead = Vector((math.sin(f), -math.cos(f), 0.0))
    right = Vector((-math.cos(f), -math.sin(f), 0.0))
    up = Vector((0.0, 0.0, 1.0))
    c, _ = on_tube(mm, NEAR_H)
    reach, hand, grip = tube_grip(mm, NEAR_H, "R", c + right * 0.25 - ahead * 0.3 + up * 0.1,
                                  right * 0.55 - ahead * 0.6 - up * 0.6, fingers=(1, 2, 3),
                                  palm=0.019)
    p.arms = {"R": reach}
    p.hands = {"R": hand, "L": loose_hand()}
    return p, {"R": grip}


BUILT = {}                # frame -> (operator, grips), for the geometry check
RING_FROM = (-0.17, -0.11, 0.05)   # the near hand's way to the focusing ring: ahead, left, up
RING_HAND = dict(curl=0.35, palm=0.019, spread=5.0, thumb=(0.0, -30.0, 0.05))   # and its hand
HEAD_DOWN = 75.0          # the head's line of sight below the horizontal at the eyepiece
GLASS_GAP = 0.0015        # the spectacles' rims this far off the eyepiece
EYE_IN = 0.005            # and this far off the cup's axis, towards his nose
OPERATOR = [None, reaching, taking_out, lifting, holding,
            lambda mm: holding(mm, both=True), looking]


def frame(k):
    return lambda: scene_of(k)


FRAMES = [(f"frame{k + 1}", frame(k)) for k in range(7)]

if __name__ == "__main__":
    run_sequence("form8_microscope", FRAMES, sys.argv)
