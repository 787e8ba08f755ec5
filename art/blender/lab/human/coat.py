"""The lab coat's skirt and trimmings on the posed operator: the skirt
that hangs from the waist to above the knee, its hem and front overlap,
the button stand down the front with five buttons, a breast pocket with a
pen in it, two hip pockets and a half belt across the back.

The skirt is draped, not simulated: each of its vertical threads starts
at the waist on the coat's shell and falls in short steps, first along
the trunk and then straight down under gravity, kept a finger's breadth
off the skin (hips, buttocks, thighs); the threads are then evened out
side to side and given soft gravity folds that deepen towards the hem.
So when he bends at the hips the back of the coat falls away behind his
thighs and the front hangs free, as cloth does.

The coat's upper part (body and sleeves) is the shell in lab.human.clothes,
the collar and lapels are lab.human.collar's.
"""

import math

import bpy
from mathutils import Matrix, Vector

from ..core import asset_rng, cylinder
from ..nodes import Nodes, srgb
from .coat_cloth import SHIFT, TOP_Z
from .drape import grid_object, project, settle, world_tree
from .skin import smooth_step

LENGTH = 0.33             # waist seam to hem, along the cloth: the hem above the knee
COLS, ROWS = 84, 22
FRONT = -math.pi / 2      # rest angle of the front middle (the person faces -y)
OVERLAP = 0.13            # rad: the left front laps over the right by this much
CLEAR = 0.019             # the skirt this far off the skin at least
CENTRE = (0.0, -0.015)
BUTTONS_Z = (0.40, 0.295, 0.19, 0.085)     # rest heights of the buttons on the body
BUTTON_X = -0.006
STAND = (-0.022, 0.012)   # rest x of the button stand's edges
BREAST_POCKET = ((0.055, 0.15), (0.37, 0.47))     # rest x and z span
BELT = (0.1, 0.035)       # the back half belt's half length and its width


def mat_button(name="coat_button"):
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(226, 224, 216), Roughness=0.3, Specular=0.5, Clearcoat=0.4)
    return n.mat


def mat_pen(name="pen"):
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(18, 20, 26), Roughness=0.25, Specular=0.5)
    return n.mat


def down_of(sk):
    """World direction of the trunk's own downwards (it bends at the hips)."""
    return (sk.place.to_3x3() @ sk.G("root") @ Vector((0.0, 0.0, -1.0))).normalized()


def column_angles():
    """Rest angle of each thread of the skirt, from the left front's edge
    (lapped over, right of the middle) round the left hip, the back and
    the right hip to the right front's edge (under)."""
    return [FRONT - OVERLAP + (2 * math.pi + 2 * OVERLAP) * j / (COLS - 1) for j in range(COLS)]


