"""The program's icon: the bench tester alone, from the front left and a
little above, on a transparent ground, square for the desktop's menus."""

import os
import sys

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab.core import LabState, reset_scene  # noqa: E402
from lab.materials import Materials  # noqa: E402
from lab.lights import asset_room_light  # noqa: E402
from lab.loading import asset_loading_lever, asset_spindle  # noqa: E402
from lab.specimen import asset_specimen  # noqa: E402
from lab.tester import (asset_anvil, asset_elevating_screw, asset_load_handle,  # noqa: E402
                        asset_tester_frame)
from render_settings import add_camera, render_shot, setup_render  # noqa: E402

STATE = LabState(anvil_top=0.30, specimen="plate", weights_lowered=0.0)
SIZE = 256

scene = reset_scene()
M = Materials()
asset_room_light()
for make in (asset_tester_frame,):
    make(M)
for make in (asset_load_handle, asset_elevating_screw, asset_anvil, asset_spindle,
             asset_loading_lever, asset_specimen):
    make(M, STATE)
setup_render(scene, SIZE, SIZE, samples=128, exposure=-0.9)
# only the machine: no room behind it, an alpha channel around it
scene.render.film_transparent = True
scene.render.image_settings.color_mode = "RGBA"
add_camera(scene, location=(-1.25, -1.2, 1.0), target=(-0.07, 0.05, 0.33), lens=62.0,
           fstop=8.0, focus=(0.0, 0.0, 0.36))
if __name__ == "__main__" and "--no-render" not in sys.argv:
    render_shot(scene, "icon_tester", grain=0.0)
