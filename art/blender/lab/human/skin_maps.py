"""Where things lie on the operator's skin, read from the rest mesh once
per build: how flushed each part is, the creases over the finger joints,
the nail of every end phalanx as coordinates (along and across the nail),
the palm side of hand and fingers, and the fan of the extensor tendons on
the back of each hand. Each comes out as one number per mesh vertex, so
the skin shader can draw sharp features (a nail's edge, a tendon's ridge)
from smoothly interpolated coordinates rather than from faces.

It computes numbers only; it makes no Blender data and no material.
"""

import math

from mathutils import Vector

from .rig import palm_normal

SIDES = ("L", "R")
# the nail plate along the end phalanx, as fractions of joint-to-tip: its
# root (the cuticle) and its free edge, and its half width as an angle
# round the finger from the middle of its back
NAIL_ROOT, NAIL_EDGE = 0.44, 1.0
NAIL_HALF_ANGLE = math.radians(64.0)
THUMB_HALF_ANGLE = math.radians(46.0)     # a thumb is broader than its nail
OUTSIDE = -9.0                              # coordinate of "not on a nail / hand back"


def smooth_step(x, a, b):
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def nail_back(m, finger, side):
    """The direction the nail of a finger faces, at rest."""
    back = -palm_normal(m, side)
    if finger == 1:
        # the thumb's nail faces away from the palm and outwards
        out = (m.head(f"finger2-1.{side}") - m.head(f"finger5-1.{side}")).normalized()
        back = (back + out * 0.35).normalized()
    return back


def nail_coords(m):
    """Per vertex (u, v): u 0 at the nail's root .. 1 at its free edge, v
    -1 .. 1 across it (the sine of the angle round the finger, so it runs
    on smoothly); u is OUTSIDE on the palm's half of each finger end and
    away from every finger end."""
    us, vs = [OUTSIDE] * len(m.co), [0.0] * len(m.co)
    for s in SIDES:
        for f in (1, 2, 3, 4, 5):
            bone = f"finger{f}-3.{s}"
            h, tip = m.head(bone), m.tip(bone)
            axis = (tip - h).normalized()
            length = (tip - h).dot(axis)
            back = nail_back(m, f, s)
            back = (back - axis * back.dot(axis)).normalized()
            across = axis.cross(back)
            half = THUMB_HALF_ANGLE if f == 1 else NAIL_HALF_ANGLE
            near = {i for i, w in m.weights[bone] if w > 0.01}
            near.update(i for i, w in m.weights[f"finger{f}-2.{s}"] if w > 0.3)
            for i in near:
                d = m.co[i] - h
                radial = d - axis * d.dot(axis)
                if radial.length == 0:
                    continue
                radial.normalize()
                vs[i] = radial.dot(across) / math.sin(half)
                if radial.dot(back) > -0.2:
                    us[i] = (d.dot(axis) / length - NAIL_ROOT) / (NAIL_EDGE - NAIL_ROOT)
    return us, vs


def nail_faces(m, us, vs):
    """Faces that hold any part of a nail or its fold, for the nail's
    material slot."""
    near = [us[i] > -0.45 and abs(vs[i]) < 1.5 for i in range(len(m.co))]
    return [k for k, face in enumerate(m.faces) if any(near[i] for i in face)]


def flush_weights(m):
    """Per vertex 0..1: how much redder the skin is there."""
    spots = []
    for s in SIDES:
        for f in (1, 2, 3, 4, 5):
            for k in (1, 2, 3):
                spots.append((m.head(f"finger{f}-{k}.{s}"), 0.011, 0.7))
            spots.append((m.tip(f"finger{f}-3.{s}"), 0.012, 1.0))
    eye_l, eye_r = m.head("eye.L"), m.head("eye.R")
    mid = (eye_l + eye_r) / 2
    spots += [(mid + Vector((0.0, -0.03, -0.035)), 0.014, 0.45),     # nose tip
              (mid + Vector((0.0, -0.012, -0.068)), 0.014, 0.8),     # lips
              (eye_l + Vector((0.045, 0.07, -0.01)), 0.03, 0.5),     # ears
              (eye_r + Vector((-0.045, 0.07, -0.01)), 0.03, 0.5),
              (eye_l + Vector((0.01, -0.01, -0.035)), 0.025, 0.25),  # cheeks
              (eye_r + Vector((-0.01, -0.01, -0.035)), 0.025, 0.25)]
    out = [0.0] * len(m.co)
    for i, v in enumerate(m.co):
        acc = 0.0
        for c, r, amount in spots:
            d2 = (v - c).length_squared
            if d2 < 9 * r * r:
                acc = max(acc, amount * math.exp(-d2 / (r * r)))
        out[i] = acc
    return out


