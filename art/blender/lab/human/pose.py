"""Posing the operator by joint angles: the trunk bends mostly at the hips
and a little in the lower back, the knees bend with the feet kept flat on
the floor where they stand, the head turns on the neck, the arms reach
by two-bone inverse kinematics to a palm position and orientation, the
forearm turning and the wrist bending within their ranges, the fingers curl
in a cascade (the little finger most).

Everything is done in Python on rotations relative to the rest pose
(armature space), then handed to Blender as each bone's local quaternion;
Blender's own constraints are not used, so the pose a shot asks for is
exactly the one rendered and checked. Fingers closing on an object until
they touch are lab.human.grip's business, not this module's.
"""

import math
from dataclasses import dataclass, field

from mathutils import Matrix, Quaternion, Vector

from .limits import LIMITS, split

FLOOR = -0.76          # the lab floor below the table top
SOLE = 0.072           # ankle joint above the sole of the bare foot
SHOE = 0.014           # sole of the shoe
# per finger (index .. little): how much more of the hand's curl it takes
CASCADE = {2: 0.82, 3: 0.94, 4: 1.05, 5: 1.16}
# knuckle, middle and end joint of a finger at full curl (degrees)
FULL_CURL = (80.0, 98.0, 62.0)


@dataclass
class Reach:
    """Where a hand goes: the middle of the palm's skin at palm (world),
    the palm facing palm_normal, the fingers pointing along fingers; the
    elbow bends towards pole (world direction)."""
    palm: tuple
    palm_normal: tuple
    fingers: tuple
    pole: tuple = (0.0, 0.0, -1.0)


@dataclass
class Hand:
    """curl 0 flat .. 1 a fist, shared out in a cascade (index least,
    little finger most); spread in degrees at the knuckles; thumb: (across
    the palm, out of the palm's plane, bend of its two joints 0..1);
    fingers: per finger (2..5) a curl of its own, overriding the cascade."""
    curl: float = 0.25
    spread: float = 4.0
    thumb: tuple = (10.0, 15.0, 0.2)
    fingers: dict = field(default_factory=dict)


@dataclass
class Pose:
    """The whole body: stand is the floor point between the ankles, facing
    the compass heading in degrees (0: facing -y, 90: facing +x); hip the
    trunk's bend at the hips, lumbar that of the lower back (None: a
    quarter of hip), chest the upper back's; twist turns the trunk (positive
    to his left), side bends it (positive to his right); knees bend the knees;
    neck and head_pitch bow the head, head_turn turns it (positive to his
    left), head_tilt tilts it; arms and hands map "L"/"R" to a Reach (or
    None: hanging) and a Hand."""
    stand: tuple = (0.0, 0.0)
    facing: float = 0.0
    hip: float = 0.0
    lumbar: float = None
    chest: float = 0.0
    twist: float = 0.0
    side: float = 0.0
    knees: float = 0.0
    neck: float = 0.0
    head_pitch: float = 0.0
    head_turn: float = 0.0
    head_tilt: float = 0.0
    arms: dict = field(default_factory=dict)
    hands: dict = field(default_factory=dict)
    hanging: float = 38.0      # a hanging arm comes in this far from the rest pose


def rot(axis, deg):
    return Quaternion(Vector(axis).normalized(), math.radians(deg)).to_matrix()


def frame(y, z):
    """Rotation matrix with columns x, y, z from a y and a rough z."""
    y = Vector(y).normalized()
    z = Vector(z) - y * Vector(z).dot(y)
    z.normalize()
    return Matrix((y.cross(z), y, z)).transposed()


