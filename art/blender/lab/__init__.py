"""The hardness lab: one procedural model shared by every photograph.

World units are metres. The bench top is z = 0; the tester faces -y (towards
the student), x runs to the student's right. The spindle axis of the tester
stands at (0, SPINDLE_Y); the elevating screw shares that axis.

Every shot calls build_lab(state) with a LabState and then places its own
camera. Each asset draws its randomness from asset_rng(name), so a change to
one asset never reshuffles another, and nothing depends on the wall clock.
"""

import bpy

from .core import (ANVIL_H, BASE_SEED, BASE_TOP, FRAME_W, HANGER_ARM, HEAD_Y0, HEAD_Z0, HEAD_Z1,
                   MAT_T, SCREW_PITCH, SPINDLE_REST_TIP, SPINDLE_Y, LabState, asset_rng,
                   asset_seed, link, reset_scene)
from .hands import HandPose, asset_hands
from .lights import asset_room_light
from .loading import asset_loading_lever, asset_spindle
from .materials import Materials
from .room import asset_bench, asset_bench_props, asset_mat, asset_neighbour, asset_room
from .specimen import asset_specimen
from .tester import asset_anvil, asset_elevating_screw, asset_load_handle, asset_tester_frame

__all__ = ["ANVIL_H", "BASE_SEED", "BASE_TOP", "FRAME_W", "HANGER_ARM", "HEAD_Y0", "HEAD_Z0",
           "HEAD_Z1", "HandPose", "MAT_T", "SCREW_PITCH", "SPINDLE_REST_TIP", "SPINDLE_Y", "LabState",
           "Materials", "add_asset", "asset_rng", "asset_seed", "build_lab", "link",
           "reset_scene"]

# Assets added by other modules (measuring microscope, its case): each
# is a function (materials, state) -> [objects], registered with add_asset.
EXTRA_ASSETS = []


def add_asset(make):
    if make not in EXTRA_ASSETS:
        EXTRA_ASSETS.append(make)
    return make


def build_lab(state=None):
    """Build the whole lab for one still; returns {name: object}."""
    state = state or LabState()
    M = Materials()
    objs = []
    objs += asset_room_light()
    objs += asset_room(M)
    objs += asset_bench(M)
    objs += asset_mat(M)
    objs += asset_bench_props(M, state)
    objs += asset_neighbour(M, state)
    objs += asset_tester_frame(M)
    objs += asset_load_handle(M, state)
    objs += asset_elevating_screw(M, state)
    objs += asset_anvil(M, state)
    objs += asset_spindle(M, state)
    objs += asset_loading_lever(M, state)
    objs += asset_specimen(M, state)
    objs += asset_hands(M, state)
    for make in EXTRA_ASSETS:
        objs += make(M, state)
    bpy.context.view_layer.update()
    return {o.name: o for o in objs}

