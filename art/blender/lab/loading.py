"""The parts that put the load on: spindle with the indenter, lever, hanger and weights."""

import math

import bpy
from mathutils import Matrix, Vector

from .core import (HANGER_ARM, HANGER_ROD_LEN, HEAD_Z0, HEAD_Z1, LEVER_PIVOT_Y, LEVER_X,
                   LEVER_YAW, SPINDLE_REST_TIP, SPINDLE_Y, asset_rng, box, circle_pts, cylinder,
                   empty, lathe, parent, prism, rounded_polygon)

POINT_LEN = 0.018   # holder chamfer to the end of the conical point


def asset_spindle(M, state):
    """Spindle coming out of the head: sleeve, knurled ring, threaded collar,
    indenter holder with its set screw, and the ball or a conical point."""
    drop = state.indenter_drop
    top = HEAD_Z0 - 0.014
    rb = state.ball_diameter / 2
    tip = SPINDLE_REST_TIP - drop
    parts = []
    ring_h, collar_h, holder_h, cone_h = 0.020, 0.007, 0.009, 0.009
    below_holder = cone_h + rb * 1.68 if state.indenter == "ball" else POINT_LEN
    sleeve_h = (top - tip) - ring_h - collar_h - holder_h - below_holder
    sleeve = lathe("spindle_sleeve", [(0, top), (0.016, top), (0.016, top - sleeve_h),
                                      (0, top - sleeve_h)], M.get("steel"), 64)
    parts.append(sleeve)
    z = top - sleeve_h
    ring = lathe("spindle_knurled_ring", [(0.016, z), (0.029, z), (0.031, z - 0.002),
                                          (0.031, z - ring_h + 0.002), (0.029, z - ring_h),
                                          (0.016, z - ring_h)], M.get("knurl"), 96)
    parts.append(ring)
    z -= ring_h
    collar = lathe("spindle_threaded_collar", [(0, z), (0.021, z), (0.021, z - collar_h + 0.002),
                                               (0.019, z - collar_h), (0, z - collar_h)],
                   M.get("thread"), 64)
    parts.append(collar)
    z -= collar_h
    if state.indenter == "ball":
        # holder: cylinder, then cone down to the ball seat
        seat_r = rb * 0.76    # the cup holds the ball above its equator
        lower = [(seat_r + 0.0007, tip + rb * 1.68), (seat_r, tip + rb * 1.64),
                 (0, tip + rb * 1.64)]
    else:
        # holder turned down to a point, its very end lapped round
        r_tip = 0.00035
        lower = [(r_tip * math.cos(a), tip + r_tip - r_tip * math.sin(a))
                 for a in [math.radians(d) for d in (0, 30, 60, 90)]]
    hold = lathe("indenter_holder", [(0, z), (0.0125, z), (0.0125, z - holder_h),
                                     (0.0115, z - holder_h - 0.0015)] + lower,
                 M.get("steel"), 64)
    parts.append(hold)
    screw_z = z - holder_h / 2     # slotted set screw half-way down the holder
    # slotted set screw on the right of the holder
    ss = lathe("indenter_set_screw", [(0, 0), (0.0035, 0), (0.0035, 0.0025), (0.003, 0.003),
                                      (0, 0.003)], M.get("steel"), 24)
    ss.rotation_euler = (0, math.pi / 2, 0)
    ss.location = (0.0122, 0, screw_z)
    parts.append(ss)
    slot = box("indenter_set_screw_slot", (0.0012, 0.0072, 0.0009),
               (0.0122 + 0.0028, 0, screw_z), M.get("bakelite"), 0)
    parts.append(slot)
    if state.indenter == "ball":
        ball = lathe("indenter_ball", [(rb * math.sin(a), tip + rb - rb * math.cos(a))
                                       for a in [math.pi * k / 24 for k in range(25)]],
                     M.get("chrome"), 64, auto_smooth=80)
        parts.append(ball)
    for p in parts:
        p.location = p.location + Vector((0, SPINDLE_Y, 0))
    return parts


