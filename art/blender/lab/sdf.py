"""Signed distance functions of simple solids: world point -> metres,
negative inside. The contact checks and the hands that must stop at a face
measure against these; nothing here builds geometry.
"""

import math

from mathutils import Vector


def box_sdf(centre, half, yaw=0.0):
    """A box of half sizes half (x, y, z) centred at centre, turned by yaw
    about z."""
    c = Vector(centre)
    cs, sn = math.cos(yaw), math.sin(yaw)
    hx, hy, hz = half

    def sdf(p):
        d = Vector(p) - c
        x, y = cs * d.x + sn * d.y, -sn * d.x + cs * d.y
        q = (abs(x) - hx, abs(y) - hy, abs(d.z) - hz)
        out = math.sqrt(sum(max(v, 0.0) ** 2 for v in q))
        return out + min(max(q), 0.0)
    return sdf


def disc_sdf(centre_xy, radius, z0, z1):
    """An upright cylinder: axis through centre_xy, faces at z0 and z1."""
    cx, cy = centre_xy

    def sdf(p):
        r = math.hypot(p[0] - cx, p[1] - cy) - radius
        h = max(z0 - p[2], p[2] - z1)
        return math.hypot(max(r, 0.0), max(h, 0.0)) + min(max(r, h), 0.0)
    return sdf


def union(*sdfs):
    return lambda p: min(f(p) for f in sdfs)
