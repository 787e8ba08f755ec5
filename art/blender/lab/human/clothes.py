"""The operator's clothes as shells of his own skin: the body and sleeves
of a blue lab coat (open at the neck in a V over the shirt), loose
charcoal work trousers (hanging straight from the knee, a pressed crease,
a break over the shoe), dark shoes, and the short hair's cap.

Each garment is a copy of the skin mesh masked to the region it covers,
deformed by the same skeleton, subdivided, pushed out along the normals
(more where the cloth hangs loose or folds) and given a thickness. So a
sleeve follows its arm in any pose and can neither float off the body nor
be crossed by it; folds are shaped from the rest mesh and move with it.
No cloth simulation: the folds are drawn, not computed. The coat's skirt,
pockets and buttons are lab.human.coat's, its collar and lapels
lab.human.collar's, the hair's strands lab.human.head's.
"""

import math

import bpy

from ..core import asset_rng
from ..nodes import Nodes, srgb
from .basemesh import base_mesh
from .coat import BUTTONS_Z
from .coat_cloth import SHIFT, mat_coat, seam_places
from .skin import smooth_step

COAT_BONES = ("root", "spine", "pelvis", "clavicle", "shoulder01", "upperarm", "lowerarm",
              "breast", "upperleg01")
HEM = -0.02               # rest height of the coat's hem (crotch a little below)
ANKLE = -0.705            # rest height where trousers end and shoes begin
V_BOTTOM = BUTTONS_Z[0]   # the coat's neck opening: from the top button
V_TOP = 0.64              # to the base of the neck,
V_HALF = 0.05             # this wide each side of the middle at the top
EAR = (-0.042, 0.814, 0.036, 0.05)   # rest centre (y, z) of an ear and the hair's arc round it


def region(m, prefixes, test=None):
    """{vertex: weight on the bones named by prefixes} for vertices where
    that weight is over half and test(vertex, co) holds."""
    acc = {}
    for bone, pairs in m.weights.items():
        if bone.startswith(prefixes):
            for i, w in pairs:
                acc[i] = acc.get(i, 0.0) + w
    return {i: w for i, w in acc.items() if w > 0.5 and (test is None or test(i, m.co[i]))}


def sleeve_t(m, co, side):
    """Distance of a rest point from the wrist joint back along the forearm."""
    w, e = m.head(f"wrist.{side}"), m.head(f"lowerarm01.{side}")
    axis = (e - w).normalized()
    return (co - w).dot(axis)


def v_half(z):
    """Half width of the coat's V opening at rest height z (0 below it)."""
    return V_HALF * max(0.0, z - V_BOTTOM) / (V_TOP - V_BOTTOM)


def in_v(m, co, margin=0.0):
    """Whether a rest point lies in the V of the front opening, widened by margin."""
    return (co.y < m.head("neck01").y - 0.01 and co.z > V_BOTTOM - margin
            and abs(co.x) < v_half(co.z) + margin)


def coat_region(m):
    def test(i, co):
        if co.z < HEM or in_v(m, co, 0.014):
            return False
        side = "L" if co.x > 0 else "R"
        if abs(co.x) > 0.2 and sleeve_t(m, co, side) < 0.025:
            return False
        return True
    return region(m, COAT_BONES, test)


def pleat(x):
    """A fold's cross profile for a phase x (radians): broad, rounded
    ridges between narrow troughs, 0..1."""
    return (0.5 + 0.5 * math.sin(x)) ** 0.6