def drape_skirt(op, skin, shell, rng):
    """Grid [col][row] of world points of the skirt, the outward direction
    of each column, and how far each point lies in a fold's trough (-1)
    or on its ridge (1)."""
    sk = op.skeleton
    angles = column_angles()
    cx, cy = CENTRE
    rays = [((cx + 0.6 * math.cos(a), cy + 0.6 * math.sin(a), TOP_Z),
             (-math.cos(a), -math.sin(a), 0.0)) for a in angles]
    top = settle(project(op, rays), shell, 0.001, fallback=CLEAR)
    centre = sk.world(sk.point("root", Vector((cx, cy, TOP_Z))))
    down = down_of(sk)
    gravity = Vector((0.0, 0.0, -1.0))
    ds = LENGTH / ROWS
    ph = [rng.uniform(0, 2 * math.pi) for _ in range(3)]

    def collide(q, clear):
        loc, nrm, _, _ = skin.find_nearest(q)
        if loc is not None:
            depth = (q - loc).dot(nrm)
            if depth < clear:
                q = q + nrm * (clear - depth)
        return q

    def step(p, q):
        """q moved out of the body, at one step's length below p."""
        for _ in range(3):
            q = collide(q, CLEAR)
            q = p + (q - p).normalized() * ds
        return q

    cols, outs = [], []
    for j, a in enumerate(angles):
        p = top[j][0] if top[j] else centre
        out = p - centre
        out = (out - down * out.dot(down)).normalized()
        outs.append(out)
        col = [p]
        for k in range(1, ROWS + 1):
            t = smooth_step(k * ds, 0.0, 0.06)
            d = (down * (1.0 - t) + gravity * t + out * 0.04).normalized()
            p = step(p, p + d * ds)
            col.append(p)
        cols.append(col)
    # even the threads out side to side, so no one thread hangs in a notch,
    # each kept at its length
    for _ in range(4):
        new = [c[:] for c in cols]
        for j in range(1, COLS - 1):
            for k in range(1, ROWS + 1):
                q = cols[j][k] * 0.5 + (cols[j - 1][k] + cols[j + 1][k]) * 0.25
                new[j][k] = step(new[j][k - 1], q)
        cols = new
    # gravity folds, deeper towards the hem, their troughs shaded; the under
    # lap lies beneath
    shade = [[0.0] * (ROWS + 1) for _ in range(COLS)]
    for j, a in enumerate(angles):
        under = smooth_step(a, FRONT + 2 * math.pi - OVERLAP * 0.3, FRONT + 2 * math.pi)
        for k in range(1, ROWS + 1):
            t = k / ROWS
            wave = 0.5 + 0.5 * math.sin(a * 9.0 + ph[0] + 0.8 * math.sin(a * 3.0 + ph[1]))
            hem = 0.0015 if k >= ROWS - 1 else 0.0      # the hem turned up inside
            cols[j][k] = cols[j][k] + outs[j] * (0.016 * t ** 1.4 * wave - 0.005 * under + hem)
            shade[j][k] = (2.0 * wave - 1.0) * min(1.0, t * 1.5)
        cols[j][0] = cols[j][0] - outs[j] * 0.001 * under
    return cols, outs, shade


def skirt_shade(obj, shade):
    """Give the skirt its "fold_shade" (see crease_shade): shade[j][k] per
    thread j and step k, in the grid's own vertex order."""
    attr = obj.data.color_attributes.new("fold_shade", "FLOAT_COLOR", "POINT")
    vals = [shade[j][k] for k in range(ROWS + 1) for j in range(COLS)]
    for a, s in zip(attr.data, vals):
        a.color = (s + SHIFT, 0.0, 0.0, 1.0)


def skirt_normal(skin, q):
    loc, nrm, _, _ = skin.find_nearest(q)
    return (q - loc).normalized() if loc is not None else nrm


def sample(cols, u, v):
    """Bilinear point of the grid at fractional column u, row v."""
    j, k = min(int(u), COLS - 2), min(int(v), ROWS - 1)
    fu, fv = u - j, v - k
    a = cols[j][k].lerp(cols[j + 1][k], fu)
    b = cols[j][k + 1].lerp(cols[j + 1][k + 1], fu)
    return a.lerp(b, fv)


def column_at(angle):
    angles = column_angles()
    return (angle - angles[0]) / (angles[1] - angles[0])


def hip_pocket(name, cols, skin, side, material):
    """A patch pocket on the skirt's front at one hip, its mouth a little open."""
    sgn = 1.0 if side == "L" else -1.0
    c = column_at(FRONT + sgn * 0.95)
    half = 0.5 * 0.16 / (0.19 * (column_at(FRONT + 1.0) - column_at(FRONT)))
    v0, v1 = 0.05 / (LENGTH / ROWS), 0.22 / (LENGTH / ROWS)
    nu = nv = 7
    pts = []
    for r in range(nv):
        for i in range(nu):
            q = sample(cols, c - half + 2 * half * i / (nu - 1), v0 + (v1 - v0) * r / (nv - 1))
            lift = 0.002 + 0.003 * (1.0 - r / (nv - 1)) ** 4
            pts.append(q + skirt_normal(skin, q) * lift)
    return grid_object(name, pts, nu, nv, material, 0.0015)


def front_patch(op, name, xs, zs, shell, material, lift, nu=6, nv=6, thickness=0.0015):
    """A flat piece of the coat's cloth over the rest front rectangle
    xs x zs, laid on the shell."""
    rays = [((xs[0] + (xs[1] - xs[0]) * i / (nu - 1), -0.6, zs[1] - (zs[1] - zs[0]) * r / (nv - 1)),
             (0.0, 1.0, 0.0)) for r in range(nv) for i in range(nu)]
    hits = settle(project(op, rays), shell, lift)
    return grid_object(name, [h[0] if h else None for h in hits], nu, nv, material, thickness)


