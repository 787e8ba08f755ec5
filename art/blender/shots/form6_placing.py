"""Placing the specimen: ten frames from one fixed camera in front of the
working area, at about the height of the anvil. The operator, standing in
front of the tester a little to the left, brings a small labelled block in
under the indenter in his left hand and sets it on the anvil, his right
hand taking its other end; he turns it so its label faces the camera
and draws his left hand back. Then his left arm reaches in low from the
left and holds the block while the anvil is wound up until the point
meets its own reflection in the polished top face.

Every frame is one moment of one motion: block path, anvil height and the
operator's reaches are continuous numbers keyed per frame. Each frame's
contacts are measured on the skin and printed (CONTACT lines)."""

import math
import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from mathutils import Vector  # noqa: E402

from lab.core import SPINDLE_REST_TIP, SPINDLE_Y, LabState, reset_scene  # noqa: E402
from lab.materials import Materials  # noqa: E402
from lab.scene import build_lab  # noqa: E402
from lab.human import Grip, Hand, Pose, Reach, asset_operator  # noqa: E402
from lab.sdf import box_sdf, disc_sdf, union  # noqa: E402
from lab.staging_contacts import anvil_sdf, check_hold, check_supported  # noqa: E402
from lab.staging_hands import calm_skin, touch_with  # noqa: E402
from lab.staging_motion import blur_between  # noqa: E402
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

BLOCK = (0.05, 0.04, 0.03)      # the block's size (lab.specimen "block")
TIP_Z = SPINDLE_REST_TIP
# one fixed camera, low in front and a little right of the spindle: the
# head fills the top and right of the picture, the anvil its bottom
CAM = (0.03, SPINDLE_Y - 0.175, 0.428)
AIM = (-0.03, SPINDLE_Y, 0.434)
LENS = 16.0
# from frame 7 the camera has been lifted and brought in: it looks down
# onto the lapped top face, which mirrors the point above it
CAM_HIGH = (0.015, SPINDLE_Y - 0.135, 0.445)
AIM_HIGH = (-0.005, SPINDLE_Y, 0.385)
LENS_HIGH = 18.0

# the anvil's rise in the last frames: gap between block and point (m)
GAP = [0.012] * 6 + [0.008, 0.005, 0.0022, 0.0]
# the block: lift off the anvil, offset from the axis, turn (radians)
PATH = [
    (0.007, (-0.032, -0.012), 0.05),
    (0.003, (-0.012, -0.004), 0.02),
    (0.0, (0.0, 0.0), 0.0),
    (0.0, (0.002, 0.001), 0.03),
] + [(0.0, (0.001, 0.0), 0.42)] * 6


def anvil_top(k):
    return TIP_Z - BLOCK[2] - GAP[k]


def block_frame(k):
    """Centre of the block, its long axis and its depth axis (world)."""
    lift, (x, y), yaw = PATH[k]
    c = Vector((x, SPINDLE_Y + y, anvil_top(k) + lift + BLOCK[2] / 2))
    return c, Vector((math.cos(yaw), math.sin(yaw), 0.0)), Vector((-math.sin(yaw), math.cos(yaw), 0.0))


def block_sdf(k):
    lift, (x, y), yaw = PATH[k]
    c, _, _ = block_frame(k)
    return box_sdf(c, (BLOCK[0] / 2, BLOCK[1] / 2, BLOCK[2] / 2), yaw)


def machine_sdf(k):
    """The anvil's head and the screw under it, which no hand may enter."""
    top = anvil_top(k)
    return union(anvil_sdf(top), disc_sdf((0.0, SPINDLE_Y), 0.0175, 0.1, top - 0.026))


UP = Vector((0.0, 0.0, 1.0))


def thumb_point(k, along=-0.013, up=0.004):
    """Where the left thumb's end goes: on the block's front face, left of
    the label."""
    c, u, v = block_frame(k)
    return c - v * (BLOCK[1] / 2 + 0.004) + u * along + UP * up, -v


def pinch_left(k, lift=0.004, out=0.026, back=0.6):
    """The left hand at the block's left end, palm to it, fingers up and
    back, the forearm rising from below: the thumb on the front face,
    index and middle finger closing round the back edge."""
    c, u, v = block_frame(k)
    palm = c - u * (BLOCK[0] / 2 + out) + UP * lift
    return Reach(tuple(palm), tuple((u - UP * 0.3).normalized()),
                 tuple((v * back + UP * 0.8).normalized()), (-0.3, -0.2, -1.0))


def pinch_right(k, lift=0.004, out=0.022, reach=0.0):
    """The right hand at the block's right end, the mirror of the left:
    thumb on the front face, index and middle finger closing on the back
    face. reach > 0 holds it that far out to the right, not yet touching."""
    c, u, v = block_frame(k)
    palm = c + u * (BLOCK[0] / 2 + out + reach) + UP * (lift + reach * 0.5)
    return Reach(tuple(palm), tuple((-u - UP * 0.3).normalized()),
                 tuple((v * 0.6 + UP * 0.8).normalized()), (0.3, -0.2, -1.0))


def low_left(k, away=0.034):
    """The sleeved left arm reaching in low from the left: the hand behind
    and below the block's back edge, palm to the camera, the fingers hold
    the block from behind."""
    c, u, v = block_frame(k)
    palm = c + v * (BLOCK[1] / 2 + away) - u * 0.018 - UP * 0.004
    return Reach(tuple(palm), tuple((-v + UP * 0.4).normalized()), tuple((u + UP * 0.6).normalized()),
                 (-0.6, -0.3, -1.0))


