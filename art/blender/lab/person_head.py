"""The operator's head: skull and face, ears, hair, neck and, where asked,
spectacles."""

import math

import bmesh
import bpy
from mathutils import Matrix, Vector

from .body import SPINE, axes, body_frame, loft, plain
from .core import asset_rng, link, mesh_object
from .nodes import Nodes, srgb
from .surfaces import mat_skin


def mat_hair(name="hair", colour=srgb(52, 38, 28)):
    """Short brown hair: fine strands as an anisotropic sheen."""
    n = Nodes(name)
    m = n.new("ShaderNodeMapping")
    m.inputs["Scale"].default_value = (500.0, 500.0, 14.0)
    n.nt.links.new(n.coord("Object"), m.inputs["Vector"])
    strands = n.new("ShaderNodeTexNoise", noise_dimensions="3D")
    n.set(strands, Scale=1.0, Detail=4.0)
    n.nt.links.new(m.outputs["Vector"], strands.inputs["Vector"])
    col = n.ramp(strands.outputs["Fac"], [(0.3, tuple(c * 0.5 for c in colour[:3]) + (1,)),
                                          (0.7, colour)])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.5, Specular=0.4, Sheen=0.5, Anisotropic=0.6)
    n.nt.links.new(n.bump(strands.outputs["Fac"], 1.0, 0.0015), n.bsdf.inputs["Normal"])
    return n.mat



def mat_frame():
    """Dark acetate of the spectacle frame, polished."""
    return plain("glasses_frame", srgb(40, 30, 26), 0.12, Specular=0.8, Clearcoat=0.8)


def mat_lens():
    """Spectacle glass: clear, with a faint green-blue coating in its
    reflections, so the lenses catch glints of the room's lights."""
    n = Nodes("glasses_lens")
    n.set(n.bsdf, Base_Color=(0.86, 0.96, 0.94, 1.0), Transmission=1.0, Roughness=0.0,
          IOR=1.6, Specular=1.0)
    return n.mat



HEAD = (0.074, 0.098, 0.112)      # half width, depth, height


def head_frame(p):
    """World matrix of the head: x to its right, y forward (the face), z up;
    origin at the centre of the skull."""
    fwd, right, spine, chest = body_frame(p)
    neck_top = Vector(p.pelvis) + spine * (SPINE + 0.12)
    pitch = Matrix.Rotation(-math.radians(p.head_pitch), 3, right)
    up = pitch @ spine
    face = pitch @ chest
    turn = Matrix.Rotation(math.radians(p.head_turn), 3, up)
    face = turn @ face
    r = face.cross(up).normalized()
    m = axes(r, face, up)
    m.translation = neck_top + up * 0.085 + face * 0.012
    return m


def eye(p, side="right"):
    """World position of the cornea of one eye."""
    s = 1.0 if side == "right" else -1.0
    return head_frame(p) @ Vector((0.032 * s, 0.094, 0.012))


def skull_point(u):
    """Point of the face and skull (head coordinates) in unit direction u:
    a deformed ellipsoid with a narrower jaw, brow ridge, eye sockets,
    cheekbones and a nose."""
    x, y, z = u.x * HEAD[0], u.y * HEAD[1], u.z * HEAD[2]
    if u.z < -0.2:                              # jaw and chin taper
        x *= 1.0 - 0.45 * (-u.z - 0.2)
        y *= 1.0 - 0.15 * (-u.z - 0.2) * (1 if u.y < 0 else -0.3)
    if u.y > 0.3 and abs(u.x) < 0.5:            # the face is flatter
        y *= 0.93
    front = max(0.0, u.y)
    # the nose: a ridge from between the brows, widening to the tip
    along = max(0.0, min(1.0, (0.12 - u.z) / 0.42))
    width = 0.07 + 0.12 * along
    nose = math.exp(-((u.x / width) ** 2)) * front ** 2 * (0.016 + 0.042 * along ** 1.5)
    nose *= 1.0 / (1.0 + math.exp((-0.32 - u.z) / 0.025))      # ends above the lip
    brow = math.exp(-(((u.z - 0.2) / 0.07) ** 2)) * front ** 3 * 0.015
    sockets = sum(math.exp(-(((u.x - s * 0.32) / 0.13) ** 2) - (((u.z - 0.08) / 0.09) ** 2))
                  for s in (-1, 1)) * front ** 2 * 0.014
    cheeks = sum(math.exp(-(((u.x - s * 0.5) / 0.15) ** 2) - (((u.z + 0.12) / 0.1) ** 2))
                 for s in (-1, 1)) * front * 0.004
    mouth = math.exp(-((u.x / 0.25) ** 2) - (((u.z + 0.5) / 0.03) ** 2)) * front * 0.004
    y += nose + brow - sockets + cheeks - mouth
    return Vector((x, y, z))


