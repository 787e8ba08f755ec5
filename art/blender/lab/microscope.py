"""The pocket measuring microscope used to read the imprint: a black tube
on a short hollow foot, the foot's outer wall plated pale and cut open on
one side so light falls onto the specimen, a knurled focus ring rubbed
grey, a bright ring engraved with a scale above it, and an eyepiece under
a rubber eyecup. What tells it apart from a plain rod is all on its side:
seen from above, its eyecup and eyepiece are as they always were.

Local coordinates: the foot stands on z = 0 round the optical axis (z);
the light window faces -y. The root empty carries the whole instrument,
so a shot poses it by one matrix (standing, lying in its case, in a hand).
"""

import math

import bmesh
from mathutils import Matrix, Vector

from .area_light import area_light, plain_world
from .core import asset_seed, box, circle_pts, empty, lathe, mesh_object
from .sdf import disc_sdf
from .visibility import eye_only
from .nodes import Nodes, srgb
from .surfaces import mat_rubber

FOOT_R = 0.0165          # outer radius of the foot ring
FOOT_H = 0.026
TUBE_R = 0.0105
RING_Z = (0.040, 0.054)  # focus ring
RING_R = 0.0135
SCALE_Z = (0.058, 0.0635)  # engraved scale ring just above the focus ring
EYE_Z = 0.128            # top of the tube, bottom of the eyepiece barrel
CUP_TOP = 0.153          # rim of the eyecup
CUP_R = 0.0158
LENS_R = 0.0082
LENS_Z = 0.1455          # eye lens vertex
LENS_T = 0.0022
HEIGHT = CUP_TOP


# --- materials -------------------------------------------------------------

def mat_black_enamel(name="microscope_enamel"):
    """Black stove enamel of the tube: satin, a faint orange peel, handled
    a little shinier in places."""
    n = Nodes(name)
    seed = asset_seed(name)
    wear = n.noise(18.0, 4.0, 0.6, seed=seed)
    r = n.ramp(wear.outputs["Fac"], [(0.35, 0.22), (0.75, 0.38)])
    n.nt.links.new(r.outputs["Color"], n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Base_Color=srgb(14, 14, 15), Specular=0.4)
    n.nt.links.new(n.bump(n.noise(900.0, 2.0, seed=seed + 1).outputs["Fac"], 0.04, 0.0002),
                   n.bsdf.inputs["Normal"])
    return n.mat


def mat_black_knurl(name="microscope_knurl", pitch=0.0016, radius=0.0135):
    """Diamond knurl on the blackened focus ring, its crests rubbed to dull
    steel by the fingers, so that the ring reads grey against the tube."""
    n = Nodes(name)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    ang = n.math("ARCTAN2", xyz.outputs["Y"], xyz.outputs["X"])
    ridges = round(2 * math.pi * radius / pitch)
    u = n.math("MULTIPLY", ang, ridges)
    v = n.math("MULTIPLY", xyz.outputs["Z"], 2 * math.pi / pitch)
    h = n.math("MULTIPLY", n.math("ABSOLUTE", n.math("SINE", n.math("ADD", u, v))),
               n.math("ABSOLUTE", n.math("SINE", n.math("SUBTRACT", u, v))))
    n.nt.links.new(n.bump(h, 0.9, 0.0003), n.bsdf.inputs["Normal"])
    col = n.ramp(h, [(0.4, srgb(14, 14, 15)), (0.85, srgb(112, 112, 114))])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Metallic=0.6, Roughness=0.35)
    return n.mat


def mat_foot_plate(name="microscope_foot_plate"):
    """Satin nickel plating on the foot ring's outer wall: a pale metal band
    under the black tube, fine turning marks round it, dulled where it
    stands and is held."""
    n = Nodes(name)
    seed = asset_seed(name)
    turn = n.new("ShaderNodeMapping")
    turn.inputs["Scale"].default_value = (60.0, 60.0, 9000.0)
    n.nt.links.new(n.coord("Object"), turn.inputs["Vector"])
    marks = n.new("ShaderNodeTexNoise", noise_dimensions="4D")
    n.set(marks, Scale=1.0, Detail=3.0, W=seed)
    n.nt.links.new(turn.outputs["Vector"], marks.inputs["Vector"])
    col = n.ramp(marks.outputs["Fac"], [(0.3, srgb(170, 170, 166)), (0.7, srgb(204, 204, 200))])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    wear = n.ramp(n.noise(25.0, 3.0, 0.6, seed=seed + 1).outputs["Fac"],
                  [(0.35, 0.24), (0.7, 0.4)])
    n.nt.links.new(wear.outputs["Color"], n.bsdf.inputs["Roughness"])
    # mostly diffuse: it keeps a pale tone on its shaded side too
    n.set(n.bsdf, Metallic=0.3)
    n.nt.links.new(n.bump(marks.outputs["Fac"], 0.2, 0.00002), n.bsdf.inputs["Normal"])
    return n.mat


