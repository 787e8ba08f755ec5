"""The operator's blue work coat lofted round the body, with its
buttons, pockets, pens, collar and upper sleeves; trousers and shoes."""

import math

import bmesh
from mathutils import Matrix, Vector

from .body import FLOOR, LEG, SPINE, UP, UPPER_ARM, arm_chain, axes, body_frame, loft, plain, shoulder
from .core import lathe, mesh_object
from .nodes import srgb


def mat_trousers():
    return plain("trousers", srgb(52, 54, 60), 0.85, Sheen=0.4, Specular=0.2)


def mat_shoe():
    return plain("shoe_leather", srgb(24, 20, 18), 0.35)



def mat_button():
    return plain("coat_button", srgb(30, 40, 70), 0.25)



def coat(M, p, rng):
    """Torso of the coat from the hem to the collar, and its upper sleeves."""
    fwd, right, spine, chest = body_frame(p)
    pel = Vector(p.pelvis)
    ph = [rng.uniform(0, 2 * math.pi) for _ in range(6)]
    hem_drop = pel.z - (FLOOR + 0.42)
    # (height along the body, half width, half depth); below the pelvis the
    # coat hangs plumb
    rings = []
    for h, rx, ry in ((-hem_drop, 0.2, 0.135), (-hem_drop * 0.5, 0.19, 0.13), (0.0, 0.18, 0.125),
                      (0.12, 0.165, 0.115), (0.26, 0.185, 0.125), (0.38, 0.205, 0.125),
                      (0.45, 0.19, 0.105), (0.50, 0.11, 0.075), (0.535, 0.066, 0.062),
                      (0.585, 0.063, 0.06), (0.615, 0.066, 0.063)):
        c = pel + UP * h if h < 0 else pel + spine * h + back_round(p, h, chest)
        ax, ay = (right, fwd) if h < 0 else (right, chest)
        rings.append((c, ax, ay, rx, ry))

    def folds(i, a):
        hang = max(0.0, 1.0 - i / 3.5)      # long vertical folds in the skirt
        f = hang * (0.016 * math.sin(5 * a + ph[0]) + 0.008 * math.sin(9 * a + ph[1]))
        f += 0.004 * math.sin(7 * a + ph[2] + i)        # creases round the waist and back
        if 3 <= i <= 5:
            f += 0.006 * max(0.0, math.sin(3 * a + ph[3]))
        return f
    objs = [loft("coat_body", rings, M.get("coat"), 0.004, folds, cap=True)]
    objs += coat_details(M, rings, folds)
    objs.append(collar(M, rings, folds))
    for side in ("left", "right"):
        arm = next((a for a in p.arms if a.side == side), None)
        s = shoulder(p, side)
        e = arm_chain(p, arm)[1] if arm else s - spine * UPPER_ARM + fwd * 0.03
        axis = (e - s).normalized()
        ax = axis.orthogonal().normalized()
        ay = axis.cross(ax)
        fore = (arm_chain(p, arm)[2] - e).normalized() if arm else axis
        bent = max(0.0, 1.0 - axis.dot(fore))          # 0 straight .. 2 folded back
        sl = []
        n = 10
        for k in range(n + 1):
            t = -0.06 + 1.08 * k / n
            sl.append((s + (e - s) * t, ax, ay, 0.063 - 0.011 * max(t, 0.0), 0.063 - 0.011 * max(t, 0.0)))

        def creases(i, a, side=side, n=n, bent=bent):
            f = 0.005 * math.sin(4 * a + ph[4] + 2 * i) + 0.003 * math.sin(7 * a + ph[5])
            # drag folds run slantwise from the shoulder seam down the sleeve
            head = max(0.0, 1.0 - abs(i - 2.5) / 2.5)
            f += head * 0.011 * max(0.0, math.sin(3 * a + 0.9 * i + ph[2])) ** 2
            # the cloth rucks up in rings above a bent elbow
            near = max(0.0, (i - n * 0.55) / (n * 0.45))
            f += min(1.0, bent * 1.5) * near * 0.006 * (0.5 + 0.5 * math.sin(i * 2.6 + a + ph[3]))
            return f
        objs.append(loft(f"coat_sleeve_{side}", sl, M.get("coat"), 0.003, creases))
        objs.append(armhole_seam(M, side, sl, creases))
        objs.append(elbow_sleeve(M, side, e, axis, fore, bent, ph))
    return objs


