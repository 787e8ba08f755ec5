"""Seeds, fixed dimensions of the machine, the LabState of a still, and the
mesh helpers every asset is built with."""

import math
import random
import zlib
from dataclasses import dataclass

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
    indenter: str = "ball"            # "ball", or "cone": the holder ends in a point
    indenter_drop: float = 0.0        # spindle travel below its rest position
    weights_lowered: float = 0.0      # 0 lever held up, 1 load applied
    weight_discs: int = 4             # discs on the hanger
    specimen: str = "plate"           # "plate", "thick_plate", "block" or None
    specimen_xy: tuple = (0.0, 0.0)   # offset of the specimen centre from the axis
    specimen_lift: float = 0.0        # height of the specimen above the anvil face
    specimen_yaw: float = 0.0         # radians about z
    imprint_diameter: float = 0.0     # imprint left in the specimen face (m)
    imprint_xy: tuple = (0.0, 0.0)    # where on the specimen face, from its centre
    bench_props: bool = True          # protocol sheet and pencil beside the mat
    neighbour: bool = False           # a grey-green machine on the bench behind, right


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
