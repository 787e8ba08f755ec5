"""The measuring table: a wooden work table, sometimes covered with white
paper, and what lies on it while an imprint is measured: the test piece,
the microscope's wooden case, pliers, a steel ruler, small tools, an
instrument box, a glass dome and a jar.

World coordinates as in the rest of the lab: metres, the table top at
z = 0, x to the right of the person at the front edge (y < 0).
"""

import math

import bmesh
import bpy
from mathutils import Matrix, Vector

from .core import (add_bevel, asset_rng, asset_seed, box, cylinder, empty, lathe, link, mesh_object,
                   prism,
                   rounded_polygon)
from .metals import mat_ground_steel
from .nodes import Nodes, srgb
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


def mat_ground_face(name="ground_face", tint=srgb(200, 204, 200)):
    """Surface-ground steel seen under magnification: fine parallel
    grinding scratches along x, each of its own depth and brightness."""
    n = Nodes(name)
    seed = asset_seed(name)
    mapping = n.new("ShaderNodeMapping")
    mapping.inputs["Scale"].default_value = (60.0, 16000.0, 60.0)
    n.nt.links.new(n.coord("Object"), mapping.inputs["Vector"])
    marks = n.new("ShaderNodeTexNoise", noise_dimensions="4D")
    n.set(marks, Scale=1.0, Detail=6.0, Roughness=0.65, W=seed)
    n.nt.links.new(mapping.outputs["Vector"], marks.inputs["Vector"])
    col = n.ramp(marks.outputs["Fac"], [(0.3, tuple(c * 0.4 for c in tint[:3]) + (1,)),
                                        (0.62, tint)])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Metallic=1.0, Roughness=0.12)
    n.nt.links.new(n.bump(marks.outputs["Fac"], 0.35, 0.00001), n.bsdf.inputs["Normal"])
    return n.mat


def mat_imprint(name="imprint_wall"):
    """The wall of a ball imprint: cold-worked, dull and scattering the
    light away from the eyepiece."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(70, 72, 70), Metallic=1.0, Roughness=0.45)
    n.nt.links.new(n.bump(n.noise(20000.0, 3.0, seed=asset_seed(name)).outputs["Fac"], 0.4,
                          0.000005), n.bsdf.inputs["Normal"])
    return n.mat


def mat_floor(name="floor_tiles"):
    """Worn grey-beige floor tiles."""
    return mat_tiles(name, tile=0.3, grout=0.005)


# --- light --------------------------------------------------------------

def asset_table_light(window=(-1.6, 0.9, 1.3), energy=420.0, world=0.35):
    """Light over the measuring table: an overcast window on the left and
    behind, a ceiling fitting behind the table, the grey room all round."""
    scene = bpy.context.scene
    w = bpy.data.worlds.new("measuring_room")
    w.use_nodes = True
    bg = w.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = srgb(196, 200, 204)
    bg.inputs["Strength"].default_value = world
    scene.world = w
    lights = []
    for name, loc, size, e, colour in (
            ("table_window", window, (1.4, 1.6), energy, (0.86, 0.93, 1.0)),
            ("table_ceiling", (0.25, 0.7, 2.3), (1.2, 0.3), energy * 0.3, (1.0, 0.94, 0.84))):
        data = bpy.data.lights.new(name, "AREA")
        data.shape = "RECTANGLE"
        data.size, data.size_y = size
        data.energy = e
        data.color = colour
        obj = link(bpy.data.objects.new(name, data))
        obj.location = loc
        obj.rotation_euler = (-Vector(loc)).to_track_quat("-Z", "Y").to_euler()
        lights.append(obj)
    return lights


# --- table and floor -------------------------------------------------------

def asset_worktable(paper=False):
    """Table with a thick wooden top on four square legs, standing on a
    tiled floor; paper: a sheet of white paper covers most of the top."""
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
    if paper:
        sheet = box("table_paper", (w - 0.08, d - 0.06, PAPER_T), (0.0, -0.01, PAPER_T / 2),
                    mat_paper("table_paper"), 0)
        sheet.rotation_euler.z = math.radians(rng.uniform(-0.8, 0.8))
        objs.append(sheet)
    return objs


def table_face(paper):
    """Height of what lies on the table."""
    return PAPER_T if paper else 0.0


def table_sdf(paper=True):
    """Signed distance (world point -> metres) to the table top, so hands
    laid on it stop at its face."""
    from .hands import box_sdf
    top = table_face(paper)
    centre = Vector((0.0, 0.0, (top - TABLE_T) / 2))
    half = Vector((TABLE[0] / 2, TABLE[1] / 2, (top + TABLE_T) / 2))
    return lambda p: box_sdf(Vector(p) - centre, half)


def asset_test_piece(name, size, material, xy, z=0.0, yaw=0.0, imprint=None, ball_d=0.010,
                     bevel=0.0008):
    """A small rectangular test piece lying flat at height z; imprint:
    (diameter, x, y) of a ball dent in its top face (piece coordinates)."""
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
        bmesh.ops.create_uvsphere(bm, u_segments=64, v_segments=32, radius=rb)
        ball = mesh_object(f"{name}_imprint_cutter", bm, mat_imprint())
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


# --- what lies on the table ------------------------------------------------

def mat_velvet(name="case_velvet", colour=srgb(92, 24, 30)):
    """Plush lining of the instrument case: deep red, bright at grazing
    angles."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=colour, Roughness=1.0, Specular=0.1, Sheen=1.0, Sheen_Tint=0.8)
    n.nt.links.new(n.bump(n.noise(2000.0, 2.0, seed=asset_seed(name)).outputs["Fac"], 0.2,
                          0.0002), n.bsdf.inputs["Normal"])
    return n.mat


