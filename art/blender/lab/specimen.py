"""The specimen on the anvil: a rolled plate, a thick rusty plate, or a
small block with a polished top face and a written label on its front."""

import math

import bmesh
import bpy
from mathutils import Vector

from .core import SPINDLE_Y, add_bevel, asset_rng, box, link, mesh_object, prism, rounded_polygon

# size (x, y, thickness) and material of each kind of specimen
SPECIMENS = {
    "plate": ((0.11, 0.065, 0.012), "specimen"),
    "thick_plate": ((0.105, 0.06, 0.022), "rusty"),
    "block": ((0.05, 0.04, 0.03), "specimen"),
}

# pen strokes of the few characters written on labels, in a unit cell
# (x right, y up); each character is a list of strokes
GLYPHS = {
    "S": [[(0.9, 0.85), (0.5, 1.0), (0.1, 0.8), (0.2, 0.55), (0.8, 0.45), (0.9, 0.2),
           (0.5, 0.0), (0.1, 0.15)]],
    "t": [[(0.45, 1.0), (0.45, 0.1), (0.65, 0.0), (0.85, 0.1)], [(0.15, 0.65), (0.8, 0.65)]],
    "2": [[(0.1, 0.8), (0.5, 1.0), (0.9, 0.8), (0.1, 0.0), (0.95, 0.0)]],
    "3": [[(0.1, 0.9), (0.5, 1.0), (0.85, 0.8), (0.45, 0.55), (0.9, 0.3), (0.5, 0.0),
           (0.1, 0.1)]],
    "5": [[(0.9, 1.0), (0.2, 1.0), (0.15, 0.55), (0.6, 0.6), (0.9, 0.35), (0.6, 0.0),
           (0.1, 0.1)]],
    "7": [[(0.05, 1.0), (0.95, 1.0), (0.35, 0.0)]],
    "4": [[(0.7, 0.0), (0.7, 1.0), (0.05, 0.35), (0.95, 0.35)]],
    "-": [[(0.2, 0.5), (0.8, 0.5)]],
}


def asset_specimen(M, state):
    """The specimen, lying on the anvil face (or lifted off it by hand)."""
    if not state.specimen:
        return []
    rng = asset_rng("specimen")
    (sx, sy, t), material = SPECIMENS[state.specimen]
    z0 = state.anvil_top + state.specimen_lift
    outline = rounded_polygon([(-sx / 2, -sy / 2, 0.002), (sx / 2, -sy / 2, 0.003),
                               (sx / 2, sy / 2, 0.002), (-sx / 2, sy / 2, 0.0025)], 4)
    for p in outline:
        p += Vector((rng.uniform(-3e-4, 3e-4), rng.uniform(-3e-4, 3e-4)))
    piece = prism("specimen", outline, 0.0, t, M.get(material), bevel=0)
    piece.location = (state.specimen_xy[0], SPINDLE_Y + state.specimen_xy[1], z0)
    piece.rotation_euler.z = state.specimen_yaw
    objs = [piece]
    if state.specimen == "block":
        # the top face has been ground and polished for the test
        piece.data.materials.append(M.get("polished"))
        for poly in piece.data.polygons:
            if poly.normal.z > 0.9:
                poly.material_index = 1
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
        objs += specimen_label(M, piece, (sy, t), ("St52", "3-74"))
    return objs


def specimen_label(M, piece, size, lines):
    """A paper label stuck on the front face, written on by hand in two lines."""
    sy, t = size
    lw, lh = 0.034, 0.016
    lx = 0.005          # stuck on right of centre, where fingers hold it least
    face_y = -sy / 2 - 0.0003
    label = box("specimen_label", (lw, 0.0005, lh), (lx, face_y, t / 2), M.get("paper"), 0)
    label.parent = piece       # built in the specimen's own coordinates
    objs = [label]
    rng = asset_rng("specimen_label")
    ch_h, ch_w = 0.0052, 0.0036
    for row, text in enumerate(lines):
        x = lx - lw / 2 + 0.003 + rng.uniform(0, 0.002)
        z = t / 2 + lh / 2 - 0.0023 - ch_h - row * (ch_h + 0.0022)
        for ch in text:
            slant = rng.uniform(0.12, 0.22)
            for k, stroke in enumerate(GLYPHS[ch]):
                pts = [(x + (u + slant * v) * ch_w + rng.uniform(-1.5e-4, 1.5e-4),
                        z + v * ch_h + rng.uniform(-1.5e-4, 1.5e-4)) for u, v in stroke]
                objs.append(pen_stroke(f"specimen_label_ink_{row}_{ch}_{k}", pts,
                                       face_y - 0.00028, M.get("ink"), piece))
            x += ch_w * 1.25 + rng.uniform(-2e-4, 4e-4)
    return objs


def pen_stroke(name, pts, y, material, par):
    """A felt-tip line through pts (x, z) on the plane at y, flattened onto it."""
    cu = bpy.data.curves.new(name, "CURVE")
    cu.dimensions = "3D"
    cu.bevel_depth = 0.00032
    cu.bevel_resolution = 1
    sp = cu.splines.new("POLY")
    sp.points.add(len(pts) - 1)
    for p, (x, z) in zip(sp.points, pts):
        p.co = (x, 0.0, z, 1.0)
    cu.materials.append(material)
    obj = link(bpy.data.objects.new(name, cu))
    obj.location = (0, y, 0)
    obj.scale = (1, 0.35, 1)
    obj.parent = par
    return obj
