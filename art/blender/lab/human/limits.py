"""Ranges of motion of the operator's joints and the way a joint's turn is
split into flexion, sideways bend and twist.

Source of the ranges: American Academy of Orthopaedic Surgeons, Joint
Motion: Method of Measuring and Recording (1965), the averages of healthy
adults (the table most goniometry texts reprint). Spine and neck ranges
are for the whole column and are shared out over its bones here. Shoulder,
forearm and thumb ranges are counted from the base mesh's rest pose (arms
hanging some 45 degrees out, forearm half turned, thumb beside the index
finger), so they are shifted from the book's anatomical zero by that much.

A joint's turn is the rotation of a bone relative to its parent, in the
bone's own rest axes (lab.human.rig): x the flexion axis (positive moves the
tail to the bone's front), y along the bone (twist), z the sideways axis.
It reads and judges; it poses nothing.
"""

import math

from mathutils import Quaternion, Vector

# joint: (bone names sharing the range, {component: (min, max)} in degrees);
# components: flex (about x; for the knee and elbow the sign is turned so
# that bending is positive), side (about z), twist (about y)
LIMITS = {
    # thoracolumbar flexion 80, extension 25, lateral bend 35, rotation 45
    "spine": (("spine05", "spine04", "spine03", "spine02", "spine01"),
              {"flex": (-25, 80), "side": (-35, 35), "twist": (-45, 45)}),
    # cervical flexion 45, extension 45, lateral 45, rotation 60 (head on trunk)
    "neck": (("neck01", "neck02", "neck03", "head"),
             {"flex": (-45, 45), "side": (-45, 45), "twist": (-60, 60)}),
    # hip flexion 120, extension 30, abduction 45, adduction 30, rotation 45
    "hip": (("upperleg01",), {"flex": (-30, 120), "side": (-45, 45), "twist": (-45, 45)}),
    "knee": (("lowerleg01",), {"flex": (0, 135), "side": (-5, 5), "twist": (-10, 10)}),
    # ankle dorsiflexion 20, plantar flexion 50
    "ankle": (("foot",), {"flex": (-50, 20), "side": (-20, 20), "twist": (-10, 10)}),
    # shoulder: flexion 180, extension 60, abduction 180, across the body
    # 45 past straight ahead (horizontal adduction 135 from the side);
    # judged on the upper arm's direction in the trunk (shoulder_faults)
    "shoulder": (("upperarm01", "upperarm02"), {"twist": (-100, 100)}),
    # elbow flexion 150; the forearm turns 80 each way from thumb-up
    "elbow": (("lowerarm01",), {"flex": (0, 150), "side": (-5, 5), "twist": (-80, 80)}),
    "forearm": (("lowerarm01", "lowerarm02"), {"twist": (-85, 85)}),
    # wrist flexion 80, extension 70, radial deviation 20, ulnar 30
    "wrist": (("wrist",), {"flex": (-70, 80), "side": (-30, 30), "twist": (-5, 5)}),
    # finger knuckle flexion 90 (hyperextension 45), middle joint 100,
    # end joint 90; spread about 20 at the knuckle, none further out
    "mcp": (("finger2-1", "finger3-1", "finger4-1", "finger5-1"),
            {"flex": (-45, 90), "side": (-20, 20), "twist": (-10, 10)}),
    "pip": (("finger2-2", "finger3-2", "finger4-2", "finger5-2"),
            {"flex": (-5, 100), "side": (-5, 5), "twist": (-5, 5)}),
    "dip": (("finger2-3", "finger3-3", "finger4-3", "finger5-3"),
            {"flex": (-10, 90), "side": (-5, 5), "twist": (-5, 5)}),
    # thumb: carpometacarpal flexion 15, abduction 70 (about z here);
    # knuckle flexion 50; end joint flexion 80, hyperextension 20
    "thumb_cmc": (("finger1-1",), {"flex": (-20, 45), "side": (-70, 20), "twist": (-30, 30)}),
    "thumb_mcp": (("finger1-2",), {"flex": (-10, 50), "side": (-10, 10), "twist": (-10, 10)}),
    "thumb_ip": (("finger1-3",), {"flex": (-20, 80), "side": (-5, 5), "twist": (-5, 5)}),
}

# joints whose bones share one range (a column, a limb's two segments);
# in the others each named bone is a joint of its own (one per finger)
CHAINS = {"spine", "neck", "shoulder", "forearm"}

