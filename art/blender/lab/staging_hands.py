"""Placing the operator's hand by where one fingertip must go: a Reach
gives where the middle of the palm goes, but a shot that has a finger on
the edge of a plate or a thumb on the face of a block knows the fingertip's
place instead. aim() solves the pose on the bare skeleton (no skin is
built), reads where that fingertip came to, moves the palm target by the
miss and solves again.

aim() changes only the palm point of a Reach, never its directions, and
builds nothing. touch_all() builds the operator and, where the skin of
an aimed fingertip stops short of the surface or sinks into it, builds
him again with the aim corrected by what it measured. relax_free() lets
the fingers that hold nothing open again from the fist they closed into
while the holding ones found the object: they hang in a loose cascade,
or rest against the object where it is in their way. It never moves a
holding finger, nor the palm.
"""

from dataclasses import replace

import bpy
from mathutils import Vector

from .human import skeleton_for
from .human.basemesh import base_mesh
from .human.grip import CONTACT, distances, finger_vertices
from .human.pose import set_finger, set_thumb, spread_of

# a hand at rest: each finger a little more bent than the one before it,
# the knuckles and both joints bent, the thumb half across
RELAXED = {2: 0.3, 3: 0.4, 4: 0.5, 5: 0.58}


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


def touch_all(build, pose, aimed, sdf, lo=0.0001, hi=0.0007, rounds=3):
    """Build the operator (build(pose) -> Operator) with every aimed
    fingertip (side, finger, point, normal) brought to within lo..hi of
    sdf: measure each finger's end pad, and if any is not within lo..hi,
    take the operator away again, move the aim of those that miss along
    their face's outward normal by the error and build once more. Returns
    the Operator and the last distance (m) of each (side, finger)."""
    goals = {(side, f): (Vector(point), Vector(n).normalized())
             for side, f, point, n in aimed}
    for r in range(rounds):
        for (side, f), (goal, _) in goals.items():
            aim(pose, side, f, goal)
        op = build(pose)
        skin = op.skin()
        miss = {(side, f): min(sdf(skin[i]) for i in op.finger_sets(side)[(f, "tip")])
                for side, f in goals}
        if all(lo <= d <= hi for d in miss.values()) or r == rounds - 1:
            return op, miss
        for obj in op.objects:
            bpy.data.objects.remove(obj, do_unlink=True)
        for key, d in miss.items():
            goal, n = goals[key]
            goals[key] = (goal + n * ((lo + hi) / 2 - d), n)
    return op, miss


def touch_with(build, pose, side, finger, point, normal, sdf, lo=0.0001, hi=0.0007, rounds=3):
    """touch_all for one fingertip: returns the Operator and its distance (m)."""
    op, miss = touch_all(build, pose, [(side, finger, point, normal)], sdf, lo, hi, rounds)
    return op, miss[(side, finger)]


def relax_free(op, side, hand, sdf, keep, thumb=0.0, relaxed=RELAXED, steps=7):
    """Open the fingers of op's hand side that are not in keep (1 thumb ..
    5 little) to the relaxed curl, or to the most curl below it that stays
    clear of sdf, so no free finger closes into a ring round nothing. The
    thumb, when free, goes to close `thumb` (0: as the Hand has it) or
    as far towards it as stays clear."""
    sk, body = op.skeleton, op.body
    sets = finger_vertices(body, side)
    free = [f for f in (2, 3, 4, 5) if f not in keep]
    lo = {f: -0.2 for f in free}
    hi = {f: relaxed[f] for f in free}
    t_lo, t_hi = -1.0, thumb
    move_thumb = 1 not in keep

    def put(curls, t):
        for f in free:
            set_finger(sk, side, f, curls[f], spread=spread_of(hand, f))
        if move_thumb:
            set_thumb(sk, side, hand.thumb, t)
        sk.apply()
        return distances(body, {f: sets[(f, "all")] for f in free + [1]}, sdf)

    d = put(hi, t_hi)
    clear = {f: d[f] > CONTACT for f in free}
    t_clear = d[1] > CONTACT
    if all(clear.values()) and (t_clear or not move_thumb):
        return
    for f in free:
        if clear[f]:
            lo[f] = hi[f]
    if t_clear:
        t_lo = t_hi
    # where the relaxed curl runs into the object the finger rests on it:
    # the most curl that still clears it
    for _ in range(steps):
        mid = {f: (lo[f] + hi[f]) / 2 if not clear[f] else lo[f] for f in free}
        t = (t_lo + t_hi) / 2 if not t_clear else t_lo
        d = put(mid, t)
        for f in free:
            if not clear[f]:
                lo[f], hi[f] = (mid[f], hi[f]) if d[f] > CONTACT else (lo[f], mid[f])
        if move_thumb and not t_clear:
            t_lo, t_hi = (t, t_hi) if d[1] > CONTACT else (t_lo, t)
    put(lo, t_lo)
