"""The hardness lab: one procedural model shared by every photograph.

World units are metres. The bench top is z = 0; the tester faces -y (towards
the student), x runs to the student's right. The spindle axis of the tester
stands at (0, SPINDLE_Y); the elevating screw shares that axis.

Every shot calls build_lab(state) with a LabState and then places its own
camera. Each asset draws its randomness from asset_rng(name), so a change to
one asset never reshuffles another, and nothing depends on the wall clock.
"""

import math
import random
import zlib
from dataclasses import dataclass, field

import bmesh
import bpy
from mathutils import Matrix, Vector

BASE_SEED = 1962

# --- fixed dimensions of the machine -------------------------------------

MAT_T = 0.008                 # rubber mat thickness
BASE_TOP = MAT_T + 0.085      # top of the cast base plinth
SPINDLE_Y = -0.085            # spindle / screw axis
FRAME_W = 0.15                # width of column and head (x)
COLUMN_Y0, COLUMN_Y1 = 0.055, 0.205
HEAD_Z0, HEAD_Z1 = 0.505, 0.665
HEAD_Y0 = -0.155
BOSS_TOP = BASE_TOP + 0.035   # top of the screw boss on the base front
SCREW_PITCH = 0.004           # elevating screw lead per handwheel turn
LEVER_X = -FRAME_W / 2 - 0.018   # centre of the lever bar
LEVER_PIVOT_Y = 0.02
HANGER_ARM = 0.31            # pivot to the knife edge the hanger hangs from
LEVER_YAW = math.radians(24)  # the lever swings out to the left towards its rear
HANGER_ROD_LEN = 0.42
ANVIL_H = 0.026               # anvil, face to the seat on the screw
SPINDLE_REST_TIP = HEAD_Z0 - 0.014 - 0.115   # ball bottom with the spindle at rest


def asset_rng(name):
    """Random generator of one asset, seeded from BASE_SEED and its name."""
    return random.Random(zlib.crc32(f"{BASE_SEED}:{name}".encode()))


def asset_seed(name, span=1000.0):
    """A float seed for procedural textures of one asset."""
    return asset_rng(name).random() * span


@dataclass
class LabState:
    """Continuous parameters of one still of the lab.

    The frames of a sequence interpolate these between key states, so all
    stills of a sequence are moments of one motion.
    """
    anvil_top: float = 0.300          # height of the anvil face above the bench
    handwheel_angle: float = None     # radians; None: follows the screw lead
    ball_diameter: float = 0.010      # 10 mm or 5 mm ball
    indenter_drop: float = 0.0        # spindle travel below its rest position
    weights_lowered: float = 0.0      # 0 lever held up, 1 load applied
    weight_discs: int = 4             # discs on the hanger
    specimen: str = "plate"           # "plate", "block" or None
    specimen_xy: tuple = (0.0, 0.0)   # offset of the specimen centre from the axis
    specimen_lift: float = 0.0        # height of the specimen above the anvil face
    specimen_yaw: float = 0.0         # radians about z
    imprint_diameter: float = 0.0     # imprint left in the specimen face (m)
    imprint_xy: tuple = (0.0, 0.0)    # where on the specimen face, from its centre
    microscope: dict = None           # later: pose of the measuring microscope
    microscope_case: dict = None      # later: pose and lid angle of its case
    hands: list = field(default_factory=list)  # later: hand poses
    bench_props: bool = True          # protocol sheet and pencil beside the mat


# --- scene plumbing ------------------------------------------------------

def reset_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.unit_settings.system = "METRIC"
    return scene


def link(obj, collection=None):
    (collection or bpy.context.scene.collection).objects.link(obj)
    return obj


def mesh_object(name, bm, material=None, smooth=True, auto_smooth=35.0):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    if smooth:
        for p in me.polygons:
            p.use_smooth = True
        me.use_auto_smooth = True
        me.auto_smooth_angle = math.radians(auto_smooth)
    obj = bpy.data.objects.new(name, me)
    if material is not None:
        me.materials.append(material)
    return link(obj)


def add_bevel(obj, width, segments=3, angle=40.0):
    mod = obj.modifiers.new("bevel", "BEVEL")
    mod.width = width
    mod.segments = segments
    mod.limit_method = "ANGLE"
    mod.angle_limit = math.radians(angle)
    mod.harden_normals = True
    mod.miter_outer = "MITER_ARC"
    return mod


def rounded_polygon(corners, steps=8):
    """Closed 2-D outline through corners [(x, y, fillet_radius), ...]."""
    pts = []
    n = len(corners)
    for i in range(n):
        p0 = Vector(corners[i - 1][:2])
        p1 = Vector(corners[i][:2])
        p2 = Vector(corners[(i + 1) % n][:2])
        r = corners[i][2]
        if r <= 0:
            pts.append(p1)
            continue
        a = (p0 - p1).normalized()
        b = (p2 - p1).normalized()
        half = math.acos(max(-1.0, min(1.0, a.dot(b)))) / 2
        d = r / math.tan(half)
        t0, t1 = p1 + a * d, p1 + b * d
        centre = p1 + (a + b).normalized() * (r / math.sin(half))
        s0 = math.atan2(*(t0 - centre).yx)
        s1 = math.atan2(*(t1 - centre).yx)
        sweep = (s1 - s0 + math.pi) % (2 * math.pi) - math.pi
        for k in range(steps + 1):
            ang = s0 + sweep * k / steps
            pts.append(centre + Vector((math.cos(ang), math.sin(ang))) * r)
    return pts