def back_belt(name, cols, skin, material, buttons):
    """The half belt across the back over the waist seam, a button at each end."""
    c = column_at(math.pi / 2)
    half = BELT[0] / (0.17 * (column_at(FRONT + 1.0) - column_at(FRONT)))
    nu, nv = 12, 3
    pts = []
    for r in range(nv):
        for i in range(nu):
            v = BELT[1] / (LENGTH / ROWS) * r / (nv - 1)
            q = sample(cols, c - half + 2 * half * i / (nu - 1), v)
            pts.append(q + skirt_normal(skin, q) * 0.002)
    objs = [grid_object(name, pts, nu, nv, material, 0.002)]
    for k, i in enumerate((1, nu - 2)):
        q = pts[nu + i]
        objs.append(asset_button(f"{name}_button{k + 1}", q, skirt_normal(skin, q), buttons))
    return objs


def asset_button(name, p, n, material, r=0.0075):
    """A flat round button lying on the cloth at p, facing n."""
    b = cylinder(name, r, 0.0, 0.0025, material, segments=16)
    b.matrix_world = Matrix.Translation(p) @ n.to_track_quat("Z", "Y").to_matrix().to_4x4()
    return b


def asset_pen(op, name, shell):
    """A dark pen clipped in the breast pocket, its cap standing out above."""
    x = BREAST_POCKET[0][0] + 0.028
    z = BREAST_POCKET[1][1]
    hits = settle(project(op, [((x, -0.6, z), (0, 1, 0)), ((x, -0.6, z - 0.05), (0, 1, 0))]),
                  shell, 0.0035)
    if None in hits:
        return []
    (p, n), (q, _) = hits
    up = (p - q).normalized()
    pen = cylinder(name, 0.0045, -0.012, 0.026, mat_pen(), segments=12)
    pen.matrix_world = (Matrix.Translation(p) @ up.to_track_quat("Z", "Y").to_matrix().to_4x4())
    return [pen]


def asset_coat_parts(M, op, shell, name="operator"):
    """Skirt, button stand, buttons and pockets of the coat whose shell
    (lab.human.clothes) is shell, on Operator op."""
    rng = asset_rng(f"{name}_skirt")
    cloth = shell.data.materials[0]
    skin = world_tree([op.body])
    on_shell = world_tree([shell])
    cols, outs, shade = drape_skirt(op, skin, on_shell, rng)
    pts = [cols[j][k] for k in range(ROWS + 1) for j in range(COLS)]
    objs = [grid_object(f"{name}_skirt", pts, COLS, ROWS + 1, cloth, 0.003)]
    skirt_shade(objs[0], shade)
    objs += [hip_pocket(f"{name}_pocket_{s}", cols, skin, s, cloth) for s in ("L", "R")]
    # the button stand: the left front's edge, lapped over the right
    objs.append(front_patch(op, f"{name}_stand", STAND, (TOP_Z - 0.01, BUTTONS_Z[0] + 0.005),
                            on_shell, cloth, 0.0015, nu=3, nv=14))
    objs.append(front_patch(op, f"{name}_breast_pocket", *BREAST_POCKET, on_shell, cloth,
                            0.0018))
    bmat = mat_button()
    on_stand = world_tree([objs[-2]])
    hits = settle(project(op, [((BUTTON_X, -0.6, z), (0, 1, 0)) for z in BUTTONS_Z]),
                  on_stand, 0.0)
    for k, h in enumerate(hits):
        if h:
            objs.append(asset_button(f"{name}_button{k + 1}", h[0], h[1], bmat))
    # the last button on the skirt, below the waist seam
    j = column_at(FRONT - 0.02)
    q = sample(cols, j, 0.08 / (LENGTH / ROWS))
    n = skirt_normal(skin, q)
    objs.append(asset_button(f"{name}_button{len(BUTTONS_Z) + 1}", q + n * 0.0005, n, bmat))
    objs += asset_pen(op, f"{name}_pen", on_shell)
    objs += back_belt(f"{name}_belt", cols, skin, cloth, bmat)
    bpy.context.view_layer.update()
    return objs
