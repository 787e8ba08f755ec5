"""Background of the test run: the loading close-up, framed a little wider,
the conical point resting on the thick rusty plate before the load comes on."""

import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab.core import SPINDLE_REST_TIP, SPINDLE_Y, LabState, reset_scene  # noqa: E402
from lab.scene import build_lab  # noqa: E402
from render_settings import add_camera, render_shot, setup_render  # noqa: E402

TIP = (0.0, SPINDLE_Y, SPINDLE_REST_TIP)
STATE = LabState(anvil_top=SPINDLE_REST_TIP - 0.022, specimen="thick_plate", indenter="cone",
                 neighbour=True)

scene = reset_scene()
build_lab(STATE)
setup_render(scene, 290, 218, samples=160, exposure=-0.45)
add_camera(scene, location=(-0.10, TIP[1] - 0.39, TIP[2] + 0.028),
           target=(0.0, TIP[1], TIP[2] - 0.006), lens=84.0, fstop=8.0,
           focus=(0.0, TIP[1] - 0.012, TIP[2]))
if __name__ == "__main__" and "--no-render" not in sys.argv:
    render_shot(scene, "run_background_closeup")