def mat_dipped_plastic(name="pliers_grip", colour=srgb(178, 26, 22)):
    """Dip-moulded PVC grips: glossy, a faint orange peel."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=colour, Roughness=0.28, Specular=0.5)
    n.nt.links.new(n.bump(n.noise(600.0, 2.0, seed=asset_seed(name)).outputs["Fac"], 0.05,
                          0.0002), n.bsdf.inputs["Normal"])
    return n.mat


def mat_ruler(name="steel_ruler", length=0.3):
    """Satin stainless rule with etched millimetre graduations along its
    front edge (local x from one end, y across, front edge at y = -w/2)."""
    n = Nodes(name)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    mm = n.math("FRACT", n.math("DIVIDE", n.math("ADD", xyz.outputs["X"], length / 2), 0.001))
    cm = n.math("FRACT", n.math("DIVIDE", n.math("ADD", xyz.outputs["X"], length / 2), 0.01))
    tick = n.math("LESS_THAN", mm, 0.18)
    y = n.math("ADD", xyz.outputs["Y"], 0.0125)
    long_tick = n.math("MULTIPLY", n.math("LESS_THAN", cm, 0.02), n.math("LESS_THAN", y, 0.007))
    short = n.math("MULTIPLY", tick, n.math("LESS_THAN", y, 0.0035))
    ink = n.math("MAXIMUM", short, long_tick)
    col = n.mix(ink, srgb(180, 182, 184), srgb(30, 30, 32))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.nt.links.new(n.math("ADD", 0.3, n.math("MULTIPLY", ink, 0.4)), n.bsdf.inputs["Roughness"])
    n.nt.links.new(n.math("SUBTRACT", 1.0, ink), n.bsdf.inputs["Metallic"])
    return n.mat


def mat_leatherette(name="box_leatherette", colour=srgb(46, 34, 28)):
    """Grained leather paper of a small instrument box."""
    n = Nodes(name)
    cells = n.new("ShaderNodeTexVoronoi", feature="F1")
    n.set(cells, Scale=1500.0)
    n.nt.links.new(n.coord("Object"), cells.inputs["Vector"])
    n.set(n.bsdf, Base_Color=colour, Roughness=0.55, Specular=0.4)
    n.nt.links.new(n.bump(cells.outputs["Distance"], 0.3, 0.0003), n.bsdf.inputs["Normal"])
    return n.mat


def mat_jar_contents(name="jar_contents", colour=srgb(214, 180, 92)):
    """Yellowish grease-like filling of the jar, a little translucent."""
    n = Nodes(name)
    n.bsdf.subsurface_method = "BURLEY"
    n.set(n.bsdf, Base_Color=colour, Subsurface=0.4, Subsurface_Color=colour,
          Subsurface_Radius=(0.004, 0.003, 0.001), Roughness=0.3, Specular=0.5)
    return n.mat


def mat_clear_glass(name="clear_glass"):
    """Thin clear glass. Shadow rays pass straight through it, so what
    stands inside a jar or under a dome is lit as through real glass
    (caustics are off in these renders)."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=(1, 1, 1, 1), Roughness=0.0, Transmission=1.0, IOR=1.5)
    path = n.new("ShaderNodeLightPath")
    clear = n.new("ShaderNodeBsdfTransparent")
    mix = n.new("ShaderNodeMixShader")
    n.nt.links.new(path.outputs["Is Shadow Ray"], mix.inputs["Fac"])
    n.link(n.bsdf, "BSDF", mix, 1)
    n.link(clear, "BSDF", mix, 2)
    n.link(mix, "Shader", n.out, "Surface")
    return n.mat