def skull(name, material, scale=1.0, keep=None):
    """The head from skull_point; keep(u) (u: unit direction, head axes)
    drops vertices, e.g. for the hair cap."""
    bm = bmesh.new()
    # fine enough that the nose and brows are not smoothed away
    bmesh.ops.create_uvsphere(bm, u_segments=140, v_segments=90, radius=1.0)
    for v in bm.verts:
        v.co = skull_point(v.co.normalized()) * scale
    if keep:
        doomed = [v for v in bm.verts if not keep(v.co.normalized())]
        bmesh.ops.delete(bm, geom=doomed, context="VERTS")
    obj = mesh_object(name, bm, material, auto_smooth=80)
    sub = obj.modifiers.new("smooth", "SUBSURF")
    sub.levels = 1
    sub.render_levels = 2
    return obj


def hairline(u):
    """Hair covers the skull above this line: at the top of the forehead,
    cut round above the ears at the sides, low at the nape."""
    line = (0.42 if u.y > 0 else 0.6) * u.y + 0.1 * abs(u.x) - 0.1
    # the hair is cut round the top of the ear, which stands free of it;
    # sideburns come down in front of it
    side = max(0.0, abs(u.x) - 0.6)
    ear = math.exp(-(((u.y + 0.12) / 0.2) ** 2)) * side * 0.7
    burn = math.exp(-(((u.y - 0.16) / 0.08) ** 2)) * side * 0.6
    return u.z > line + ear - burn


def hair_clumps(materials, count=1500):
    """Short hair combed back and to the side in tapering clumps, lying on
    the cap; they start at the hairline, so it is ragged, not a line."""
    rng = asset_rng("operator_hair")
    curves = []
    for k, material in enumerate(materials):
        cu = bpy.data.curves.new(f"hair_clumps_{k}", "CURVE")
        cu.dimensions = "3D"
        cu.bevel_depth = 0.003
        cu.bevel_resolution = 1
        cu.materials.append(material)
        curves.append(cu)
    made = 0
    while made < count:
        u = Vector((rng.gauss(0, 1), rng.gauss(0, 1), rng.gauss(0, 1))).normalized()
        if not hairline(u) or u.z < -0.5:
            continue
        made += 1
        # comb direction: back from the forehead, down over the sides and
        # the nape, with a parting on the left
        part = -0.35
        side = 1.0 if u.x > part else -1.0
        comb = Vector((0.35 * side, -1.0, -0.25 - 0.6 * max(0.0, -u.y)))
        comb += Vector((rng.uniform(-0.3, 0.3), rng.uniform(-0.2, 0.2), rng.uniform(-0.2, 0.2)))
        length = rng.uniform(0.03, 0.06)
        lift = rng.uniform(1.058, 1.078)
        # streaks of lighter and darker strands
        cu = curves[rng.randrange(len(curves))]
        pts = []
        d = u.copy()
        for i in range(5):
            pts.append(skull_point(d) * (lift - 0.008 * i / 4))
            t = comb - d * comb.dot(d)
            d = (d + t.normalized() * (length / 4 / HEAD[1])).normalized()
        sp = cu.splines.new("POLY")
        sp.points.add(len(pts) - 1)
        for i, (q, v) in enumerate(zip(sp.points, pts)):
            q.co = (v.x, v.y, v.z, 1.0)
            q.radius = 1.0 - 0.8 * i / 4
    return [link(bpy.data.objects.new(cu.name, cu)) for cu in curves]


