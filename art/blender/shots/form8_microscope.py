"""Setting the measuring microscope on the specimen: seven frames from one
fixed camera in front of and to the left of the paper-covered work table.
The operator steps in from the left, takes the microscope out of its case,
stands it on the specimen, adjusts it and bends down to the eyepiece; the
last three frames are a closer view of the same camera."""

import math
import os
import sys

import bpy
from mathutils import Matrix, Vector

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab.core import reset_scene  # noqa: E402
from lab.human.collar import asset_collar  # noqa: E402
from lab.human.head import eyes_to  # noqa: E402
from lab.human import Grip, Hand, Pose, Reach, asset_operator, eye_of, on_cylinder, on_table, skeleton_for  # noqa: E402,E501
from lab.materials import Materials  # noqa: E402
from lab.microscope import (HEIGHT, LENS_Z, RING_R, RING_Z, TUBE_R, asset_microscope,  # noqa: E402
                            microscope_sdf, standing)
from lab.props import asset_back_left, asset_case, asset_glassware, asset_pliers, case_seat  # noqa: E402
from lab.worktable import (PAPER_T, asset_table_light, asset_test_piece, asset_worktable,  # noqa: E402
                           mat_dark_plate, table_sdf)
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

SAMPLES = 180
SPECIMEN = (0.05, 0.05, 0.012)
TOP = PAPER_T + SPECIMEN[2]
CASE_XY = (-0.17, 0.08)
CASE_YAW = math.radians(-4)
CAM = (-0.72, -1.3, 0.62)
WIDE = dict(target=(-0.08, 0.02, -0.03), lens=38.0)
CLOSE = dict(target=(-0.44, -0.06, 0.1), lens=44.0)
# the specimen: in the middle of the table, then drawn to the front edge
SPECIMEN_AT = [(-0.06, -0.12, 8.0)] * 4 + [(-0.42, -0.2, 20.0)] * 3
MICRO_YAW = math.radians(-30)     # the light window towards the camera
DOME_XY = (0.36, 0.18)
DOME_C = Vector((DOME_XY[0], DOME_XY[1], PAPER_T + 0.09))    # centre of its round top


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
    data = bpy.data.lights.new("dome_window", "AREA")
    data.shape = "RECTANGLE"
    data.size, data.size_y = 0.22, 0.6
    data.energy = power
    data.color = (0.9, 0.95, 1.0)
    obj = bpy.data.objects.new("dome_window", data)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = DOME_C + way * 1.2
    obj.rotation_euler = (-way).to_track_quat("-Z", "Y").to_euler()
    obj.visible_camera = False
    obj.visible_diffuse = False
    obj.visible_transmission = False
    obj.visible_volume_scatter = False
    return obj