def hollow_box(name, size, wall, material, z0=0.0):
    """An open-topped box (x, y, height) with walls of the given thickness,
    standing on z0 round the local origin."""
    sx, sy, h = size
    outer = box(name, size, (0, 0, z0 + h / 2), material, 0)
    inner = box(f"{name}_hollow", (sx - 2 * wall, sy - 2 * wall, h),
                (0, 0, z0 + wall + h / 2), None, 0)
    inner.hide_render = True
    inner.display_type = "WIRE"
    cut = outer.modifiers.new("hollow", "BOOLEAN")
    cut.operation = "DIFFERENCE"
    cut.object = inner
    add_bevel(outer, 0.0012)
    inner.parent = outer
    return [outer, inner]


CASE = (0.215, 0.082, 0.036)     # the instrument case's base, outside
CASE_WALL = 0.007
LID_H = 0.024
LINING = 0.005


def asset_case(M, xy, yaw=0.0, lid_angle=105.0, z=0.0):
    """The microscope's wooden case, open: a velvet-lined base and its lid
    swung back on two brass hinges."""
    sx, sy, h = CASE
    root = empty("case", (xy[0], xy[1], z))
    root.rotation_euler.z = yaw
    wood = mat_wood_case()
    velvet = mat_velvet()
    objs = hollow_box("case_base", CASE, CASE_WALL, wood)
    objs.append(box("case_lining", (sx - 2 * CASE_WALL, sy - 2 * CASE_WALL, LINING),
                    (0, 0, CASE_WALL + LINING / 2), velvet, 0.001))
    hinge = empty("case_hinge", (0, sy / 2, h))
    hinge.parent = root
    lid = hollow_box("case_lid", (sx, sy, LID_H), CASE_WALL * 0.8, wood)
    lid[0].location = (0, -sy / 2, LID_H)
    lid[0].rotation_euler.x = math.pi      # upside down: its open side faces the base
    lid[0].parent = hinge
    lid_lining = box("case_lid_lining", (sx - 1.6 * CASE_WALL, sy - 1.6 * CASE_WALL, 0.003),
                     (0, -sy / 2, LID_H - CASE_WALL * 0.8 - 0.0015), velvet, 0.001)
    lid_lining.parent = hinge
    hinge.rotation_euler.x = -math.radians(lid_angle)
    brass = M.get("brass")
    for k, x in enumerate((-sx * 0.3, sx * 0.3)):
        knuckle = cylinder(f"case_hinge_knuckle_{k}", 0.0028, -0.012, 0.012, brass, 16)
        knuckle.rotation_euler.y = math.pi / 2
        knuckle.location = (x, sy / 2 + 0.0016, h)
        knuckle.parent = root
        objs.append(knuckle)
    clasp = box("case_clasp", (0.014, 0.0016, 0.012), (0, -sy / 2 - 0.0008, h - 0.007), brass,
                0.0004)
    objs += [clasp] + lid + [lid_lining]
    for o in objs:
        if o.parent is None:
            o.parent = root
    return [root, hinge] + objs


