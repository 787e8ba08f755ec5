"""Taking the specimen out: ten frames, close up and low, facing the
indenter. The anvil is wound down and the ball parts from the ground plate,
leaving its bright polished dent; the operator's fingers take the plate by
its ends and draw it out to the right, and the bare anvil with its centre
hole is left under the indenter. The camera is held by hand: it rises a
few degrees as the ball lifts, and once the plate is out it sinks lower
and leans in with a longer lens, so the bare anvil shows its flat face,
its edge and the screw under it.

Every frame is one moment of one motion: gap, plate travel, camera and
the operator's reaches are continuous numbers keyed per frame. His right
hand leans on the column behind the anvil while the ball first lifts (his
sleeve at the right of the picture) and leaves it as the gap opens, both
hands come to the plate's ends, the left index finger pushes the plate
out by its end until only that end is left under the ball, the camera
sinking towards the anvil's face and the picture darkening, the right
index points in at the bare anvil from the right edge, and the hand
leans on the column again at the end. Each frame's contacts are measured
on the skin and printed (CONTACT lines), and no skin may cross the ball or
its holder in the picture; a fault is printed as CONTACT FAULT."""

import math
import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from mathutils import Vector  # noqa: E402

from lab.core import FRAME_W, SPINDLE_REST_TIP, SPINDLE_Y, LabState, reset_scene  # noqa: E402
from lab.materials import Materials  # noqa: E402
from lab.scene import build_lab  # noqa: E402
from lab.human import Grip, Hand, Pose, Reach, asset_operator, on_box_side  # noqa: E402
from lab.sdf import box_sdf, union  # noqa: E402
from lab.staging_contacts import anvil_sdf, check_clear_of, check_hold  # noqa: E402
from lab.staging_hands import aim, touch_all  # noqa: E402
from lab.staging_steel import asset_worn_anvil  # noqa: E402
from lab.staging_removal import (PLATE, anvil_centre_hole, asset_anvil_sheen,  # noqa: E402
                                 asset_ball_holder, asset_ground_plate, asset_key_lamp,
                                 asset_sleeve_rake, dent_depth, glint_glow)
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

TIP_Z = SPINDLE_REST_TIP
BALL_R = 0.005
PLATE_T = PLATE[2]
DENT = dent_depth(BALL_R)
GONE = None                     # the plate has left the anvil

# the anvil is wound down: gap between the ball and the plate's face (m)
GAP = [0.0, 0.0016, 0.0034, 0.0035, 0.0036, 0.0036, 0.0036, 0.0036, 0.0036, 0.0036]
# the plate drawn out: (x offset, y offset, yaw in radians), or GONE
# it turns only a little as it goes: turned more, its near end swells
# under the close lens and the slab reads as warped. By frame 7 it has
# slid out to the right: only its left end is still under the ball, and it
# lies a little back, so the anvil's face shows in front of it and its
# lower edge rests on the face instead of on the near rim
PLATE_AT = [(0.0, 0.0, 0.0)] * 5 + [(0.030, -0.003, -0.06), (0.056, 0.004, -0.09)] + [GONE] * 3