def scene_of(k):
    """Build frame k (0-based) and return the scene."""
    scene = reset_scene()
    M = Materials()
    asset_table_light(world=0.55)
    asset_worktable(paper=True, wall=True)
    sx, sy, syaw = SPECIMEN_AT[k]
    asset_test_piece("specimen_square", SPECIMEN, mat_dark_plate(), (sx, sy), PAPER_T,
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
        op.objects += asset_collar(M, op)
        BUILT[k] = (op, grips)
        if k == 6:
            eyes_to(op, mm @ Vector((0.0, 0.0, LENS_Z)), most=38.0)
        print(f"OPERATOR frame{k + 1} miss {fmt(op.miss)} contacts "
              f"{ {s: fmt(c) for s, c in op.contacts.items()} } ranges {op.violations()}",
              flush=True)
    # the face in the last frame: a few more samples against the skin's speckle
    setup_render(scene, 320, 240, samples=SAMPLES + (60 if k == 6 else 0), exposure=-0.7)
    view = WIDE if k < 4 else CLOSE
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
        return standing(-0.47, -0.13, 0.13, math.radians(60))
    sx, sy, _ = SPECIMEN_AT[k]
    return standing(sx, sy, TOP, MICRO_YAW)


def on_tube(mm, h):
    """World point on the microscope's axis at height h above its foot, and the axis."""
    return mm @ Vector((0.0, 0.0, h)), (mm.to_3x3() @ Vector((0.0, 0.0, 1.0))).normalized()


def tube_grip(mm, h, side, towards, pole, fingers=(1, 2, 3, 4), curl=0.3, palm=0.018):
    """A hand on the tube at height h, the palm on the side facing towards,
    the tips of thumb and three fingers on the tube, the little finger
    curled beneath."""
    c, axis = on_tube(mm, h)
    r = RING_R if RING_Z[0] - 0.004 < h < RING_Z[1] + 0.004 else TUBE_R
    reach = on_cylinder(c, axis, r, towards, side, pole=pole)
    return reach, Hand(curl=curl, thumb=(20.0, 5.0, 0.2)), Grip(microscope_sdf(mm), fingers, palm)


def reaching(mm):
    """Stepping in from the left, the near hand reaching over the case."""
    p = Pose(stand=(-0.8, -0.1), facing=90.0, hip=40.0, knees=8.0, head_pitch=10.0)
    p.arms = {"R": Reach((-0.27, 0.0, 0.1), (0.1, 0.3, -1.0), (1.0, 0.35, -0.15),
                         pole=(0.0, -0.3, -1.0))}
    p.hands = {"R": Hand(curl=0.2)}
    return p, {}


def taking_out(mm):
    """Leaning over, the far hand lifts the microscope by its eyepiece end,
    the near one rests on the table left of the case."""
    p = Pose(stand=(-0.98, 0.05), facing=88.0, hip=48.0, knees=10.0, head_pitch=20.0)
    reach, hand, grip = tube_grip(mm, 0.1, "L", (-0.5, 0.35, 0.4), (-0.2, 1.0, -0.6))
    p.arms = {"L": reach, "R": on_table((-0.46, -0.08), (1.0, 0.2, 0.0), PAPER_T)}
    p.hands = {"L": hand, "R": Hand(curl=0.22)}
    # the near hand's fingertips rest on the paper
    return p, {"L": grip, "R": Grip(table_sdf(), (2, 3, 4), palm=0.025)}


def lifting(mm):
    """Straightened up at the left edge, the instrument in the near hand."""
    p = Pose(stand=(-0.8, -0.02), facing=90.0, hip=10.0, knees=4.0, head_pitch=15.0)
    reach, hand, grip = tube_grip(mm, 0.09, "R", (-0.8, -0.25, 0.3), (0.0, -0.4, -1.0),
                                  palm=0.02)
    p.arms = {"R": reach}
    p.hands = {"R": hand}
    return p, {"R": grip}


def holding(mm, both=False):
    """Bowed over the table, holding the microscope upright on the specimen."""
    p = Pose(stand=(-0.9, -0.14), facing=78.0, hip=34.0, knees=8.0, head_pitch=18.0)
    reach, hand, grip = tube_grip(mm, 0.11, "L", (-0.6, 0.0, 0.4), (-0.3, 1.0, -0.5))
    p.arms = {"L": reach}
    p.hands = {"L": hand}
    grips = {"L": grip}
    if both:
        # thumb, index and middle finger turn the focusing ring
        reach, hand, grip = tube_grip(mm, 0.047, "R", (-0.6, -0.3, 0.2), (0.0, -1.0, -0.6),
                                      fingers=(1, 2, 3), curl=0.35, palm=0.019)
        p.arms["R"] = reach
        p.hands["R"] = hand
        grips["R"] = grip
    return p, grips


def head_down(sk):
    """How far the head's own line of sight points below the horizontal (deg)."""
    return math.degrees(math.asin(-eye_of(sk)[1].z))


def looking(mm, facing=45.0):
    """Bent low over the table, one eye over the eyecup. The trunk bends
    at the hips (a quarter as much again in the lower back) and rounds a
    little between the shoulders, the knees give; the neck lifts the head
    back so that its crown stays up and the face looks down at some
    HEAD_DOWN degrees, the eyes turned down the rest of the way. The hip
    bend is bisected until the eye is EYE_ABOVE over the eyecup's rim,
    then the body moves over the floor until the eye is right above the
    cup's centre. He stands square to the table's end, his right side
    to the camera, so the bend reads in profile."""
    cup = mm @ Vector((0.0, 0.0, HEIGHT))
    p = Pose(facing=facing, knees=40.0, chest=15.0, neck=-10.0)
    lo, hi = 30.0, 100.0
    for _ in range(22):
        p.hip = (lo + hi) / 2
        for _ in range(3):
            p.head_pitch += HEAD_DOWN - head_down(skeleton_for(p))
        eye, _ = eye_of(skeleton_for(p))
        lo, hi = (p.hip, hi) if eye.z > cup.z + EYE_ABOVE else (lo, p.hip)
    eye, _ = eye_of(skeleton_for(p))
    back = Vector((-math.sin(math.radians(facing)), math.cos(math.radians(facing)), 0.0))
    p.stand = (p.stand[0] + cup.x - eye.x + back.x * EYE_BACK,
               p.stand[1] + cup.y - eye.y + back.y * EYE_BACK)
    print(f"LOOKING hip {p.hip:.1f} head {p.head_pitch:.1f} stand ({p.stand[0]:.3f}, "
          f"{p.stand[1]:.3f})", flush=True)
    reach, hand, grip = tube_grip(mm, 0.1, "L", (-0.7, 0.1, 0.3), (-0.3, 1.0, -0.4))
    p.arms = {"L": reach}
    p.hands = {"L": hand}
    return p, {"L": grip}


BUILT = {}                # frame -> (operator, grips), for the geometry check
HEAD_DOWN = 52.0          # the head's line of sight below the horizontal at the eyepiece
EYE_ABOVE = 0.024         # the eyeball's centre over the eyecup's rim (cheek clear of it)
EYE_BACK = 0.0            # and this far behind the cup's axis, along his heading
OPERATOR = [None, reaching, taking_out, lifting, holding,
            lambda mm: holding(mm, both=True), looking]


def frame(k):
    return lambda: scene_of(k)


FRAMES = [(f"frame{k + 1}", frame(k)) for k in range(7)]

if __name__ == "__main__":
    run_sequence("form8_microscope", FRAMES, sys.argv)