def mat_scale_ring(name="microscope_scale_ring", marks=40):
    """A turned bright ring round the tube with an engraved scale: marks
    black-filled lines round it, every fifth of them longer."""
    n = Nodes(name)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    ang = n.math("ARCTAN2", xyz.outputs["Y"], xyz.outputs["X"])
    at = n.math("MULTIPLY", ang, marks / (2 * math.pi))      # in marks round the ring
    fine = n.math("LESS_THAN", n.math("ABSOLUTE", n.math("SUBTRACT", n.math("FRACT", at), 0.5)),
                  0.09)
    # every fifth mark (centred on one of the others) reaches the ring's
    # lower edge, the others stop above it
    five = n.math("FRACT", n.math("DIVIDE", n.math("ADD", at, 2.0), 5.0))
    major = n.math("LESS_THAN", n.math("ABSOLUTE", n.math("SUBTRACT", five, 0.5)), 0.09 / 5)
    low = n.math("LESS_THAN", xyz.outputs["Z"], SCALE_Z[0] + 0.0015)
    cut = n.math("MAXIMUM", n.math("MULTIPLY", fine, n.math("SUBTRACT", 1.0, low)), major)
    col = n.mix(cut, srgb(176, 176, 172), srgb(12, 12, 12))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.nt.links.new(n.math("ADD", 0.22, n.math("MULTIPLY", cut, 0.5)), n.bsdf.inputs["Roughness"])
    n.nt.links.new(n.math("SUBTRACT", 1.0, cut), n.bsdf.inputs["Metallic"])
    return n.mat


def mat_lens(name="eye_lens"):
    """Coated eye lens: clear glass with a faint violet-blue bloom."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(236, 236, 246), Roughness=0.0, Transmission=1.0,
          IOR=1.52, Specular=0.5)
    lw = n.new("ShaderNodeLayerWeight")
    lw.inputs["Blend"].default_value = 0.4
    tint = n.mix(lw.outputs["Facing"], srgb(236, 236, 246), srgb(150, 140, 220))
    n.nt.links.new(tint, n.bsdf.inputs["Base Color"])
    return n.mat


def mat_lit_field(name="lit_field", strength=0.3):
    """The field of view as it shows in the eyepiece from outside: the lit
    specimen, greenish white, seen as a glow deep in the tube."""
    n = Nodes(name)
    em = n.new("ShaderNodeEmission")
    em.inputs["Color"].default_value = srgb(222, 236, 214)
    em.inputs["Strength"].default_value = strength
    n.link(em, "Emission", n.out, "Surface")
    return n.mat


def mat_tube_black(name="tube_inside"):
    """Flat black lacquer inside the tube, against stray light."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(6, 6, 6), Roughness=0.9, Specular=0.1)
    return n.mat


# --- geometry --------------------------------------------------------------

def foot(name, mat):
    """Hollow foot ring with a rounded window cut out of its -y side."""
    wall = 0.002
    prof = [(FOOT_R - wall, 0.0), (FOOT_R - 0.0006, 0.0), (FOOT_R, 0.0006),
            (FOOT_R, FOOT_H - 0.001), (FOOT_R - 0.001, FOOT_H), (TUBE_R + 0.0015, FOOT_H + 0.006),
            (TUBE_R, FOOT_H + 0.0068), (TUBE_R - wall, FOOT_H + 0.0068),
            (FOOT_R - wall, FOOT_H - 0.002)]
    obj = lathe(name, prof + [prof[0]], mat, 72)
    cutter = box(f"{name}_window_cutter", (0.016, 0.02, 0.015), (0.0, -FOOT_R, 0.0125), None, 0)
    cutter.hide_render = True
    cutter.display_type = "WIRE"
    cut = obj.modifiers.new("window", "BOOLEAN")
    cut.operation = "DIFFERENCE"
    cut.object = cutter
    bev = obj.modifiers.new("soften", "BEVEL")
    bev.width = 0.0004
    bev.segments = 2
    bev.limit_method = "ANGLE"
    return obj, cutter


