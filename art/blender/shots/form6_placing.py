"""Placing the specimen: ten frames from a camera in front of the tester
and a little to its right, level with the spindle, so the head's lower end
with its cover plate, knob and brass plug shows above the point; once the
block is set the camera comes in closer and higher on the same side,
looking down onto the block's lapped face. The operator, standing in front
of the tester, brings a small labelled block in under the indenter in his
left hand, thumb on its front face and fingers behind it, his right hand
ready behind the anvil, and sets it on the anvil; both hands steady it from
behind its ends and slide it a little; he turns it so its label faces
the camera, its left end showing, the right hand holding it from behind
by its far right end while the left is drawn back. Then his left hand
comes in again from the left, its sleeve showing, and holds the block by
its left end, fingers curled round its back edge, while the anvil is
wound up (the hand rising with it) until the point meets its own
reflection in the lapped top face.

Every frame is one moment of one motion: block path, anvil height and the
operator's reaches are continuous numbers keyed per frame; the fingers
that hold nothing hang loose. Where the block sits, a dark crease and a
soft shade part it from the anvil (lab.block_foot). Each frame's
contacts are measured on the skin and printed (CONTACT lines). It does not
move the lab's lights (it adds one soft fill from the camera's side and,
while the camera stands back, a small key on the hands, and while the
block stands turned, a small light square to its labelled face), and it
leaves the skin's look to lab.human."""

import math
import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import bpy  # noqa: E402
from mathutils import Vector  # noqa: E402

from lab.area_light import area_light  # noqa: E402
from lab.block_foot import bold_marks, contact_shade  # noqa: E402
from lab.core import SPINDLE_REST_TIP, SPINDLE_Y, LabState, reset_scene  # noqa: E402
from lab.materials import Materials  # noqa: E402
from lab.metals import mat_ground_steel  # noqa: E402
from lab.nodes import srgb  # noqa: E402
from lab.scene import build_lab  # noqa: E402
from lab.human import Grip, Hand, Pose, Reach, asset_operator  # noqa: E402
from lab.sdf import box_sdf, disc_sdf, union  # noqa: E402
from lab.staging_contacts import (anvil_sdf, check_clear_of, check_hold,  # noqa: E402
                                  check_supported)
from lab.staging_hands import relax_free, touch_with  # noqa: E402
from lab.staging_motion import blur_between  # noqa: E402
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

BLOCK = (0.05, 0.04, 0.03)      # the block's size (lab.specimen "block")
TIP_Z = SPINDLE_REST_TIP
FILL_W = 25.0          # the soft fill from the camera's side (W)
KEY_W = 12.0           # the small key on the hands from high on the left (W)
FACE_W = 6.0           # the light on the turned block's face (frames 5 and 6) (W)
# the camera stands in front of the tester and a little to its right, level
# with the spindle: the head's lower end with its cover plate, knob and
# brass plug fills the top, the column the right, the anvil on its screw
# stands at the bottom middle, and the wall and the weights show behind on
# the left. Once the block is set it comes in closer and a little higher on
# the same side, so the lapped top face mirrors the point above it:
# (location, aim, lens) per frame
WIDE = ((0.12, SPINDLE_Y - 0.285, 0.405), (-0.01, SPINDLE_Y, 0.435), 22.0)


def closer(wide, aim, dist, rise, lens):
    """The same camera come in along its own line of sight: from the same
    side, dist from aim, raised by rise (radians) to look down onto it."""
    (cx, cy, _), _, _ = wide
    side = Vector((cx - wide[1][0], cy - wide[1][1], 0.0)).normalized()
    loc = Vector(aim) + side * dist * math.cos(rise) + UP * dist * math.sin(rise)
    return tuple(loc), aim, lens


UP = Vector((0.0, 0.0, 1.0))
CLOSE = closer(WIDE, (-0.042, SPINDLE_Y + 0.0, TIP_Z - 0.014), 0.235, math.radians(37.0), 27.0)
CAMERA = [WIDE] * 6 + [CLOSE] * 4

# the anvil's rise in the last frames: gap between block and point (m)
GAP = [0.03] * 6 + [0.015, 0.009, 0.004, 0.0]
# the block: lift off the anvil, offset from the axis, turn (radians); set
# down square, slid and turned a little away in frame 4 so that the turn
# to the camera in frame 5 shows, and in the close frames a little nearer
# him, so that the point's image falls well inside the lapped face
PATH = [
    (0.016, (-0.034, -0.016), 0.08),
    (0.006, (-0.012, -0.005), 0.03),
    (0.0, (0.0, 0.0), -0.02),
    (0.0, (0.012, -0.008), -0.14),
] + [(0.0, (0.003, 0.002), 0.95)] * 2 + [(0.0, (0.001, -0.012), 0.28)] * 4


