"""The operator's skin and skeleton as Blender objects: one mesh from the
base mesh's body faces (subdivided once), an armature from its skeleton with
every bone's axes set so that a positive turn about the bone's own x is a
flexion (the tail moving to the bone's front: forward for trunk and legs,
towards the palm for hands and fingers, towards the inside of the elbow for
arms), vertex groups from the skinning weights, an armature modifier.

It builds the rest shape only; lab.human.pose turns the bones.
"""

import math

import bpy
from mathutils import Matrix, Vector

from ..core import link
from .basemesh import base_mesh

FRONT = Vector((0.0, -1.0, 0.0))
FINGERS = (1, 2, 3, 4, 5)             # 1 is the thumb
SIDES = ("L", "R")


def arm_front(m, side):
    """The side of the arm the elbow flexes towards: the forearm's direction
    away from the upper arm's line."""
    up = (m.tail(f"upperarm02.{side}") - m.head(f"upperarm01.{side}")).normalized()
    fore = (m.tail(f"lowerarm02.{side}") - m.head(f"lowerarm01.{side}")).normalized()
    f = fore - up * fore.dot(up)
    if f.length < 0.05:
        f = FRONT.copy()
    return f.normalized()


def palm_normal(m, side):
    """Unit normal out of the palm (away from the back of the hand)."""
    wrist = m.head(f"wrist.{side}")
    along = (m.head(f"finger3-1.{side}") - wrist).normalized()
    across = m.head(f"finger2-1.{side}") - m.head(f"finger5-1.{side}")
    n = along.cross(across).normalized()
    # the thumb's root stands out on the palm's side
    if n.dot(m.head(f"finger1-2.{side}") - wrist) < 0.0:
        n = -n
    return n


def front_of(m, name):
    """The direction a positive flexion moves the bone's tail."""
    side = name[-1] if name[-2:] in (".L", ".R") else None
    if side and name.startswith(("upperarm", "lowerarm", "shoulder", "clavicle")):
        return arm_front(m, side)
    if side and name.startswith(("wrist", "metacarpal", "finger")):
        n = palm_normal(m, side)
        if name.startswith("finger1"):
            # the thumb flexes across the palm, towards the little finger
            n = (m.head(f"finger5-1.{side}") - m.head(f"finger2-1.{side}")).normalized()
        return n
    return FRONT.copy()


def asset_body(name="operator", material=None):
    """The skin mesh; returns the object (not yet deformed)."""
    m = base_mesh()
    me = bpy.data.meshes.new(name)
    me.from_pydata([tuple(v) for v in m.co], [], m.faces)
    me.validate()
    for p in me.polygons:
        p.use_smooth = True
    obj = link(bpy.data.objects.new(name, me))
    if material is not None:
        me.materials.append(material)
    for bone, pairs in m.weights.items():
        g = obj.vertex_groups.new(name=bone)
        for i, w in pairs:
            g.add([i], w, "REPLACE")
    return obj


def asset_armature(name="operator_rig"):
    """The skeleton in rest pose, bones' rolls set by front_of."""
    m = base_mesh()
    data = bpy.data.armatures.new(name)
    rig = link(bpy.data.objects.new(name, data))
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    order = []

    def visit(b):
        if b in order:
            return
        par = m.bones[b][2]
        if par:
            visit(par)
        order.append(b)
    for b in m.bones:
        visit(b)
    for b in order:
        eb = data.edit_bones.new(b)
        eb.head, eb.tail = m.head(b), m.tail(b)
        if (eb.tail - eb.head).length < 1e-4:
            eb.tail = eb.head + Vector((0.0, 0.0, 0.005))
        y = (eb.tail - eb.head).normalized()
        f = front_of(m, b)
        f = f - y * f.dot(y)
        if f.length < 1e-3:
            f = FRONT - y * FRONT.dot(y)
        eb.align_roll(f.normalized())
        par = m.bones[b][2]
        if par:
            eb.parent = data.edit_bones[par]
            eb.use_connect = False
        eb.use_deform = True
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in rig.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return rig


def bind(body, rig, subdivide=1):
    """Armature modifier, then one level of subdivision."""
    body.parent = rig
    mod = body.modifiers.new("rig", "ARMATURE")
    mod.object = rig
    mod.use_vertex_groups = True
    mod.use_deform_preserve_volume = False
    if subdivide:
        sub = body.modifiers.new("subdivide", "SUBSURF")
        sub.levels = subdivide
        sub.render_levels = subdivide
        sub.quality = 2
    return body


class RestFrames:
    """Rest matrices (armature space) of every bone, for forward kinematics
    done in Python before the pose is handed to Blender."""

    def __init__(self, rig):
        self.rest = {b.name: b.matrix_local.copy() for b in rig.data.bones}
        self.parent = {b.name: (b.parent.name if b.parent else None) for b in rig.data.bones}
        self.rel = {}
        for b, r in self.rest.items():
            p = self.parent[b]
            self.rel[b] = (self.rest[p].inverted() @ r) if p else r.copy()
        self.length = {b.name: b.length for b in rig.data.bones}

    def chain(self, bone):
        """Bone names from the root down to bone."""
        out = []
        while bone:
            out.append(bone)
            bone = self.parent[bone]
        return out[::-1]

    def pose_matrix(self, bone, quats, cache=None):
        """Armature-space matrix of bone for local rotations quats."""
        cache = {} if cache is None else cache
        if bone in cache:
            return cache[bone]
        p = self.parent[bone]
        q = quats.get(bone)
        local = self.rel[bone] @ (q.to_matrix().to_4x4() if q is not None else Matrix())
        mat = (self.pose_matrix(p, quats, cache) @ local) if p else local
        cache[bone] = mat
        return mat

    def local_for(self, bone, world_rot, quats, cache=None):
        """The local rotation that gives bone the armature-space
        orientation world_rot (3x3), its parents posed by quats."""
        p = self.parent[bone]
        base = (self.pose_matrix(p, quats, cache) @ self.rel[bone]) if p else self.rel[bone]
        return (base.to_3x3().inverted() @ world_rot).to_quaternion()


def axis_angle_q(axis, deg):
    from mathutils import Quaternion
    return Quaternion(Vector(axis), math.radians(deg))
