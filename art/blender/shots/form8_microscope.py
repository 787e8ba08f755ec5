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
from lab.person_head import skull_point  # noqa: E402
from lab.materials import Materials  # noqa: E402
from lab.microscope import CUP_R, HEIGHT, asset_microscope, microscope_sdf, standing  # noqa: E402
from lab.person import (UP, ArmPose, PersonPose, asset_person, body_frame, eye, head_frame,  # noqa: E402
                        grip_arm, shoulder)
from lab.worktable import (PAPER_T, asset_back_left, asset_case, asset_glassware,  # noqa: E402
                           asset_pliers, asset_table_light, asset_test_piece, asset_worktable,
                           case_seat, mat_dark_plate, table_sdf)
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
        # hands stop at the microscope and, but while the instrument is
        # lifted from its case, at the table top
        holds = [microscope_sdf(mm)] + ([] if k == 2 else [table_sdf()])
        asset_person(M, OPERATOR[k](mm), holds=holds)
    # the face in the last frame: a few more samples against the skin's speckle
    setup_render(scene, 320, 240, samples=SAMPLES + (60 if k == 6 else 0), exposure=-0.7)
    view = WIDE if k < 4 else CLOSE
    add_camera(scene, location=CAM, target=view["target"], lens=view["lens"], fstop=11.0,
               focus=(-0.1, -0.1, 0.05))
    return scene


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


def hanging(p, side):
    """An arm hanging loosely at the side."""
    fwd, right, spine, _ = body_frame(p)
    s = 1.0 if side == "right" else -1.0
    w = shoulder(p, side) - UP * 0.55 - fwd * 0.02 + right * (0.07 * s)
    return ArmPose(side, tuple(w), dorsal=tuple(right * s), curl=(0.3,) * 4)


def elbow_out(p, side):
    """Elbow raised out to the side, as when leaning over the table."""
    _, right, _, _ = body_frame(p)
    return tuple(right * (1.0 if side == "right" else -1.0) + UP * 0.5)


def reaching(mm):
    p = PersonPose((-0.74, -0.06, 0.19), 14.0, bend=34.0)
    p.arms = [ArmPose("right", (-0.331, 0.05, 0.16), dorsal=(0.2, 0.3, 1.0), curl=(0.2,) * 4),
              ArmPose("left", (-0.47, 0.12, 0.03), dorsal=(0.0, 0.0, 1.0), curl=(0.15,) * 4)]
    return p


def taking_out(mm):
    """The far hand lifts the microscope by its eyepiece end, the near one
    rests on the table left of the case: the instrument shows between
    them, not behind the near arm."""
    p = PersonPose((-0.74, 0.02, 0.17), 0.0, bend=48.0, head_pitch=20.0)
    p.arms = [grip_arm(p, "left", *on_tube(mm, 0.118), pole=elbow_out(p, "left")),
              ArmPose("right", (-0.46, -0.1, 0.035), dorsal=(0.1, 0.0, 1.0), curl=(0.25,) * 4)]
    return p


def lifting(mm):
    p = PersonPose((-0.92, -0.22, 0.19), 15.0, bend=8.0)
    p.arms = [grip_arm(p, "right", *on_tube(mm, 0.09)), hanging(p, "left")]
    return p


def holding(mm, both=False, bow=32.0):
    p = PersonPose((-0.88, -0.02, 0.17), -28.0, bend=bow, head_pitch=15.0)
    p.arms = [grip_arm(p, "left", *on_tube(mm, 0.11), pole=elbow_out(p, "left"))]
    p.arms.append(grip_arm(p, "right", *on_tube(mm, 0.047), curl=(0.6,) * 4,
                           pole=elbow_out(p, "right")) if both else hanging(p, "right"))
    return p


def looking(mm, facing=-8.0, turn=-80.0):
    """Bent low over the table, one eye at the eyecup: the spine bends
    until the eye is at the height wanted, then the body is moved over the
    ground so the eye is right above the eyepiece; the eye is raised until
    neither face nor spectacles dip into the eyecup. The head is turned
    towards the camera, so the face and the spectacles show and the
    eye nearer the camera is the one at the eyepiece."""
    raise_by = 0.006
    for _ in range(6):
        target = mm @ Vector((0.0, 0.0, HEIGHT + raise_by))
        # the back bends no further than 62 degrees: the knees bend and the
        # hips come down for the rest
        p = PersonPose((-0.8, 0.0, 0.1), facing, glasses=True, head_turn=turn)
        lo, hi = 30.0, 62.0
        for _ in range(30):
            p.bend = (lo + hi) / 2
            p.head_pitch = 100.0 - p.bend
            lo, hi = (p.bend, hi) if eye(p, "left").z > target.z else (lo, p.bend)
        p.pelvis = tuple(Vector(p.pelvis) + target - eye(p, "left"))
        dip = cup_dip(p, mm)
        if dip < 0.0005:
            break
        raise_by += dip
    print(f"PELVIS {tuple(round(c, 3) for c in p.pelvis)} bend {p.bend:.1f} "
          f"eye {raise_by * 1000:.0f} mm above the cup", flush=True)
    # the far hand steadies the tube, the near arm hangs past the table's edge
    p.arms = [grip_arm(p, "left", *on_tube(mm, 0.105), pole=elbow_out(p, "left")),
              hanging(p, "right")]
    return p


def cup_dip(p, mm, clear=0.002):
    """How far the face or the spectacles come below the eyecup's rim
    (plus a little clearance) inside its circle."""
    hm = head_frame(p)
    inv = mm.inverted()
    pts = [skull_point(Vector((math.cos(a) * math.cos(b), math.sin(a) * math.cos(b),
                               math.sin(b)))) for a in (i * math.pi / 24 for i in range(48))
           for b in (j * math.pi / 24 - math.pi / 2 for j in range(1, 24))]
    pts += [Vector((0.033 * s + 0.026 * math.cos(a), 0.114, 0.012 + 0.019 * math.sin(a)))
            for s in (-1, 1) for a in (i * math.pi / 16 for i in range(32))]
    dip = 0.0
    for q in pts:
        local = inv @ (hm @ q)
        if math.hypot(local.x, local.y) < CUP_R + 0.004:
            dip = max(dip, HEIGHT + clear - local.z)
    return dip


OPERATOR = [None, reaching, taking_out, lifting, holding,
            lambda mm: holding(mm, both=True), looking]


def frame(k):
    return lambda: scene_of(k)


FRAMES = [(f"frame{k + 1}", frame(k)) for k in range(7)]

if __name__ == "__main__":
    run_sequence("form8_microscope", FRAMES, sys.argv)