def circle_pts(r, n=64, start=0.0, end=2 * math.pi, centre=(0.0, 0.0)):
    return [Vector((centre[0] + r * math.cos(start + (end - start) * k / n),
                    centre[1] + r * math.sin(start + (end - start) * k / n)))
            for k in range(n)]


def prism(name, outline, z0, z1, material, bevel=0.004, plane="XY", segs=3):
    """Extrude a 2-D outline between z0 and z1 with rounded edges.

    plane "XY": outline in (x, y), extruded along z.
    plane "YZ": outline in (y, z), extruded along x (z0..z1 are x).
    """
    bm = bmesh.new()
    verts = [bm.verts.new((p.x, p.y, z0)) for p in outline]
    face = bm.faces.new(verts)
    ext = bmesh.ops.extrude_face_region(bm, geom=[face])
    for v in ext["geom"]:
        if isinstance(v, bmesh.types.BMVert):
            v.co.z = z1
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    if plane == "YZ":
        bmesh.ops.transform(bm, matrix=Matrix(((0, 0, 1, 0), (1, 0, 0, 0),
                                               (0, 1, 0, 0), (0, 0, 0, 1))),
                            verts=bm.verts)
    obj = mesh_object(name, bm, material)
    if bevel > 0:
        add_bevel(obj, bevel, segs)
    return obj


def lathe(name, profile, material, segments=64, auto_smooth=35.0):
    """Solid of revolution about local z from a profile [(r, z), ...]."""
    bm = bmesh.new()
    verts = [bm.verts.new((r, 0.0, z)) for r, z in profile]
    edges = [bm.edges.new((verts[i], verts[i + 1])) for i in range(len(verts) - 1)]
    bmesh.ops.spin(bm, geom=verts + edges, cent=(0, 0, 0), axis=(0, 0, 1),
                   angle=2 * math.pi, steps=segments, use_merge=True)
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-7)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return mesh_object(name, bm, material, auto_smooth=auto_smooth)


def box(name, size, centre, material, bevel=0.002):
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=size, verts=bm.verts)
    bmesh.ops.translate(bm, vec=centre, verts=bm.verts)
    obj = mesh_object(name, bm, material)
    if bevel > 0:
        add_bevel(obj, bevel)
    return obj


def cylinder(name, r, z0, z1, material, segments=48, bevel=0.0):
    prof = [(0, z0), (r, z0), (r, z1), (0, z1)]
    if bevel > 0:
        b = min(bevel, r / 3, (z1 - z0) / 3)
        prof = [(0, z0), (r - b, z0), (r, z0 + b), (r, z1 - b), (r - b, z1), (0, z1)]
    return lathe(name, prof, material, segments)


def parent(child, par):
    mw = child.matrix_world.copy()
    child.parent = par
    child.matrix_parent_inverse = par.matrix_world.inverted()
    child.matrix_world = mw
    return child


def empty(name, location=(0, 0, 0)):
    e = bpy.data.objects.new(name, None)
    e.location = location
    return link(e)


# --- node helpers ----------------------------------------------------------