def armhole_seam(M, side, sl, creases):
    """The seam where the sleeve is sewn into the coat: a raised welt
    round the top of the sleeve, following its folds."""
    (c0, ax, ay, r0, _), (c1, _, _, r1, _) = sl[1], sl[2]
    rings = []
    for k, (t, lift) in enumerate(((0.0, 0.0005), (0.5, 0.0045), (1.0, 0.0005))):
        c = c0.lerp(c1, 0.15 + 0.22 * t)
        r = r0 + (r1 - r0) * (0.15 + 0.22 * t) + lift
        rings.append((c, ax, ay, r, r))
    return loft(f"coat_seam_{side}", rings, M.get("coat"), 0.0,
                lambda i, a: creases(1, a) * 1.1)


def back_round(p, h, chest):
    """The back rounds as the body leans: the middle of the spine bows
    out behind the line from the hips to the shoulders."""
    if h <= 0.0 or h >= SPINE:
        return Vector()
    return -chest * (0.05 * math.sin(math.radians(p.bend)) * math.sin(math.pi * h / SPINE))


def elbow_sleeve(M, side, e, upper, fore, bent, ph):
    """The sleeve bent round the elbow: a curved tube from the upper arm
    into the forearm, with the cloth pushed together on the inside of the
    bend and drawn tight over the point of the elbow."""
    a0 = e - upper * 0.07
    a2 = e + fore * 0.08
    inner = (fore - upper)
    inner = inner.normalized() if inner.length > 1e-3 else upper.orthogonal().normalized()
    rings = []
    n = 8
    for k in range(n + 1):
        t = k / n
        c = a0.lerp(e, t).lerp(e.lerp(a2, t), t)
        tan = ((e - a0) * (1 - t) + (a2 - e) * t).normalized()
        ax = (inner - tan * inner.dot(tan))
        ax = ax.normalized() if ax.length > 1e-4 else tan.orthogonal().normalized()
        ay = tan.cross(ax)
        r = 0.053 - 0.004 * t
        rings.append((c, ax, ay, r, r))

    def bunch(i, a):
        # a = 0 faces the inside of the bend
        inside = max(0.0, math.cos(a)) ** 2
        f = min(1.0, bent * 1.5) * inside * 0.008 * math.sin(i * 2.4 + 3 * a + ph[2])
        return f + 0.003 * math.sin(5 * a + ph[1] + i)
    return loft(f"coat_elbow_{side}", rings, M.get("coat"), 0.003, bunch)


def collar(M, rings, folds):
    """The turned-down collar: a band standing off the top of the coat and
    falling outward over the shoulders, open in a V at the throat."""
    c_top, ax, ay, rx, ry = rings[-1]
    c_low, _, ay_low, rx_low, ry_low = rings[-4]
    front = math.pi / 2
    bm = bmesh.new()
    grid = []
    cols, rows = 36, 5
    for r in range(rows + 1):
        t = r / rows
        c = c_top.lerp(c_low, t * 0.75)
        yv = ay.lerp(ay_low, t).normalized()
        row = []
        for j in range(cols + 1):
            # from one side of the V round the back to the other
            a = front + 0.55 + (2 * math.pi - 1.1) * j / cols
            fx = rx + 0.012 + (rx_low * 0.75 - rx) * t * 1.0
            fy = ry + 0.012 + (ry_low * 0.8 - ry) * t * 1.0
            fy = max(fy, ry + 0.012)
            fx = max(fx, rx + 0.012)
            row.append(bm.verts.new(c + ax * (fx * math.cos(a)) + yv * (fy * math.sin(a))))
        grid.append(row)
    for r in range(rows):
        for j in range(cols):
            bm.faces.new((grid[r][j], grid[r][j + 1], grid[r + 1][j + 1], grid[r + 1][j]))
    obj = mesh_object("coat_collar", bm, M.get("coat"), auto_smooth=80)
    shell = obj.modifiers.new("cloth", "SOLIDIFY")
    shell.thickness = 0.004
    sub = obj.modifiers.new("smooth", "SUBSURF")
    sub.levels = sub.render_levels = 1
    return obj


def on_coat(rings, folds, i, t, a, lift=0.0):
    """Point and outward normal on the coat between ring i and i + 1 (t),
    at angle a round the body, lift metres off the cloth."""
    (c0, ax, ay, rx0, ry0), (c1, _, ay1, rx1, ry1) = rings[i], rings[i + 1]
    c = c0.lerp(c1, t)
    ay = ay.lerp(ay1, t).normalized()
    rx, ry = rx0 + (rx1 - rx0) * t, ry0 + (ry1 - ry0) * t
    f = 1.0 + (folds(i, a) * (1 - t) + folds(i + 1, a) * t) / max(rx, ry)
    out = ax * (rx * f * math.cos(a)) + ay * (ry * f * math.sin(a))
    normal = (ax * (math.cos(a) / rx) + ay * (math.sin(a) / ry)).normalized()
    return c + out + normal * lift, normal