# camera keys: (x, y, z) of the camera, (x, z) it aims at on the spindle
# axis, lens (mm), focus height, f-stop, exposure
CAMERA = [
    ((0.004, -0.207, 0.383), (0.002, 0.407), 17.0, 0.378, 4.0, -1.15),
    ((0.004, -0.204, 0.389), (0.002, 0.405), 17.5, 0.378, 3.5, -1.1),
    ((0.002, -0.188, 0.398), (0.001, 0.391), 19.5, 0.377, 3.2, -0.95),
    ((0.009, -0.187, 0.399), (0.008, 0.391), 19.5, 0.377, 3.2, -0.95),
    ((0.006, -0.215, 0.452), (0.004, 0.373), 30.0, 0.376, 3.5, -0.95),
    ((0.008, -0.214, 0.448), (0.006, 0.375), 29.0, 0.376, 3.5, -1.05),
    ((-0.008, -0.214, 0.401), (-0.010, 0.369), 29.0, 0.372, 3.2, -2.4),
    ((0.004, -0.212, 0.402), (0.002, 0.366), 21.0, 0.358, 3.5, -1.1),
    ((0.002, -0.208, 0.393), (0.001, 0.361), 25.0, 0.358, 5.6, -1.0),
    ((0.001, -0.200, 0.389), (-0.010, 0.358), 28.0, 0.358, 5.0, -0.95),
]
# a broad lamp low on the bench to the left and in front, at the ball's
# height: the ball mirrors it on its left flank, clear of the dent below
LAMP = ((-0.16, -0.30, 0.40), (0.0, SPINDLE_Y, TIP_Z), 3.0, 0.25)
# where the operator's sleeve passes the column at the right of the picture:
# a hard lamp in front, above the bench, rakes along its inner side
SLEEVE = (0.13, -0.05, 0.44)
# bounced light is clamped low: the shade under the housing and on the
# column stays smooth instead of sparkling with the lamp's stray paths
INDIRECT_CLAMP = 2.0
# at the end the sleeve passes behind the anvil: a narrow lamp above and
# behind it to the right skims its top, so its upper edge takes a rim of
# light over its shaded body and each fold throws a short shadow
SLEEVE_TOP = ((0.10, -0.03, 0.39), 25.0, (0.03, 0.11, 0.13), 18.0)

# the lamp on the pointing finger of frames 8 and 9: energy, offset from
# the finger, cone
FINGER_TOP = (16.0, (0.02, 0.08, 0.11), 16.0)
# the left index pushing the plate's end in frames 6 and 7: how far in
# front of the end face's middle its tip goes, and how far behind and
# above the tip the hand's middle is (m; below 0: in front, lower). In
# frame 7 the plate is nearly out of reach: the finger lies level and
# comes from the near side, its pad on the end face by the front corner,
# where the camera sees it touch
PUSH_HAND = [(0.015, 0.018, 0.009), (0.028, -0.01, -0.004)]
# how far right of the ball that finger's tip stays in frames 8 and 9 (m)
EDGE_TIP = (0.068, 0.057)


def plate_face(k):
    """Height of the plate's top face: at first the ball sits in its dent."""
    return TIP_Z - GAP[k] + (DENT if GAP[k] == 0 else 0.0)


def anvil_top(k):
    return plate_face(k) - PLATE_T


def state(k):
    return LabState(anvil_top=anvil_top(k), indenter="ball", specimen=None, bench_props=False,
                    neighbour=True)


def plate_sdf(k):
    """The plate's solid in frame k (None when it is out)."""
    if PLATE_AT[k] is GONE:
        return None
    x, y, yaw = PLATE_AT[k]
    sx, sy, t = PLATE
    return box_sdf((x, SPINDLE_Y + y, anvil_top(k) + t / 2), (sx / 2, sy / 2, t / 2), yaw)


def plate_end(k, side):
    """World middle of the plate's left (-1) or right (+1) end face, and its
    outward direction."""
    x, y, yaw = PLATE_AT[k]
    along = Vector((math.cos(yaw), math.sin(yaw), 0.0))
    c = Vector((x, SPINDLE_Y + y, anvil_top(k) + PLATE_T / 2))
    return c + along * side * PLATE[0] / 2, along * side


def finger_on(k, side, point, back, rise):
    """One finger of hand side pushing the plate's end at point (world):
    the hand low and outside the end, the index finger reaching in level
    with the plate, the others folded. back and rise place the hand's
    middle behind and above the fingertip (m)."""
    _, out = plate_end(k, 1 if side == "R" else -1)
    tip = Vector(point)
    # the index runs a finger's breadth to the thumb side of the hand's middle
    palm = tip + out * 0.104 + Vector((0.0, back, rise))
    fingers = (tip - palm).normalized()
    return Reach(tuple(palm), (0.0, 0.2, -1.0), tuple(fingers), (out.x * 0.6, -0.3, -1.0))


# the column's right flank, behind the anvil, which the waiting hand leans on
COLUMN = box_sdf((0.0, 0.13, 0.3), (FRAME_W / 2, 0.075, 0.2), 0.0)