class Nodes:
    """Small helper to build a material node tree in code."""

    def __init__(self, name):
        self.mat = bpy.data.materials.new(name)
        self.mat.use_nodes = True
        self.nt = self.mat.node_tree
        self.nt.nodes.clear()
        self.out = self.new("ShaderNodeOutputMaterial")
        self.bsdf = self.new("ShaderNodeBsdfPrincipled")
        self.link(self.bsdf, "BSDF", self.out, "Surface")

    def new(self, kind, **props):
        n = self.nt.nodes.new(kind)
        for k, v in props.items():
            setattr(n, k, v)
        return n

    def link(self, a, out, b, inp):
        self.nt.links.new(a.outputs[out], b.inputs[inp])

    def set(self, node, **inputs):
        for k, v in inputs.items():
            node.inputs[k.replace("_", " ")].default_value = v
        return node

    def coord(self, kind="Object"):
        return self.new("ShaderNodeTexCoord").outputs[kind]

    def noise(self, scale, detail=4.0, rough=0.5, vector="Object", seed=0.0):
        n = self.new("ShaderNodeTexNoise")
        n.noise_dimensions = "4D"
        n.inputs["Scale"].default_value = scale
        n.inputs["Detail"].default_value = detail
        n.inputs["Roughness"].default_value = rough
        n.inputs["W"].default_value = seed
        if vector is not None:
            self.nt.links.new(self.coord(vector), n.inputs["Vector"])
        return n

    def ramp(self, src, stops):
        """Colour ramp from socket src; stops [(pos, (r,g,b,a) or value)]."""
        r = self.new("ShaderNodeValToRGB")
        self.nt.links.new(src, r.inputs["Fac"])
        els = r.color_ramp.elements
        while len(els) > len(stops):
            els.remove(els[-1])
        while len(els) < len(stops):
            els.new(0.5)
        for el, (pos, col) in zip(els, stops):
            el.position = pos
            el.color = col if isinstance(col, tuple) else (col, col, col, 1.0)
        return r

    def math(self, op, a, b=None, clamp=False):
        m = self.new("ShaderNodeMath", operation=op, use_clamp=clamp)
        for i, v in enumerate((a, b)):
            if v is None:
                continue
            if isinstance(v, (int, float)):
                m.inputs[i].default_value = v
            else:
                self.nt.links.new(v, m.inputs[i])
        return m.outputs[0]

    def mix(self, fac, a, b, blend="MIX"):
        m = self.new("ShaderNodeMixRGB", blend_type=blend)
        for sock, v in ((m.inputs[0], fac), (m.inputs[1], a), (m.inputs[2], b)):
            if isinstance(v, (int, float)):
                sock.default_value = v
            elif isinstance(v, tuple):
                sock.default_value = v
            else:
                self.nt.links.new(v, sock)
        return m.outputs[0]

    def bump(self, height, strength, distance=0.001, normal=None):
        b = self.new("ShaderNodeBump")
        b.inputs["Strength"].default_value = strength
        b.inputs["Distance"].default_value = distance
        self.nt.links.new(height, b.inputs["Height"])
        if normal is not None:
            self.nt.links.new(normal, b.inputs["Normal"])
        return b.outputs["Normal"]

    def edge_mask(self, radius=0.002):
        """1 on rounded edges, 0 on flat faces (bevel normal vs true normal)."""
        bev = self.new("ShaderNodeBevel", samples=6)
        bev.inputs["Radius"].default_value = radius
        geo = self.new("ShaderNodeNewGeometry")
        dot = self.new("ShaderNodeVectorMath", operation="DOT_PRODUCT")
        self.nt.links.new(bev.outputs["Normal"], dot.inputs[0])
        self.nt.links.new(geo.outputs["Normal"], dot.inputs[1])
        return self.math("SUBTRACT", 1.0, dot.outputs["Value"], clamp=True)


def srgb(r, g, b):
    """8-bit sRGB to linear RGBA."""
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return (lin(r), lin(g), lin(b), 1.0)


# --- materials -------------------------------------------------------------