def joint_bands(m):
    """Per vertex: (distance along the finger from the nearest finger
    joint, 0..1 how near that joint it is on the back of the finger, 0..1
    on the palm's side). The palm's side of the knuckle joint counts at
    the finger's root, where its crease lies."""
    along = [0.0] * len(m.co)
    back_band = [0.0] * len(m.co)
    palm_band = [0.0] * len(m.co)
    nearest = [1.0] * len(m.co)
    for s in SIDES:
        back = -palm_normal(m, s)
        for f in (1, 2, 3, 4, 5):
            for k in (1, 2, 3):
                bone = f"finger{f}-{k}.{s}"
                j = m.head(bone)
                axis = (m.tail(bone) - j).normalized()
                par = f"finger{f}-{k - 1}.{s}" if k > 1 else f"finger{f}-1.{s}"
                if k == 1:
                    if f == 1:
                        continue
                    # the crease at a finger's root lies a little past the knuckle
                    j = j + axis * 0.012
                # the back as seen across this finger (a finger may bend
                # at rest)
                up = (back - axis * back.dot(axis)).normalized()
                # a neighbour finger's faint weights do not count
                own = [i for i, w in m.weights[bone] + m.weights[par] if w >= 0.2]
                # the middle of the finger's section there (a joint may sit
                # nearer the back than the front)
                sec = [m.co[i] for i in own if abs((m.co[i] - j).dot(axis)) < 0.003
                       and (m.co[i] - j).length < 0.014]
                c = sum(sec, Vector()) / len(sec) if sec else j
                for i in own:
                    v = m.co[i]
                    u = (v - j).dot(axis)
                    if abs(u) >= nearest[i]:
                        continue
                    radial = (v - c) - axis * (v - c).dot(axis)
                    facing = radial.normalized().dot(up) if radial.length > 0 else 0.0
                    near = 1.0 - smooth_step(abs(u), 0.002, 0.007)
                    nearest[i], along[i] = abs(u), u
                    back_band[i] = smooth_step(facing, 0.0, 0.45) * near * (k > 1)
                    palm_band[i] = smooth_step(-facing, 0.2, 0.7) * near
    return along, back_band, palm_band


def palm_side(m):
    """Per vertex 0..1: how much it lies on the palm's side of the hand or
    of a finger (the palm and the finger pads are paler and pinker)."""
    out = [0.0] * len(m.co)
    for s in SIDES:
        n = palm_normal(m, s)
        w = m.head(f"wrist.{s}")
        for bone, pairs in m.weights.items():
            if bone[-1] != s or not bone.startswith(("wrist", "metacarpal", "finger")):
                continue
            h = m.head(bone)
            axis = (m.tail(bone) - h).normalized()
            for i, wt in pairs:
                if wt < 0.3:
                    continue
                d = m.co[i] - (w if bone.startswith(("wrist", "metacarpal")) else h)
                if bone.startswith("finger"):
                    d = d - axis * d.dot(axis)
                    d = d.normalized() * 0.01 if d.length > 0 else d
                out[i] = max(out[i], smooth_step(d.dot(n), 0.001, 0.007))
    return out


def tendon_fan(m):
    """Per vertex (a, b, g) round each hand: a 0 at the wrist .. 1 at the
    knuckles, b the finger whose extensor tendon runs there (2 index .. 5
    little, fractional between them; the tendons lie at whole b), g 0..1
    how much the vertex lies on the back of the hand. a is OUTSIDE away
    from the forearms and hands; a, b run on smoothly over forearm and
    fingers so the shader's window on a ends them."""
    a_out, b_out, g_out = [OUTSIDE] * len(m.co), [0.0] * len(m.co), [0.0] * len(m.co)
    for s in SIDES:
        n = palm_normal(m, s)
        w = m.head(f"wrist.{s}")
        knuckles = [m.head(f"finger{f}-1.{s}") for f in (2, 3, 4, 5)]
        mid = sum(knuckles, Vector()) / 4
        rise = (mid - w).dot(-n)
        along = (mid - w) - n * (mid - w).dot(n)
        span = along.length
        along.normalize()
        across = along.cross(n)
        origin = w - along * (0.35 * span)      # the tendons converge behind the wrist

        def angle(p):
            d = p - origin
            return math.atan2(d.dot(across), d.dot(along))
        sign = 1.0 if angle(knuckles[0]) < angle(knuckles[-1]) else -1.0
        phis = [sign * angle(k) for k in knuckles]
        near = set()
        for bone, pairs in m.weights.items():
            if bone[-1] == s and bone.startswith(("lowerarm02", "wrist", "metacarpal", "finger")):
                near.update(i for i, wt in pairs if wt > 0.05)
        for i in near:
            p = m.co[i]
            phi = sign * angle(p)
            k = 0 if phi < phis[1] else (1 if phi < phis[2] else 2)
            a_out[i] = (p - w).dot(along) / span
            b_out[i] = 2 + k + (phi - phis[k]) / (phis[k + 1] - phis[k])
            # height over the line from the wrist to the knuckles' middle
            t = max(0.0, min(1.0, a_out[i]))
            g_out[i] = smooth_step((p - w).dot(-n) - t * rise, 0.003, 0.008)
    return a_out, b_out, g_out
