"""The operator's short hair as strands that lie on his scalp.

Each strand is grown here, in Python, over the posed scalp cap (a shell
of the skin made by lab.human.clothes): it starts just inside the cap and
walks along the hair's flow, a few steps, each step put back onto the
cap and lifted less than a millimetre off it, so that the hair stays
close to the head (a man's short cut, 1-1.5 cm on top, shorter over the
ears and at the nape) instead of standing out as fur. The flow runs back
from the forehead, back and down over the sides and down the back of the
head. Strands thin out and shorten towards the hairline, which is ragged
at the scale of a few millimetres, not the rim of a cap.

The polylines are a hidden mesh; a Curves object turns them into hair
curves by geometry nodes (Cycles renders those as true strands), thick
at the root and fine at the tip. The strands' colour is darker at the
roots, with a soft sheen along them.

It does not comb, part or style: no parting, no whorl, no quiff.
"""

import bisect
import math

import bpy
from mathutils import Vector
from mathutils.bvhtree import BVHTree
from mathutils.kdtree import KDTree

from ..core import asset_rng
from ..nodes import Nodes, srgb
from .basemesh import base_mesh
from .skin import smooth_step

TOP_LENGTH = 0.013        # strands on the crown (m)
SIDE_LENGTH = 0.006       # over the ears and at the nape
PER_CM2 = 220.0           # strands per square centimetre of full-grown scalp
STEPS = 5                 # points per strand
ROOT_R, TIP_R = 0.00006, 0.00002     # strand radius at root and tip (m)
LIFT = 0.0007             # the most a strand rises off the cap (m)


def cap_mesh(cap):
    """World-space triangles of the cap's outer face, without its thickness."""
    solid = cap.modifiers[-1]
    solid.show_viewport = False
    bpy.context.view_layer.update()
    dg = bpy.context.evaluated_depsgraph_get()
    me = bpy.data.meshes.new_from_object(cap.evaluated_get(dg))
    solid.show_viewport = True
    me.transform(cap.matrix_world)
    me.calc_loop_triangles()
    verts = [v.co.copy() for v in me.vertices]
    tris = [tuple(t.vertices) for t in me.loop_triangles]
    count = {}
    for e in me.edges:
        count[e.key] = 0
    for p in me.polygons:
        for k in p.edge_keys:
            count[k] += 1
    rim = {i for k, c in count.items() if c == 1 for i in k}
    bpy.data.meshes.remove(me)
    return verts, tris, [verts[i] for i in rim]


class Flow:
    """The direction hair lies in at a world point of the scalp: away from
    a point above the forehead (so back over the top), pulled down over
    the sides and the back."""

    def __init__(self, hm):
        m = base_mesh()
        mid = (m.head("eye.L") + m.head("eye.R")) / 2
        self.hm, self.inv = hm, hm.inverted()
        self.mid = mid
        self.src = hm @ (mid + Vector((0.0, -0.07, 0.075)))
        self.down = (hm.to_3x3() @ Vector((0.0, 0.0, -1.0))).normalized()

    def rest(self, p):
        """The point in the head's rest frame, from between the eyes."""
        return self.inv @ p - self.mid

    def at(self, p, n):
        r = self.rest(p)
        side = smooth_step(abs(r.x), 0.03, 0.07) + smooth_step(r.y, 0.02, 0.08)
        f = (p - self.src).normalized() + self.down * (0.55 * min(1.0, side))
        f -= n * f.dot(n)
        return f.normalized() if f.length > 1e-6 else self.down

    def length(self, p):
        """Full length of a strand rooted at p, before the hairline shortens it."""
        r = self.rest(p)
        top = smooth_step(r.z, 0.02, 0.085) * (1.0 - 0.4 * smooth_step(r.y, 0.04, 0.1))
        return SIDE_LENGTH + (TOP_LENGTH - SIDE_LENGTH) * top


def sample_roots(verts, tris, rng):
    """Area-weighted random points (and their triangle) on the cap."""
    areas = []
    total = 0.0
    for a, b, c in tris:
        total += ((verts[b] - verts[a]).cross(verts[c] - verts[a])).length / 2
        areas.append(total)
    n = int(total * 1e4 * PER_CM2)
    out = []
    for _ in range(n):
        k = min(bisect.bisect_left(areas, rng.uniform(0.0, total)), len(tris) - 1)
        a, b, c = (verts[i] for i in tris[k])
        u, v = rng.random(), rng.random()
        if u + v > 1.0:
            u, v = 1.0 - u, 1.0 - v
        out.append(a + (b - a) * u + (c - a) * v)
    return out


def grow(verts, tris, rim, flow, rng):
    """Polylines of STEPS points, one per strand, in world space."""
    bvh = BVHTree.FromPolygons(verts, tris)
    kd = KDTree(len(rim))
    for i, q in enumerate(rim):
        kd.insert(q, i)
    kd.balance()
    strands = []
    for p in sample_roots(verts, tris, rng):
        d = kd.find(p)[2] if rim else 1.0
        # a ragged hairline, tapering: full density two and a half centimetres in
        ragged = rng.uniform(-0.005, 0.005)
        t = smooth_step(d + ragged, 0.0, 0.025)
        if rng.random() > 0.12 + 0.88 * t:
            continue
        loc, n, _, _ = bvh.find_nearest(p)
        if loc is None:
            continue
        n = n.normalized()
        length = flow.length(loc) * (0.3 + 0.7 * t) * rng.uniform(0.75, 1.15)
        lift = LIFT * rng.uniform(0.4, 1.2)
        turn = rng.gauss(0.0, 0.25)
        pts = [loc - n * 0.0006]
        q, qn = loc, n
        for k in range(1, STEPS):
            s = k / (STEPS - 1)
            f = flow.at(q, qn)
            f = (f * math.cos(turn) + qn.cross(f) * math.sin(turn)).normalized()
            q = q + f * (length / (STEPS - 1))
            hit = bvh.find_nearest(q)
            if hit[0] is None:
                break
            q, qn = hit[0], hit[1].normalized()
            rise = math.sin(math.pi * 0.5 * min(1.0, s * 1.6)) * (1.0 - 0.35 * s)
            pts.append(q + qn * lift * rise)
        if len(pts) == STEPS:
            strands.append(pts)
    return strands


