"""Placing the operator's hand by where one fingertip must go: a Reach
gives where the middle of the palm goes, but a shot that has a finger on
the edge of a plate or a thumb on the face of a block knows the fingertip's
place instead. aim() solves the pose on the bare skeleton (no skin is
built), reads where that fingertip came to, moves the palm target by the
miss and solves again.

aim() changes only the palm point of a Reach, never its directions, and
builds nothing. touch_with() builds the operator and, where the skin of
the aimed fingertip stops short of the surface or sinks into it, builds
him again with the aim corrected by what it measured.
"""

from dataclasses import replace

import bpy
from mathutils import Vector

from .human import skeleton_for
from .human.basemesh import base_mesh


def fingertip(sk, side, finger):
    """World tip of a finger's skin (1 thumb .. 5 little) of a posed skeleton."""
    bone = f"finger{finger}-3.{side}"
    return sk.world(sk.point(bone, base_mesh().tip(bone)))


def aim(pose, side, finger, point, rounds=4, tol=0.0003):
    """Move pose.arms[side]'s palm until that hand's fingertip finger lies
    at point (world); returns the fingertip's remaining miss in metres."""
    goal = Vector(point)
    miss = 0.0
    for _ in range(rounds):
        sk = skeleton_for(pose)
        off = goal - fingertip(sk, side, finger)
        miss = off.length
        if miss < tol:
            break
        reach = pose.arms[side]
        pose.arms[side] = replace(reach, palm=tuple(Vector(reach.palm) + off))
    return miss


def touch_with(build, pose, side, finger, point, normal, sdf, lo=0.0001, hi=0.0007, rounds=3):
    """Build the operator (build(pose) -> Operator) with the fingertip aimed
    at point, measure how far that finger's end pad came from sdf, and if
    it is not within lo..hi, take the operator away again, move the aim
    point along normal (the face's outward direction) by the error and
    build once more. Returns the Operator and the last distance (m)."""
    goal = Vector(point)
    n = Vector(normal).normalized()
    for r in range(rounds):
        aim(pose, side, finger, goal)
        op = build(pose)
        skin = op.skin()
        d = min(sdf(skin[i]) for i in op.finger_sets(side)[(finger, "tip")])
        if lo <= d <= hi or r == rounds - 1:
            return op, d
        for obj in op.objects:
            bpy.data.objects.remove(obj, do_unlink=True)
        goal += n * ((lo + hi) / 2 - d)
    return op, d