def case_seat(root, lift=0.0):
    """World matrix of the microscope lying in its case (axis along the
    case, foot to the left, window down), lifted by lift."""
    from .microscope import FOOT_R, HEIGHT
    z = CASE_WALL + LINING + FOOT_R + lift
    local = (Matrix.Translation((-HEIGHT / 2, 0.0, z)) @ Matrix.Rotation(math.pi / 2, 4, "Y")
             @ Matrix.Rotation(math.pi / 2, 4, "Z"))
    return root.matrix_world @ local


def mat_wood_case(name="case_wood"):
    """Varnished mahogany of the instrument case."""
    return mat_table_wood(name, srgb(120, 52, 30))


def asset_pliers(M, xy, yaw, z=0.0):
    """Combination pliers lying flat, jaws closed, red dipped grips."""
    root = empty("pliers", (xy[0], xy[1], z))
    root.rotation_euler.z = yaw
    steel = M.get("forged")
    t = 0.0055
    jaw = prism("pliers_jaws", rounded_polygon([(0.0, -0.011, 0.004), (0.028, -0.007, 0.003),
                                                (0.058, -0.0025, 0.0015), (0.058, 0.0025, 0.0015),
                                                (0.028, 0.007, 0.003), (0.0, 0.011, 0.004),
                                                (-0.012, 0.0, 0.004)]), 0.0, 2 * t, steel,
                bevel=0.0012)
    rivet = cylinder("pliers_rivet", 0.0042, 2 * t - 0.0002, 2 * t + 0.0006, M.get("chrome"), 24,
                     bevel=0.0003)
    rivet.location = (0.006, 0.0, 0.0)
    objs = [jaw, rivet]
    grip = mat_dipped_plastic()
    for k, side in enumerate((1, -1)):
        pts = [(-0.006, side * 0.004), (-0.03, side * 0.010), (-0.08, side * 0.020),
               (-0.135, side * 0.026)]
        objs.append(rod(f"pliers_handle_{k}", pts[:2], 0.0042, steel))
        objs.append(rod(f"pliers_grip_{k}", pts[1:], 0.0062, grip))
    for o in objs:
        o.parent = root
    return [root] + objs


def rod(name, pts, r, material):
    """A round bar through points (x, y) lying on the table."""
    cu = bpy.data.curves.new(name, "CURVE")
    cu.dimensions = "3D"
    cu.bevel_depth = r
    cu.bevel_resolution = 4
    cu.use_fill_caps = True
    sp = cu.splines.new("POLY")
    sp.points.add(len(pts) - 1)
    for p, (x, y) in zip(sp.points, pts):
        p.co = (x, y, r, 1.0)
    cu.materials.append(material)
    return link(bpy.data.objects.new(name, cu))