# joints whose anatomical flexion is a negative turn about the bone's x
# (their child moves to the back of the limb when they bend)
NEGATIVE_FLEX = {"knee"}


def split(q):
    """A local rotation as (flex, side, twist) in degrees: the twist about
    the bone's y, then the remaining swing as a rotation vector whose x and z
    parts are flexion and sideways bend."""
    q = q.normalized()
    if q.w < 0:
        q = -q
    tw = Quaternion((q.w, 0.0, q.y, 0.0))
    if tw.magnitude < 1e-9:
        tw = Quaternion()
    else:
        tw.normalize()
    swing = q @ tw.inverted()
    ax, ang = swing.to_axis_angle()
    v = Vector(ax) * ang
    twist = 2.0 * math.atan2(tw.y, tw.w)
    return math.degrees(v.x), math.degrees(v.z), math.degrees(twist)


def joint_of(bone):
    """(joint name, side) of a bone, or (None, None) for bones with no range."""
    base, side = (bone[:-2], bone[-1]) if bone[-2:] in (".L", ".R") else (bone, None)
    for joint, (bones, _) in LIMITS.items():
        if joint != "forearm" and base in bones:
            return joint, side
    return None, None


_rest_bend = {}


def rest_flex(joint):
    """How far the joint is already bent in the base mesh's rest pose: the
    elbow of the A-pose is, and its range counts from straight."""
    if joint != "elbow":
        return 0.0
    if joint not in _rest_bend:
        from .basemesh import base_mesh
        m = base_mesh()
        s, e, w = m.head("upperarm01.L"), m.head("lowerarm01.L"), m.head("wrist.L")
        _rest_bend[joint] = math.degrees((e - s).angle(w - e))
    return _rest_bend[joint]


def components(joint, rotations):
    """Summed (flex, side, twist) of the bones of a joint, counted from the
    anatomical zero; rotations is a list of their local quaternions."""
    f = s = t = 0.0
    for q in rotations:
        a, b, c = split(q)
        f, s, t = f + a, s + b, t + c
    if joint in NEGATIVE_FLEX:
        f = -f
    return {"flex": f + rest_flex(joint), "side": s, "twist": t}


def mirrored(comps, side):
    """The right side's bone axes are the left's mirrored: its sideways
    bend and twist count the other way round."""
    if side == "R":
        comps["side"], comps["twist"] = -comps["side"], -comps["twist"]
    return comps


def shoulder_faults(local, rest3, side):
    """The upper arm's direction in the trunk's frame: how far up from
    hanging (elevation) and which way round (0 out to the side, 90 straight
    ahead, 180 across to the other side, -90 straight back)."""
    up = f"upperarm01.{side}"
    if up not in local or rest3 is None:
        return []
    d = rest3[up] @ (local[up].to_matrix() @ Vector((0.0, 1.0, 0.0)))
    out_x = d.x if side == "L" else -d.x
    elevation = math.degrees(math.acos(max(-1.0, min(1.0, -d.z))))
    heading = math.degrees(math.atan2(-d.y, out_x))
    faults = []
    if elevation > 25.0 and heading > 135.0:
        faults.append(f"shoulder.{side} across the body {heading:.0f} (..135)")
    if heading < -30.0 and elevation > 60.0:
        faults.append(f"shoulder.{side} extension {elevation:.0f} (..60)")
    return faults


def violations(local, tolerance=1.0, rest3=None):
    """Every joint range a pose exceeds: local maps bone name -> local
    quaternion, rest3 bone name -> rest matrix (armature space, 3x3; for the
    shoulder); returns ["joint component value (min..max)"]."""
    out = shoulder_faults(local, rest3, "L") + shoulder_faults(local, rest3, "R")
    for joint, (bones, ranges) in LIMITS.items():
        for side in ("L", "R") if bones[0] not in ("spine05", "neck01") else (None,):
            names = [b + (f".{side}" if side else "") for b in bones]
            groups = [names] if joint in CHAINS else [[n] for n in names]
            for group in groups:
                qs = [local[n] for n in group if n in local]
                if not qs:
                    continue
                comps = mirrored(components(joint, qs), side)
                if joint == "elbow":
                    comps["twist"] = 0.0      # the forearm's twist is judged as a whole
                where = group[0] if len(group) == 1 else joint + (f".{side}" if side else "")
                for c, (lo, hi) in ranges.items():
                    v = comps[c]
                    if v < lo - tolerance or v > hi + tolerance:
                        out.append(f"{where} {c} {v:.1f} ({lo}..{hi})")
    return out