def coat_folds(m, keep, rng, bend=0.0):
    """Extra offset (m) per coat vertex. The coat is a size too large, and
    its ease hangs in broad folds some 6 to 10 cm across: down the front
    and back from the shoulders, gathered at the sides under the arms,
    rings on the sleeves bunched over the elbow and the cuff; bent at the
    hips (bend, degrees) the slack falls across the back and the belly in
    folds as broad. The same ease upright and bent: the coat does not
    turn into a fitted one when he leans."""
    ph = [rng.uniform(0, 2 * math.pi) for _ in range(10)]
    creases = min(1.0, bend / 60.0)
    out = {}
    for i in keep:
        v = m.co[i]
        d = 0.003
        if abs(v.x) > 0.2:                 # sleeve
            side = "L" if v.x > 0 else "R"
            t = sleeve_t(m, v, side)
            ang = math.atan2(v.z - m.head(f"wrist.{side}").z, v.y)
            ring = max(0.0, math.sin(t * 2 * math.pi / 0.05 + ph[0] + 0.9 * math.sin(ang + ph[1])))
            fore = (m.head(f"lowerarm01.{side}") - m.head(f"wrist.{side}")).length
            elbow = math.exp(-((t - fore) / 0.08) ** 2)
            cuff = 1.0 - smooth_step(t, 0.03, 0.09)
            up_arm = smooth_step(t, 0.1, 0.16)
            d += 0.009 - 0.003 * up_arm + ring * (0.003 + 0.006 * cuff)
            # broad bunched folds round the elbow and up the upper arm, well
            # clear of the cuff; between them the sleeve lies closer
            wide = pleat(t * 2 * math.pi / 0.075 + ph[9] + 1.4 * math.sin(ang + ph[1]))
            d += up_arm * (0.002 + wide * (0.006 + 0.01 * elbow))
            d += 0.005 * (1.0 - smooth_step(t, 0.034, 0.04))      # the cuff's band
        else:
            # hanging from the shoulders: long upright folds, deepest
            # below the chest and over the lower back
            hang = 0.35 + 0.65 * (1.0 - smooth_step(v.z, 0.22, 0.5))
            drape = pleat(v.x * 2 * math.pi / 0.085 + ph[2] + 1.3 * math.sin(v.z * 6 + ph[3]))
            d += 0.004 + hang * (0.003 + 0.011 * drape)
            back = smooth_step(v.y, -0.02, 0.06)
            d += back * back_folds(v, ph[6:], creases)
            # slack at the sides under the arms, hanging in long folds
            side = smooth_step(abs(v.x), 0.1, 0.15) * smooth_step(v.z, 0.2, 0.35)
            d += side * 0.007 * pleat(v.y * 2 * math.pi / 0.07 + ph[4])
            # and, bent and reaching, dragged from the armpit down and back
            flank = smooth_step(abs(v.x), 0.09, 0.14) * smooth_step(v.z, 0.1, 0.2) * (
                1.0 - smooth_step(v.z, 0.55, 0.62))
            d += flank * (0.003 + 0.01 * creases) * max(0.0, math.sin(
                (v.z + 0.9 * v.y) * 2 * math.pi / 0.08 + ph[8])) ** 2
            # the slack over the back of the shoulders
            d += 0.004 * max(0.0, v.y) / 0.1
            # bent at the hips, the front gathers across the belly
            if creases and v.y < 0.0 and 0.04 < v.z < 0.32:
                across = 1.0 - smooth_step(abs(v.x), 0.08, 0.17)
                d += creases * across * 0.01 * pleat(v.z * 2 * math.pi / 0.065
                                                     + ph[5] + 6 * v.x)
        out[i] = d
    return out


def back_folds(v, ph, creases):
    """Extra offset (m) over the back at rest point v: the cloth dragged
    from the shoulder blades in long slanting folds that meet above the
    half belt, and bent over, broad folds lying across the back; the slack
    gathered into short upright folds over the waist seam."""
    slant = v.z - 0.8 * abs(v.x)
    blades = smooth_step(v.z, 0.1, 0.2) * (1.0 - smooth_step(v.z, 0.5, 0.58))
    drag = pleat(slant * 2 * math.pi / 0.08 + ph[0])
    across = pleat(v.z * 2 * math.pi / 0.09 + ph[2] + 2.5 * v.x)
    waist = math.exp(-((v.z - 0.1) / 0.035) ** 2)
    gather = max(0.0, math.sin(v.x * 2 * math.pi / 0.032 + ph[1] + 2.0 * v.z))
    return (blades * (drag * (0.006 + 0.004 * creases) + across * 0.009 * creases)
            + waist * gather * 0.005)


