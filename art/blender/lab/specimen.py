"""The specimen on the anvil: a rolled plate or a small labelled block."""

import math

import bmesh
from mathutils import Vector

from .core import SPINDLE_Y, add_bevel, asset_rng, box, mesh_object, prism, rounded_polygon


def asset_specimen(M, state):
    """The specimen, lying on the anvil face (or lifted off it by hand)."""
    if not state.specimen:
        return []
    rng = asset_rng("specimen")
    if state.specimen == "plate":
        sx, sy, t = 0.11, 0.065, 0.012
    else:
        sx, sy, t = 0.05, 0.04, 0.03
    z0 = state.anvil_top + state.specimen_lift
    outline = rounded_polygon([(-sx / 2, -sy / 2, 0.002), (sx / 2, -sy / 2, 0.003),
                               (sx / 2, sy / 2, 0.002), (-sx / 2, sy / 2, 0.0025)], 4)
    for p in outline:
        p += Vector((rng.uniform(-3e-4, 3e-4), rng.uniform(-3e-4, 3e-4)))
    piece = prism("specimen", outline, 0.0, t, M.get("specimen"), bevel=0)
    piece.location = (state.specimen_xy[0], SPINDLE_Y + state.specimen_xy[1], z0)
    piece.rotation_euler.z = state.specimen_yaw
    objs = [piece]
    if state.imprint_diameter > 0:
        # the ball leaves a spherical cap: cut it out of the top face
        rb = state.ball_diameter / 2
        a = min(state.imprint_diameter / 2, rb * 0.99)
        depth = rb - math.sqrt(rb * rb - a * a)
        bm = bmesh.new()
        bmesh.ops.create_uvsphere(bm, u_segments=48, v_segments=24, radius=rb)
        ball = mesh_object("imprint_cutter", bm, None)
        ball.parent = piece
        ball.location = (state.imprint_xy[0], state.imprint_xy[1], t + rb - depth)
        ball.hide_render = True
        ball.display_type = "WIRE"
        cut = piece.modifiers.new("imprint", "BOOLEAN")
        cut.operation = "DIFFERENCE"
        cut.object = ball
        objs.append(ball)
    add_bevel(piece, 0.0012)
    if state.specimen == "block":
        label = box("specimen_label", (0.03, 0.0006, 0.012), (0, -sy / 2 - 0.0003, t / 2),
                    M.get("paper"), 0)
        label.parent = piece       # built in the specimen's own coordinates
        objs.append(label)
    return objs