def anvil_top(k):
    return TIP_Z - BLOCK[2] - GAP[k]


def block_frame(k):
    """Centre of the block, its long axis and its depth axis (world)."""
    lift, (x, y), yaw = PATH[k]
    c = Vector((x, SPINDLE_Y + y, anvil_top(k) + lift + BLOCK[2] / 2))
    along = Vector((math.cos(yaw), math.sin(yaw), 0.0))
    return c, along, Vector((-along.y, along.x, 0.0))


def block_sdf(k):
    lift, (x, y), yaw = PATH[k]
    c, _, _ = block_frame(k)
    return box_sdf(c, (BLOCK[0] / 2, BLOCK[1] / 2, BLOCK[2] / 2), yaw)


def machine_sdf(k):
    """The anvil's head and the screw under it, which no hand may enter."""
    top = anvil_top(k)
    return union(anvil_sdf(top), disc_sdf((0.0, SPINDLE_Y), 0.0175, 0.1, top - 0.026))


def thumb_point(k, along=-0.013, up=0.004):
    """Where the left thumb's end goes: on the block's front face, left of
    the label."""
    c, u, v = block_frame(k)
    return c - v * (BLOCK[1] / 2 + 0.004) + u * along + UP * up, -v


def back_point(k, along=0.016, down=0.006):
    """Where an index finger's end goes: on the block's back face near one
    end (along < 0: the left), down from its middle, under the point."""
    c, u, v = block_frame(k)
    return c + v * (BLOCK[1] / 2 + 0.002) + u * along - UP * down, v


def steady_left(k, behind=0.045, left=0.055, drop=0.035, turn=1.0, lean=0.15):
    """The sleeved left hand below and behind the block's left end, clear
    of the anvil's rim, palm to the block, fingers rising to it: index
    and middle finger hold it from behind at its back left corner (turn
    below 1 brings the palm round to face the end instead)."""
    c, u, v = block_frame(k)
    palm = c + v * behind - u * left - UP * drop
    n = u - v * turn
    return Reach(tuple(palm), tuple(n.normalized()), tuple((UP + n * lean).normalized()),
                 (-0.7, 0.2, -1.0))


def steady_right(k, behind=0.045, right=0.055, drop=0.035, turn=1.0, lean=0.15,
                 pole=(0.7, 0.2, -1.0)):
    """The right hand's mirror of steady_left: below and behind the
    block's right end, fingers rising to its back right corner (the elbow
    bent towards pole)."""
    c, u, v = block_frame(k)
    palm = c + v * behind + u * right - UP * drop
    n = -u - v * turn
    return Reach(tuple(palm), tuple(n.normalized()), tuple((UP + n * lean).normalized()), pole)


def ready_right(k, behind=0.085, right=0.06, drop=0.08):
    """The right hand held ready behind the anvil, right of the block:
    upright, palm turned to the camera and a little to the block, so its
    fingers fan out across the picture, a little apart and leaning towards
    the block, their ends showing above the anvil's face in the key light."""
    c, u, v = block_frame(k)
    palm = c + v * behind + u * right - UP * drop
    n = (-v - u * 0.3).normalized()
    return Reach(tuple(palm), tuple(n), tuple((UP - u * 0.2).normalized()), TUCKED)


def end_point(k, back=0.013, down=0.002):
    """Where the right index's end goes on the turned block: on its right
    end face, which now faces away from the camera, towards its back."""
    c, u, v = block_frame(k)
    return c + u * (BLOCK[0] / 2 + 0.002) + v * back - UP * down, u


def end_grip(k, out=0.016, drop=0.008):
    """The left hand at the block's left end, palm turned to its front left
    corner, the fingers reaching back and across behind it and curling
    round its back left edge; the forearm comes in low from the left, so
    the coat's sleeve shows at the picture's left edge."""
    c, u, v = block_frame(k)
    palm = c - u * (BLOCK[0] / 2 + out) - UP * drop
    fingers = (v * 0.7 + u * 0.45 - UP * 0.2).normalized()
    return Reach(tuple(palm), tuple((u * 0.7 - v * 0.45).normalized()), tuple(fingers),
                 (-0.8, -0.4, -1.0))


def drawn_back(k, dx, dz):
    """The left hand let go and drawn back out to the left, half open."""
    c, _, _ = block_frame(k)
    palm = c + Vector((-0.07 - dx, -0.01, BLOCK[2] / 2 + 0.03 + dz))
    return Reach(tuple(palm), (0.3, 0.2, -1.0), (1.0, 0.35, -0.15), (-0.7, -0.3, -1.0))