def on_column(z, back=0.085):
    """The right hand leaning flat on the column's right flank at height z,
    fingers up and back: the forearm and the coat's sleeve run from it
    towards the operator out of the right edge of the picture."""
    return on_box_side((FRAME_W / 2, back, z), (1.0, 0.0, 0.0), (0.0, 0.35, 1.0),
                       pole=(1.0, -0.1, -0.3))


POINTING = Hand(curl=0.75, thumb=(30.0, 20.0, 0.5), fingers={2: 0.05})
HOLDING = Hand(curl=0.35, thumb=(15.0, 20.0, 0.3))
READY = Hand(curl=0.1, thumb=(15.0, 20.0, 0.3))
# a fingertip laid on the plate's end from above: the index nearly
# straight, the others loosely folded one more than the next, so each
# shows apart from its neighbour with a dark gap between
ON_TOP = Hand(curl=0.5, spread=7.0, thumb=(30.0, 25.0, 0.4), fingers={2: 0.12})
# the index pointed in at the bare anvil from the right edge
SHOWING = Hand(curl=0.62, spread=6.0, thumb=(25.0, 20.0, 0.45), fingers={2: 0.08})


def push_point(k, front):
    """Where the left index finger's end goes against the plate's left end
    face, front (m) nearer the camera than the face's middle (its skin
    reaches some 4 mm past the bone's tip), and the face's outward
    direction."""
    end, out = plate_end(k, -1)
    across = Vector((out.y, -out.x, 0.0))     # along the end face, towards the back
    return end + out * 0.004 - across * front + Vector((0.0, 0.0, 0.004)), out


def finger_on_top(k, side):
    """One index fingertip laid on the plate's top at its end, a few mm in
    from the edge; the hand above and outside the end, the finger sloping
    down onto the steel. Returns the Reach and the fingertip's point."""
    end, out = plate_end(k, 1 if side == "R" else -1)
    tip = end - out * 0.006 + Vector((0.0, -0.012, PLATE_T / 2))
    palm = tip + out * 0.086 + Vector((0.0, 0.018, 0.03))
    fingers = (tip - palm).normalized()
    down = Vector((0.0, 0.2, -1.0))
    down = (down - fingers * down.dot(fingers)).normalized()
    return Reach(tuple(palm), tuple(down), tuple(fingers), (out.x * 0.6, -0.3, -1.0)), tip


def finger_at_edge(k, x):
    """The right index finger pointing in at the bare anvil from the right
    edge of the picture, level with the anvil's face and as far from the
    camera as the anvil, so it stays in focus."""
    tip = Vector((x, SPINDLE_Y - 0.012, anvil_top(k) + 0.006))
    palm = tip + Vector((0.1, 0.018, 0.008))
    fingers = (tip - palm).normalized()
    return Reach(tuple(palm), (0.0, 0.15, -1.0), tuple(fingers), (0.6, -0.3, -1.0)), tip


def operator(k):
    """The operator's pose in frame k, the grips, the holds and the aimed
    fingers [(side, point, face normal)]: first his right hand leans on the
    column while the ball lifts; then both index fingers come to the
    plate's ends; the left pushes it out by its end, touching it until
    the plate is out; then the right index points in from the right, and
    the hand leans on the column again."""
    p = Pose(stand=(0.04, -0.82), facing=180.0, hip=40.0, knees=10.0, head_pitch=20.0)
    p.hands = {"L": HOLDING, "R": HOLDING}
    if k < 2 or k == 9:
        # the right hand leans on the column while the anvil is wound down,
        # and again, lower, once the plate is out
        p.arms = {"R": on_column(0.46 if k < 2 else 0.43)}
        p.hands = {"L": HOLDING, "R": READY}
        return p, {"R": Grip(COLUMN, (2, 3, 4), palm=0.003)}, {"R": (2, 3)}, []
    if k < 4:
        # the hand has left the column and is on its way to the plate,
        # below the picture
        return p, {}, {}, []
    if k == 4:
        # both index fingertips come down on the plate's ends, ready to
        # draw it out
        p.arms, aimed = {}, []
        for side in ("L", "R"):
            reach, tip = finger_on_top(k, side)
            p.arms[side] = reach
            p.hands[side] = ON_TOP
            aimed.append((side, tip, Vector((0.0, 0.0, 1.0))))
        return p, {}, {"L": (2,), "R": (2,)}, aimed
    if PLATE_AT[k] is not GONE:
        front, back, rise = PUSH_HAND[k - 5]
        point, out = push_point(k, front)
        p.arms = {"L": finger_on(k, "L", point, back, rise)}
        p.hands["L"] = POINTING
        return p, {}, {"L": (2,)}, [("L", point, out)]
    reach, tip = finger_at_edge(k, EDGE_TIP[k - 7])
    p.arms = {"R": reach}
    p.hands["R"] = SHOWING
    aim(p, "R", 2, tip)
    return p, {}, {}, []


