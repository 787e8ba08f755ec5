"""The operator's hands: a jointed skeleton of vertices wrapped by a skin
modifier and smoothed by subdivision, with nails as thin shells shrunk onto
the finger ends.

A hand is posed by a few continuous numbers (HandPose): where the wrist is,
where the fingers point, how far each finger and the thumb are curled. The
fingers named in `grip` close until they touch the specimen or the anvil,
so a hand holding the block touches it and never sinks into it.

Hand coordinates: x from the wrist to the knuckles, y towards the thumb,
z out of the back of the hand. A left hand is the mirror image of a right
one: its frame is left-handed in the world.
"""

import math
from dataclasses import dataclass

import bpy
from mathutils import Matrix, Vector

from .clothing import work_coat_sleeve
from .core import ANVIL_H, SPINDLE_Y, link
from .fingers import (FINGER_ORDER, FLAT, SKIN_SHRINK, THUMB_FLAT, finger_joints, mat_nail_plate,
                      nail, thumb_joints)
from .specimen import SPECIMENS

WRIST = 3               # index of the wrist among the skeleton's vertices
TOUCH = 0.0004          # fingertips press this far into what they hold


@dataclass
class HandPose:
    """Pose of one hand from a few continuous numbers."""
    side: str = "left"                      # "left" or "right"
    wrist: tuple = (0.0, 0.0, 0.0)          # world position of the wrist centre
    distal: tuple = (1.0, 0.0, 0.0)         # wrist towards the knuckles
    dorsal: tuple = (0.0, 0.0, 1.0)         # back of the hand
    curl: tuple = (0.3, 0.3, 0.3, 0.3)      # index .. little: 0 straight, 1 fist
    spread: float = 4.0                     # degrees between neighbouring fingers
    thumb: tuple = (35.0, 35.0, 0.3)        # abduction, palmar swing (deg), curl
    grip: tuple = ()                        # digits that close until they touch
    forearm: float = 0.30                   # length of forearm shown
    sleeve: float = None                    # cuff this far from the wrist; None: bare arm
    motion: tuple = (0.0, 0.0, 0.0)         # travel during the exposure (m)
    approach: tuple = None                  # way the hand came in; None: along distal


def hand_matrix(pose):
    """World matrix of the hand frame (left-handed for a left hand)."""
    x = Vector(pose.distal).normalized()
    z = Vector(pose.dorsal)
    z = (z - x * z.dot(x)).normalized()
    y = z.cross(x) if pose.side == "right" else x.cross(z)
    m = Matrix((x, y, z)).transposed().to_4x4()
    m.translation = Vector(pose.wrist)
    return m


def hand_skeleton(pose, curls, thumb_curl):
    """Vertices (hand coordinates), radii (x, y) and edges of the skeleton."""
    # the forearm tapers from the muscles below the elbow to a wrist wider
    # than it is thick; the palm is thickest at the heel of the hand
    f = pose.forearm
    arm = [(-f, (0.036, 0.031)), (-0.55 * f, (0.034, 0.027)), (-0.045, (0.0285, 0.0195))]
    verts = [Vector((x, 0, -0.002)) for x, _ in arm]
    radii = [r for _, r in arm]
    verts += [Vector((0, 0, 0)), Vector((0.03, 0.002, 0.0)), Vector((0.062, 0.0, 0.0015))]
    radii += [(0.0275, 0.0175), (0.036, 0.0165), (0.0405, 0.0125)]
    edges = [(i, i + 1) for i in range(len(verts) - 1)]
    wrist, palm = WRIST, WRIST + 2
    digits = {}
    for name, curl in zip(FINGER_ORDER, curls):
        pts, rs, d, back = finger_joints(name, curl, pose.spread)
        digits[name] = (pts, rs, d, back)
    abduct, palmar, _ = pose.thumb
    digits["thumb"] = thumb_joints(abduct, palmar, thumb_curl)
    # the ball of the thumb: a pad between the heel of the hand and the thumb
    # (it branches off inside the palm: a branch at the wrist leaves a crease)
    verts.append(Vector((0.022, 0.016, -0.004)))
    radii.append((0.020, 0.016))
    edges.append((wrist + 1, len(verts) - 1))
    thenar = len(verts) - 1
    for name, (pts, rs, _, _) in digits.items():
        prev = thenar if name == "thumb" else palm
        flat = THUMB_FLAT if name == "thumb" else FLAT
        for p, r in zip(pts, rs):
            verts.append(p)
            radii.append((r, r * flat))
            edges.append((prev, len(verts) - 1))
            prev = len(verts) - 1
    return verts, radii, edges, digits