def mat_painted_cast_iron(name="cast_iron_paint", colour=srgb(38, 88, 76),
                          wear=0.5):
    """Old hammer-tone enamel over cast iron: orange peel and shallow hammer
    dimples, sheen varying over the casting, grime in the corners, dust on
    the tops, and small chips on the edges down to dark iron."""
    n = Nodes(name)
    seed = asset_seed(name)
    geo = n.new("ShaderNodeNewGeometry")
    # the enamel was brushed on unevenly: broad blotches of tone
    blotch = n.noise(6.0, 3.0, 0.55, seed=seed)
    tint = n.ramp(blotch.outputs["Fac"], [(0.3, tuple(c * 0.82 for c in colour[:3]) + (1,)),
                                          (0.7, tuple(min(1, c * 1.1) for c in colour[:3]) + (1,))])
    # hammer tone: dimpled cells a few millimetres across, each a touch lighter
    # or darker where the metallic flake settled
    cells = n.new("ShaderNodeTexVoronoi", feature="F1", voronoi_dimensions="4D")
    n.set(cells, Scale=220.0, W=seed + 5, Randomness=0.9)
    n.nt.links.new(n.coord("Object"), cells.inputs["Vector"])
    flake = n.math("MULTIPLY", n.math("SUBTRACT", cells.outputs["Color"], 0.5), 0.12)
    tint = n.mix(n.math("ABSOLUTE", flake), tint.outputs["Color"],
                 tuple(min(1, c * 1.5) for c in colour[:3]) + (1,))
    # cavities and the throat collect grime, the lower casting more of it
    ao = n.new("ShaderNodeAmbientOcclusion", samples=8)
    ao.inputs["Distance"].default_value = 0.04
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    low = n.math("SUBTRACT", 1.0, n.math("DIVIDE", xyz.outputs["Z"], 0.2), clamp=True)
    grime_n = n.noise(25.0, 4.0, 0.6, seed=seed + 17)
    dirt = n.math("ADD", n.math("MULTIPLY", n.math("SUBTRACT", 1.0, ao.outputs["AO"], clamp=True), 1.4),
                  n.math("MULTIPLY", low, 0.3))
    dirt = n.math("MULTIPLY", dirt, n.math("ADD", 0.5, grime_n.outputs["Fac"]))
    grime = n.mix(n.math("MINIMUM", dirt, 0.75), tint, srgb(24, 30, 26), "MIX")
    # a film of dust on faces looking up
    sep_n = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(geo.outputs["Normal"], sep_n.inputs[0])
    dust_n = n.noise(40.0, 5.0, 0.65, seed=seed + 19)
    dust = n.math("MULTIPLY", n.math("SUBTRACT", sep_n.outputs["Z"], 0.6, clamp=True),
                  n.math("MULTIPLY", dust_n.outputs["Fac"], 0.45))
    grime = n.mix(dust, grime, srgb(150, 150, 140))
    # chips: on rounded edges the paint has flaked off, a grey primer rim
    # around dark cast iron
    # the casting's edges are modelled round, so find them by curvature
    # (pointiness) as well as by the shading bevel
    convex = n.math("MULTIPLY", n.math("SUBTRACT", geo.outputs["Pointiness"], 0.52), 12.0, clamp=True)
    edges = n.math("MAXIMUM", n.edge_mask(0.008), n.math("MULTIPLY", convex, 0.08))
    chip = n.noise(55.0, 6.0, 0.75, seed=seed + 7)
    raw = n.math("MULTIPLY", n.math("MULTIPLY", edges, 16.0),
                 n.math("SUBTRACT", chip.outputs["Fac"], 0.6 - 0.2 * wear))
    primer = n.math("MULTIPLY", raw, 6.0, clamp=True)
    bare = n.math("MULTIPLY", n.math("SUBTRACT", raw, 0.12), 8.0, clamp=True)
    col = n.mix(primer, grime, srgb(120, 118, 108))
    col = n.mix(bare, col, srgb(52, 51, 50))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    # satin sheen, duller where handled and dusty
    rough = n.ramp(n.noise(9.0, 5.0, 0.65, seed=seed + 3).outputs["Fac"],
                   [(0.3, 0.32), (0.75, 0.6)])
    r = n.math("ADD", rough.outputs["Color"], n.math("MULTIPLY", dust, 0.8))
    r = n.math("ADD", r, n.math("MULTIPLY", n.math("ABSOLUTE", flake), 1.5))
    r = n.mix(primer, r, (0.75, 0.75, 0.75, 1))
    r = n.mix(bare, r, (0.42, 0.42, 0.42, 1))
    n.nt.links.new(r, n.bsdf.inputs["Roughness"])
    n.nt.links.new(bare, n.bsdf.inputs["Metallic"])
    n.set(n.bsdf, Specular=0.4, Clearcoat=0.04, Clearcoat_Roughness=0.4)
    # relief: hammer dimples, orange peel, and the chips a step below the paint
    peel = n.noise(700.0, 2.0, 0.5, seed=seed + 11)
    h = n.math("ADD", n.math("MULTIPLY", cells.outputs["Distance"], 0.8),
               n.math("MULTIPLY", peel.outputs["Fac"], 0.35))
    h = n.math("SUBTRACT", h, n.math("MULTIPLY", n.math("ADD", primer, bare), 0.5))
    n.nt.links.new(n.bump(h, 0.3, 0.0005), n.bsdf.inputs["Normal"])
    return n.mat


def mat_ground_steel(name="ground_steel", colour=srgb(170, 172, 174), rough=0.22):
    """Ground and polished steel, with faint grinding streaks."""
    n = Nodes(name)
    streak = n.new("ShaderNodeTexWave", wave_type="RINGS", rings_direction="Z")
    n.set(streak, Scale=900.0, Distortion=4.0, Detail=3.0)
    n.nt.links.new(n.coord("Object"), streak.inputs["Vector"])
    smudge = n.noise(30.0, 4.0, 0.6, seed=asset_seed(name))
    r = n.ramp(smudge.outputs["Fac"], [(0.3, rough * 0.7), (0.8, rough * 1.5)])
    n.nt.links.new(r.outputs["Color"], n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Base_Color=colour, Metallic=1.0, Anisotropic=0.3)
    n.nt.links.new(n.bump(streak.outputs["Fac"], 0.03, 0.0002), n.bsdf.inputs["Normal"])
    return n.mat


def mat_chrome(name="chrome"):
    n = Nodes(name)
    smudge = n.noise(25.0, 3.0, 0.5, seed=asset_seed(name))
    r = n.ramp(smudge.outputs["Fac"], [(0.4, 0.04), (0.8, 0.12)])
    n.nt.links.new(r.outputs["Color"], n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Base_Color=srgb(225, 226, 228), Metallic=1.0)
    return n.mat


def mat_brass(name="brass"):
    n = Nodes(name)
    tarnish = n.noise(20.0, 4.0, 0.6, seed=asset_seed(name))
    c = n.ramp(tarnish.outputs["Fac"], [(0.35, srgb(160, 120, 55)), (0.7, srgb(205, 165, 85))])
    n.nt.links.new(c.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Metallic=1.0, Roughness=0.3)
    return n.mat