def eyecup(name, mat):
    """Rubber eyecup: a folded sleeve flaring to a rolled rim, open in the
    middle down to the lens."""
    z0 = EYE_Z + 0.006
    prof = [(TUBE_R + 0.0018, z0), (TUBE_R + 0.0032, z0 + 0.002), (CUP_R - 0.0018, CUP_TOP - 0.006),
            (CUP_R, CUP_TOP - 0.0025), (CUP_R - 0.0006, CUP_TOP - 0.0004),
            (CUP_R - 0.0022, CUP_TOP), (CUP_R - 0.0036, CUP_TOP - 0.0008),
            (LENS_R + 0.0022, LENS_Z + 0.0012), (LENS_R + 0.0004, LENS_Z + 0.0002),
            (LENS_R + 0.0004, z0), (TUBE_R + 0.0018, z0)]
    return lathe(name, prof, mat, 72, auto_smooth=60)


def lens(name, mat):
    """Plano-convex eye lens, its crown just below the cup's inner lip."""
    sag, thick = 0.0008, LENS_T
    rc = (LENS_R ** 2 + sag ** 2) / (2 * sag)
    prof = [(0.0, LENS_Z)]
    for k in range(1, 9):
        r = LENS_R * k / 8
        prof.append((r, LENS_Z - (rc - math.sqrt(rc * rc - r * r))))
    prof += [(LENS_R, LENS_Z - thick), (0.0, LENS_Z - thick)]
    return lathe(name, prof, mat, 64, auto_smooth=80)


def microscope_parts(M, name):
    """Every part of the instrument in local coordinates."""
    enamel = mat_black_enamel()
    inside = mat_tube_black()
    parts = []
    f, cutter = foot(f"{name}_foot", enamel)
    # the inner wall of the foot shows through the window: flat black
    f.data.materials.append(inside)
    # and its outer wall is a plated band, seen only from the side
    f.data.materials.append(mat_foot_plate())
    for p in f.data.polygons:
        if (Vector(p.center).xy.length < FOOT_R - 0.001 and p.center.z < FOOT_H - 0.0025):
            p.material_index = 1
        elif Vector(p.center).xy.length > FOOT_R - 0.0003 and abs(p.normal.z) < 0.3:
            p.material_index = 2
    parts += [f, cutter]
    tube = lathe(f"{name}_tube", [(TUBE_R - 0.0015, FOOT_H + 0.0068), (TUBE_R, FOOT_H + 0.0068),
                                  (TUBE_R, EYE_Z), (TUBE_R - 0.0015, EYE_Z)], enamel, 64)
    ring = lathe(f"{name}_focus_ring", [(TUBE_R, RING_Z[0]), (0.0128, RING_Z[0]),
                                        (0.0135, RING_Z[0] + 0.0008), (0.0135, RING_Z[1] - 0.0008),
                                        (0.0128, RING_Z[1]), (TUBE_R, RING_Z[1])],
                 mat_black_knurl(), 96)
    collar = lathe(f"{name}_eyepiece_barrel", [(TUBE_R - 0.0012, EYE_Z - 0.002),
                                               (TUBE_R + 0.0018, EYE_Z - 0.002),
                                               (TUBE_R + 0.0018, EYE_Z + 0.006),
                                               (LENS_R + 0.0004, EYE_Z + 0.006)], enamel, 64)
    # a bright turned band where the eyepiece slides into the tube
    band = lathe(f"{name}_band", [(TUBE_R, EYE_Z - 0.0045), (TUBE_R + 0.0003, EYE_Z - 0.0043),
                                  (TUBE_R + 0.0003, EYE_Z - 0.0027), (TUBE_R, EYE_Z - 0.0025)],
                 M.get("chrome"), 64)
    z0, z1 = SCALE_Z
    scale = lathe(f"{name}_scale_ring", [(TUBE_R, z0), (TUBE_R + 0.0004, z0 + 0.0003),
                                          (TUBE_R + 0.0004, z1 - 0.0003), (TUBE_R, z1)],
                  mat_scale_ring(), 96)
    cup = eyecup(f"{name}_eyecup", mat_rubber("eyecup_rubber", srgb(19, 19, 20)))
    glass = lens(f"{name}_lens", mat_lens())
    # the bore below the lens: black, and far down the lit field of view
    bore = lathe(f"{name}_bore", [(LENS_R + 0.0004, LENS_Z - LENS_T), (LENS_R, LENS_Z - 0.04),
                                  (0.0, LENS_Z - 0.04)], inside, 48)
    field = lathe(f"{name}_field", [(0.0, LENS_Z - 0.0395), (LENS_R * 0.4, LENS_Z - 0.0395)],
                  mat_lit_field(), 48)
    field.location.x = LENS_R * 0.45
    parts += [tube, ring, scale, collar, band, cup, glass, bore, field]
    return parts


