"""Title close-up: the ball indenter a few millimetres above the specimen
plate lying on the anvil, the knurled spindle ring above it."""

import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab.core import SPINDLE_REST_TIP, SPINDLE_Y, LabState, reset_scene  # noqa: E402
from lab.scene import build_lab  # noqa: E402
from render_settings import add_camera, render_shot, setup_render  # noqa: E402

# the anvil has been wound up until the plate is 7 mm under the ball
STATE = LabState(anvil_top=SPINDLE_REST_TIP - 0.007 - 0.012, specimen="plate")
TIP = (0.0, SPINDLE_Y, SPINDLE_REST_TIP)

scene = reset_scene()
build_lab(STATE)
setup_render(scene, 290, 218, exposure=-0.45)
add_camera(scene, location=(TIP[0] - 0.13, TIP[1] - 0.36, TIP[2] + 0.05), target=TIP,
           lens=92.0, shift=(0.038, -0.028), fstop=10.0,
           focus=(TIP[0] - 0.004, TIP[1] - 0.011, TIP[2] + 0.01))
if __name__ == "__main__" and "--no-render" not in sys.argv:
    render_shot(scene, "title_closeup")