def mat_bakelite(name="bakelite"):
    """Black moulded phenolic of handwheels and knobs."""
    n = Nodes(name)
    wear = n.noise(14.0, 4.0, 0.6, seed=asset_seed(name))
    r = n.ramp(wear.outputs["Fac"], [(0.35, 0.18), (0.75, 0.4)])
    n.nt.links.new(r.outputs["Color"], n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Base_Color=srgb(22, 20, 19), Specular=0.55)
    n.nt.links.new(n.bump(n.noise(400.0, 2.0).outputs["Fac"], 0.05, 0.0003),
                   n.bsdf.inputs["Normal"])
    return n.mat


def mat_rubber(name="rubber", colour=srgb(34, 35, 37)):
    """Dark rubber mat: matt, finely pebbled, a little dusty."""
    n = Nodes(name)
    seed = asset_seed(name)
    dust = n.noise(8.0, 5.0, 0.6, seed=seed)
    c = n.ramp(dust.outputs["Fac"], [(0.4, colour), (0.85, tuple(x * 1.7 for x in colour[:3]) + (1,))])
    n.nt.links.new(c.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.85, Specular=0.25, Sheen=0.1)
    pebble = n.new("ShaderNodeTexVoronoi", feature="F1")
    n.set(pebble, Scale=900.0)
    n.nt.links.new(n.coord("Object"), pebble.inputs["Vector"])
    n.nt.links.new(n.bump(pebble.outputs["Distance"], 0.25, 0.0004), n.bsdf.inputs["Normal"])
    return n.mat


def mat_tiles(name="bench_tiles", tile=0.15, grout=0.004):
    """White glazed ceramic tiles with grey grout lines."""
    n = Nodes(name)
    seed = asset_seed(name)
    br = n.new("ShaderNodeTexBrick", offset=0.0, squash=1.0)
    n.set(br, Color1=srgb(236, 236, 230), Color2=srgb(222, 224, 220),
          Mortar=srgb(150, 148, 140), Scale=1.0, Mortar_Size=grout,
          Mortar_Smooth=0.3, Bias=0.0, Brick_Width=tile, Row_Height=tile)
    n.nt.links.new(n.coord("Object"), br.inputs["Vector"])
    dirt = n.noise(4.0, 5.0, 0.6, seed=seed)
    col = n.mix(n.math("MULTIPLY", dirt.outputs["Fac"], 0.25),
                br.outputs["Color"], srgb(190, 188, 178), "MULTIPLY")
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    rough = n.mix(br.outputs["Fac"], (0.07, 0.07, 0.07, 1), (0.85, 0.85, 0.85, 1))
    rough = n.mix(n.math("MULTIPLY", dirt.outputs["Fac"], 0.4), rough, (0.3, 0.3, 0.3, 1))
    n.nt.links.new(rough, n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Specular=0.6)
    wav = n.noise(3.0, 2.0, 0.4, seed=seed + 1)  # glaze waviness
    h = n.math("ADD", n.math("MULTIPLY", br.outputs["Fac"], -1.0),
               n.math("MULTIPLY", wav.outputs["Fac"], 0.05))
    n.nt.links.new(n.bump(h, 0.6, 0.0015), n.bsdf.inputs["Normal"])
    return n.mat


def mat_wall(name="wall_paint", dado_z=0.78):
    """Whitewashed wall over a dado of pale grey-green oil paint."""
    n = Nodes(name)
    seed = asset_seed(name)
    blot = n.noise(3.0, 6.0, 0.6, seed=seed)
    upper = n.ramp(blot.outputs["Fac"], [(0.3, srgb(196, 198, 192)), (0.7, srgb(212, 213, 206))])
    lower = n.ramp(blot.outputs["Fac"], [(0.3, srgb(150, 168, 160)), (0.7, srgb(162, 180, 171))])
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    below = n.math("LESS_THAN", xyz.outputs["Z"], dado_z)
    col = n.mix(below, upper.outputs["Color"], lower.outputs["Color"])
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.nt.links.new(n.math("SUBTRACT", 0.88, n.math("MULTIPLY", below, 0.5)), n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Specular=0.35)
    n.nt.links.new(n.bump(n.noise(150.0, 3.0, seed=seed + 1).outputs["Fac"], 0.1, 0.001),
                   n.bsdf.inputs["Normal"])
    return n.mat


