"""The operator at the measuring table: a body in a blue work coat, arms
ending in the lab's hands, a head with short hair and, where asked,
glasses.

The coat is cloth lofted round the body: elliptic rings along the spine
and the upper arms, hanging in folds; the forearms and hands are those of
lab.hands, with its coat sleeves, so a hand looks the same in every shot.
Each arm is posed by where its wrist goes; the elbow follows by two-bone
inverse kinematics. Fingers that grip close until they touch what the
shot declares graspable (e.g. the microscope).
"""

import contextlib

from mathutils import Vector

from . import hands
from .body import (FLOOR, FOREARM, SHOULDER_W, SPINE, UP, UPPER_ARM, ArmPose,  # noqa: F401
                   PersonPose, arm_chain, body_frame, shoulder)
from .coat import coat, legs
from .core import LabState, asset_rng
from .person_head import asset_head, eye, head_frame  # noqa: F401


@contextlib.contextmanager
def graspable(sdfs):
    """While the hands are built, their fingers also close on these signed
    distance functions (world point -> metres)."""
    own = hands.obstacles
    hands.obstacles = lambda state: own(state) + list(sdfs)
    try:
        yield
    finally:
        hands.obstacles = own


def asset_person(M, p, holds=()):
    """The operator in pose p; holds: signed distance functions of what
    the gripping fingers close on."""
    rng = asset_rng("operator")
    objs = coat(M, p, rng) + legs(p) + asset_head(M, p)
    poses = []
    for arm in p.arms:
        _, e, w = arm_chain(p, arm)
        poses.append(hands.HandPose(side=arm.side, wrist=tuple(w), distal=tuple((w - e).normalized()),
                                    dorsal=arm.dorsal, curl=arm.curl, thumb=arm.thumb,
                                    grip=arm.grip, forearm=(w - e).length, sleeve=0.075))
    # nothing of the tester is near: its anvil is put far below the floor
    state = LabState(anvil_top=-10.0, specimen=None, hands=poses)
    with graspable(holds):
        objs += hands.asset_hands(M, state)
    return objs


def grip_arm(p, side, point, axis, curl=(0.8, 0.8, 0.8, 0.8), thumb=(25.0, 65.0, 0.5),
             pole=None):
    """An arm whose hand closes round a bar through point along axis: the
    bar lies across the palm, the thumb curled in beside it."""
    a = Vector(axis).normalized()
    pt = Vector(point)
    s = shoulder(p, side)
    d = (pt - s).normalized()
    arm = None
    for _ in range(4):
        d = (d - a * d.dot(a)).normalized()
        dorsal = d.cross(a) if side == "right" else a.cross(d)
        wrist = pt - d * 0.072 + dorsal * 0.026
        arm = ArmPose(side, tuple(wrist), dorsal=tuple(dorsal), curl=curl, thumb=thumb,
                      grip=("thumb", "index", "middle", "ring", "little"), pole=pole)
        _, e, w = arm_chain(p, arm)
        d = (w - e).normalized()
    return arm
