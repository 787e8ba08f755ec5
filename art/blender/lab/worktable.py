"""The measuring table: a wooden work table, sometimes covered with white
paper, and what lies on it while an imprint is measured: the test piece,
the microscope's wooden case, pliers, a steel ruler, small tools, an
instrument box, a glass dome and a jar.

World coordinates as in the rest of the lab: metres, the table top at
z = 0, x to the right of the person at the front edge (y < 0).
"""

import math

import bmesh
from mathutils import Matrix, Vector

from .area_light import area_light, plain_world
from .core import add_bevel, asset_rng, asset_seed, box, mesh_object, prism, rounded_polygon
from .metals import mat_ground_steel
from .nodes import Nodes, srgb
from .sdf import box_sdf
from .surfaces import mat_paper, mat_tiles

TABLE = (1.10, 0.72)      # top, x by y
TABLE_T = 0.032
TABLE_H = 0.76            # floor to table top
PAPER_T = 0.0003


# --- materials -------------------------------------------------------------

def mat_table_wood(name="table_wood", colour=srgb(112, 66, 34)):
    """Oiled beech of the table top, worn matt: growth rings stretched
    along x, darker late wood, open pores and the odd scratch."""
    n = Nodes(name)
    seed = asset_seed(name)
    mapping = n.new("ShaderNodeMapping")
    mapping.inputs["Scale"].default_value = (0.12, 1.0, 1.0)
    n.nt.links.new(n.coord("Object"), mapping.inputs["Vector"])
    rings = n.new("ShaderNodeTexWave", wave_type="RINGS", rings_direction="X")
    n.set(rings, Scale=28.0, Distortion=7.0, Detail=5.0, Detail_Scale=1.2)
    rings.inputs["Phase Offset"].default_value = seed % 6.0
    n.nt.links.new(mapping.outputs["Vector"], rings.inputs["Vector"])
    late = n.ramp(rings.outputs["Fac"], [(0.15, 1.0), (0.45, 0.0)])
    pores = n.new("ShaderNodeMapping")
    pores.inputs["Scale"].default_value = (25.0, 900.0, 900.0)
    n.nt.links.new(n.coord("Object"), pores.inputs["Vector"])
    pore = n.new("ShaderNodeTexNoise", noise_dimensions="4D")
    n.set(pore, Scale=1.0, Detail=3.0, W=seed)
    n.nt.links.new(pores.outputs["Vector"], pore.inputs["Vector"])
    dark = tuple(c * 0.45 for c in colour[:3]) + (1,)
    col = n.mix(late.outputs["Color"], colour, dark)
    col = n.mix(n.math("MULTIPLY", n.math("SUBTRACT", pore.outputs["Fac"], 0.45, clamp=True), 1.2),
                col, dark)
    tone = n.noise(3.0, 3.0, 0.5, seed=seed + 1)
    col = n.mix(n.math("MULTIPLY", tone.outputs["Fac"], 0.4), col,
                tuple(c * 1.25 for c in colour[:3]) + (1,))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.55, Specular=0.35)
    h = n.math("ADD", late.outputs["Color"], pore.outputs["Fac"])
    n.nt.links.new(n.bump(h, 0.06, 0.0004), n.bsdf.inputs["Normal"])
    return n.mat


def mat_light_plate(name="light_plate"):
    """Surface-ground mild steel, light grey."""
    return mat_ground_steel(name, srgb(140, 142, 144), 0.5)


def mat_dark_plate(name="dark_plate"):
    """Heat-treated steel with a dark oxide skin, ground bright on top."""
    n = Nodes(name)
    blot = n.noise(40.0, 5.0, 0.6, seed=asset_seed(name))
    c = n.ramp(blot.outputs["Fac"], [(0.3, srgb(38, 38, 40)), (0.7, srgb(62, 60, 58))])
    n.nt.links.new(c.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Metallic=0.8, Roughness=0.42, Specular=0.5)
    n.nt.links.new(n.bump(n.noise(500.0, 3.0, seed=asset_seed(name) + 1).outputs["Fac"], 0.15,
                          0.0003), n.bsdf.inputs["Normal"])
    return n.mat