def coat_details(M, rings, folds):
    """Buttons down the front, two hip pockets, a breast pocket with pens."""
    button_mat = mat_button()
    objs = []
    for k, (i, t) in enumerate(((1, 0.2), (1, 0.75), (2, 0.45), (3, 0.4), (4, 0.5))):
        pt, n = on_coat(rings, folds, i, t, math.pi / 2 - 0.05, -0.0015)
        b = lathe(f"coat_button_{k}", [(0.0, 0.0), (0.0075, 0.0), (0.0078, 0.0015), (0.006, 0.003),
                                        (0.0, 0.0028)], button_mat, 20)
        b.matrix_world = Matrix.Translation(pt) @ n.to_track_quat("Z", "Y").to_matrix().to_4x4()
        objs.append(b)
    for k, (i, t0, t1, a0, a1) in enumerate(((1, 0.35, 0.95, 0.35, 0.95),
                                              (1, 0.35, 0.95, 2.19, 2.79),
                                              (4, 0.3, 0.95, 2.0, 2.4))):
        objs.append(patch(f"coat_pocket_{k}", rings, folds, i, (t0, t1), (a0, a1), M.get("coat")))
    pens = [(2.12, "bakelite"), (2.24, "chrome")]
    for k, (a, mat) in enumerate(pens):
        pt, n = on_coat(rings, folds, 4, 0.9, a, 0.004)
        along = (rings[5][0] - rings[4][0]).normalized()
        pen = lathe(f"coat_pen_{k}", [(0.0, 0.0), (0.0048, 0.0), (0.0048, 0.055), (0.003, 0.062),
                                      (0.0, 0.063)], M.get(mat), 16)
        pen.matrix_world = (Matrix.Translation(pt - along * 0.03)
                            @ along.to_track_quat("Z", "Y").to_matrix().to_4x4())
        objs.append(pen)
    return objs


def patch(name, rings, folds, i, ts, angles, material, rows=6, cols=8):
    """A cloth patch (a pocket) sewn onto the coat between two rings."""
    bm = bmesh.new()
    grid = []
    for r in range(rows + 1):
        t = ts[0] + (ts[1] - ts[0]) * r / rows
        row = []
        for c in range(cols + 1):
            a = angles[0] + (angles[1] - angles[0]) * c / cols
            row.append(bm.verts.new(on_coat(rings, folds, i, t, a, 0.0005)[0]))
        grid.append(row)
    for r in range(rows):
        for c in range(cols):
            bm.faces.new((grid[r][c], grid[r][c + 1], grid[r + 1][c + 1], grid[r + 1][c]))
    obj = mesh_object(name, bm, material, auto_smooth=80)
    shell = obj.modifiers.new("cloth", "SOLIDIFY")
    shell.thickness = 0.002
    shell.offset = 1.0
    return obj


def legs(p):
    """Trousered legs from under the coat to the floor, and shoes."""
    fwd, right, _, _ = body_frame(p)
    mat = mat_trousers()
    shoe = mat_shoe()
    objs = []
    for k, s in enumerate((-1, 1)):
        hip = Vector(p.pelvis) + right * (0.085 * s)
        foot = Vector((hip.x, hip.y, FLOOR))
        # with the hips lowered the knees bend forward; the rings of the
        # thigh and the shin lie across each
        h = hip.z - FLOOR
        knee = hip.lerp(foot, 0.5) + fwd * math.sqrt(max(0.0, (LEG / 2) ** 2 - (h / 2) ** 2))
        ankle = foot + UP * 0.06
        across = [((knee - hip).cross(right)).normalized(),
                  ((ankle - knee).cross(right)).normalized()]
        rings = [(hip, right, across[0], 0.07, 0.066),
                 (hip.lerp(knee, 0.5), right, across[0], 0.064, 0.06),
                 (knee, right, (across[0] + across[1]).normalized(), 0.055, 0.055),
                 (knee.lerp(ankle, 0.5), right, across[1], 0.052, 0.05),
                 (ankle, right, fwd, 0.052, 0.05)]
        objs.append(loft(f"trouser_leg_{k}", rings, mat, 0.0))
        bm = bmesh.new()
        bmesh.ops.create_uvsphere(bm, u_segments=24, v_segments=12, radius=1.0)
        for v in bm.verts:
            v.co.z = max(v.co.z, 0.0)
        sh = mesh_object(f"shoe_{k}", bm, shoe)
        sh.matrix_world = (Matrix.Translation(foot + fwd * 0.05) @ axes(right, fwd, UP)
                           @ Matrix.Diagonal((0.05, 0.14, 0.07, 1.0)))
        objs.append(sh)
    return objs