def frame(k):
    def build():
        scene = reset_scene()
        st = state(k)
        build_lab(st)
        M = Materials()
        asset_ball_holder(M, TIP_Z, BALL_R)
        asset_worn_anvil(st.anvil_top)
        anvil_centre_hole(st.anvil_top)
        if PLATE_AT[k] is not GONE:
            x, y, yaw = PLATE_AT[k]
            # by frame 7 the dent has slid out of the lamp's mirror angle, to
            # the picture's right edge: it stays dark there
            glint = GAP[k] > 0 and k < 6
            asset_ground_plate((x, SPINDLE_Y + y, st.anvil_top), yaw, BALL_R, polished=glint)
            if glint:
                glint_glow(scene)
        asset_key_lamp(*LAMP)
        asset_sleeve_rake(SLEEVE)
        if k == len(GAP) - 1:
            target, energy, offset, cone = SLEEVE_TOP
            asset_sleeve_rake(target, energy, offset, cone, name="sleeve_top")
        if PLATE_AT[k] is GONE and k < len(GAP) - 1:
            # a narrow lamp above and behind the pointing finger draws a
            # light edge along its top over its shaded underside
            _, tip = finger_at_edge(k, EDGE_TIP[k - 7])
            asset_sleeve_rake(tip + Vector((0.015, 0.0, 0.004)), *FINGER_TOP, name="finger_top")
        if PLATE_AT[k] is GONE:
            asset_anvil_sheen(CAMERA[k][0], (-0.008, SPINDLE_Y + 0.014, st.anvil_top))
        pose, grips, holds, aimed = operator(k)

        def make(p):
            return asset_operator(M, p, grips=grips, parts={"L", "R"})
        if aimed:
            op, _ = touch_all(make, pose, [(s, 2, p, n) for s, p, n in aimed], plate_sdf(k))
        else:
            op = make(pose)
        print(f"OPERATOR frame{k + 1} miss { {s: round(v * 1000, 1) for s, v in op.miss.items()} }"
              f" ranges {op.violations()}", flush=True)
        solid = union(anvil_sdf(st.anvil_top), COLUMN)
        if PLATE_AT[k] is not GONE:
            solid = union(plate_sdf(k), solid)
        held = COLUMN if k < 2 or k == 9 else plate_sdf(k)
        label = f"form7 frame{k + 1}"
        faults = check_hold(label, op, holds, held, solid)
        cam, (ax, az), lens, focus_z, fstop, exposure = CAMERA[k]
        setup_render(scene, 320, 240, samples=112, exposure=exposure)
        scene.cycles.sample_clamp_indirect = INDIRECT_CLAMP
        camera = add_camera(scene, location=cam, target=(ax, SPINDLE_Y, az), lens=lens,
                            fstop=fstop, focus=(0.0, SPINDLE_Y - 0.01, focus_z))
        # the ball and its holder stay clear of every finger
        ball = [Vector((0.0, SPINDLE_Y, TIP_Z + dz)) for dz in (0.0, BALL_R, 0.012, 0.02)]
        faults += check_clear_of(label, scene, camera, op.skin(), ball)
        for fault in faults:
            print("CONTACT FAULT", fault, flush=True)
        return scene
    return build


FRAMES = [(f"frame{k + 1:02d}", frame(k)) for k in range(len(GAP))]

if __name__ == "__main__":
    run_sequence("form7_removal", FRAMES, sys.argv)