def mat_ground_face(name="ground_face", tint=srgb(200, 204, 200), angle=0.0, fine=16000.0,
                    coarse=60.0, dark=0.4, roughness=0.12, bump=0.35):
    """Surface-ground steel seen under magnification: fine parallel
    grinding scratches along x (turned by angle, radians), each of its own
    depth and brightness; fine sets how closely they lie, dark how dark
    the deepest of them are."""
    n = Nodes(name)
    seed = asset_seed(name)
    turn = n.new("ShaderNodeMapping")
    turn.inputs["Rotation"].default_value = (0.0, 0.0, -angle)
    n.nt.links.new(n.coord("Object"), turn.inputs["Vector"])
    mapping = n.new("ShaderNodeMapping")
    mapping.inputs["Scale"].default_value = (coarse, fine, 60.0)
    n.nt.links.new(turn.outputs["Vector"], mapping.inputs["Vector"])
    marks = n.new("ShaderNodeTexNoise", noise_dimensions="4D")
    n.set(marks, Scale=1.0, Detail=6.0, Roughness=0.65, W=seed)
    n.nt.links.new(mapping.outputs["Vector"], marks.inputs["Vector"])
    col = n.ramp(marks.outputs["Fac"], [(0.3, tuple(c * dark for c in tint[:3]) + (1,)),
                                        (0.62, tint)])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Metallic=1.0, Roughness=roughness)
    n.nt.links.new(n.bump(marks.outputs["Fac"], bump, 0.00001), n.bsdf.inputs["Normal"])
    return n.mat


def mat_imprint(name="imprint_wall", colour=srgb(70, 72, 70), roughness=0.45, metallic=1.0,
                mottle=0.0, across=None):
    """The wall of a ball imprint: cold-worked, dull and scattering the
    light away from the eyepiece. mottle: how blotchy its tone is (0..1);
    across: (half width, [(position 0..1, colour)]) tints the wall from
    left (-x) to right (+x) of the dent."""
    n = Nodes(name)
    seed = asset_seed(name)
    col = colour
    if across:
        half, stops = across
        xyz = n.new("ShaderNodeSeparateXYZ")
        n.nt.links.new(n.coord("Object"), xyz.inputs[0])
        fac = n.math("ADD", n.math("MULTIPLY", xyz.outputs["X"], 0.5 / half), 0.5)
        col = n.ramp(fac, stops).outputs["Color"]
    if mottle:
        blot = n.noise(2500.0, 4.0, 0.6, seed=seed + 1)
        shade = tuple(c * (1.0 - mottle) for c in colour[:3]) + (1,)
        col = n.mix(n.ramp(blot.outputs["Fac"], [(0.35, 0.0), (0.65, 1.0)]).outputs["Color"],
                    col, shade)
    if isinstance(col, tuple):
        n.set(n.bsdf, Base_Color=col)
    else:
        n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Metallic=metallic, Roughness=roughness)
    n.nt.links.new(n.bump(n.noise(20000.0, 3.0, seed=seed).outputs["Fac"], 0.4,
                          0.000005), n.bsdf.inputs["Normal"])
    return n.mat


def asset_scratch(name, start, end, width, z, material):
    """A single scratch across a ground face: a thin round groove from
    start to end (x, y), its floor sunk just under the face at height z."""
    a, b = Vector((*start, 0.0)), Vector((*end, 0.0))
    d = b - a
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=12, radius1=width / 2, radius2=width / 2,
                          depth=d.length)
    obj = mesh_object(name, bm, material)
    obj.location = (a + b) / 2 + Vector((0.0, 0.0, z - width * 0.2))
    obj.rotation_euler = (0.0, math.pi / 2, math.atan2(d.y, d.x))
    return [obj]


def mat_floor(name="floor_tiles"):
    """Worn grey-beige floor tiles."""
    return mat_tiles(name, tile=0.3, grout=0.005)


# --- light --------------------------------------------------------------

def asset_table_light(window=(-1.6, 0.9, 1.3), energy=420.0, world=0.35):
    """Light over the measuring table: an overcast window on the left and
    behind, a ceiling fitting behind the table, the grey room all round."""
    plain_world("measuring_room", srgb(196, 200, 204), world)
    lights = []
    for name, loc, size, e, colour in (
            ("table_window", window, (1.4, 1.6), energy, (0.86, 0.93, 1.0)),
            ("table_ceiling", (0.25, 0.7, 2.3), (1.2, 0.3), energy * 0.3, (1.0, 0.94, 0.84))):
        lights.append(area_light(name, loc, (0.0, 0.0, 0.0), size, e, colour))
    return lights


# --- table and floor -------------------------------------------------------