def mat_skin(name="skin", colour=srgb(214, 160, 130)):
    n = Nodes(name)
    blot = n.noise(40.0, 4.0, 0.5, seed=asset_seed(name))
    c = n.ramp(blot.outputs["Fac"], [(0.3, tuple(x * 0.9 for x in colour[:3]) + (1,)),
                                     (0.7, colour)])
    n.nt.links.new(c.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.nt.links.new(c.outputs["Color"], n.bsdf.inputs["Subsurface Color"])
    n.set(n.bsdf, Subsurface=0.15, Subsurface_Radius=(0.006, 0.003, 0.002),
          Roughness=0.45, Specular=0.4)
    n.nt.links.new(n.bump(n.noise(600.0, 2.0).outputs["Fac"], 0.08, 0.0002),
                   n.bsdf.inputs["Normal"])
    return n.mat


def mat_cloth(name="cloth", colour=srgb(225, 226, 222)):
    """Cotton twill, e.g. a lab coat sleeve."""
    n = Nodes(name)
    weave = n.new("ShaderNodeTexWave", wave_type="BANDS", bands_direction="DIAGONAL")
    n.set(weave, Scale=400.0, Distortion=1.0)
    n.nt.links.new(n.coord("Object"), weave.inputs["Vector"])
    n.set(n.bsdf, Base_Color=colour, Roughness=0.9, Sheen=0.6, Specular=0.2)
    n.nt.links.new(n.bump(weave.outputs["Fac"], 0.2, 0.0003), n.bsdf.inputs["Normal"])
    return n.mat


def mat_wood(name="wood", colour=srgb(120, 74, 40)):
    """Lacquered hardwood: rings stretched along local x."""
    n = Nodes(name)
    mapping = n.new("ShaderNodeMapping")
    mapping.inputs["Scale"].default_value = (0.15, 1.0, 1.0)
    n.nt.links.new(n.coord("Object"), mapping.inputs["Vector"])
    rings = n.new("ShaderNodeTexWave", wave_type="RINGS", rings_direction="X")
    n.set(rings, Scale=40.0, Distortion=6.0, Detail=4.0, Detail_Scale=1.5)
    rings.inputs["Phase Offset"].default_value = asset_seed(name, 6.0)
    n.nt.links.new(mapping.outputs["Vector"], rings.inputs["Vector"])
    c = n.ramp(rings.outputs["Fac"], [(0.2, tuple(x * 0.55 for x in colour[:3]) + (1,)),
                                      (0.8, colour)])
    n.nt.links.new(c.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.35, Clearcoat=0.3, Clearcoat_Roughness=0.2)
    n.nt.links.new(n.bump(rings.outputs["Fac"], 0.05, 0.0005), n.bsdf.inputs["Normal"])
    return n.mat


def mat_paper(name="paper", ruled=False):
    """Office paper; ruled: a printed form with faint grey lines."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(238, 236, 228), Roughness=0.9, Specular=0.2)
    if ruled:
        xyz = n.new("ShaderNodeSeparateXYZ")
        n.nt.links.new(n.coord("Object"), xyz.inputs[0])
        row = n.math("FRACT", n.math("DIVIDE", xyz.outputs["Y"], 0.009))
        ink = n.math("LESS_THAN", row, 0.08)
        margin = n.math("GREATER_THAN", n.math("ABSOLUTE", xyz.outputs["X"]), 0.09)
        ink = n.math("MULTIPLY", ink, n.math("SUBTRACT", 1.0, margin))
        col = n.mix(ink, srgb(238, 236, 228), srgb(120, 122, 130))
        n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.nt.links.new(n.bump(n.noise(300.0, 4.0).outputs["Fac"], 0.05, 0.0003),
                   n.bsdf.inputs["Normal"])
    return n.mat


def mat_glass(name="glass"):
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=(1, 1, 1, 1), Roughness=0.0, Transmission=1.0, IOR=1.52)
    return n.mat


def mat_specimen_steel(name="specimen_steel", rust=0.6):
    """Hot-rolled steel plate: blue-grey mill scale broken by brown rust."""
    n = Nodes(name)
    seed = asset_seed(name)
    patch = n.noise(18.0, 6.0, 0.65, seed=seed)
    scale_col = n.ramp(n.noise(60.0, 4.0, 0.6, seed=seed + 1).outputs["Fac"],
                       [(0.35, srgb(66, 66, 68)), (0.65, srgb(96, 94, 92))])
    rust_col = n.ramp(n.noise(90.0, 4.0, 0.7, seed=seed + 2).outputs["Fac"],
                      [(0.35, srgb(82, 46, 28)), (0.65, srgb(120, 70, 40))])
    rust_mask = n.ramp(patch.outputs["Fac"], [(0.62 - 0.25 * rust, 0.0), (0.68 - 0.2 * rust, 1.0)])
    col = n.mix(rust_mask.outputs["Color"], scale_col.outputs["Color"], rust_col.outputs["Color"])
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    met = n.math("SUBTRACT", 0.75, n.math("MULTIPLY", rust_mask.outputs["Color"], 0.7))
    n.nt.links.new(met, n.bsdf.inputs["Metallic"])
    rough = n.math("ADD", 0.38, n.math("MULTIPLY", rust_mask.outputs["Color"], 0.45))
    n.nt.links.new(rough, n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Specular=0.5)
    pit = n.noise(400.0, 3.0, 0.6, seed=seed + 3)
    h = n.math("ADD", pit.outputs["Fac"], n.math("MULTIPLY", rust_mask.outputs["Color"], 0.5))
    n.nt.links.new(n.bump(h, 0.25, 0.0003), n.bsdf.inputs["Normal"])
    return n.mat


def mat_knurled_steel(name="knurled_steel", pitch=0.0045, radius=0.031):
    """Diamond knurl on a ring about local z, as a bump over turned steel."""
    n = Nodes(name)
    n.set(n.bsdf, Metallic=1.0, Roughness=0.32)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    ang = n.math("ARCTAN2", xyz.outputs["Y"], xyz.outputs["X"])
    ridges = round(2 * math.pi * radius / pitch)    # whole number: no seam
    u = n.math("MULTIPLY", ang, ridges)
    v = n.math("MULTIPLY", xyz.outputs["Z"], 2 * math.pi / pitch)
    a = n.math("SINE", n.math("ADD", u, v))
    b = n.math("SINE", n.math("SUBTRACT", u, v))
    h = n.math("MULTIPLY", n.math("ABSOLUTE", a), n.math("ABSOLUTE", b))
    n.nt.links.new(n.bump(h, 1.0, 0.0006), n.bsdf.inputs["Normal"])
    col = n.ramp(h, [(0.0, srgb(55, 56, 58)), (0.6, srgb(175, 177, 180))])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    return n.mat


def mat_threaded_steel(name="threaded_steel", pitch=SCREW_PITCH):
    """Screw thread as bands along local z over turned steel."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(165, 166, 168), Metallic=1.0, Roughness=0.28)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    ang = n.math("ARCTAN2", xyz.outputs["Y"], xyz.outputs["X"])
    ph = n.math("ADD", n.math("DIVIDE", xyz.outputs["Z"], pitch),
                n.math("DIVIDE", ang, 2 * math.pi))
    tri = n.math("PINGPONG", ph, 0.5)
    n.nt.links.new(n.bump(tri, 1.0, 0.0008), n.bsdf.inputs["Normal"])
    dark = n.mix(tri, srgb(80, 80, 82), srgb(185, 186, 188))
    n.nt.links.new(dark, n.bsdf.inputs["Base Color"])
    return n.mat


def mat_forged_steel(name="forged_steel"):
    """Drop-forged steel, oiled: dark grey scale on the flanks, its ridges
    and machined edges rubbed bright."""
    n = Nodes(name)
    seed = asset_seed(name)
    scale = n.noise(35.0, 5.0, 0.65, seed=seed)
    col = n.ramp(scale.outputs["Fac"], [(0.35, srgb(40, 40, 42)), (0.7, srgb(68, 67, 66))])
    edges = n.edge_mask(0.003)
    bright = n.math("MULTIPLY", edges, 5.0, clamp=True)
    c = n.mix(bright, col.outputs["Color"], srgb(150, 150, 152))
    n.nt.links.new(c, n.bsdf.inputs["Base Color"])
    rough = n.ramp(n.noise(12.0, 4.0, 0.6, seed=seed + 1).outputs["Fac"],
                   [(0.3, 0.3), (0.75, 0.52)])
    n.nt.links.new(n.mix(bright, rough.outputs["Color"], (0.2, 0.2, 0.2, 1)),
                   n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Metallic=0.9, Specular=0.5)
    pits = n.noise(500.0, 3.0, 0.6, seed=seed + 2)
    n.nt.links.new(n.bump(n.math("ADD", pits.outputs["Fac"], scale.outputs["Fac"]), 0.2, 0.0004),
                   n.bsdf.inputs["Normal"])
    return n.mat


def mat_black_oxide(name="black_oxide"):
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(40, 40, 42), Metallic=0.8, Roughness=0.4)
    return n.mat


