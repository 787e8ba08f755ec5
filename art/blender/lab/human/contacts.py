"""Named placements of a hand against simple objects, as Reach targets:
round a vertical or tilted cylinder (a microscope's tube), flat on a table,
against the side of a block. Each gives where the middle of the palm goes
and which way palm and fingers face; the fingers then close by a Grip.

It computes targets only; whether they are reachable is the IK's answer.
"""

from mathutils import Vector

from .pose import Reach

PALM_T = 0.014            # palm skin to the middle of the hand's thickness


def little_side(side):
    """+1 or -1: which way the little finger lies along the hand frame's x
    (x = fingers cross palm normal) for that hand."""
    from .basemesh import base_mesh
    from .rig import palm_normal
    m = base_mesh()
    y = (m.head(f"finger3-1.{side}") - m.head(f"wrist.{side}")).normalized()
    x = y.cross(palm_normal(m, side))
    return 1.0 if x.dot(m.head(f"finger5-1.{side}") - m.head(f"finger2-1.{side}")) > 0 else -1.0


def on_cylinder(centre, axis, radius, towards, side, pole=(0.0, 0.0, -1.0), fingers_up=0.0):
    """Palm of hand side against a cylinder (axis point centre, direction
    axis, radius), on the side facing the point towards (e.g. the
    shoulder); the fingers wrap round it across the axis, the index finger
    above the little one (fingers_up tilts them along the axis)."""
    c, a = Vector(centre), Vector(axis).normalized()
    out = Vector(towards) - c
    out = (out - a * out.dot(a)).normalized()
    palm = c + out * (radius + PALM_T * 0.6)
    tangent = a.cross(out).normalized()
    if little_side(side) * tangent.cross(-out).dot(a) > 0:
        tangent = -tangent
    fingers = (tangent + a * fingers_up).normalized()
    return Reach(tuple(palm), tuple(-out), tuple(fingers), pole)


def on_table(point, fingers, height=0.0, pole=(0.0, 0.0, -1.0)):
    """Palm down on a horizontal face at height, the fingers along fingers."""
    p = Vector((point[0], point[1], height + 0.021))
    f = Vector(fingers)
    f.z = 0.0
    return Reach(tuple(p), (0.0, 0.0, -1.0), tuple(f.normalized()), pole)


def on_box_side(point, normal, fingers, pole=(0.0, 0.0, -1.0)):
    """Palm against a block's side face at point (outward normal normal),
    the fingers along fingers (e.g. down or round the edge)."""
    n = Vector(normal).normalized()
    return Reach(tuple(Vector(point) + n * (PALM_T * 0.6)), tuple(-n), tuple(Vector(fingers)),
                 pole)