def asset_worktable(paper=False, wall=False):
    """Table with a thick wooden top on four square legs, standing on a
    tiled floor; paper: a sheet of white paper covers most of the top;
    wall: the room's back wall stands behind it."""
    rng = asset_rng("worktable")
    w, d = TABLE
    top = box("table_top", (w, d, TABLE_T), (0, 0, -TABLE_T / 2), mat_table_wood(), 0.003)
    # the grain is not square to the edges, and starts somewhere in the ring
    top.data.transform(Matrix.Rotation(math.radians(rng.uniform(-2, 2)), 4, "Z"))
    objs = [top]
    apron = 0.08
    for k, (sx, sy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        x, y = sx * (w / 2 - 0.05), sy * (d / 2 - 0.05)
        objs.append(box(f"table_leg_{k}", (0.05, 0.05, TABLE_H - TABLE_T),
                        (x, y, -TABLE_T - (TABLE_H - TABLE_T) / 2), top.data.materials[0], 0.003))
    for k, sy in enumerate((-1, 1)):
        objs.append(box(f"table_apron_{k}", (w - 0.12, 0.022, apron),
                        (0, sy * (d / 2 - 0.06), -TABLE_T - apron / 2), top.data.materials[0], 0.002))
    floor = box("floor", (6.0, 6.0, 0.02), (0, 0.5, -TABLE_H - 0.01), mat_floor(), 0)
    objs.append(floor)
    if wall:
        objs += asset_lab_wall()
    if paper:
        sheet = box("table_paper", (w - 0.08, d - 0.06, PAPER_T), (0.0, -0.01, PAPER_T / 2),
                    mat_paper("table_paper"), 0)
        sheet.rotation_euler.z = math.radians(rng.uniform(-0.8, 0.8))
        objs.append(sheet)
    return objs


WALL_Y = 1.05              # the room's back wall, behind the table


def mat_skirting(name="skirting"):
    """Dark grey gloss paint of the skirting board, a little scuffed."""
    n = Nodes(name)
    scuff = n.noise(40.0, 4.0, 0.6, seed=asset_seed(name))
    col = n.ramp(scuff.outputs["Fac"], [(0.35, srgb(70, 74, 74)), (0.7, srgb(86, 90, 88))])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.35, Specular=0.5)
    return n.mat


def asset_lab_wall():
    """The back wall of the measuring room: pale paint over a grey-green
    dado, a skirting board where the floor tiles meet it."""
    from .surfaces import mat_wall
    floor = -TABLE_H
    wall = box("lab_wall", (6.0, 0.06, 3.0), (0.0, 0.0, 1.5), mat_wall("lab_wall_paint", 1.05), 0)
    # the dado line is measured from the floor: the object origin stands on it
    wall.location = (0.0, WALL_Y + 0.03, floor)
    skirt = box("lab_skirting", (6.0, 0.018, 0.1), (0.0, WALL_Y - 0.009, floor + 0.05),
                mat_skirting(), 0.002)
    return [wall, skirt]


def table_face(paper):
    """Height of what lies on the table."""
    return PAPER_T if paper else 0.0


def table_sdf(paper=True):
    """Signed distance (world point -> metres) to the table top, so hands
    laid on it stop at its face."""
    top = table_face(paper)
    return box_sdf((0.0, 0.0, (top - TABLE_T) / 2),
                   (TABLE[0] / 2, TABLE[1] / 2, (top + TABLE_T) / 2))


def asset_test_piece(name, size, material, xy, z=0.0, yaw=0.0, imprint=None, ball_d=0.010,
                     bevel=0.0008, wall=None, segments=(64, 32)):
    """A small rectangular test piece lying flat at height z; imprint:
    (diameter, x, y) of a ball dent in its top face (piece coordinates),
    its wall of material wall (default mat_imprint()), the ball cut with
    segments (round, from pole to pole)."""
    rng = asset_rng(name)
    sx, sy, t = size
    outline = rounded_polygon([(-sx / 2, -sy / 2, 0.0015), (sx / 2, -sy / 2, 0.002),
                               (sx / 2, sy / 2, 0.0015), (-sx / 2, sy / 2, 0.002)], 4)
    for p in outline:
        p += Vector((rng.uniform(-2e-4, 2e-4), rng.uniform(-2e-4, 2e-4)))
    piece = prism(name, outline, 0.0, t, material, bevel=0)
    piece.location = (xy[0], xy[1], z)
    piece.rotation_euler.z = yaw
    objs = [piece]
    if imprint:
        dia, ix, iy = imprint
        rb = ball_d / 2
        a = dia / 2
        depth = rb - math.sqrt(rb * rb - a * a)
        bm = bmesh.new()
        bmesh.ops.create_uvsphere(bm, u_segments=segments[0], v_segments=segments[1], radius=rb)
        ball = mesh_object(f"{name}_imprint_cutter", bm, wall or mat_imprint())
        ball.parent = piece
        ball.location = (ix, iy, t + rb - depth)
        ball.hide_render = True
        ball.display_type = "WIRE"
        cut = piece.modifiers.new("imprint", "BOOLEAN")
        cut.operation = "DIFFERENCE"
        cut.object = ball
        cut.material_mode = "TRANSFER"
        # the rim of the dent is a crease: keep the flat face from shading
        # round into it across its long triangles
        piece.data.auto_smooth_angle = math.radians(10)
        objs.append(ball)
    if bevel:
        add_bevel(piece, bevel)
    return objs