def asset_microscope(M, matrix=Matrix.Identity(4), name="microscope"):
    """The measuring microscope placed by a world matrix; returns the root
    empty first, then its parts."""
    root = empty(name)
    parts = microscope_parts(M, name)
    for p in parts:
        p.parent = root
    root.matrix_world = matrix
    return [root] + parts


def microscope_sdf(matrix):
    """Signed distance (world point -> metres) to the instrument posed by
    matrix, as three coaxial cylinders: foot, tube with its ring, eyepiece."""
    inv = matrix.inverted()
    parts = ((FOOT_R, 0.0, FOOT_H + 0.006), (RING_R, FOOT_H, EYE_Z), (CUP_R, EYE_Z, CUP_TOP))

    solids = [disc_sdf((0.0, 0.0), r, z0, z1) for r, z0, z1 in parts]

    def sdf(p):
        q = inv @ Vector(p)
        return min(f(q) for f in solids)
    return sdf


def standing(x, y, z, yaw=0.0):
    """World matrix of the microscope standing upright on a face at z."""
    return Matrix.Translation((x, y, z)) @ Matrix.Rotation(yaw, 4, "Z")


# --- what the eye sees in the eyepiece -------------------------------------

def mat_reticle(name="reticle_ink"):
    """Engraved and blackened lines of the measuring scale."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(10, 12, 10), Roughness=0.7, Specular=0.1)
    return n.mat


def asset_reticle(centre, angle, length, pitch, z, name="reticle"):
    """The measuring scale in the eyepiece's focal plane, projected onto the
    specimen plane at height z: a line through centre at angle (radians),
    with a short tick every pitch and a longer one every fifth."""
    ink = mat_reticle()
    root = empty(name, (centre[0], centre[1], z))
    root.rotation_euler.z = angle
    w = pitch * 0.09
    parts = [box(f"{name}_line", (length, w, 1e-6), (0, 0, 0), ink, 0)]
    n = int(length / pitch / 2)
    for k in range(-n, n + 1):
        tick = pitch * (1.6 if k % 5 == 0 else 0.9)
        parts.append(box(f"{name}_tick_{k + n}", (w, tick, 1e-6), (k * pitch, tick / 2, 0), ink, 0))
    for p in parts:
        p.parent = root
        eye_only(p)
    return [root] + parts


def asset_field_stop(centre, z, radius, name="field_stop"):
    """The eyepiece's field stop: a black disc with a round hole, out of
    focus in front of the specimen plane, so the field fades to black."""
    ring = circle_pts(1.0, 96)
    bm = bmesh.new()
    inner = [bm.verts.new((radius * p.x, radius * p.y, 0)) for p in ring]
    outer = [bm.verts.new((radius * 6 * p.x, radius * 6 * p.y, 0)) for p in ring]
    for k in range(96):
        j = (k + 1) % 96
        bm.faces.new((inner[k], inner[j], outer[j], outer[k]))
    stop = mesh_object(name, bm, mat_tube_black(), smooth=False)
    stop.location = (centre[0], centre[1], z)
    return [eye_only(stop)]


def mat_flare(name="flare", colour=(1.0, 1.0, 1.0, 1.0), strength=4.0):
    """Stray light inside the tube: an even white glow."""
    n = Nodes(name)
    n.nt.nodes.remove(n.bsdf)
    glow = n.new("ShaderNodeEmission")
    n.set(glow, Color=colour, Strength=strength)
    n.link(glow, "Emission", n.out, "Surface")
    return n.mat


def asset_flare(centre, size, z, strength=4.0, name="flare"):
    """A band of stray light over part of the field (an over-exposed edge),
    out of focus like the field stop: a glowing strip of size (x, y)."""
    stop = box(name, (size[0], size[1], 1e-6), (0.0, 0.0, 0.0), mat_flare(name, strength=strength),
               0)
    stop.location = (centre[0], centre[1], z)
    return [eye_only(stop)]


def asset_tube_lamp(z, size, energy, colour=(1.0, 0.98, 0.94), name="tube_lamp"):
    """Reflected-light illumination down the tube: the room dark, one disc
    lamp straight over the field at height z, its light sent back into the
    objective by whatever on the face lies flat."""
    plain_world(f"{name}_dark", strength=0.0)
    return [area_light(name, (0.0, 0.0, z), (0.0, 0.0, 0.0), size, energy, colour, "DISK")]
