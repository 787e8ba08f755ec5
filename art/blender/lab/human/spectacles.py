"""The operator's spectacles: a dark acetate frame, the kind a workshop
man wears, with rims some 4 mm wide and deep round two squarish lenses, a
keyhole bridge over the nose and flat temples that run back along the side
of the head, clear of the skin, and curl down behind the ears. The lenses
are clear glass with a faint coating, so they show the room as a bright
reflection.

Everything is built round the rest head (base mesh coordinates) and then
moved with the head bone by the caller (lab.human.head). It makes no eyes
and does not fit the frame to any head but the base mesh's.
"""

import math

import bmesh
from mathutils import Vector

from ..core import mesh_object
from ..nodes import Nodes, srgb
from .basemesh import base_mesh

LENS_W = 0.0235           # half the lens's width
LENS_H = 0.0175           # half its height
LENS_X = 0.032            # lens centre off the middle of the face
AHEAD = 0.027             # lens plane in front of the eyeballs' centres
RIM_W = 0.0052            # the rim's face, round the lens
RIM_D = 0.0045            # and its depth, front to back
TEMPLE_H = (0.0095, 0.0055)   # temple height at the hinge and over the ear
TEMPLE_T = 0.0032
CLEAR = 0.0022            # temple's inner face off the skin


def mat_frame(name="spectacle_frame"):
    """Dark brown-black acetate, polished."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(22, 16, 13), Roughness=0.22, Specular=0.5, Clearcoat=0.8,
          Clearcoat_Roughness=0.05)
    return n.mat


def mat_spectacle_glass(name="spectacle_glass"):
    """Crown glass with a greenish anti-reflection coat: clear, but it
    keeps a soft bright reflection of whatever lit faces it."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=(0.93, 0.97, 0.95, 1.0), Roughness=0.0, Transmission=1.0,
          IOR=1.7, Specular=0.7)
    return n.mat


def lens_outline(c, w=LENS_W, h=LENS_H, n=48):
    """A rounded rectangle of a lens about its centre c, in the x-z plane,
    a little deeper towards the temple than at the nose."""
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        ca, sa = math.cos(a), math.sin(a)
        x = w * math.copysign(abs(ca) ** 0.55, ca)
        z = h * math.copysign(abs(sa) ** 0.65, sa)
        if z < 0:
            # the lower rim slopes up towards the nose
            z *= 1.0 - 0.18 * max(0.0, -x * math.copysign(1.0, c.x) / w)
        pts.append(c + Vector((x, 0.0, z)))
    return pts


def sweep(name, pts, ups, widths, material, cyclic=False):
    """A bar of rectangular section along pts: at each point the section is
    widths[i] = (along up, across) about the point, up given by ups[i]."""
    bm = bmesh.new()
    n = len(pts)
    rings = []
    for i, p in enumerate(pts):
        a = pts[(i + 1) % n] if cyclic or i + 1 < n else p
        b = pts[i - 1] if cyclic or i > 0 else p
        t = (a - b).normalized()
        u = Vector(ups[i])
        u = (u - t * u.dot(t)).normalized()
        s = t.cross(u)
        hu, hs = widths[i][0] / 2, widths[i][1] / 2
        rings.append([bm.verts.new(p + u * du + s * ds)
                      for du, ds in ((hu, hs), (hu, -hs), (-hu, -hs), (-hu, hs))])
    for i in range(n if cyclic else n - 1):
        r0, r1 = rings[i], rings[(i + 1) % n]
        for k in range(4):
            bm.faces.new((r0[k], r0[(k + 1) % 4], r1[(k + 1) % 4], r1[k]))
    if not cyclic:
        bm.faces.new(list(reversed(rings[0])))
        bm.faces.new(rings[-1])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return mesh_object(name, bm, material, auto_smooth=50.0)


def rim(name, c, material):
    """The rim: a bar swept round the lens, its inner edge a hair inside the
    lens's outline (the groove the lens sits in)."""
    outline = lens_outline(c)
    n = len(outline)
    pts, ups = [], []
    for i, p in enumerate(outline):
        t = outline[(i + 1) % n] - outline[i - 1]
        out = t.cross(Vector((0.0, 1.0, 0.0))).normalized()
        if out.dot(p - c) < 0:
            out = -out
        pts.append(p + out * (RIM_W / 2 - 0.0006))
        ups.append(out)
    return sweep(name, pts, ups, [(RIM_W, RIM_D)] * n, material, cyclic=True)


