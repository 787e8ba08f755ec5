"""Title photograph: the whole bench tester on its mat, seen from the front
left and a little above, as a student would photograph it in the lab."""

import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab.core import LabState, reset_scene  # noqa: E402
from lab.scene import build_lab  # noqa: E402
from render_settings import add_camera, render_shot, setup_render  # noqa: E402

STATE = LabState(anvil_top=0.30, specimen="plate", weights_lowered=0.0)

scene = reset_scene()
build_lab(STATE)
setup_render(scene, 375, 369)
add_camera(scene, location=(-1.05, -1.0, 0.9), target=(0.0, 0.06, 0.33),
           lens=59.0, shift=(0.011, -0.056), fstop=2.0, focus=(0.0, -0.05, 0.4))
if __name__ == "__main__" and "--no-render" not in sys.argv:
    render_shot(scene, "title_tester")
