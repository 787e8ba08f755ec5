"""The whole lab around the tester, built for one still from a LabState.

It gathers the room, the bench, the tester and the specimen; the operator,
the microscope and the work table are separate assets that the shots that
need them add themselves.
"""

import bpy

from .core import LabState
from .lights import asset_room_light
from .loading import asset_loading_lever, asset_spindle
from .materials import Materials
from .room import asset_bench, asset_bench_props, asset_mat, asset_neighbour, asset_room
from .specimen import asset_specimen
from .tester import asset_anvil, asset_elevating_screw, asset_load_handle, asset_tester_frame


def build_lab(state=None):
    """Build the lab for one still; returns {name: object}."""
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
    bpy.context.view_layer.update()
    return {o.name: o for o in objs}