class Skeleton:
    """The rig's rest data and the joint rotations of one pose (J, armature
    space, relative to the parent), with the posed positions they give."""

    def __init__(self, rig):
        self.rig = rig
        bones = rig.data.bones
        self.rest3 = {b.name: b.matrix_local.to_3x3() for b in bones}
        self.head0 = {b.name: b.head_local.copy() for b in bones}
        self.tail0 = {b.name: b.tail_local.copy() for b in bones}
        self.parent = {b.name: (b.parent.name if b.parent else None) for b in bones}
        self.order = [b.name for b in bones]      # parents come first
        self.J = {}
        self.place = Matrix()
        self._g = None

    # --- rotations -----------------------------------------------------
    def turn(self, bone, flex=0.0, side=0.0, twist=0.0):
        """Add a turn about the bone's own rest axes (x flex, z side, y twist)."""
        r3 = self.rest3[bone]
        swing = Vector((flex, 0.0, side))
        local = rot((0, 1, 0), twist)
        if swing.length > 1e-9:
            local = rot(swing, swing.length) @ local
        self.J[bone] = self.J.get(bone, Matrix.Identity(3)) @ (r3 @ local @ r3.inverted())
        self._g = None

    def turn_world(self, bone, axis, deg):
        """Add a turn about an axis given in rest armature space."""
        self.J[bone] = self.J.get(bone, Matrix.Identity(3)) @ rot(axis, deg)
        self._g = None

    def set_g(self, bone, g):
        """Make the bone's rotation from rest (armature space) g."""
        gp = self.G(self.parent[bone]) if self.parent[bone] else Matrix.Identity(3)
        self.J[bone] = gp.inverted() @ g
        self._g = None

    def G(self, bone):
        if self._g is None:
            self._g = {}
            for b in self.order:
                p = self.parent[b]
                gp = self._g[p] if p else Matrix.Identity(3)
                self._g[b] = gp @ self.J.get(b, Matrix.Identity(3))
        return self._g[bone]

    def local(self, bone):
        r3 = self.rest3[bone]
        return (r3.inverted() @ self.J.get(bone, Matrix.Identity(3)) @ r3).to_quaternion()

    # --- positions (armature space) -----------------------------------
    def head(self, bone):
        p = self.parent[bone]
        if not p:
            return self.head0[bone].copy()
        return self.head(p) + self.G(p) @ (self.head0[bone] - self.head0[p])

    def tail(self, bone):
        return self.head(bone) + self.G(bone) @ (self.tail0[bone] - self.head0[bone])

    def point(self, bone, rest_point):
        """A point that was at rest_point (armature space) and moves with bone."""
        return self.head(bone) + self.G(bone) @ (Vector(rest_point) - self.head0[bone])

    def world(self, p):
        return self.place @ Vector(p)

    def to_arm(self, p):
        return self.place.inverted() @ Vector(p)

    def to_arm_dir(self, d):
        return self.place.to_3x3().inverted() @ Vector(d)

    def apply(self):
        """Hand the pose to Blender."""
        self.rig.matrix_world = self.place
        for pb in self.rig.pose.bones:
            pb.rotation_mode = "QUATERNION"
            pb.rotation_quaternion = self.local(pb.name)
            pb.location = (0.0, 0.0, 0.0)

    def violations(self):
        from .limits import violations
        return violations({b: self.local(b) for b in self.order}, rest3=self.rest3)


def pose_trunk(sk, p):
    lumbar = p.hip * 0.25 if p.lumbar is None else p.lumbar
    sk.turn_world("root", (1, 0, 0), p.hip)
    for s in ("L", "R"):
        # thighs stay as they were; the knees bend half from the hips
        sk.turn_world(f"upperleg01.{s}", (1, 0, 0), -p.hip - p.knees * 0.5)
        sk.turn(f"lowerleg01.{s}", flex=-p.knees)
    for b, share in (("spine05", 0.55), ("spine04", 0.45)):
        sk.turn(b, flex=lumbar * share)
    for b, share in (("spine03", 0.35), ("spine02", 0.35), ("spine01", 0.3)):
        sk.turn(b, flex=p.chest * share, side=-p.side * share, twist=p.twist * 0.2)
    for b in ("spine05", "spine04"):
        sk.turn(b, twist=p.twist * 0.2)
    for b, share in (("neck01", 0.4), ("neck02", 0.3), ("neck03", 0.3)):
        sk.turn(b, flex=p.neck * share, twist=p.head_turn * 0.5 * share)
    sk.turn("head", flex=p.head_pitch, side=-p.head_tilt, twist=p.head_turn * 0.5)
    for s in ("L", "R"):
        sk.set_g(f"foot.{s}", Matrix.Identity(3))    # soles flat on the floor


