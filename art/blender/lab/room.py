"""The room around the tester: wall, bench, rubber mat, the things lying on the bench."""

import math

from mathutils import Matrix, Vector

from .core import MAT_T, asset_rng, box, cylinder, empty, lathe, prism, rounded_polygon


def asset_room(M):
    """Wall behind the bench and a service pipe along it."""
    wall = box("wall", (4.0, 0.05, 2.6), (0, 0.62, 0.6), M.get("wall"), bevel=0)
    skirting = box("wall_tiles", (4.0, 0.02, 0.15), (0, 0.585, 0.075), M.get("tiles"), bevel=0)
    pipe = cylinder("wall_pipe", 0.012, -2.0, 2.0, M.get("chrome"), 32)
    pipe.rotation_euler = (0, math.pi / 2, 0)
    pipe.location = (0, 0.563, 0.42)
    return [wall, skirting, pipe]


def asset_bench(M):
    """Laboratory bench: tiled top on a steel-edged frame, top face at z = 0."""
    rng = asset_rng("bench")
    top = box("bench_top", (2.4, 1.175, 0.04), (0.2, -0.0125, -0.02), M.get("tiles"), bevel=0.003)
    edge = box("bench_edge", (2.42, 0.03, 0.06), (0.2, -0.615, -0.025), M.get("bench_edge"), 0.004)
    body = box("bench_body", (2.4, 1.1, 0.86), (0.2, 0.02, -0.48), M.get("paint_weights"), 0.01)
    # tiles are not quite aligned to the machine: shift the pattern a little
    off = Vector((rng.uniform(0, 0.15), rng.uniform(0, 0.15), 0))
    top.data.transform(Matrix.Translation(-off))
    top.location = off
    return [top, edge, body]


def asset_bench_props(M, state):
    """The test protocol on a hardboard clipboard, and a pencil, lying on the
    bench right of the mat."""
    if not state.bench_props:
        return []
    rng = asset_rng("bench_props")
    board_t, sheet_t = 0.004, 0.0004
    clip = empty("clipboard", (0.47, -0.24, 0))
    clip.rotation_euler.z = math.radians(rng.uniform(8, 14))
    board = box("clipboard_board", (0.235, 0.32, board_t), (0, 0, board_t / 2), M.get("hardboard"), 0.001)
    sheet = box("protocol_sheet", (0.21, 0.285, sheet_t), (0, -0.01, board_t + sheet_t / 2),
                M.get("protocol"), 0)
    spring = box("clipboard_clip", (0.09, 0.03, 0.008), (0, 0.145, board_t + sheet_t + 0.004),
                 M.get("chrome"), 0.003)
    pencil = lathe("pencil", [(0, 0), (0.0035, 0.02), (0.0035, 0.17), (0, 0.17)],
                   M.get("wood"), 6, auto_smooth=20)
    pencil.rotation_euler = (0, math.pi / 2, math.radians(rng.uniform(95, 110)))
    pencil.location = (0.03, -0.02, board_t + sheet_t + 0.0035 * math.cos(math.pi / 6))
    parts = [board, sheet, spring, pencil]
    for p in parts:
        p.parent = clip
    return [clip] + parts


def asset_mat(M):
    """Dark rubber mat under the tester, lying on the bench."""
    rng = asset_rng("mat")
    outline = rounded_polygon([(-0.32, -0.25, 0.02), (0.26, -0.25, 0.02),
                               (0.26, 0.44, 0.02), (-0.32, 0.44, 0.02)])
    mat = prism("rubber_mat", outline, 0.0, MAT_T, M.get("rubber"), bevel=0.003)
    mat.rotation_euler.z = math.radians(rng.uniform(-1.5, 1.5))
    return [mat]


def asset_neighbour(M, state):
    """The grey-green cast body of another machine standing on the bench
    behind the tester, to its right."""
    if not state.neighbour:
        return []
    rng = asset_rng("neighbour")
    body = prism("neighbour_body", rounded_polygon([(0.13, 0.27, 0.03), (0.56, 0.27, 0.05),
                                                    (0.56, 0.55, 0.03), (0.13, 0.55, 0.03)]),
                 0.0, 0.74, M.get("paint_grey_green"), bevel=0.012, segs=4)
    body.rotation_euler.z = math.radians(rng.uniform(-3, 3))
    cap = prism("neighbour_cap", rounded_polygon([(0.15, 0.29, 0.02), (0.54, 0.29, 0.04),
                                                   (0.54, 0.53, 0.02), (0.15, 0.53, 0.02)]),
                0.74, 0.77, M.get("paint_grey_green"), bevel=0.006)
    cap.rotation_euler.z = body.rotation_euler.z
    return [body, cap]
