"""Placing the specimen: ten frames from one fixed camera in front of the
working area, at about the height of the anvil. The operator's hands bring
a small labelled block in under the indenter and set it on the anvil; a
sleeved arm steadies it while the anvil is wound up until the point meets
its own reflection in the polished top face."""

import os
import sys

from mathutils import Vector

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab import SPINDLE_REST_TIP, SPINDLE_Y, HandPose, LabState, build_lab, reset_scene  # noqa: E402
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

BLOCK_T = 0.030
TIP_Z = SPINDLE_REST_TIP
# one fixed camera, low in front and a little right of the spindle, looking up
CAM = (0.03, SPINDLE_Y - 0.175, 0.442)
AIM = (-0.02, SPINDLE_Y, 0.452)
LENS = 16.0


def block_top(st):
    """World centre of the block's top face in a state."""
    return Vector((st.specimen_xy[0], SPINDLE_Y + st.specimen_xy[1],
                   st.anvil_top + st.specimen_lift + BLOCK_T))


def hand_at(side, knuckles, distal, dorsal, **kw):
    """A hand placed by where its middle knuckle is."""
    d = Vector(distal).normalized()
    return HandPose(side=side, wrist=tuple(Vector(knuckles) - d * 0.09), distal=tuple(d),
                    dorsal=dorsal, **kw)


def state(k):
    st = LabState(anvil_top=TIP_Z - BLOCK_T - GAP[k], specimen="block", indenter="cone",
                  bench_props=False, **BLOCK[k])
    top = block_top(st)
    st.hands = [f(top) for f in HANDS[k]]
    return st


GRIP = ("thumb", "index", "middle", "ring", "little")
FINGERS = ("index", "middle", "ring")
# the anvil's rise in the last frames: gap between block and point (m)
GAP = [0.012] * 6 + [0.006, 0.0035, 0.0015, 0.0]
BLOCK = [
    dict(specimen_lift=0.007, specimen_xy=(-0.032, -0.012), specimen_yaw=0.05),
    dict(specimen_lift=0.003, specimen_xy=(-0.012, -0.004), specimen_yaw=0.02),
    dict(specimen_xy=(0.0, 0.0)),
    dict(specimen_xy=(0.002, 0.001), specimen_yaw=0.03),
    dict(specimen_xy=(0.001, 0.0), specimen_yaw=0.21),
] + [dict(specimen_xy=(0.001, 0.0), specimen_yaw=0.21)] * 5


def left_on_top(dx=0.0, dy=0.0, dz=0.0, thumb=(20, 35, 1), curl=(1, 1, 1, 1), **kw):
    """The left hand from the left, palm down over the block's left end:
    fingers spread on its top and over its edges, the thumb on its front."""
    return lambda top: hand_at("left", top + Vector((-0.012 + dx, dy, 0.02 + dz)),
                               (1.0, 0.06, -0.22), (0.2, 0.0, 1.0), curl=curl, thumb=thumb,
                               spread=10.0, grip=GRIP, approach=(0.0, 0.0, -1.0), **kw)


def right_behind(dx=0.0, dy=0.0, dz=0.0, grip=FINGERS, curl=0.5):
    """The right hand behind the block, palm to the camera, from the right:
    its fingertips come forward onto the block's back face."""
    return lambda top: hand_at("right", top + Vector((0.03 + dx, 0.045 + dy, -0.01 + dz)),
                               (-1.0, 0.0, -0.12), (0.0, 1.0, 0.1), curl=(curl,) * 4,
                               thumb=(40, 20, 0.3), grip=grip, approach=(0.0, -1.0, 0.0))


def left_away(dx, dz, curl, motion=(0.0, 0.0, 0.0)):
    """The left hand let go and drawn back to the left, open."""
    return lambda top: hand_at("left", top + Vector((-0.05 + dx, 0.0, 0.03 + dz)),
                               (1.0, 0.1, -0.3), (0.3, 0.0, 1.0), curl=(curl,) * 4,
                               thumb=(25, 15, 0.4), spread=8.0, motion=motion)


def sleeved_hold():
    """The sleeved left arm from the left, low behind the block, palm to the
    camera: the fingers hold the block from behind."""
    return lambda top: hand_at("left", top + Vector((-0.03, 0.045, -0.038)), (1.0, 0.0, 0.25),
                               (0.0, 1.0, 0.1), curl=(0.5,) * 4, thumb=(20, 50, 0.7),
                               grip=FINGERS + ("little",), sleeve=0.025,
                               approach=(0.0, -1.0, 0.0))


HANDS = [
    [left_on_top(), right_behind(0.03, 0.03, -0.02, grip=(), curl=0.4)],
    [left_on_top(dy=-0.002), right_behind(0.02, 0.02, -0.012, grip=(), curl=0.45)],
    [left_on_top(), right_behind(dz=0.004)],
    [left_on_top(dx=0.003, thumb=(22, 37, 1), curl=(0.8, 1, 1, 1)),
     right_behind(-0.003, 0.0, 0.004)],
    [left_away(0.0, 0.01, 0.3), right_behind()],
    [left_away(-0.05, 0.04, 0.25, motion=(-0.05, -0.005, 0.025)), right_behind()],
] + [[sleeved_hold()]] * 4


def frame(k):
    def build():
        scene = reset_scene()
        build_lab(state(k))
        setup_render(scene, 320, 240, samples=128, exposure=-0.6)
        add_camera(scene, location=CAM, target=AIM, lens=LENS)
        return scene
    return build


FRAMES = [(f"frame{k + 1:02d}", frame(k)) for k in range(len(BLOCK))]

if __name__ == "__main__":
    run_sequence("form6_placing", FRAMES, sys.argv)
