"""The fingers and thumb of a hand: their joint chains for the skin
skeleton, and the nails laid over their ends.

A finger is a chain of skeleton points from the knuckle to the tip. Each
joint point is lifted a little towards the back of the hand, which raises
a bump over the joint and leaves a crease on the palm side once the skin
modifier wraps it; between joints the finger narrows a little; the last
segment ends in a pad bulging towards the palm. Fingers taper to the tip
and are wider than they are deep (the hand module applies that ratio).

This module knows nothing of poses or of what the hand holds: it turns a
curl into points, and a finished chain into a nail.
"""

import math

import bmesh
import bpy
from mathutils import Matrix, Vector

from .core import link
from .nodes import Nodes, srgb

# knuckle (x, y), bone lengths and skin radii (knuckle .. tip) of the fingers
FINGERS = {
    "index": ((0.086, 0.027), (0.040, 0.025, 0.021), (0.0094, 0.0084, 0.0074, 0.0064)),
    "middle": ((0.090, 0.007), (0.045, 0.028, 0.022), (0.0096, 0.0086, 0.0076, 0.0066)),
    "ring": ((0.086, -0.0135), (0.042, 0.027, 0.021), (0.0090, 0.0080, 0.0071, 0.0062)),
    "little": ((0.077, -0.031), (0.032, 0.021, 0.019), (0.0080, 0.0071, 0.0063, 0.0055)),
}
FINGER_ORDER = ("index", "middle", "ring", "little")
JOINT_MAX = (math.radians(70), math.radians(100), math.radians(65))   # at curl 1
THUMB_BASE = Vector((0.022, 0.024, -0.010))
THUMB_BONES = (0.044, 0.032, 0.027)
THUMB_RADII = (0.0145, 0.0106, 0.0093, 0.0082)
FLAT = 0.84             # depth of a finger over its width
THUMB_FLAT = 0.9
JOINT_LIFT = 0.24       # joint points lifted dorsally, as a share of their radius
WAIST = 0.9            # radius between joints, as a share of the joints' mean
SKIN_SHRINK = 0.93      # the subdivided skin lies this much inside its radius


def finger_joints(name, curl, spread):
    """Skeleton points and radii of one finger, knuckle to tip, with the
    direction and back normal of the last bone."""
    (kx, ky), bones, radii = FINGERS[name]
    fan = math.radians(spread) * (FINGER_ORDER.index(name) - 1.3)
    d = Vector((math.cos(fan), math.sin(fan), -0.08)).normalized()
    axis = Vector((0, 0, 1)).cross(d).normalized()
    pts, dirs = [Vector((kx, ky, 0.0))], [d]
    for bone, limit in zip(bones, JOINT_MAX):
        d = Matrix.Rotation(limit * curl, 3, axis) @ d
        pts.append(pts[-1] + d * bone)
        dirs.append(d)
    return shape_chain(pts, dirs, axis, list(radii))


def thumb_joints(abduct, palmar, curl):
    a, p = math.radians(abduct), math.radians(palmar)
    d = Vector((math.cos(a) * math.cos(p), math.sin(a) * math.cos(p), -math.sin(p)))
    axis = Vector((0, 1, 0)).cross(d).normalized()
    pts, dirs = [THUMB_BASE.copy()], [d]
    for bone, bend in zip(THUMB_BONES, (0.25 * curl, 0.55 * curl, 1.1 * curl)):
        d = Matrix.Rotation(bend, 3, axis) @ d
        pts.append(pts[-1] + d * bone)
        dirs.append(d)
    return shape_chain(pts, dirs, axis, list(THUMB_RADII), first_lift=False)


def shape_chain(joints, dirs, axis, radii, first_lift=True):
    """Dense chain from the joints: lifted joints, a waist between each
    pair, and a rounded end. dirs[i] is the direction arriving at joint i."""
    pts, rs = [], []
    last = len(joints) - 1
    for i in range(last):
        a, b = joints[i], joints[i + 1]
        out = dirs[i + 1]
        bend = (dirs[i] + out).normalized()
        back = bend.cross(axis).normalized()
        lift = JOINT_LIFT if (i > 0 or first_lift) else 0.0
        pts.append(a + back * radii[i] * lift)
        rs.append(radii[i])
        if i + 1 < last:
            pts.append(a.lerp(b, 0.5))
            rs.append(WAIST * (radii[i] + radii[i + 1]) / 2)
    d = dirs[-1]
    back = d.cross(axis).normalized()
    return finger_tip(pts, rs, joints[-2], joints[-1], radii[-1], d, back)