def lens(name, c, material):
    bm = bmesh.new()
    vs = [bm.verts.new(p) for p in lens_outline(c, LENS_W + 0.0004, LENS_H + 0.0004)]
    face = bm.faces.new(vs)
    ext = bmesh.ops.extrude_face_region(bm, geom=[face])
    for v in ext["geom"]:
        if isinstance(v, bmesh.types.BMVert):
            v.co.y += 0.0018
    for v in vs:
        v.co.y -= 0.0002
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return mesh_object(name, bm, material)


def skin_side(y, z, sgn, half=0.006):
    """How far out (|x|) the rest skin reaches near (y, z) on side sgn,
    the outer ear left out."""
    xs = [v.x * sgn for v in base_mesh().co
          if abs(v.y - y) < half and abs(v.z - z) < half and 0.0 < v.x * sgn < 0.076]
    return max(xs, default=0.0)


def temple_path(hinge, ear, sgn, steps=12):
    """From the hinge straight back to the top of the ear, pushed out
    wherever the side of the head would be closer than CLEAR, then down
    behind the ear."""
    pts = []
    for k in range(steps + 1):
        p = hinge.lerp(ear, k / steps)
        side = skin_side(p.y, p.z, sgn) + CLEAR + TEMPLE_T / 2
        if p.x * sgn < side:
            p.x = side * sgn
        pts.append(p)
    end = pts[-1]
    pts += [end + Vector((-sgn * 0.0015, 0.011, -0.008)),
            end + Vector((-sgn * 0.003, 0.017, -0.02)),
            end + Vector((-sgn * 0.0045, 0.018, -0.03))]
    return pts


def lens_centre(s):
    """Rest position of the middle of lens s ("L" or "R")."""
    el = base_mesh().head("eye.L")
    return Vector(((1.0 if s == "L" else -1.0) * LENS_X, el.y - AHEAD, el.z - 0.002))


def rim_edge(s, n=24):
    """Rest points round the outer edge of rim s: what would touch first
    when the spectacles come down on something."""
    c = lens_centre(s)
    out = []
    for p in lens_outline(c, n=n):
        d = p - c
        out.append(p + d.normalized() * RIM_W + Vector((0.0, -RIM_D / 2, 0.0)))
    return out


def asset_spectacles(name):
    """Spectacles on the rest head: [objects], to be moved with the head."""
    m = base_mesh()
    frame, glass = mat_frame(f"{name}_frame"), mat_spectacle_glass(f"{name}_glass")
    el = m.head("eye.L")
    y0, z0 = lens_centre("L").y, lens_centre("L").z
    objs = []
    for s in ("L", "R"):
        sgn = 1.0 if s == "L" else -1.0
        c = lens_centre(s)
        objs += [rim(f"{name}_rim_{s}", c, frame), lens(f"{name}_lens_{s}", c, glass)]
        # end piece: the rim's outer top corner carried out to the hinge
        edge = sgn * (LENS_X + LENS_W + RIM_W * 0.7)
        hinge = Vector((sgn * 0.061, y0 + 0.006, z0 + LENS_H * 0.45))
        piece = [Vector((edge - sgn * 0.002, y0, z0 + LENS_H * 0.45)),
                 Vector((edge + sgn * 0.002, y0 + 0.0005, z0 + LENS_H * 0.45)), hinge]
        objs.append(sweep(f"{name}_end_{s}", piece, [(0, 0, 1)] * 3,
                          [(TEMPLE_H[0], RIM_D)] * 3, frame))
        ear = Vector((sgn * 0.0755, el.y + 0.088, el.z + 0.002))
        pts = [hinge] + temple_path(hinge + Vector((0.0, 0.004, 0.0)), ear, sgn)
        k = len(pts) - 1
        widths = [(TEMPLE_H[0] + (TEMPLE_H[1] - TEMPLE_H[0]) * min(1.0, i / (k - 2)), TEMPLE_T)
                  for i in range(k + 1)]
        ups = [(0.0, 0.0, 1.0)] * (k - 2) + [(0.0, 1.0, 1.0), (0.0, 1.0, 0.3), (0.0, 1.0, 0.1)]
        objs.append(sweep(f"{name}_temple_{s}", pts, ups, widths, frame))
    # keyhole bridge: from the top inner corner of one rim over the nose
    ix = LENS_X - LENS_W + 0.001
    bridge = [Vector((-ix, y0, z0 + LENS_H * 0.35)), Vector((-0.006, y0 - 0.0005, z0 + 0.013)),
              Vector((0.0, y0 - 0.0008, z0 + 0.0145)), Vector((0.006, y0 - 0.0005, z0 + 0.013)),
              Vector((ix, y0, z0 + LENS_H * 0.35))]
    objs.append(sweep(f"{name}_bridge", bridge, [(0.0, 0.0, 1.0)] * 5,
                      [(0.0032, RIM_D * 0.8)] * 5, frame))
    return objs
