"""Motion blur of the operator's arm in a still: the arm's bones are keyed
at the pose the hand comes from (the frame before), the pose of this
moment and the pose it goes to (the frame after), and Cycles blurs the
deformed skin and sleeve over the shutter.

It keys only the bones of one arm, so the other hand (and all else) stays
sharp; the pose of the moment itself, grips included, is left as it was
built. It sets no camera and renders nothing.
"""

from .human.pose import pose_skeleton

ARM = ("clavicle", "shoulder", "upperarm", "lowerarm", "wrist", "metacarpal", "finger")


def blur_between(scene, op, before, after, side, shutter=0.5):
    """Key the arm side of the built Operator op at the Pose before (frame
    0), as built (frame 1) and at the Pose after (frame 2); the still is
    frame 1 with a shutter open for `shutter` of a frame."""
    rig, sk = op.rig, op.skeleton
    bones = rig.pose.bones
    now = {pb.name: pb.rotation_quaternion.copy() for pb in bones}
    place = rig.matrix_world.copy()
    moving = [pb.name for pb in bones if pb.name.endswith("." + side) and pb.name.startswith(ARM)]
    for frame, pose in ((0, before), (2, after)):
        pose_skeleton(sk, pose)
        sk.apply()
        for name in moving:
            bones[name].keyframe_insert("rotation_quaternion", frame=frame)
    for pb in bones:
        pb.rotation_quaternion = now[pb.name]
    rig.matrix_world = place
    for name in moving:
        bones[name].keyframe_insert("rotation_quaternion", frame=1)
    if rig.animation_data and rig.animation_data.action:
        for fc in rig.animation_data.action.fcurves:
            for kp in fc.keyframe_points:
                kp.interpolation = "LINEAR"
    scene.frame_set(1)
    scene.render.use_motion_blur = True
    scene.render.motion_blur_shutter = shutter
    return moving