def place(sk, p):
    """Stand the posed body with its ankles' midpoint over p.stand and its
    soles on the floor, facing p.facing."""
    turn = Matrix.Rotation(math.radians(p.facing), 4, "Z")
    sk.place = turn
    mid = (sk.head("foot.L") + sk.head("foot.R")) / 2
    w = turn @ mid
    sk.place = Matrix.Translation((p.stand[0] - w.x, p.stand[1] - w.y,
                                   FLOOR + SHOE + SOLE - w.z)) @ turn


def hang_arm(sk, side, amount):
    """An arm hanging at the side, the elbow a little bent."""
    s = 1.0 if side == "L" else -1.0
    sk.turn_world(f"upperarm01.{side}", (0, 1, 0), amount * s)
    sk.turn(f"lowerarm01.{side}", flex=12.0)
    sk.turn(f"wrist.{side}", flex=8.0)


def hand_rest_frame(sk, side):
    """Rest palm point, and the rest hand frame (y to the fingers, z out of
    the palm)."""
    from .rig import palm_normal
    from .basemesh import base_mesh
    wrist = sk.head0[f"wrist.{side}"]
    knuckle = sk.head0[f"finger3-1.{side}"]
    n = palm_normal(base_mesh(), side)
    f0 = frame(knuckle - wrist, n)
    palm = wrist.lerp(knuckle, 0.55) + f0.col[2] * 0.013
    return palm, f0


def reach_arm(sk, side, r, iterations=3):
    """Two-bone IK: shoulder to elbow to wrist, then forearm twist and wrist
    bend towards the hand frame of the Reach r, all within range."""
    up, up2, lo, lo2, wr = (f"{b}.{side}" for b in
                            ("upperarm01", "upperarm02", "lowerarm01", "lowerarm02", "wrist"))
    palm0, f0 = hand_rest_frame(sk, side)
    f1 = frame(sk.to_arm_dir(r.fingers), sk.to_arm_dir(r.palm_normal))
    g_hand = f1 @ f0.inverted()
    target = sk.to_arm(r.palm)
    wrist_goal = target - g_hand @ (palm0 - sk.head0[wr])
    S0, E0, W0 = sk.head0[up], sk.head0[lo], sk.head0[wr]
    a, b = (E0 - S0).length, (W0 - E0).length
    rest_upper = frame(E0 - S0, (W0 - E0))
    pole = sk.to_arm_dir(r.pole)
    for _ in range(iterations):
        for bone in (up, up2, lo, lo2, wr):
            sk.J.pop(bone, None)
        sk._g = None
        S = sk.head(up)
        d_vec = wrist_goal - S
        d = min(max(d_vec.length, abs(a - b) + 1e-4), a + b - 1e-4)
        u = d_vec.normalized()
        x = (a * a - b * b + d * d) / (2 * d)
        h = math.sqrt(max(a * a - x * x, 0.0))
        pv = pole - u * pole.dot(u)
        pv = pv.normalized() if pv.length > 1e-6 else Vector((0, 0, -1))
        E = S + u * x + pv * h
        W = S + u * d
        g_up = frame(E - S, W - E) @ rest_upper.inverted()
        sk.set_g(up, g_up)
        # the elbow bends about the upper arm's flexion axis
        fa = (sk.G(up) @ (W0 - E0)).normalized()
        want = (W - E).normalized()
        axis = fa.cross(want)
        ang = math.degrees(math.atan2(axis.length, fa.dot(want)))
        g_lo = (rot(axis, ang) if axis.length > 1e-9 else Matrix.Identity(3)) @ g_up
        sk.set_g(lo, g_lo)
        # the forearm twists to bring the hand round; the wrist does the rest
        sk.set_g(wr, g_hand)
        _, _, tw = split(sk.local(wr))
        lim = LIMITS["forearm"][1]["twist"]
        tw = max(lim[0], min(lim[1], tw))
        sk.J.pop(wr, None)
        sk._g = None
        sk.turn(lo, twist=tw * 0.5)
        sk.turn(lo2, twist=tw * 0.5)
        sk.set_g(wr, g_hand)
        fl, sd, _ = split(sk.local(wr))
        (f_lo, f_hi), (s_lo, s_hi) = LIMITS["wrist"][1]["flex"], LIMITS["wrist"][1]["side"]
        sk.J.pop(wr, None)
        sk._g = None
        sk.turn(wr, flex=max(f_lo, min(f_hi, fl)), side=max(s_lo, min(s_hi, sd)))
        # where the palm came to: move the wrist goal by the miss
        wrist_goal += target - sk.point(wr, palm0)
    return (sk.point(wr, palm0) - target).length