def asset_back_left(M, xy, yaw, z=0.0):
    """Steel rule, a screwdriver, a scriber and a small instrument box."""
    rng = asset_rng("back_left")
    root = empty("back_left", (xy[0], xy[1], z))
    root.rotation_euler.z = yaw
    ruler = box("steel_ruler", (0.30, 0.025, 0.0008), (0.0, -0.07, 0.0004), mat_ruler(), 0.0002)
    handle = lathe("screwdriver_handle", [(0.0, 0.0), (0.008, 0.001), (0.0105, 0.01),
                                          (0.0105, 0.075), (0.008, 0.085), (0.003, 0.087),
                                          (0.0, 0.087)], mat_dipped_plastic("screwdriver_handle",
                                                                            srgb(210, 150, 30)), 32)
    shaft = cylinder("screwdriver_shaft", 0.0025, 0.087, 0.19, M.get("chrome"), 16, bevel=0.0006)
    driver = empty("screwdriver", (-0.09, -0.02, 0.0))
    # it rests on the fat end of its handle and on the tip of the blade
    tilt = math.atan2(0.0105 - 0.0025, 0.19 - 0.075)
    driver.rotation_euler = (0.0, math.pi / 2 + tilt, math.radians(rng.uniform(5, 15)))
    driver.location.z = 0.075 * math.sin(tilt) + 0.0105 * math.cos(tilt)
    for o in (handle, shaft):
        o.parent = driver
    scriber = cylinder("scriber", 0.0022, -0.075, 0.075, M.get("knurl"), 16, bevel=0.0008)
    scriber.rotation_euler = (0.0, math.pi / 2, math.radians(rng.uniform(-12, -4)))
    scriber.location = (0.03, 0.005, 0.0022)
    inst = box("instrument_box", (0.11, 0.065, 0.036), (0.07, 0.06, 0.018), mat_leatherette(),
               0.002)
    seam = box("instrument_box_seam", (0.1104, 0.0654, 0.0012), (0.07, 0.06, 0.026),
               M.get("brass"), 0.0003)
    objs = [ruler, driver, handle, shaft, scriber, inst, seam]
    for o in objs:
        if o.parent is None:
            o.parent = root
    return [root] + objs


def asset_glassware(M, dome_xy, jar_xy, z=0.0):
    """A glass dome on a turned wooden foot, and a screw-top jar with a
    yellowish filling."""
    glass = mat_clear_glass()
    base = lathe("dome_base", [(0.0, 0.0), (0.082, 0.0), (0.084, 0.004), (0.08, 0.014),
                               (0.0, 0.014)], mat_table_wood("dome_base_wood", srgb(96, 58, 32)), 64)
    prof = [(0.068, 0.014), (0.068, 0.09)]
    prof += [(0.068 * math.cos(a), 0.09 + 0.068 * math.sin(a))
             for a in (math.radians(d) for d in range(10, 90, 10))]
    prof += [(0.0, 0.158), (0.0, 0.156)]
    prof += [(0.066 * math.cos(a), 0.09 + 0.066 * math.sin(a))
             for a in (math.radians(d) for d in range(80, 0, -10))]
    prof += [(0.066, 0.09), (0.066, 0.014)]
    dome = lathe("glass_dome", prof, glass, 64, auto_smooth=60)
    knob = lathe("glass_dome_knob", [(0.0, 0.157), (0.008, 0.158), (0.012, 0.168),
                                     (0.009, 0.176), (0.0, 0.178)], glass, 32, auto_smooth=60)
    for o in (base, dome, knob):
        o.location = (dome_xy[0], dome_xy[1], z)
    jar = lathe("glass_jar", [(0.0, 0.0), (0.043, 0.0), (0.045, 0.003), (0.045, 0.10),
                              (0.04, 0.106), (0.04, 0.114), (0.038, 0.114), (0.038, 0.105),
                              (0.043, 0.099), (0.043, 0.005), (0.0, 0.005)], glass, 64, 60)
    fill = lathe("jar_contents", [(0.0, 0.0052), (0.0428, 0.0052), (0.0428, 0.066),
                                  (0.03, 0.069), (0.0, 0.07)], mat_jar_contents(), 64, 60)
    cap = lathe("jar_cap", [(0.0, 0.1175), (0.0415, 0.1175), (0.0428, 0.1165), (0.0428, 0.107),
                            (0.0406, 0.107), (0.0406, 0.114), (0.0, 0.114)], M.get("alu"), 64)
    for o in (jar, fill, cap):
        o.location = (jar_xy[0], jar_xy[1], z)
    return [base, dome, knob, jar, fill, cap]