def legs_region(m):
    return region(m, ("upperleg", "lowerleg", "root", "pelvis"),
                  lambda i, co: ANKLE < co.z < HEM + 0.06)


def leg_sections(m, keep):
    """{(side, band): (centre x, centre y, widest radius)} of the rest legs'
    skin in bands 1 cm high."""
    bands = {}
    for i in keep:
        v = m.co[i]
        bands.setdefault(("L" if v.x > 0 else "R", math.floor(v.z / 0.01)), []).append(v)
    out = {}
    for key, vs in bands.items():
        cx, cy = sum(v.x for v in vs) / len(vs), sum(v.y for v in vs) / len(vs)
        out[key] = (cx, cy, max(math.hypot(v.x - cx, v.y - cy) for v in vs))
    return out


def trouser_folds(m, keep, rng, knees=0.0, offset=0.006):
    """Extra offset (m) per trouser vertex: loose work trousers that hang
    straight down from the widest part of the leg above (the knee, the
    calf) instead of following it in to the ankle, a pressed crease down
    the front of each leg, a break of soft folds where the hem meets the
    shoe, and, the more the knees bend (degrees), folds gathered behind
    and over the knee."""
    ph = [rng.uniform(0, 2 * math.pi) for _ in range(4)]
    bent = min(1.0, knees / 30.0)
    sec = leg_sections(m, keep)
    knee_z = m.head("lowerleg01.L").z
    out = {}
    for i in keep:
        v = m.co[i]
        side = "L" if v.x > 0 else "R"
        band = math.floor(v.z / 0.01)
        cx, cy, _ = sec[(side, band)]
        r = math.hypot(v.x - cx, v.y - cy)
        # below the knee the cloth hangs from the widest of the leg between
        # here and the knee (the calf, the knee), with a little ease; above,
        # under the coat's skirt, it stays close to the thigh
        top = math.floor((knee_z + 0.03) / 0.01)
        hang = max((sec[(side, b)][2] for b in range(band, top + 1) if (side, b) in sec),
                   default=r)
        free = smooth_step(-v.z, 0.24, 0.34)          # below the skirt's hem
        d = 0.002 + max(0.0, min(0.022, hang + 0.006 - r - offset)) + 0.002 * free
        # round the leg from its front (0), positive towards the outside
        ang = math.atan2(math.copysign(1.0, v.x) * (v.x - cx), -(v.y - cy))
        front = math.exp(-(ang / 0.2) ** 2)
        d += 0.004 * front * free                                # the crease
        # the break: soft rings just above the hem
        hem = 1.0 - smooth_step(v.z, ANKLE + 0.015, ANKLE + 0.09)
        d += hem * 0.006 * max(0.0, math.sin((v.z - ANKLE) * 2 * math.pi / 0.035 + ph[0]
                                             + 0.8 * math.sin(ang * 2 + ph[1])))
        # at the knee: folds across the back, softer over the front
        knee = math.exp(-((v.z - knee_z) / 0.07) ** 2)
        d += bent * knee * (0.003 + 0.005 * (1.0 - front)) * max(0.0, math.sin(
            v.z * 2 * math.pi / 0.03 + ph[2] + 0.9 * math.sin(ang * 3 + ph[3])))
        out[i] = d
    return out


def shoes_region(m):
    return region(m, ("foot", "toe", "lowerleg"), lambda i, co: co.z <= ANKLE + 0.012)


