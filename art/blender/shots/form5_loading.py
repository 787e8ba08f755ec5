"""Loading, close up: the conical point of the indenter rests on a thick
rusty plate lying on the anvil while the load comes on. Five frames, taken
by hand: the framing drifts by a few pixels from frame to frame, and the
point sinks a hair into the plate.

Nearer than any other shot, it swaps in its own sawn, pitted plate
(lab.loading_closeup), a ground tool-steel point, a set screw with a cut
slot and a collar with a cut thread (lab.loading_point), and gives the
castings behind their sand-cast paint, the bench lamp's fall-off and a window's cool light
(lab.loading_backdrop), and puts years of use on the steel: a grimy,
worn knurl, fingerprints and dust on the bright parts, oil near the point
(lab.loading_wear); the lens is stopped down only so far that the
column behind is soft and the casting further back softer still."""

import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab.core import SPINDLE_REST_TIP, SPINDLE_Y, LabState, reset_scene  # noqa: E402
from lab.loading_backdrop import asset_backdrop  # noqa: E402
from lab.loading_closeup import asset_sawn_plate  # noqa: E402
from lab.loading_point import (asset_hardened_point, asset_slotted_set_screw,  # noqa: E402
                               asset_threaded_collar, mat_slot_grime)
from lab.loading_wear import asset_handled_point, asset_worn_steel  # noqa: E402
from lab.scene import build_lab  # noqa: E402
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

PLATE_T = 0.022
TIP = (0.0, SPINDLE_Y, SPINDLE_REST_TIP)
# stopped down just far enough that the castings behind keep some texture,
# the nearer column less soft than the machine further back
FSTOP = 8.0
# the bench lamp above on the left, nearer the column than the camera is
LAMP = ((-0.2, SPINDLE_Y + 0.035, TIP[2] + 0.19), (0.0, 0.055, TIP[2]), 5.0)

# enough samples that the polished steel shows no sparkle of its own under
# the picture's grain, with the direct light clamped so the anvil's glints
# do not speckle
SAMPLES, CLAMP = 128, 6.0
# (width, height) of each frame, as the pictures are laid out
SIZES = [(339, 259), (340, 255), (338, 254), (341, 254), (339, 254)]
# load on the lever, 0..1, and the point's travel into the plate (m)
LOAD = [0.0, 0.3, 0.6, 0.85, 1.0]
SINK = [0.0, 0.00008, 0.0002, 0.00034, 0.00042]
# drift of the hand-held camera: aim offset (x, z) in metres and roll (deg)
DRIFT = [(0.0, 0.0, 0.0), (0.0006, -0.0004, 0.2), (0.0013, -0.0002, 0.35),
         (0.0009, 0.0005, 0.15), (0.0003, 0.0008, -0.1)]


def state(k):
    return LabState(anvil_top=SPINDLE_REST_TIP - PLATE_T, specimen="thick_plate",
                    indenter="cone", indenter_drop=SINK[k], weights_lowered=LOAD[k],
                    neighbour=True)


def frame(k):
    def build():
        scene = reset_scene()
        build_lab(state(k))
        asset_sawn_plate()
        steel = asset_hardened_point()
        asset_slotted_set_screw(steel, mat_slot_grime())
        asset_threaded_collar(steel)
        asset_handled_point(steel, TIP[2] - SINK[k])
        asset_worn_steel()
        asset_backdrop(*LAMP)
        w, h = SIZES[k]
        setup_render(scene, w, h, samples=SAMPLES, exposure=-0.45)
        scene.cycles.sample_clamp_direct = CLAMP
        dx, dz, roll = DRIFT[k]
        aim = (TIP[0] + dx, TIP[1], TIP[2] - 0.006 + dz)
        # a lens a touch longer on the first, taller frame keeps the scale
        lens = 100.0 * w / 339.0
        add_camera(scene, location=(aim[0] - 0.10, TIP[1] - 0.39, TIP[2] + 0.028 + dz), target=aim,
                   lens=lens, fstop=FSTOP, focus=(0.0, TIP[1] - 0.012, TIP[2]), roll=roll)
        return scene
    return build


FRAMES = [(f"frame{k + 1}", frame(k)) for k in range(len(SIZES))]

if __name__ == "__main__":
    run_sequence("form5_loading", FRAMES, sys.argv)
