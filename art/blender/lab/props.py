"""What lies on the measuring table while an imprint is measured: the
microscope's wooden case, pliers, a steel rule with small tools and an
instrument box, a glass dome and a jar."""

import math

import bpy
from mathutils import Matrix

from .core import add_bevel, asset_rng, asset_seed, box, cylinder, empty, lathe, link, prism, rounded_polygon
from .nodes import Nodes, srgb
from .worktable import mat_table_wood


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


def mat_thin_glass(name="thin_glass"):
    """Blown glass thinner than a millimetre, as a bell jar is: what lies
    behind shows through unbent and untinted, and only the surface's own
    reflection, strong at grazing angles, tells that glass is there.
    Refracting through the curved shell instead mirrored the wooden foot
    inside the dome's top and made it read as copper."""
    n = Nodes(name)
    fresnel = n.new("ShaderNodeFresnel")
    n.set(fresnel, IOR=1.5)
    gloss = n.new("ShaderNodeBsdfGlossy")
    n.set(gloss, Color=(1, 1, 1, 1), Roughness=0.0)
    clear = n.new("ShaderNodeBsdfTransparent")
    mix = n.new("ShaderNodeMixShader")
    # even at the silhouette a thin shell lets half the light through
    n.nt.links.new(n.math("MULTIPLY", fresnel.outputs["Fac"], 0.5), mix.inputs["Fac"])
    n.link(clear, "BSDF", mix, 1)
    n.link(gloss, "BSDF", mix, 2)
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
    """A glass dome on a turned wooden foot, a round steel reference block
    kept under it, and a screw-top jar with a yellowish filling."""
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
    dome = lathe("glass_dome", prof, mat_thin_glass(), 64, auto_smooth=60)
    knob = lathe("glass_dome_knob", [(0.0, 0.157), (0.008, 0.158), (0.012, 0.168),
                                     (0.009, 0.176), (0.0, 0.178)], glass, 32, auto_smooth=60)
    # the reference block: a thick ground disc with a bright face, so that
    # the dome reads as covering something and not as empty bent glass
    block = cylinder("reference_block", 0.03, 0.014, 0.058, M.get("steel"), 64, 0.0015)
    face = cylinder("reference_block_face", 0.0285, 0.058, 0.0585, M.get("polished"), 64)
    for o in (base, dome, knob, block, face):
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
    return [base, dome, knob, block, face, jar, fill, cap]
