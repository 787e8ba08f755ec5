"""Signed distances of the specimen and the anvil, and the check that the
operator's fingers really hold them: each holding fingertip within 1 mm of
the surface, no skin more than 1 mm inside it, nothing left floating.

It measures the rendered skin (read back through the Operator) against
simple solids given by signed distance functions (negative inside). It
does not pose anything and does not judge the hand against itself: fingers
crossing each other are the operator's own check.
"""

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