def finger_tip(pts, rs, dip, end, rd, d, back):
    """Round the end: the pad bulges towards the palm side, the last vertex
    sits a little short of the tip with a smaller radius."""
    length = (end - dip).length
    pts += [dip + d * length * 0.58 - back * rd * 0.16, end - d * 0.0014 - back * rd * 0.05]
    rs += [rd * 1.02, rd * 0.74]
    return pts, rs, d, back


# --- nails ---------------------------------------------------------------

def mat_nail_plate(name="nail_plate"):
    """Nail plate: a glossy pinkish-white shell, pinker over the bed, with
    a pale half-moon at its root and a whitish free edge beyond the pad.
    The shell's UV runs v from root (0) to free edge (1)."""
    n = Nodes(name)
    uv = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("UV"), uv.inputs[0])
    v = uv.outputs["Y"]
    bed, edge, moon = srgb(228, 164, 158), srgb(244, 236, 222), srgb(236, 204, 196)
    col = n.ramp(v, [(0.0, moon), (0.16, moon), (0.26, bed), (0.78, bed), (0.86, edge),
                     (1.0, edge)])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Subsurface Color"])
    n.bsdf.subsurface_method = "BURLEY"
    n.set(n.bsdf, Subsurface=0.08, Subsurface_Radius=(0.002, 0.001, 0.001), Roughness=0.16,
          Specular=0.6, Clearcoat=0.6, Clearcoat_Roughness=0.06)
    # faint ridges along the nail
    ridge = n.new("ShaderNodeTexWave", wave_type="BANDS", bands_direction="X")
    n.set(ridge, Scale=30.0)
    n.nt.links.new(n.coord("UV"), ridge.inputs["Vector"])
    n.nt.links.new(n.bump(ridge.outputs["Fac"], 0.05, 0.0001), n.bsdf.inputs["Normal"])
    return n.mat


def nail(name, pts, radii, d, back, hand, material):
    """A curved shell over the back of the last bone (about 60 % of the
    finger's width, 40 % of the bone's length, its free edge reaching the
    tip), shrunk onto the skin and standing a little proud of it."""
    dip, tip = pts[-3], pts[-1]
    length = (tip - dip).length + 0.0014
    side = d.cross(back).normalized()
    r = radii[-2] * SKIN_SHRINK
    bm = bmesh.new()
    uv_layer = bm.loops.layers.uv.new("UVMap")
    rows, cols = 8, 6
    grid = []
    for i in range(rows + 1):
        t = 0.58 + 0.46 * i / rows
        # the root and the free edge are rounded: narrower there
        half = math.radians(38) * (1.0 - 0.25 * (abs(2 * i / rows - 1.0) ** 3))
        row = []
        for j in range(cols + 1):
            ang = half * (2 * j / cols - 1)
            p = dip + d * length * t + (back * math.cos(ang) + side * math.sin(ang)) * (r + 0.001)
            row.append(bm.verts.new(p))
        grid.append(row)
    for i in range(rows):
        for j in range(cols):
            f = bm.faces.new((grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j]))
            for loop, (ii, jj) in zip(f.loops, ((i, j), (i, j + 1), (i + 1, j + 1), (i + 1, j))):
                loop[uv_layer].uv = (jj / cols, ii / rows)
    obj = link(bpy.data.objects.new(name, bpy.data.meshes.new(name)))
    bm.to_mesh(obj.data)
    bm.free()
    for p in obj.data.polygons:
        p.use_smooth = True
    obj.data.materials.append(material)
    obj.parent = hand
    wrap = obj.modifiers.new("onto_skin", "SHRINKWRAP")
    wrap.target = hand
    wrap.wrap_method = "NEAREST_SURFACEPOINT"
    wrap.wrap_mode = "OUTSIDE_SURFACE"
    wrap.offset = 0.0003
    shell = obj.modifiers.new("shell", "SOLIDIFY")
    shell.thickness = 0.0006
    shell.offset = 1.0
    shell.use_rim = True
    # no subdivision: it would pull the curved shell into the finger
    return obj
