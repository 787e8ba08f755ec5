"""Taking the specimen out: ten frames, close up and low, facing the
indenter. The anvil is wound down and the ball parts from the ground plate,
leaving its bright polished dent; the operator's fingers take the plate by
its ends and draw it out to the right, and the bare anvil with its centre
hole is left under the indenter. The camera is held by hand: it rises a
few degrees as the ball lifts, and comes in closer over the anvil once the
plate is out.

Every frame is one moment of one motion: gap, plate travel and camera are
continuous numbers keyed per frame. The hands are not posed here yet."""

import math
import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab import SPINDLE_REST_TIP, SPINDLE_Y, LabState, Materials, build_lab, reset_scene  # noqa: E402
from lab.staging_removal import (PLATE, anvil_centre_hole, asset_ball_holder,  # noqa: E402
                                 asset_ground_plate, asset_key_lamp, dent_depth, glint_glow)
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

TIP_Z = SPINDLE_REST_TIP
BALL_R = 0.005
PLATE_T = PLATE[2]
DENT = dent_depth(BALL_R)
GONE = None                     # the plate has left the anvil

# the anvil is wound down: gap between the ball and the plate's face (m)
GAP = [0.0, 0.0012, 0.0026, 0.0028, 0.0031, 0.0032, 0.0032, 0.0032, 0.0032, 0.0032]
# the plate drawn out: (x offset, y offset, yaw in radians), or GONE
PLATE_AT = [(0.0, 0.0, 0.0)] * 5 + [(0.032, -0.004, -0.22), (0.088, -0.008, -0.32)] + [GONE] * 3

# camera keys: (x, y, z) of the camera, (x, z) it aims at on the spindle
# axis, lens (mm), focus height, f-stop, exposure
CAMERA = [
    ((0.004, -0.215, 0.381), (0.002, 0.408), 16.0, 0.378, 2.8, -1.15),
    ((0.004, -0.214, 0.387), (0.002, 0.406), 16.0, 0.378, 2.8, -1.1),
    ((0.002, -0.180, 0.400), (0.001, 0.390), 21.0, 0.377, 3.2, -0.95),
    ((0.010, -0.180, 0.401), (0.009, 0.390), 21.0, 0.377, 3.2, -0.95),
    ((0.006, -0.170, 0.412), (0.004, 0.382), 22.0, 0.376, 3.2, -0.95),
    ((0.008, -0.170, 0.413), (0.006, 0.382), 22.0, 0.376, 3.2, -1.05),
    ((-0.006, -0.168, 0.414), (-0.008, 0.380), 23.0, 0.374, 3.2, -2.3),
    ((0.004, -0.190, 0.405), (0.002, 0.372), 20.0, 0.358, 3.5, -1.1),
    ((0.002, -0.178, 0.402), (0.001, 0.366), 22.0, 0.358, 3.5, -1.0),
    ((0.001, -0.165, 0.398), (0.000, 0.362), 24.0, 0.358, 3.5, -0.95),
]
# a broad lamp low on the bench to the left and in front, at the ball's
# height: the ball mirrors it on its left flank, clear of the dent below
LAMP = ((-0.16, -0.30, 0.40), (0.0, SPINDLE_Y, TIP_Z), 3.0, 0.25)


def plate_face(k):
    """Height of the plate's top face: at first the ball sits in its dent."""
    return TIP_Z - GAP[k] + (DENT if GAP[k] == 0 else 0.0)


def anvil_top(k):
    return plate_face(k) - PLATE_T


def state(k):
    return LabState(anvil_top=anvil_top(k), indenter="ball", specimen=None, bench_props=False,
                    neighbour=True)


def frame(k):
    def build():
        scene = reset_scene()
        st = state(k)
        build_lab(st)
        asset_ball_holder(Materials(), TIP_Z, BALL_R)
        anvil_centre_hole(st.anvil_top)
        if PLATE_AT[k] is not GONE:
            x, y, yaw = PLATE_AT[k]
            asset_ground_plate((x, SPINDLE_Y + y, st.anvil_top), yaw, BALL_R, polished=GAP[k] > 0)
            if GAP[k] > 0:
                glint_glow(scene)
        asset_key_lamp(*LAMP)
        cam, (ax, az), lens, focus_z, fstop, exposure = CAMERA[k]
        setup_render(scene, 320, 240, samples=112, exposure=exposure)
        add_camera(scene, location=cam, target=(ax, SPINDLE_Y, az), lens=lens, fstop=fstop,
                   focus=(0.0, SPINDLE_Y - 0.01, focus_z))
        return scene
    return build


FRAMES = [(f"frame{k + 1:02d}", frame(k)) for k in range(len(GAP))]

if __name__ == "__main__":
    run_sequence("form7_removal", FRAMES, sys.argv)