class Materials:
    """One instance of every material, created on first use."""

    def __init__(self):
        self._cache = {}

    def get(self, key):
        if key not in self._cache:
            self._cache[key] = {
                "paint": lambda: mat_painted_cast_iron(),
                "paint_weights": lambda: mat_painted_cast_iron(
                    "weight_paint", srgb(58, 64, 62), wear=0.8),
                "steel": lambda: mat_ground_steel(),
                "chrome": lambda: mat_chrome(),
                "brass": lambda: mat_brass(),
                "bakelite": lambda: mat_bakelite(),
                "rubber": lambda: mat_rubber(),
                "tiles": lambda: mat_tiles(),
                "wall": lambda: mat_wall(),
                "skin": lambda: mat_skin(),
                "cloth": lambda: mat_cloth(),
                "wood": lambda: mat_wood(),
                "paper": lambda: mat_paper(),
                "glass": lambda: mat_glass(),
                "specimen": lambda: mat_specimen_steel(rust=0.0),
                "knurl": lambda: mat_knurled_steel(),
                "thread": lambda: mat_threaded_steel(),
                "oxide": lambda: mat_black_oxide(),
                "forged": lambda: mat_forged_steel(),
                "protocol": lambda: mat_paper("protocol_paper", ruled=True),
                "hardboard": lambda: mat_wood("hardboard", srgb(92, 60, 36)),
                "alu": lambda: mat_ground_steel("aluminium", srgb(190, 192, 194), 0.4),
                "bench_edge": lambda: mat_ground_steel("bench_edge", srgb(120, 122, 120), 0.45),
            }[key]()
        return self._cache[key]


