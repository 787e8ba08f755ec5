"""The tester's body: cast frame, load handle, elevating screw and handwheel, anvil."""

import math

from mathutils import Vector

from .core import (ANVIL_H, BASE_TOP, BOSS_TOP, COLUMN_Y0, COLUMN_Y1, FRAME_W, HEAD_Y0, HEAD_Z0,
                   HEAD_Z1, MAT_T, SCREW_PITCH, SPINDLE_Y, box, empty, lathe, prism,
                   rounded_polygon)

def asset_tester_frame(M):
    """The cast C-frame: base plinth, column with a deep throat, the head."""
    objs = []
    paint = M.get("paint")
    # base plinth, rounded in plan
    foot_top = MAT_T + 0.022
    foot = prism("frame_base_foot", rounded_polygon([(-0.158, -0.218, 0.05), (0.158, -0.218, 0.05),
                                                    (0.168, 0.252, 0.04), (-0.168, 0.252, 0.04)]),
                 MAT_T, foot_top, paint, bevel=0.006)
    base = prism("frame_base", rounded_polygon([(-0.14, -0.20, 0.04), (0.14, -0.20, 0.04),
                                               (0.15, 0.235, 0.03), (-0.15, 0.235, 0.03)]),
                 foot_top, BASE_TOP, paint, bevel=0.008)
    objs += [foot, base]
    # column and head as one side profile (y, z), filleted in the throat
    w = FRAME_W / 2
    prof = rounded_polygon([
        (COLUMN_Y0 - 0.02, BASE_TOP, 0.0),
        (COLUMN_Y1 + 0.015, BASE_TOP, 0.0),
        (COLUMN_Y1, BASE_TOP + 0.06, 0.05),
        (COLUMN_Y1, HEAD_Z1, 0.03),
        (HEAD_Y0 + 0.03, HEAD_Z1, 0.04),
        (HEAD_Y0, HEAD_Z1 - 0.05, 0.03),
        (HEAD_Y0, HEAD_Z0, 0.02),
        (COLUMN_Y0, HEAD_Z0, 0.045),
        (COLUMN_Y0, BASE_TOP + 0.04, 0.05),
    ], steps=10)
    frame = prism("frame_column_head", prof, -w, w, paint, bevel=0.01, plane="YZ", segs=4)
    objs.append(frame)
    # boss on the base front carrying the elevating screw nut
    boss = lathe("frame_screw_boss", [(0, BASE_TOP - 0.01), (0.052, BASE_TOP - 0.01),
                                      (0.052, BASE_TOP + 0.004), (0.046, BOSS_TOP - 0.012),
                                      (0.044, BOSS_TOP - 0.003), (0.041, BOSS_TOP), (0, BOSS_TOP)],
                 paint, 72)
    boss.location = (0, SPINDLE_Y, 0)
    objs.append(boss)
    # lower nose of the head around the spindle
    nose = lathe("frame_head_nose", [(0, HEAD_Z0 + 0.01), (0.05, HEAD_Z0 + 0.01),
                                     (0.05, HEAD_Z0 - 0.004), (0.046, HEAD_Z0 - 0.012),
                                     (0.036, HEAD_Z0 - 0.014), (0, HEAD_Z0 - 0.014)], paint, 72)
    nose.location = (0, SPINDLE_Y, 0)
    objs.append(nose)
    # cover plate on the head front, held by two screws along its top edge
    cover = box("head_cover_plate", (0.09, 0.004, 0.05),
                (0, HEAD_Y0 - 0.002, HEAD_Z0 + 0.032), paint, 0.0015)
    objs.append(cover)
    for sx in (-0.033, 0.033):
        s = lathe("head_cover_screw", [(0, 0), (0.0045, 0), (0.0045, 0.001), (0.0035, 0.0025),
                                       (0, 0.003)], M.get("oxide"), 24)
        s.rotation_euler = (math.pi / 2, 0, 0)
        s.location = (sx, HEAD_Y0 - 0.004, HEAD_Z0 + 0.05)
        objs.append(s)
    # flanking the cover plate low on the head front: a dark knob on the
    # left, a brass oil plug on the right
    for name, x, mat, prof in (
            ("head_front_knob", -0.061, "bakelite",
             [(0, 0), (0.0095, 0), (0.0105, 0.003), (0.0105, 0.008), (0.008, 0.011), (0, 0.011)]),
            ("head_oil_plug", 0.061, "brass",
             [(0, 0), (0.0085, 0), (0.0085, 0.0025), (0.007, 0.004), (0, 0.004)])):
        part = lathe(name, prof, M.get(mat), 40)
        part.rotation_euler = (math.pi / 2, 0, 0)
        part.location = (x, HEAD_Y0, HEAD_Z0 + 0.034)
        objs.append(part)
    # inspection cap on the head top, four screws
    cap = prism("head_top_cap", rounded_polygon([(-0.055, -0.075, 0.012), (0.055, -0.075, 0.012),
                                                (0.055, 0.14, 0.012), (-0.055, 0.14, 0.012)]),
                HEAD_Z1, HEAD_Z1 + 0.007, paint, bevel=0.002)
    objs.append(cap)
    for cx, cy in ((-0.045, -0.065), (0.045, -0.065), (-0.045, 0.13), (0.045, 0.13)):
        s = lathe("head_cap_screw", [(0, 0), (0.0045, 0), (0.0045, 0.001), (0.0035, 0.0028),
                                     (0, 0.0032)], M.get("oxide"), 24)
        s.location = (cx, cy, HEAD_Z1 + 0.007)
        objs.append(s)
    # dark knob on the left face, brass plug on the right face
    knob = lathe("head_knob", [(0, 0), (0.02, 0), (0.022, 0.006), (0.022, 0.014),
                               (0.018, 0.018), (0, 0.018)], M.get("bakelite"), 48)
    knob.rotation_euler = (0, -math.pi / 2, 0)
    knob.location = (-w, HEAD_Y0 + 0.06, HEAD_Z0 + 0.055)
    objs.append(knob)
    plug = lathe("head_brass_plug", [(0, 0), (0.016, 0), (0.016, 0.003), (0.013, 0.005),
                                     (0, 0.005)], M.get("brass"), 48)
    plug.rotation_euler = (0, math.pi / 2, 0)
    plug.location = (w, HEAD_Y0 + 0.06, HEAD_Z0 + 0.05)
    objs.append(plug)
    # name plate on the column front
    plate = box("column_name_plate", (0.07, 0.002, 0.035),
                (0, COLUMN_Y0 - 0.001, BASE_TOP + 0.16), M.get("alu"), 0.001)
    objs.append(plate)
    return objs