def steady_left(k, behind=0.045, left=0.055, drop=0.035):
    """The sleeved left hand below and behind the block's left end, clear
    of the anvil's rim, palm to the block, fingers rising to it: index
    and middle finger hold it from behind at its back left corner."""
    c, u, v = block_frame(k)
    palm = c + v * behind - u * left - UP * drop
    return Reach(tuple(palm), tuple((u - v).normalized()),
                 tuple((UP + (u - v) * 0.15).normalized()), (-0.7, 0.2, -1.0))


def drawn_back(k, dx, dz):
    """The left hand let go and drawn back out to the left, half open."""
    c, _, _ = block_frame(k)
    palm = c + Vector((-0.07 - dx, -0.01, BLOCK[2] / 2 + 0.03 + dz))
    return Reach(tuple(palm), (0.3, 0.2, -1.0), (1.0, 0.35, -0.15), (-0.7, -0.3, -1.0))


PINCH = Hand(curl=0.3, spread=6.0, thumb=(25.0, 35.0, 0.3))
STEADY = Hand(curl=0.25, spread=5.0, thumb=(20.0, 30.0, 0.3))
OPEN = Hand(curl=0.3, spread=7.0, thumb=(20.0, 25.0, 0.25))
# lifting the block: thumb and index pinch it, the middle finger kept off
LIFTING = Hand(curl=0.3, spread=6.0, thumb=(25.0, 35.0, 0.3), fingers={3: -0.15, 4: 0.2, 5: 0.3})


def operator(k):
    """Pose, grips {side: fingers}, holds {side: fingers} and the aimed
    thumb (point, face normal) or None, for frame k. He stands a little to
    the left behind the camera, bent low, so that his forearms rise to the
    block from below the picture: the left from the left, the right from
    the right."""
    p = Pose(stand=(-0.1, -0.74), facing=175.0, hip=45.0, knees=28.0, head_pitch=25.0)
    p.hands = {"L": PINCH, "R": STEADY}
    p.hands = {"L": PINCH, "R": PINCH}
    if k < 4:
        p.arms = {"L": pinch_left(k)}
        if k < 2:
            # the right hand is not yet in the picture
            p.arms["L"] = pinch_left(k, lift=0.02 + 0.006 * k, out=0.03, back=0.7)
            p.hands["L"] = LIFTING
            return p, {"L": (2,)}, {"L": (1, 2)}, thumb_point(k, along=-0.019, up=0.006 + 0.005 * k)
        p.arms["R"] = pinch_right(k)
        return p, {"L": (2, 3), "R": (1, 2, 3)}, {"L": (1, 2), "R": (1,)}, thumb_point(k)
    if k < 6:
        p.arms = {"L": drawn_back(k, 0.07 + 0.05 * (k - 4), -0.02), "R": pinch_right(k)}
        p.hands["L"] = OPEN
        return p, {"R": (1, 2, 3)}, {"R": (1,)}, None
    p.arms = {"L": steady_left(k)}
    p.hands["L"] = STEADY
    return p, {"L": (2, 3)}, {"L": (2, 3)}, None


def frame(k):
    def build():
        scene = reset_scene()
        lift, xy, yaw = PATH[k]
        st = LabState(anvil_top=anvil_top(k), specimen="block", indenter="cone",
                      bench_props=False, specimen_lift=lift, specimen_xy=xy, specimen_yaw=yaw)
        build_lab(st)
        M = Materials()
        pose, fingers, holds, thumb = operator(k)
        solid = union(block_sdf(k), machine_sdf(k))
        grips = {s: Grip(solid, f, palm=0.025 if k >= 6 else 0.0015) for s, f in fingers.items()}

        def make(p):
            return asset_operator(M, p, grips=grips, parts={"L", "R"} if k < 6 else {"L"})
        if thumb:
            op, _ = touch_with(make, pose, "L", 1, thumb[0], thumb[1], block_sdf(k))
        else:
            op = make(pose)
        calm_skin(op)
        print(f"OPERATOR frame{k + 1} miss { {s: round(v * 1000, 1) for s, v in op.miss.items()} }"
              f" ranges {op.violations()}", flush=True)
        label = f"form6 frame{k + 1}"
        faults = check_hold(label, op, holds, block_sdf(k), solid)
        faults += check_supported(label, st.anvil_top + lift, st.anvil_top, bool(holds) and lift > 0)
        for fault in faults:
            print("CONTACT FAULT", fault, flush=True)
        if k == 5 and "--no-render" not in sys.argv:
            # the left hand is on its way out: blurred from where it was
            # (frame 5) to where it goes (further out to the left)
            after = operator(k)[0]
            after.arms["L"] = drawn_back(k, 0.2, 0.0)
            blur_between(scene, op, operator(4)[0], after, "L")
        setup_render(scene, 320, 240, samples=72, exposure=-0.6)
        if k < 6:
            add_camera(scene, location=CAM, target=AIM, lens=LENS)
        else:
            add_camera(scene, location=CAM_HIGH, target=AIM_HIGH, lens=LENS_HIGH)
        return scene
    return build


FRAMES = [(f"frame{k + 1:02d}", frame(k)) for k in range(len(GAP))]

if __name__ == "__main__":
    run_sequence("form6_placing", FRAMES, sys.argv)
