"""Signed distances of the specimen and the anvil, and the check that the
operator's fingers really hold them: each holding fingertip within 1 mm of
the surface, no skin more than 1 mm inside it, nothing left floating.

It measures the rendered skin (read back through the Operator) against
simple solids given by signed distance functions (negative inside), and
against the picture: check_clear_of() fails a frame whose skin comes
between the camera and the indenter's point. It does not pose anything
and does not judge the hand against itself: fingers crossing each other
are the operator's own check.
"""

import math

from .core import ANVIL_H, SPINDLE_Y
from .sdf import disc_sdf

TOUCH = 0.001            # a holding fingertip is at most this far off
SINK = 0.001             # and no skin is deeper than this inside


def anvil_sdf(top, radius=0.0445):
    """The anvil's working head, its face at top."""
    return disc_sdf((0.0, SPINDLE_Y), radius, top - ANVIL_H * 0.5, top)


def deepest(points, sdf):
    """How far the deepest of points lies inside sdf (m, 0 when none is),
    and that point."""
    d, p = min(((sdf(p), p) for p in points), key=lambda t: t[0])
    return max(0.0, -d), p


def culprit(op, skin, sdf):
    """Which finger of which hand sinks deepest (the hand's palm if none)."""
    worst = (0.0, "")
    for side in op.contacts.keys() | {"L", "R"}:
        try:
            sets = op.finger_sets(side)
        except KeyError:
            continue
        for (f, part), idx in sets.items():
            if part == "all" and idx:
                d = min(sdf(skin[i]) for i in idx)
                worst = min(worst, (d, f" ({side} finger {f})"))
    return worst[1] or " (palm)"


def check_hold(label, op, holds, sdf, solids=None, touch=TOUCH, sink=SINK):
    """Check one frame's hands: holds {side: fingers (1 thumb .. 5 little)}
    are the digits whose end pads must touch sdf; no skin may sink into
    solids (default sdf) deeper than sink. Prints one line per hand and
    returns a list of faults (empty when the frame passes)."""
    faults = []
    skin = op.skin()
    depth, where = deepest(skin, solids or sdf)
    if depth > sink:
        faults.append(f"{label}: skin {depth * 1000:.2f} mm inside at "
                      f"({where.x:.3f}, {where.y:.3f}, {where.z:.3f}){culprit(op, skin, solids or sdf)}")
    for side, fingers in holds.items():
        sets = op.finger_sets(side)
        parts = []
        for f in fingers:
            d = min(sdf(skin[i]) for i in sets[(f, "tip")])
            parts.append(f"{f}:{d * 1000:+.2f}")
            if d > touch:
                faults.append(f"{label}: {side} finger {f} {d * 1000:.2f} mm off")
            if d < -sink:
                faults.append(f"{label}: {side} finger {f} {-d * 1000:.2f} mm in")
        print(f"CONTACT {label} {side} [{' '.join(parts)}] mm, deepest skin "
              f"{depth * 1000:.2f} mm", flush=True)
    if not holds:
        print(f"CONTACT {label} nothing held, deepest skin {depth * 1000:.2f} mm", flush=True)
    return faults


def check_supported(label, bottom_z, anvil_top, held, tol=0.0002):
    """A specimen not held must lie on the anvil: its underside at the face."""
    if held or abs(bottom_z - anvil_top) <= tol:
        return []
    return [f"{label}: specimen {1000 * (bottom_z - anvil_top):.1f} mm off the anvil, unheld"]


def in_picture(cam, scene, point):
    """Picture pixel (x right, y down) and depth along the view (m) of a
    world point; depth <= 0 behind the camera."""
    local = cam.matrix_world.inverted() @ point
    depth = -local.z
    if depth <= 1e-6:
        return None, depth
    data = cam.data
    w, h = scene.render.resolution_x, scene.render.resolution_y
    f = data.lens / data.sensor_width * w
    return (w / 2 + f * local.x / depth + data.shift_x * w,
            h / 2 - f * local.y / depth - data.shift_y * w), depth


def check_clear_of(label, scene, cam, skin, points, px=6.0):
    """No skin may lie in front of any of points (world: the indenter's
    point and its cone) within px pixels of it in the picture, so no finger
    crosses the indenter. Prints the nearest skin's distance in pixels and
    returns a list of faults."""
    faults = []
    targets = [(p, *in_picture(cam, scene, p)) for p in points]
    nearest = math.inf
    m = cam.matrix_world.inverted()
    w, h = scene.render.resolution_x, scene.render.resolution_y
    f = cam.data.lens / cam.data.sensor_width * w
    for v in skin:
        local = m @ v
        depth = -local.z
        if depth <= 1e-6:
            continue
        x = w / 2 + f * local.x / depth + cam.data.shift_x * w
        y = h / 2 - f * local.y / depth - cam.data.shift_y * w
        for p, at, d in targets:
            if at is None or depth >= d:
                continue
            gap = math.hypot(x - at[0], y - at[1])
            nearest = min(nearest, gap)
            if gap < px:
                faults.append(f"{label}: skin in front of the indenter at "
                              f"({p.x:.3f}, {p.y:.3f}, {p.z:.3f}), {gap:.1f} px off it")
                break
        if len(faults) > 3:
            break
    print(f"CLEAR {label} nearest skin in front of the indenter {nearest:.1f} px", flush=True)
    return faults