def asset_load_handle(M, state):
    """Hand lever on the right of the head that lets the load on: it swings
    down as the weights are lowered."""
    hub_c = Vector((FRAME_W / 2, -0.01, HEAD_Z0 + 0.075))
    handle = empty("load_handle", hub_c)
    hub = lathe("load_handle_hub", [(0, 0), (0.024, 0), (0.024, 0.012), (0.02, 0.016), (0, 0.016)],
                M.get("steel"), 48)
    hub.rotation_euler = (0, math.pi / 2, 0)
    arm = lathe("load_handle_arm", [(0, 0), (0.0065, 0), (0.0055, 0.15), (0, 0.15)],
                M.get("chrome"), 24)
    arm.rotation_euler = (math.pi / 2, 0, 0)     # points to the front
    arm.location = (0.01, 0, 0)
    knob = lathe("load_handle_knob", [(0.016 * math.sin(a), 0.016 - 0.016 * math.cos(a))
                                      for a in [math.pi * k / 16 for k in range(17)]],
                 M.get("bakelite"), 32, auto_smooth=80)
    knob.location = (0.01, -0.15 - 0.013, -0.016)
    parts = [hub, arm, knob]
    for p in parts:
        p.parent = handle
    handle.rotation_euler.x = math.radians(35 - 45 * state.weights_lowered)
    return [handle] + parts


def asset_elevating_screw(M, state):
    """Elevating screw rising through the handwheel nut, carrying the anvil."""
    anvil_bottom = state.anvil_top - ANVIL_H
    z0 = BASE_TOP - 0.02
    screw = lathe("elevating_screw", [(0, z0), (0.0175, z0), (0.0175, anvil_bottom), (0, anvil_bottom)],
                  M.get("thread"), 64)
    screw.location = (0, SPINDLE_Y, 0)
    # handwheel: hub nut on the boss, four spokes, rounded rim; built about
    # its own axis and hung on an empty that turns it
    angle = state.handwheel_angle
    if angle is None:
        # the wheel turns with the screw: one turn per lead of rise
        angle = (state.anvil_top - 0.3) / SCREW_PITCH * 2 * math.pi
    hub_z0 = BOSS_TOP
    hub = lathe("handwheel_hub", [(0.0175, hub_z0), (0.034, hub_z0), (0.036, hub_z0 + 0.004),
                                  (0.034, hub_z0 + 0.026), (0.027, hub_z0 + 0.032),
                                  (0.0175, hub_z0 + 0.032)], M.get("bakelite"), 64)
    rim_r, rim_t = 0.078, 0.0085
    rim_z = hub_z0 + 0.018
    rim = lathe("handwheel_rim", [(rim_r - rim_t * math.cos(a), rim_z + rim_t * 1.15 * math.sin(a))
                                  for a in [2 * math.pi * k / 24 for k in range(25)]],
                M.get("bakelite"), 96, auto_smooth=80)
    parts = [hub, rim]
    for k in range(4):
        sp = lathe("handwheel_spoke", [(0, 0.03), (0.0055, 0.03), (0.0055, rim_r - 0.004),
                                       (0, rim_r - 0.004)], M.get("bakelite"), 16)
        sp.rotation_euler = (0, math.pi / 2, k * math.pi / 2 + math.pi / 4)
        sp.location = (0, 0, rim_z)
        parts.append(sp)
    grip = lathe("handwheel_grip", [(0, 0), (0.008, 0), (0.009, 0.01), (0.0075, 0.04),
                                    (0.006, 0.045), (0, 0.046)], M.get("bakelite"), 24)
    grip.location = (rim_r, 0, rim_z + rim_t)
    parts.append(grip)
    wheel = empty("handwheel", (0, SPINDLE_Y, 0))
    for p in parts:
        p.parent = wheel
    wheel.rotation_euler.z = angle
    return [screw, wheel] + parts


def asset_anvil(M, state):
    """Flat round anvil on the screw: ground face, turned neck."""
    t = state.anvil_top
    prof = [(0, t - ANVIL_H), (0.021, t - ANVIL_H), (0.021, t - 0.016), (0.024, t - 0.014),
            (0.043, t - 0.013), (0.0445, t - 0.0115), (0.0445, t - 0.0015),
            (0.043, t), (0, t)]
    anvil = lathe("anvil", prof, M.get("steel"), 96)
    anvil.location = (0, SPINDLE_Y, 0)
    return [anvil]