def strands_tree(name, material):
    """Geometry nodes: the hidden polyline mesh (an Object Info input) to
    hair curves, tapering from ROOT_R to TIP_R, in material."""
    ng = bpy.data.node_groups.new(name, "GeometryNodeTree")
    ng.inputs.new("NodeSocketGeometry", "Geometry")
    ng.outputs.new("NodeSocketGeometry", "Geometry")
    nodes, link = ng.nodes, ng.links.new
    out = nodes.new("NodeGroupOutput")
    info = nodes.new("GeometryNodeObjectInfo")
    info.transform_space = "RELATIVE"
    to_curve = nodes.new("GeometryNodeMeshToCurve")
    param = nodes.new("GeometryNodeSplineParameter")
    taper = nodes.new("ShaderNodeMapRange")
    taper.inputs["To Min"].default_value = ROOT_R
    taper.inputs["To Max"].default_value = TIP_R
    radius = nodes.new("GeometryNodeSetCurveRadius")
    setmat = nodes.new("GeometryNodeSetMaterial")
    setmat.inputs["Material"].default_value = material
    link(info.outputs["Geometry"], to_curve.inputs["Mesh"])
    link(param.outputs["Factor"], taper.inputs["Value"])
    link(to_curve.outputs["Curve"], radius.inputs["Curve"])
    link(taper.outputs["Result"], radius.inputs["Radius"])
    link(radius.outputs["Curve"], setmat.inputs["Geometry"])
    link(setmat.outputs["Geometry"], out.inputs["Geometry"])
    return ng, info


def mat_strands(name="hair_strands", melanin=0.8):
    """Hair fibres as small matt tubes: brown, darker at the root (by the
    strand's intercept), with a faint glossy sheen of fixed strength. No
    Fresnel: a thin tube is seen mostly edge-on, where a Fresnel coat
    mirrors the bright window at full strength, and each of those edges
    lit one pixel of the head, a speckle stamped over the hair. Not a
    fibre-scattering shader either: at the size a head is seen in these
    photographs that reads the same and speckles the same way."""
    n = Nodes(name)
    info = n.new("ShaderNodeHairInfo")
    tone = 1.0 - melanin                 # 0.8: a mid-dark brown, 0.94 a dark one
    tip = srgb(int(40 + 260 * tone), int(28 + 190 * tone), int(18 + 120 * tone))
    root = srgb(22, 15, 10)
    col = n.mix(n.math("POWER", info.outputs["Intercept"], 0.6), root, tip)
    rand = n.math("MULTIPLY", info.outputs["Random"], 0.25)
    col = n.mix(rand, col, root)
    n.nt.nodes.remove(n.bsdf)
    matt = n.new("ShaderNodeBsdfDiffuse")
    n.nt.links.new(col, matt.inputs["Color"])
    sheen = n.new("ShaderNodeBsdfGlossy")
    n.set(sheen, Roughness=0.45)
    sheen.inputs["Color"].default_value = srgb(150, 120, 96)
    mix = n.new("ShaderNodeMixShader")
    mix.inputs["Fac"].default_value = 0.06
    n.nt.links.new(matt.outputs[0], mix.inputs[1])
    n.nt.links.new(sheen.outputs[0], mix.inputs[2])
    n.link(mix, 0, n.out, "Surface")
    return n.mat


def asset_strands(op, cap, hm, name, melanin=0.8):
    """The strands on the posed cap; returns [curves object, hidden source]."""
    rng = asset_rng(f"{name}_hair_strands")
    verts, tris, rim = cap_mesh(cap)
    strands = grow(verts, tris, rim, Flow(hm), rng)
    co, edges = [], []
    for pts in strands:
        b = len(co)
        co += [tuple(p) for p in pts]
        edges += [(b + k, b + k + 1) for k in range(len(pts) - 1)]
    me = bpy.data.meshes.new(f"{name}_hair_lines")
    me.from_pydata(co, edges, [])
    src = bpy.data.objects.new(f"{name}_hair_lines", me)
    bpy.context.scene.collection.objects.link(src)
    src.hide_render = True
    src.hide_viewport = False
    mat = mat_strands(f"{name}_hair_strands", melanin)
    obj = bpy.data.objects.new(f"{name}_hair_strands", bpy.data.hair_curves.new(f"{name}_hair"))
    bpy.context.scene.collection.objects.link(obj)
    obj.data.materials.append(mat)
    ng, info = strands_tree(f"{name}_hair_strands", mat)
    info.inputs["Object"].default_value = src
    obj.modifiers.new("strands", "NODES").node_group = ng
    return [obj, src]