# the right elbow out to the right and low, wide of the camera
TUCKED = (1.0, -0.2, -0.6)
STEADY = Hand(curl=0.25, spread=5.0, thumb=(20.0, 30.0, 0.3))
CUPPED = Hand(curl=0.6, spread=9.0, thumb=(25.0, 35.0, 0.4))
OPEN = Hand(curl=0.3, spread=7.0, thumb=(20.0, 25.0, 0.25))
READY = Hand(curl=0.2, spread=9.0, thumb=(0.0, 10.0, 0.1))


def operator(k):
    """Pose, grips {side: fingers}, holds {side: fingers} and the aimed
    finger (side, finger, point, face normal) or None, for frame k. He
    stands behind the camera, bent low, so that his forearms rise to the
    block from below the picture: the left from the left, the right from
    the right, wide of the camera."""
    p = Pose(stand=(-0.03, -0.74), facing=175.0, hip=45.0, knees=28.0, head_pitch=25.0)
    p.hands = {"L": STEADY, "R": STEADY}
    if k < 2:
        # the left hand brings the block in, thumb on its front face and
        # fingers behind it; the right hand waits behind the anvil
        # the right hand comes nearer the anvil as the block comes in
        p.arms = {"L": steady_left(k, behind=0.038, drop=0.04, lean=0.141),
                  "R": ready_right(k, behind=0.085 - 0.015 * k, drop=0.08 - 0.01 * k)}
        p.hands["R"] = READY
        return p, {"L": (2, 3)}, {"L": (1, 2)}, ("L", 1) + thumb_point(k, along=-0.019, up=0.0)
    # with his right hand at the block he stands further right
    p.stand = (0.05 if k < 4 else 0.15, -0.74)
    if k < 4:
        # both hands hold the block from behind its ends; in frame 4 they
        # have slid it right and towards him
        p.arms = {"L": steady_left(k, behind=0.02, left=0.06, drop=0.045 - 0.004 * (k - 2),
                                   turn=0.35, lean=0.189),
                  "R": steady_right(k, behind=0.02, right=0.06 + 0.005 * (k - 2), drop=0.045,
                                    turn=0.35, lean=0.189, pole=TUCKED)}
        return p, {"L": (2, 3), "R": (2, 3)}, {"L": (2,), "R": (2,)}, None
    if k < 6:
        p.arms = {"L": drawn_back(k, 0.15 + 0.05 * (k - 4), -0.02),
                  "R": steady_right(k, behind=0.004, right=0.05, drop=0.02, turn=0.0,
                                    lean=0.3, pole=TUCKED)}
        p.hands["L"] = OPEN
        # turned, the block's right end faces away from the camera: the
        # right hand holds it there from behind, the index's end on that
        # end face, the middle finger closing beside it
        return p, {"R": (2, 3)}, {"R": (2,)}, ("R", 2) + end_point(k)
    p.stand = (-0.3, -0.68)
    # the hand holds the block by its left end, the middle finger's end on
    # the back face by the corner, halfway up, clear of the anvil's face
    p.arms = {"L": end_grip(k)}
    p.hands["L"] = CUPPED
    return p, {"L": (2, 3)}, {"L": (3,)}, ("L", 3) + back_point(k, along=-0.021, down=0.0)


# steadying the block from behind its ends (frames 3 and 4), the free
# thumbs open out of the palm instead of reaching round the anvil's front
# to meet the fingers
OPEN_THUMB = {2: -0.8, 3: -0.8}


def palm_gap(k):
    """How far each holding palm stays off the block: close while both
    hands steady it, further while one hand's fingertips reach round it."""
    return 0.007 if k in (2, 3) else 0.025 if k >= 6 else 0.015


def add_fill(aim):
    """A soft fill from the camera's side: low in front of the block and a
    little left of it, where the labelled face mirrors it towards the
    camera, so that face reads as grey steel with a legible label in
    every frame, near or far."""
    return area_light("camera_fill", (-0.15, SPINDLE_Y - 0.45, 0.33), aim, (0.6, 0.4), FILL_W,
                      (0.98, 0.97, 0.95))


def add_face_light(k):
    """A small soft light low on the right front, square to the turned
    block's labelled face (frames 5 and 6): the face mirrors it towards
    the camera, so it reads as grey steel with its label in the light
    instead of a dark face in its own shade."""
    c, u, v = block_frame(k)
    n = (-v * 0.8 + u * 0.6).normalized()
    loc = c + n * 0.3 + UP * 0.06
    return area_light("face_light", tuple(loc), tuple(c), (0.16, 0.12), FACE_W,
                      (0.98, 0.97, 0.95))