def mat_face_skin(name="face_skin", colour=srgb(222, 168, 146)):
    """Skin of the face and neck: the hands' skin, a little redder, with a
    wider scattering radius so the large soft planes of the face do not
    speckle."""
    m = mat_skin(name, colour)
    nt = m.node_tree
    bsdf = next(nd for nd in nt.nodes if nd.type == "BSDF_PRINCIPLED")
    # a shaven man's jaw, chin and upper lip are a little grey-blue
    # (head coordinates: z up, y to the face)
    geo = nt.nodes.new("ShaderNodeTexCoord")
    xyz = nt.nodes.new("ShaderNodeSeparateXYZ")
    nt.links.new(geo.outputs["Object"], xyz.inputs[0])
    jaw = nt.nodes.new("ShaderNodeMapRange")
    jaw.inputs["From Min"].default_value = -0.02
    jaw.inputs["From Max"].default_value = -0.06
    nt.links.new(xyz.outputs["Z"], jaw.inputs["Value"])
    front = nt.nodes.new("ShaderNodeMapRange")
    front.inputs["From Min"].default_value = -0.01
    front.inputs["From Max"].default_value = 0.04
    nt.links.new(xyz.outputs["Y"], front.inputs["Value"])
    amount = nt.nodes.new("ShaderNodeMath")
    amount.operation = "MULTIPLY"
    nt.links.new(jaw.outputs[0], amount.inputs[0])
    nt.links.new(front.outputs[0], amount.inputs[1])
    scale = nt.nodes.new("ShaderNodeMath")
    scale.operation = "MULTIPLY"
    nt.links.new(amount.outputs[0], scale.inputs[0])
    scale.inputs[1].default_value = 0.35
    tint = nt.nodes.new("ShaderNodeMixRGB")
    old = bsdf.inputs["Base Color"].links[0].from_socket
    nt.links.new(scale.outputs[0], tint.inputs[0])
    nt.links.new(old, tint.inputs[1])
    tint.inputs[2].default_value = srgb(130, 118, 118)
    nt.links.new(tint.outputs[0], bsdf.inputs["Base Color"])
    bsdf.inputs["Subsurface Radius"].default_value = (0.009, 0.0045, 0.003)
    bsdf.inputs["Subsurface"].default_value = 0.12
    return m


def ear(name, material, s):
    """An ear: a flat shell standing a little off the side of the head,
    its rim rolled outward."""
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=20, v_segments=12, radius=1.0)
    for v in bm.verts:
        x, y, z = v.co
        # dish the outer face: the bowl of the ear
        dish = 0.6 * math.exp(-((y / 0.6) ** 2) - ((z / 0.7) ** 2)) if x > 0 else 0.0
        v.co = Vector(((x - dish) * 0.007, y * 0.017, z * 0.03))
    obj = mesh_object(name, bm, material, auto_smooth=80)
    obj.location = (s * (HEAD[0] + 0.003), -0.012, -0.008)
    obj.rotation_euler = (0.0, 0.0, s * math.radians(-28))
    obj.scale = (s * 1.1, 1.1, 1.1)
    return obj


def asset_head(M, p):
    hm = head_frame(p)
    skin = mat_face_skin()
    head = skull("head", skin)
    hair_mat = mat_hair()
    hair = skull("hair", hair_mat, 1.055, hairline)
    hair.location.z = 0.004
    shell = hair.modifiers.new("thickness", "SOLIDIFY")
    shell.thickness = 0.008
    shell.offset = -1.0
    streaks = [hair_mat, mat_hair("hair_light", srgb(88, 66, 46)), mat_hair("hair_dark", srgb(34, 25, 19))]
    objs = [head, hair] + hair_clumps(streaks)
    for k, s in enumerate((-1, 1)):
        objs.append(ear(f"ear_{k}", skin, s))
        # eyebrow: a short tapering clump along the brow ridge
        brow = [skull_point(Vector((s * x, 1.0, z)).normalized()) * 1.0 + Vector((0, 0.002, 0))
                for x, z in ((0.1, 0.2), (0.25, 0.24), (0.4, 0.23), (0.52, 0.18))]
        objs.append(strand(f"eyebrow_{k}", brow, 0.003, streaks[2], taper=0.5))
    objs += eyes_and_lips()
    if p.glasses:
        objs += glasses(M)
    for o in objs:
        o.matrix_world = hm @ o.matrix_basis
    neck_top = hm @ Vector((0.0, -0.01, -0.07))
    fwd, right, spine, chest = body_frame(p)
    base = Vector(p.pelvis) + spine * (SPINE + 0.02)
    neck = loft("neck", [(base, right, chest, 0.052, 0.05), (neck_top, right, chest, 0.05, 0.048)],
                skin, 0.01)
    return objs + [neck]