def scalp_region(m):
    """The skin under short hair: above a hairline that runs from the
    forehead over the ears to the nape."""
    l, r = m.head("eye.L"), m.head("eye.R")
    mid = (l + r) / 2

    def test(i, co):
        p = co - mid
        # the hairline falls from the forehead to behind the ears, and on
        # down the back of the head to the nape, level with the ear lobes
        back = max(0.0, min(1.0, (p.y - 0.01) / 0.07))
        line = 0.05 - 0.12 * back
        if abs(p.x) > 0.05 and -0.02 < p.y < 0.055:
            line = max(line, 0.032)        # the temples, in front of the ears
        # the hair ends in an arc over and round each ear, which shows whole
        ey, ez = (co.y - EAR[0]) / EAR[2], (co.z - EAR[1]) / EAR[3]
        if abs(co.x) > 0.045 and ey * ey + ez * ez < 1.0:
            return False
        return p.z > line and p.y > -0.09
    # the back of the skull down to the nape is weighted to the upper neck
    return region(m, ("head", "neck03", "neck02"), test)


def brow_region(m):
    out = {}
    for s in ("L", "R"):
        e = m.head(f"eye.{s}")
        sgn = 1.0 if s == "L" else -1.0
        for i, v in enumerate(m.co):
            p = v - e
            x = p.x * sgn
            arch = 0.018 + 0.004 * math.cos((x - 0.004) / 0.03 * 1.4)
            if -0.013 < x < 0.028 and arch - 0.005 < p.z < arch + 0.005 and p.y < -0.004:
                out[i] = 1.0
    return out


def crease_places(obj, extra, rounds=6, depth=0.004):
    """Give a shell its "fold_shade" attribute: how far each vertex lies in a
    fold's trough (negative) or on its ridge (positive) against the mean
    offset round it, -1..1, by which mat_coat darkens the troughs."""
    faces = base_mesh().faces
    near = {i: set() for i in extra}
    for f in faces:
        for a in f:
            if a in near:
                near[a].update(j for j in f if j in extra and j != a)
    mean = dict(extra)
    for _ in range(rounds):
        mean = {i: (mean[i] + sum(mean[j] for j in js)) / (1 + len(js))
                for i, js in near.items()}
    attr = obj.data.color_attributes.new("fold_shade", "FLOAT_COLOR", "POINT")
    for i, a in enumerate(attr.data):
        if i in extra:
            a.color = (max(-1.0, min(1.0, (extra[i] - mean[i]) / depth)) + SHIFT,
                       0.0, 0.0, 1.0)
        else:
            a.color = (0.0, 0.0, 0.0, 0.0)


def shell(body, rig, name, keep, offset, extra, material, thickness):
    """A garment: the skin masked to keep, deformed, pushed out by offset
    plus extra[v] and thickened."""
    # only vertices of faces wholly inside the region: no loose points or
    # edges for the offset to fling about
    inside = set(keep)
    closed = {i for f in base_mesh().faces if all(j in inside for j in f) for i in f}
    keep = {i: w for i, w in keep.items() if i in closed}
    me = body.data.copy()
    me.materials.clear()
    me.materials.append(material)
    me.polygons.foreach_set("material_index", [0] * len(me.polygons))
    obj = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(obj)
    for vg in body.vertex_groups:
        obj.vertex_groups.new(name=vg.name)
    k = obj.vertex_groups.new(name="keep")
    for i in keep:
        k.add([i], 1.0, "REPLACE")
    f = obj.vertex_groups.new(name="fold")
    for i, d in (extra or {}).items():
        f.add([i], min(1.0, d / 0.03), "REPLACE")
    obj.parent = rig
    mods = obj.modifiers
    mask = mods.new("keep", "MASK")
    mask.vertex_group = "keep"
    arm = mods.new("rig", "ARMATURE")
    arm.object = rig
    sub = mods.new("subdivide", "SUBSURF")
    sub.levels = sub.render_levels = 1
    push = mods.new("offset", "DISPLACE")
    push.direction, push.mid_level, push.strength = "NORMAL", 0.0, offset
    if extra:
        fold = mods.new("folds", "DISPLACE")
        fold.direction, fold.mid_level, fold.strength = "NORMAL", 0.0, 0.03
        fold.vertex_group = "fold"
    solid = mods.new("cloth", "SOLIDIFY")
    solid.thickness, solid.offset = thickness, -1.0
    solid.use_even_offset = False
    solid.thickness_clamp = 1.0
    return obj


