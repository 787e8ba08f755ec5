"""The operator as one asset: skin, skeleton, pose, grips, clothes, head.

asset_operator(M, pose, ...) builds everything for one still and returns
an Operator, through which a shot or a check reads back where fingertips,
eyes and joints ended up. A shot that shows only a forearm and hand asks
for parts={"R"} (or {"L"}): the rest of the body is masked away inside the
sleeve, but it is still posed, so the arm hangs from a real shoulder.
"""

import bpy
from mathutils import Vector

from ..core import asset_rng
from . import clothes, head, outfit
from .basemesh import base_mesh
from .grip import close_fingers, finger_vertices, skin_points
from .pose import Hand, Skeleton, pose_skeleton
from .rig import asset_armature, asset_body, bind
from .skin import mat_nail, mat_skin, paint

ARM_BONES = ("lowerarm01", "lowerarm02", "wrist", "metacarpal", "finger")


class Operator:
    """What asset_operator made: rig, body (skin), skeleton (the pose, see
    lab.human.pose), objects, contacts {side: {finger: metres}}, miss
    {side: how far the palm stayed from its Reach, metres}."""

    def __init__(self, rig, body, skeleton, objects, pose):
        self.rig, self.body, self.skeleton = rig, body, skeleton
        self.objects, self.pose = objects, pose
        self.contacts, self.miss = {}, {}

    def fingertip(self, side, finger):
        """World position of the tip of a finger's skin (1 thumb .. 5 little)."""
        m = base_mesh()
        bone = f"finger{finger}-3.{side}"
        return self.skeleton.world(self.skeleton.point(bone, m.tip(bone)))

    def eye(self, side):
        """World position of the centre of an eyeball."""
        return eye_of(self.skeleton, side)[0]

    def violations(self):
        return self.skeleton.violations()

    def skin(self):
        return skin_points(self.body)

    def finger_sets(self, side):
        return finger_vertices(self.body, side)


_solver = {}


def skeleton_for(pose):
    """The skeleton in pose (arms' IK and all), without building the body:
    for a shot that solves where the operator must stand or how far bend.
    The rig it was read from is removed again."""
    if "sk" not in _solver:
        rig = asset_armature("operator_solver")
        sk = Skeleton(rig)
        data = rig.data
        bpy.data.objects.remove(rig)
        bpy.data.armatures.remove(data)
        sk.rig = None
        _solver["sk"] = sk
    sk = _solver["sk"]
    pose_skeleton(sk, pose)
    return sk


def eye_of(sk, side="L"):
    """World centre of an eyeball and the gaze direction of a posed skeleton."""
    p = sk.world(sk.point("head", base_mesh().head(f"eye.{side}")))
    gaze = sk.place.to_3x3() @ sk.G("head") @ Vector((0.0, -1.0, 0.0))
    return p, gaze.normalized()


def arm_only(body, sides):
    """Keep only the forearms and hands of sides (for close-ups)."""
    g = body.vertex_groups.new(name="shown")
    m = base_mesh()
    keep = {}
    for bone, pairs in m.weights.items():
        if bone[-1] in sides and bone.startswith(ARM_BONES):
            for i, w in pairs:
                keep[i] = keep.get(i, 0.0) + w
    for i, w in keep.items():
        if w > 0.5:
            g.add([i], 1.0, "REPLACE")
    mask = body.modifiers.new("shown", "MASK")
    mask.vertex_group = "shown"
    # the mask first: the rest of the modifiers see only the arm
    while body.modifiers[0] != mask:
        bpy.ops.object.modifier_move_up({"object": body}, modifier=mask.name)
    return body


def seat_palms(op, pose, grips, rounds=3):
    """Move each gripping hand along its palm's normal until the palm's skin
    lies grip.palm off the object, so the fingers have it within reach."""
    from .grip import palm_gap
    for _ in range(rounds):
        moved = False
        for side, grip in grips.items():
            r = pose.arms.get(side)
            if r is None:
                continue
            gap = palm_gap(op.body, side, grip.sdf)
            if abs(gap - grip.palm) > 0.0005:
                n = Vector(r.palm_normal).normalized()
                r.palm = tuple(Vector(r.palm) + n * (gap - grip.palm))
                moved = True
        if not moved:
            return
        op.miss = pose_skeleton(op.skeleton, pose)
        op.skeleton.apply()
        bpy.context.view_layer.update()


def asset_operator(M, pose, grips=None, parts="all", glasses=False, name="operator"):
    """The operator in Pose pose. grips: {side: Grip} fingers that close on an
    object until they touch it; parts: "all", or a set of sides whose forearm
    and hand alone are shown (with the coat's sleeve); the whole man is
    dressed (collar, coat's skirt, hair, face). glasses: spectacles on the
    nose. Returns an Operator."""
    asset_rng(name)
    body = asset_body(name)
    paint(body)
    body.data.materials.append(mat_skin(f"{name}_skin"))
    body.data.materials.append(mat_nail(f"{name}_nail"))
    rig = asset_armature(f"{name}_rig")
    bind(body, rig)
    sk = Skeleton(rig)
    op = Operator(rig, body, sk, [body, rig], pose)
    op.miss = pose_skeleton(sk, pose)
    sk.apply()
    bpy.context.view_layer.update()
    seat_palms(op, pose, grips or {})
    for side, grip in (grips or {}).items():
        hand = pose.hands.get(side) or Hand()
        op.contacts[side] = close_fingers(sk, body, side, hand, grip)
    sk.apply()
    shown = None if parts == "all" else set(parts)
    if shown:
        arm_only(body, shown)
    op.objects += clothes.asset_clothes(M, body, rig, name, shown)
    if not shown:
        op.objects += head.asset_head(M, op, name, glasses)
        outfit.dress(M, op, name)
    bpy.context.view_layer.update()
    return op