def asset_loading_lever(M, state):
    """Lever along the left of the head, pivoted in a bracket, with the
    hanger rod and slotted disc weights at its rear end."""
    rng = asset_rng("weights")
    paint_w = M.get("paint_weights")
    tilt = math.radians(-3.0 * state.weights_lowered)
    pivot = Vector((LEVER_X, LEVER_PIVOT_Y, HEAD_Z1 - 0.045))
    parts = []
    # clevis bracket cast onto the head's left face: the lever swings
    # between its two cheeks on a hardened pin
    yaw_frame = Matrix.Translation(pivot) @ Matrix.Rotation(LEVER_YAW, 4, "Z")
    cheek = rounded_polygon([(-0.022, -0.04, 0.004), (0.022, -0.04, 0.004),
                             (0.022, 0.024, 0.02), (-0.022, 0.024, 0.02)], 8)
    for label, x0, x1 in (("inner", 0.0075, 0.021), ("outer", -0.0115, -0.0075)):
        c = prism(f"lever_bracket_{label}", cheek, x0, x1, M.get("paint"), bevel=0.002, plane="YZ")
        c.matrix_world = yaw_frame
        parts.append(c)
    bridge = box("lever_bracket_bridge", (0.0325, 0.032, 0.014), (0.00475, 0.0, -0.033),
                 M.get("paint"), 0.002)
    bridge.matrix_world = yaw_frame
    parts.append(bridge)
    lever = empty("loading_lever", pivot)
    # forged bar: a boss round the pivot, tapering to a rounded end that
    # carries the knife edge
    ha = HANGER_ARM
    outline = [Vector((-0.014 + 0.011 * math.cos(a), 0.011 * math.sin(a)))
               for a in [math.pi / 2 + math.pi * k / 8 for k in range(9)]]
    outline += [Vector((0.019 * math.cos(a), 0.019 * math.sin(a)))
                for a in [math.radians(d) for d in range(235, 306, 10)]]
    outline += [Vector((0.04, -0.0125)), Vector((ha - 0.012, -0.0035))]
    outline += [Vector((ha + 0.002 + 0.0085 * math.cos(a), 0.0055 + 0.0085 * math.sin(a)))
                for a in [-math.pi / 2 + math.pi * k / 10 for k in range(11)]]
    outline += [Vector((ha - 0.012, 0.014)), Vector((0.045, 0.0165))]
    outline += [Vector((0.019 * math.cos(a), 0.019 * math.sin(a)))
                for a in [math.radians(d) for d in range(55, 126, 10)]]
    bar = prism("lever_bar", outline, -0.006, 0.006, M.get("forged"), bevel=0.0015, plane="YZ")
    bar.location = pivot
    pin = cylinder("lever_pivot_pin", 0.006, -0.014, 0.023, M.get("steel"), 24, 0.001)
    pin.rotation_euler = (0, math.pi / 2, 0)
    pin.location = pivot
    pin_head = cylinder("lever_pivot_pin_head", 0.0085, -0.0155, -0.0115, M.get("steel"), 24, 0.001)
    pin_head.rotation_euler = (0, math.pi / 2, 0)
    pin_head.location = pivot
    # hardened knife edge through the bar end, edge up
    knife = prism("lever_knife_edge", [Vector((ha - 0.004, 0.002)), Vector((ha + 0.004, 0.002)),
                                       Vector((ha, 0.009))],
                  -0.0135, 0.0135, M.get("steel"), bevel=0.0004, plane="YZ")
    knife.location = pivot
    for p in (bar, pin, pin_head, knife):
        parent(p, lever)
    lever.rotation_euler = (tilt, 0, LEVER_YAW)
    bpy.context.view_layer.update()
    hook_world = lever.matrix_world @ Vector((0, HANGER_ARM, -0.012))
    # the stirrup hangs plumb from the knife edge: two side links joined
    # by a block under the bar, which the hanger rod is screwed into
    seat = lever.matrix_world @ Vector((0, HANGER_ARM, 0.0))
    stirrup = empty("hanger_stirrup", seat)
    stirrup.rotation_euler.z = LEVER_YAW
    link_outline = rounded_polygon([(-0.008, -0.02, 0.002), (0.008, -0.02, 0.002),
                                    (0.008, 0.014, 0.006), (-0.008, 0.014, 0.006)], 6)
    sparts = []
    for side, x0, x1 in (("left", -0.0105, -0.0075), ("right", 0.0075, 0.0105)):
        sparts.append(prism(f"hanger_stirrup_{side}", link_outline, x0, x1, M.get("forged"),
                            bevel=0.0006, plane="YZ"))
    sparts.append(box("hanger_stirrup_block", (0.021, 0.016, 0.012), (0, 0, -0.014),
                      M.get("forged"), 0.0012))
    for p in sparts:
        p.parent = stirrup
    # hanger rod hangs plumb from the lever end
    rod_bottom = hook_world.z - HANGER_ROD_LEN
    hx, hy = hook_world.x, hook_world.y
    rod = cylinder("hanger_rod", 0.0055, rod_bottom, hook_world.z + 0.004, M.get("steel"), 24, 0.001)
    rod.location = (hx, hy, 0)
    lock_nut = lathe("hanger_lock_nut", [(0.0055, -0.016), (0.011, -0.016), (0.011, -0.008),
                                         (0.0055, -0.008)], M.get("steel"), 6, auto_smooth=20)
    lock_nut.rotation_euler.z = LEVER_YAW
    lock_nut.location = (hx, hy, hook_world.z)
    parts += [stirrup] + sparts + [pin_head, knife]
    parts += [lever, bar, pin, rod, lock_nut]
    plate_t = 0.01
    plate = cylinder("hanger_plate", 0.045, rod_bottom, rod_bottom + plate_t, M.get("oxide"), 64, 0.002)
    plate.location = (hx, hy, 0)
    parts.append(plate)
    z = rod_bottom + plate_t
    disc_t, disc_r = 0.019, 0.062
    for k in range(state.weight_discs):
        slot = 0.0065
        a0 = math.asin(slot / disc_r)
        outline = circle_pts(disc_r, 72, a0, 2 * math.pi - a0)
        outline.append(Vector((disc_r * math.cos(a0), -slot)))
        outline += circle_pts(slot, 12, -math.pi / 2, -3 * math.pi / 2)
        outline.append(Vector((0.0, slot)))
        d = prism(f"weight_disc_{k}", outline, z, z + disc_t - 0.0004, paint_w, bevel=0.0025)
        d.rotation_euler.z = math.radians(180 + rng.uniform(-25, 25))
        d.location = (hx, hy, 0)
        parts.append(d)
        z += disc_t
    nut = lathe("hanger_nut", [(0.0055, z), (0.013, z), (0.013, z + 0.01), (0.0055, z + 0.01)],
                M.get("steel"), 6, auto_smooth=20)
    nut.location = (hx, hy, 0)
    parts.append(nut)
    return parts