# --- what the hand may touch ---------------------------------------------

def obstacles(state):
    """Signed distance functions (world point -> metres) of the specimen
    and the anvil."""
    out = []
    if state.specimen:
        (sx, sy, t), _ = SPECIMENS[state.specimen]
        centre = Vector((state.specimen_xy[0], SPINDLE_Y + state.specimen_xy[1],
                         state.anvil_top + state.specimen_lift + t / 2))
        inv = Matrix.Rotation(-state.specimen_yaw, 3, "Z")
        half = Vector((sx / 2, sy / 2, t / 2))
        out.append(lambda p: box_sdf(inv @ (p - centre), half))
    axis = Vector((0.0, SPINDLE_Y))
    top = state.anvil_top
    # the anvil, a disc on the narrower elevating screw
    out.append(lambda p: cylinder_sdf(p, axis, 0.0445, top - ANVIL_H, top))
    out.append(lambda p: cylinder_sdf(p, axis, 0.0175, top - 1.0, top - ANVIL_H))
    return out


def cylinder_sdf(p, axis, r, z0, z1):
    radial = (p.xy - axis).length - r
    vertical = max(z0 - p.z, p.z - z1)
    if radial > 0 and vertical > 0:
        return math.hypot(radial, vertical)
    return max(radial, vertical)


def box_sdf(p, half):
    q = Vector((abs(p.x), abs(p.y), abs(p.z))) - half
    outside = Vector((max(q.x, 0), max(q.y, 0), max(q.z, 0))).length
    return outside + min(max(q.x, q.y, q.z), 0.0)


def clearance(pts, radii, mw, sdfs, first=0):
    """Least distance between the skin around a chain of points and the
    obstacles (negative: inside)."""
    best = 1.0
    for i in range(max(first, 1), len(pts)):
        for k in range(4):
            f = (k + 1) / 4
            p = mw @ pts[i - 1].lerp(pts[i], f)
            r = SKIN_SHRINK * (radii[i - 1] + (radii[i] - radii[i - 1]) * f)
            best = min(best, min(s(p) for s in sdfs) - r)
    return best


OPEN = -0.35     # curl of a digit stretched back as far as it goes


def palm_clearance(verts, radii, mw, sdfs):
    """Clearance of the palm and wrist, sampled across their width."""
    best = 1.0
    for v, (rw, rt) in zip(verts[WRIST:WRIST + 3], radii[WRIST:WRIST + 3]):
        for k in (-0.7, 0.0, 0.7):
            p = mw @ (v + Vector((0, k * rw, 0)))
            best = min(best, min(s(p) for s in sdfs) - SKIN_SHRINK * rt)
    return best


def close_until_touch(chain, limit, mw, sdfs):
    """Smallest curl in [OPEN, limit] at which the digit touches an
    obstacle; limit if it never does. A finger curling round may pass an
    obstacle it would miss when fully bent, so the closing is stepped."""
    def gap(c):
        pts, rs, _, _ = chain(c)
        return clearance(pts, rs, mw, sdfs, first=1) + TOUCH
    steps = 24
    prev = OPEN
    if gap(prev) <= 0:
        return prev
    for k in range(1, steps + 1):
        c = OPEN + (limit - OPEN) * k / steps
        if gap(c) <= 0:
            lo, hi = prev, c
            for _ in range(16):
                mid = (lo + hi) / 2
                lo, hi = (mid, hi) if gap(mid) > 0 else (lo, mid)
            return hi
        prev = c
    return limit


def back_off(pose, state, others=()):
    """Move the hand back the way it came until its palm and its open
    fingers are clear of the block and the anvil (the thumb swings out of
    the way on its own)."""
    sdfs = obstacles(state) + list(others)
    way = Vector(pose.approach or pose.distal).normalized()
    start = Vector(pose.wrist)

    def clear(dist):
        pose.wrist = tuple(start - way * dist)
        mw = hand_matrix(pose)
        verts, radii, _, digits = hand_skeleton(pose, [OPEN] * 4, OPEN)
        gaps = [palm_clearance(verts, radii, mw, sdfs)]
        gaps += [clearance(p, r, mw, sdfs, first=1) for d, (p, r, _, _) in digits.items()
                 if d != "thumb"]
        return min(gaps) > 0.0015
    if clear(0.0):
        return
    lo, hi = 0.0, 0.12
    for _ in range(18):
        mid = (lo + hi) / 2
        lo, hi = (lo, mid) if clear(mid) else (mid, hi)
    clear(hi)