def add_key(aim):
    """A small warm key from high on the left front, under the head's
    overhang: it lights the hands and the fingers beside the anvil from the
    side, so each finger reads by the light on its top and the shade
    between it and the next."""
    return area_light("hand_key", (-0.3, SPINDLE_Y - 0.2, 0.62), aim, (0.2, 0.2), KEY_W,
                      (1.0, 0.97, 0.92))


def lapped_top():
    """The block's top face as a lapped steel face and not a perfect
    mirror: darker than what it mirrors and a touch hazy, so the point's
    image lies on a surface instead of floating in the air."""
    face = mat_ground_steel("lapped_face", srgb(150, 152, 156), 0.035, streaks=0.008,
                            anisotropic=0.1)
    bpy.data.objects["specimen"].data.materials[1] = face


# the load weights hang far behind the tester, and the name plate low on
# its column: from here they would only show as loose shapes beside the
# point and the anvil, so they are left out of these photographs
UNSEEN = ("weight_disc", "hanger_", "column_name_plate")
# bounced light clamped low, and samples enough that the shade on the
# column, the hands and the floor is smooth under the video's grain
SAMPLES = 96
INDIRECT_CLAMP = 2.0


def leave_out(scene):
    for ob in scene.objects:
        if ob.name.startswith(UNSEEN):
            ob.hide_render = True


def frame(k):
    def build():
        scene = reset_scene()
        lift, xy, yaw = PATH[k]
        st = LabState(anvil_top=anvil_top(k), specimen="block", indenter="cone",
                      bench_props=False, specimen_lift=lift, specimen_xy=xy, specimen_yaw=yaw)
        build_lab(st)
        lapped_top()
        bold_marks(scene)
        if lift == 0.0:
            contact_shade(bpy.data.objects["specimen"], BLOCK[:2])
        M = Materials()
        pose, fingers, holds, thumb = operator(k)
        solid = union(block_sdf(k), machine_sdf(k))
        grips = {s: Grip(solid, f, palm=palm_gap(k)) for s, f in fingers.items()}

        # the fingers that hold nothing hang loose instead of closing
        keep = {s: set(grips[s].fingers) | set(holds.get(s, ())) |
                ({thumb[1]} if thumb and thumb[0] == s else set()) for s in grips}

        def make(p):
            op = asset_operator(M, p, grips=grips, parts={"L", "R"} if k < 6 else {"L"})
            for s in grips:
                relax_free(op, s, p.hands[s], solid, keep[s], thumb=OPEN_THUMB.get(k, 0.0))
            return op
        if thumb:
            op, _ = touch_with(make, pose, *thumb, block_sdf(k), rounds=10 if k >= 6 else 5)
        else:
            op = make(pose)
        print(f"OPERATOR frame{k + 1} miss { {s: round(v * 1000, 1) for s, v in op.miss.items()} }"
              f" ranges {op.violations()}", flush=True)
        label = f"form6 frame{k + 1}"
        faults = check_hold(label, op, holds, block_sdf(k), solid)
        faults += check_supported(label, st.anvil_top + lift, st.anvil_top,
                                  bool(holds) and lift > 0)
        if k == 5 and "--no-render" not in sys.argv:
            # the left hand is on its way out: blurred from where it was
            # (frame 5) to where it goes (further out to the left)
            after = operator(k)[0]
            after.arms["L"] = drawn_back(k, 0.28, 0.0)
            blur_between(scene, op, operator(4)[0], after, "L")
        # close in, the left hand lies between the fill and the block: a
        # shorter exposure keeps its back from washing out
        setup_render(scene, 320, 240, samples=SAMPLES, exposure=-0.6 if k < 6 else -0.9)
        scene.cycles.sample_clamp_indirect = INDIRECT_CLAMP
        fill = add_fill((0.0, SPINDLE_Y, TIP_Z - 0.02))
        if k >= 6:
            # the point's underside would mirror the low fill and its image in
            # the lapped face turn pale: close in, the fill only lights
            fill.visible_glossy = False
        if k in (4, 5):
            add_face_light(k)
        if k < 6:
            add_key((0.02, SPINDLE_Y + 0.04, st.anvil_top))
        leave_out(scene)
        cam, aim, lens = CAMERA[k]
        camera = add_camera(scene, location=cam, target=aim, lens=lens)
        # the point and the cone above it stay clear of every finger
        cone = [Vector((0.0, SPINDLE_Y, TIP_Z + dz)) for dz in (0.0, 0.004, 0.008)]
        faults += check_clear_of(label, scene, camera, op.skin(), cone)
        for fault in faults:
            print("CONTACT FAULT", fault, flush=True)
        return scene
    return build


FRAMES = [(f"frame{k + 1:02d}", frame(k)) for k in range(len(GAP))]

if __name__ == "__main__":
    run_sequence("form6_placing", FRAMES, sys.argv)