# --- assets ----------------------------------------------------------------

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
    cover = box("head_cover_plate", (0.11, 0.004, 0.06),
                (0, HEAD_Y0 - 0.002, HEAD_Z0 + 0.07), paint, 0.0015)
    objs.append(cover)
    for sx in (-0.04, 0.04):
        s = lathe("head_cover_screw", [(0, 0), (0.0045, 0), (0.0045, 0.001), (0.0035, 0.0025),
                                       (0, 0.003)], M.get("oxide"), 24)
        s.rotation_euler = (math.pi / 2, 0, 0)
        s.location = (sx, HEAD_Y0 - 0.004, HEAD_Z0 + 0.093)
        objs.append(s)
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



def asset_spindle(M, state):
    """Spindle coming out of the head: sleeve, knurled ring, threaded collar,
    indenter holder with its set screw, and the ball."""
    drop = state.indenter_drop
    top = HEAD_Z0 - 0.014
    rb = state.ball_diameter / 2
    tip = SPINDLE_REST_TIP - drop
    parts = []
    ring_h, collar_h, holder_h, cone_h = 0.020, 0.007, 0.009, 0.009
    sleeve_h = (top - tip) - ring_h - collar_h - holder_h - cone_h - rb * 1.68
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
    # holder: cylinder, then cone down to the ball seat
    seat_r = rb * 0.76    # the cup holds the ball above its equator
    hold = lathe("indenter_holder", [(0, z), (0.0125, z), (0.0125, z - holder_h),
                                     (0.0115, z - holder_h - 0.0015),
                                     (seat_r + 0.0007, tip + rb * 1.68),
                                     (seat_r, tip + rb * 1.64), (0, tip + rb * 1.64)],
                 M.get("steel"), 64)
    parts.append(hold)
    screw_z = z - holder_h / 2     # slotted set screw half-way down the holder
    # slotted set screw on the right of the holder
    ss = lathe("indenter_set_screw", [(0, 0), (0.0035, 0), (0.0035, 0.0025), (0.003, 0.003),
                                      (0, 0.003)], M.get("oxide"), 24)
    ss.rotation_euler = (0, math.pi / 2, 0)
    ss.location = (0.0122, 0, screw_z)
    parts.append(ss)
    slot = box("indenter_set_screw_slot", (0.0012, 0.0072, 0.0009),
               (0.0122 + 0.0028, 0, screw_z), M.get("bakelite"), 0)
    parts.append(slot)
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


def asset_room_light():
    """Room light: a soft grey-white world, a large ceiling panel above the
    bench and the diffuse glow of a window on the left."""
    world = bpy.data.worlds.new("lab_world")
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = srgb(196, 203, 208)
    bg.inputs["Strength"].default_value = 0.14
    bpy.context.scene.world = world
    lights = []

    def area(name, loc, target, size, energy, colour=(1, 1, 1)):
        data = bpy.data.lights.new(name, "AREA")
        data.shape = "RECTANGLE"
        data.size, data.size_y = size
        data.energy = energy
        data.color = colour
        obj = link(bpy.data.objects.new(name, data))
        obj.location = loc
        d = Vector(target) - Vector(loc)
        obj.rotation_euler = d.to_track_quat("-Z", "Y").to_euler()
        lights.append(obj)

    # two fluorescent fittings in the ceiling, warm-white tubes behind opal
    # diffusers, across the room in front of and behind the bench
    area("ceiling_panel_front", (-0.1, -0.55, 2.2), (-0.1, -0.45, 0.0), (1.25, 0.3), 150,
         (1.0, 0.93, 0.82))
    area("ceiling_panel_back", (0.1, 0.45, 2.2), (0.1, 0.5, 0.0), (1.25, 0.3), 110,
         (1.0, 0.93, 0.82))
    # overcast daylight from the tall window on the left: the key light
    area("window_glow", (-1.7, 0.3, 1.15), (0, -0.05, 0.3), (1.2, 1.6), 520, (0.85, 0.92, 1.0))
    # daylight thrown back by the pale wall on the right
    area("fill_right", (1.4, -1.2, 0.6), (0, 0.05, 0.3), (1.0, 1.0), 25, (0.97, 0.97, 0.95))
    return lights


# Assets added by later modules (measuring microscope, its case, hands): each
# is a function (materials, state) -> [objects], registered with add_asset.
EXTRA_ASSETS = []


def add_asset(make):
    if make not in EXTRA_ASSETS:
        EXTRA_ASSETS.append(make)
    return make


def build_lab(state=None):
    """Build the whole lab for one still; returns {name: object}."""
    state = state or LabState()
    M = Materials()
    objs = []
    objs += asset_room_light()
    objs += asset_room(M)
    objs += asset_bench(M)
    objs += asset_mat(M)
    objs += asset_bench_props(M, state)
    objs += asset_tester_frame(M)
    objs += asset_load_handle(M, state)
    objs += asset_elevating_screw(M, state)
    objs += asset_anvil(M, state)
    objs += asset_spindle(M, state)
    objs += asset_loading_lever(M, state)
    objs += asset_specimen(M, state)
    for make in EXTRA_ASSETS:
        objs += make(M, state)
    bpy.context.view_layer.update()
    return {o.name: o for o in objs}