def mat_trousers(name="trousers"):
    n = Nodes(name)
    weave = n.noise(1800.0, 2.0, 0.6, seed=2.2)
    col = n.mix(n.math("MULTIPLY", weave.outputs["Fac"], 0.3), srgb(58, 60, 66), srgb(40, 42, 48))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.85, Specular=0.25, Sheen=0.4)
    n.nt.links.new(n.bump(weave.outputs["Fac"], 0.15, 0.0003), n.bsdf.inputs["Normal"])
    return n.mat


def mat_shoe(name="shoe_leather"):
    n = Nodes(name)
    grain = n.noise(700.0, 3.0, 0.6, seed=5.5)
    n.set(n.bsdf, Base_Color=srgb(26, 20, 17), Roughness=0.38, Specular=0.5, Clearcoat=0.3)
    n.nt.links.new(n.bump(grain.outputs["Fac"], 0.1, 0.0004), n.bsdf.inputs["Normal"])
    return n.mat


def mat_hair(name="short_hair", colour=srgb(74, 54, 38)):
    """Short cropped hair's ground, under the strands: faintly mottled and
    matt, as dark as the strands' roots. Any sheen or fine bump on it
    showed lighter between the strands than the strands themselves, and
    the gaps speckled the head like a pattern stamped on it."""
    n = Nodes(name)
    coarse = n.noise(160.0, 3.0, 0.5, seed=4.4)
    col = n.mix(n.math("MULTIPLY", coarse.outputs["Fac"], 0.6), colour, srgb(30, 22, 16))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.8, Specular=0.15)
    return n.mat


def asset_clothes(M, body, rig, name, shown=None):
    """Coat (or only its sleeves when shown names sides), trousers, shoes."""
    m = base_mesh()
    rng = asset_rng(f"{name}_coat")
    root = rig.pose.bones.get("root")
    bend = math.degrees(root.rotation_quaternion.angle) if root else 0.0
    keep = coat_region(m)
    if shown:
        keep = {i: w for i, w in keep.items() if abs(m.co[i].x) > 0.2
                and ("L" if m.co[i].x > 0 else "R") in shown}
    folds = coat_folds(m, keep, rng, bend)
    objs = [shell(body, rig, f"{name}_coat", keep, 0.007, folds, mat_coat(), 0.003)]
    crease_places(objs[0], folds)
    seam_places(objs[0])
    if shown:
        return objs
    knee = rig.pose.bones.get("lowerleg01.L")
    knees = math.degrees(knee.rotation_quaternion.angle) if knee else 0.0
    legs = legs_region(m)
    objs.append(shell(body, rig, f"{name}_trousers", legs, 0.006,
                      trouser_folds(m, legs, asset_rng(f"{name}_trousers"), knees),
                      mat_trousers(), 0.003))
    objs.append(shell(body, rig, f"{name}_shoes", shoes_region(m), 0.006, None, mat_shoe(),
                      0.003))
    # the hair's cap lies close on the scalp: the strands on it add only
    # a few millimetres, so the head keeps its size
    objs.append(shell(body, rig, f"{name}_hair", scalp_region(m), 0.0015, None,
                      mat_hair(colour=srgb(24, 17, 12)), 0.0012))
    objs.append(shell(body, rig, f"{name}_brows", brow_region(m), 0.0012, None,
                      mat_hair("brows", srgb(48, 34, 24)), 0.0008))
    return objs