def ball(name, centre, radii, material):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=16, v_segments=10, radius=1.0)
    for v in bm.verts:
        v.co = Vector(centre) + Vector((v.co.x * radii[0], v.co.y * radii[1], v.co.z * radii[2]))
    return mesh_object(name, bm, material)


def eyes_and_lips():
    """Eyeballs in the sockets, each with a dark iris looking forward, and
    the lips: small enough that the head reads as a face at a distance,
    no expression."""
    white = plain("eye_white", srgb(220, 214, 206), 0.15, Specular=0.7)
    iris = plain("eye_iris", srgb(52, 40, 30), 0.1, Specular=0.8)
    lip = plain("lips", srgb(176, 102, 94), 0.35, Specular=0.4)
    objs = []
    for k, s in enumerate((-1, 1)):
        objs.append(ball(f"eye_{k}", (0.032 * s, 0.081, 0.012), (0.012, 0.012, 0.011), white))
        objs.append(ball(f"iris_{k}", (0.032 * s, 0.0925, 0.012), (0.0055, 0.0022, 0.0055), iris))
    mouth = skull_point(Vector((0.0, 1.0, -0.5)).normalized())
    for k, dz in enumerate((0.0035, -0.0035)):
        objs.append(ball(f"lip_{k}", mouth + Vector((0.0, -0.003, dz)), (0.022, 0.005, 0.004), lip))
    return objs


def strand(name, pts, r, material, closed=False, taper=0.0):
    """A round wire (eyebrow, spectacle frame) through points, its radius
    falling by taper towards the end."""
    cu = bpy.data.curves.new(name, "CURVE")
    cu.dimensions = "3D"
    cu.bevel_depth = r
    cu.bevel_resolution = 2
    sp = cu.splines.new("POLY")
    sp.points.add(len(pts) - 1)
    for i, (q, v) in enumerate(zip(sp.points, pts)):
        q.co = (v[0], v[1], v[2], 1.0)
        q.radius = 1.0 - taper * i / (len(pts) - 1)
    sp.use_cyclic_u = closed
    cu.materials.append(material)
    return link(bpy.data.objects.new(name, cu))


def glasses(M):
    """Spectacles in head coordinates: two rims, lenses, bridge, temples."""
    frame = mat_frame()
    objs = []

    lens_mat = mat_lens()

    def wire(name, pts, r=0.0032, closed=False):
        return strand(name, pts, r, frame, closed)
    y = 0.118
    for k, s in enumerate((-1, 1)):
        cx, cz = 0.033 * s, 0.012
        ring = [(cx + 0.024 * math.cos(a), y - 0.004 * abs(math.cos(a)), cz + 0.017 * math.sin(a))
                for a in (2 * math.pi * j / 32 for j in range(32))]
        objs.append(wire(f"glasses_rim_{k}", ring, closed=True))
        lens = mesh_object(f"glasses_lens_{k}", disc(cx, y - 0.002, cz), lens_mat)
        objs.append(lens)
        # the temples run outside the hair back to the ears
        objs.append(wire(f"glasses_temple_{k}", [(cx + 0.024 * s, y - 0.004, cz + 0.004),
                                                 (HEAD[0] * 1.1 * s, 0.03, cz + 0.004),
                                                 (HEAD[0] * 1.1 * s, -0.015, 0.0),
                                                 (HEAD[0] * 1.0 * s, -0.028, -0.02)], 0.0022))
    objs.append(wire("glasses_bridge", [(-0.009, y, 0.02), (0.0, y + 0.002, 0.024),
                                        (0.009, y, 0.02)]))
    return objs


def disc(cx, y, cz, bulge=0.003):
    """A lens: an oval shell bowed forward, so it mirrors a wide patch of
    the room and picks up highlights from more directions than a flat one."""
    bm = bmesh.new()
    rings = []
    for f in (0.25, 0.5, 0.75, 1.0):
        rings.append([bm.verts.new((cx + 0.0235 * f * math.cos(a),
                                    y + bulge * (1.0 - f * f), cz + 0.0165 * f * math.sin(a)))
                      for a in (2 * math.pi * j / 32 for j in range(32))])
    mid = bm.verts.new((cx, y + bulge, cz))
    for j in range(32):
        k = (j + 1) % 32
        bm.faces.new((mid, rings[0][j], rings[0][k]))
        for r in range(3):
            bm.faces.new((rings[r][j], rings[r + 1][j], rings[r + 1][k], rings[r][k]))
    return bm