def solve_pose(pose, state, others=()):
    """Finger and thumb curls after the gripping digits have closed;
    others: distance functions of hands already placed."""
    back_off(pose, state, others)
    mw = hand_matrix(pose)
    sdfs = obstacles(state) + list(others)
    curls = list(pose.curl)
    for i, name in enumerate(FINGER_ORDER):
        limit = 1.0 if name in pose.grip else curls[i]
        curls[i] = close_until_touch(
            lambda c, n=name: finger_joints(n, c, pose.spread), limit, mw, sdfs)
    abduct, palmar, thumb_curl = pose.thumb
    limit = 1.0 if "thumb" in pose.grip else thumb_curl
    thumb_curl = close_until_touch(lambda c: thumb_joints(abduct, palmar, c), limit, mw, sdfs)
    return curls, thumb_curl


# --- geometry ------------------------------------------------------------

def asset_hands(M, state):
    """Every hand of the state, with its nails and, where asked, a sleeve."""
    objs = []
    others = []
    nail_mat = mat_nail_plate() if state.hands else None
    for k, pose in enumerate(state.hands):
        name = f"hand_{pose.side}_{k}"
        curls, thumb_curl = solve_pose(pose, state, others)
        verts, radii, edges, digits = hand_skeleton(pose, curls, thumb_curl)
        report(name, pose, state, verts, radii, digits, curls + [thumb_curl])
        others.append(hand_sdf(pose, verts, radii, digits))
        hand = skin_object(name, verts, radii, edges, M.get("skin"))
        hand.matrix_world = hand_matrix(pose)
        parts = [hand]
        for digit, (pts, rs, d, back) in digits.items():
            parts.append(nail(f"{name}_nail_{digit}", pts, rs, d, back, hand, nail_mat))
        if pose.sleeve is not None:
            parts += work_coat_sleeve(M, name, pose, hand)
        if any(pose.motion):
            blur(hand, pose.motion)
        objs += parts
    return objs


def hand_sdf(pose, verts, radii, digits):
    """Distance function of a placed hand, as capsules round its bones, so
    that a second hand keeps out of it."""
    mw = hand_matrix(pose)
    caps = []
    for v0, v1, r0, r1 in zip(verts[WRIST:WRIST + 2], verts[WRIST + 1:WRIST + 3],
                              radii[WRIST:WRIST + 2], radii[WRIST + 1:WRIST + 3]):
        caps.append((mw @ v0, mw @ v1, SKIN_SHRINK * min(r0[1], r1[1]) + 0.006))
    for pts, rs, _, _ in digits.values():
        for i in range(1, len(pts)):
            caps.append((mw @ pts[i - 1], mw @ pts[i], SKIN_SHRINK * max(rs[i - 1], rs[i])))

    def sdf(p):
        best = 1.0
        for a, b, r in caps:
            ab = b - a
            t = max(0.0, min(1.0, (p - a).dot(ab) / max(ab.dot(ab), 1e-12)))
            best = min(best, (p - (a + ab * t)).length - r)
        return best
    return sdf


def report(name, pose, state, verts, radii, digits, curls):
    """Print how near each part of the hand comes to the block and anvil,
    for posing: negative numbers are parts sunk in."""
    mw = hand_matrix(pose)
    sdfs = obstacles(state)
    palm = palm_clearance(verts, radii, mw, sdfs)
    gaps = {d: round(clearance(p, r, mw, sdfs, first=1) * 1000, 2)
            for d, (p, r, _, _) in digits.items()}
    print(f"HAND {name}: palm {palm * 1000:.1f} mm, digits {gaps}, "
          f"curls {[round(c, 2) for c in curls]}", flush=True)


def skin_object(name, verts, radii, edges, material):
    me = bpy.data.meshes.new(name)
    me.from_pydata([tuple(v) for v in verts], edges, [])
    obj = link(bpy.data.objects.new(name, me))
    skin = obj.modifiers.new("skin", "SKIN")
    skin.use_smooth_shade = True
    skin.branch_smoothing = 1.0
    layer = me.skin_vertices[0].data
    for d, r in zip(layer, radii):
        d.radius = r
    layer[0].use_root = True
    sub = obj.modifiers.new("smooth", "SUBSURF")
    sub.levels = 2
    sub.render_levels = 3
    me.materials.append(material)
    return obj


def blur(obj, motion):
    """Key the object's travel around the rendered frame for motion blur."""
    scene = bpy.context.scene
    scene.render.use_motion_blur = True
    scene.render.motion_blur_shutter = 1.0
    start = obj.matrix_world.translation.copy()
    for frame, f in ((0, -0.5), (2, 0.5)):
        obj.location = start + Vector(motion) * f
        obj.keyframe_insert("location", frame=frame)
    scene.frame_set(1)