def curl_hand(sk, side, hand):
    """Fingers by the cascade, thumb by its own three numbers."""
    for f in (2, 3, 4, 5):
        c = hand.fingers.get(f, hand.curl * CASCADE[f])
        set_finger(sk, side, f, c, spread=spread_of(hand, f))
    set_thumb(sk, side, hand.thumb)


def spread_of(hand, f):
    return hand.spread * (f - 3.2) / 2.0


def set_thumb(sk, side, thumb, close=0.0):
    """The thumb by (across, out, bend); close 0..1 swings it further
    across the palm and bends it, as when it closes on a handle; -1..0
    opens it out of the palm."""
    across, out, bend = thumb
    across += close * 50.0
    bend = max(0.0, min(1.0, bend + close * 0.8))
    out -= min(0.0, close) * 20.0
    # within the root joint's and knuckle's ranges either way
    across = max(across, -25.0)
    out = max(-15.0, min(18.0, out))
    names = [f"finger1-{k}.{side}" for k in (1, 2, 3)]
    for n in names:
        sk.J.pop(n, None)
    sk._g = None
    # within the ranges of its root joint (45) and knuckle (50)
    sk.turn(names[0], flex=min(44.0, across * 0.6), side=-out)
    sk.turn(names[1], flex=min(48.0, across * 0.35 + bend * 30.0))
    sk.turn(names[2], flex=bend * 60.0)


def bend_tip(sk, side, f, base, deg):
    """The end joint of finger f at its rotation base (J) and deg more."""
    name = f"finger{f}-3.{side}"
    sk.J[name] = base.copy()
    sk._g = None
    sk.turn(name, flex=deg)


def set_finger(sk, side, f, c, spread=0.0):
    """One finger at curl c (0 straight .. 1 closed; below 0 it bends back
    at the knuckle only)."""
    names = [f"finger{f}-{k}.{side}" for k in (1, 2, 3)]
    for n in names:
        sk.J.pop(n, None)
    sk._g = None
    s = 1.0 if side == "L" else -1.0
    if c < 0:
        sk.turn(names[0], flex=c * 45.0, side=spread * s)
        return
    sk.turn(names[0], flex=c * FULL_CURL[0], side=spread * s)
    sk.turn(names[1], flex=c * FULL_CURL[1])
    sk.turn(names[2], flex=c * FULL_CURL[2])


def pose_skeleton(sk, p):
    """All of pose p on the skeleton sk; returns {side: palm miss in m}."""
    sk.J.clear()
    sk._g = None
    pose_trunk(sk, p)
    place(sk, p)
    miss = {}
    for side in ("L", "R"):
        r = p.arms.get(side)
        if r is None:
            hang_arm(sk, side, p.hanging)
        else:
            miss[side] = reach_arm(sk, side, r)
        curl_hand(sk, side, p.hands.get(side) or Hand())
    return miss
