"""Laying flat pieces of the coat (lapels, pockets, the collar, buttons)
onto the posed operator: a piece is drawn as a grid of rays aimed at the
rest skin, each hit is carried into the pose by the same bone weights
that move the skin, and then set down on whatever cloth already lies
there (the coat's shell), a little above it. So a pocket's corners stay
square on the cloth and move with the chest, in any pose.

The skinning here is the plain weighted blend of the bones' moves, the
same blend the armature modifier makes; it is computed in Python, for
points that are no vertex of the skin. It makes no cloth simulation.
"""

import bmesh
import bpy
from mathutils import Vector
from mathutils.bvhtree import BVHTree

from ..core import mesh_object
from .basemesh import base_mesh

LIMB = ("upperarm", "lowerarm", "wrist", "metacarpal", "finger", "lowerleg", "foot", "toe")
_cache = {}


def vertex_weights():
    """[{bone: weight}] per rest vertex, normalised."""
    if "vw" not in _cache:
        m = base_mesh()
        vw = [dict() for _ in m.co]
        for bone, pairs in m.weights.items():
            for i, w in pairs:
                vw[i][bone] = vw[i].get(bone, 0.0) + w
        for d in vw:
            s = sum(d.values()) or 1.0
            for b in d:
                d[b] /= s
        _cache["vw"] = vw
    return _cache["vw"]


def trunk_tree():
    """BVH of the rest skin without arms, hands and lower legs: what a
    ray aimed at the chest, hips or shoulders should meet."""
    if "tree" not in _cache:
        m = base_mesh()
        vw = vertex_weights()
        limb = [sum(w for b, w in d.items() if b.startswith(LIMB)) > 0.5 for d in vw]
        faces = [f for f in m.faces if not any(limb[i] for i in f)]
        _cache["faces"] = faces
        _cache["tree"] = BVHTree.FromPolygons(m.co, faces)
    return _cache["tree"], _cache["faces"]


class Poser:
    """Carries rest points into a posed Skeleton's world."""

    def __init__(self, sk):
        self.sk = sk
        self.bones = {b: (sk.head(b), sk.G(b), sk.head0[b]) for b in sk.head0}
        self.rot = sk.place.to_3x3()

    def blend(self, face, at):
        """Bone weights at rest point `at` on a face: its corners' weights,
        the nearer corners counting more, the limbs' left out."""
        m = base_mesh()
        vw = vertex_weights()
        acc = {}
        for i in face:
            k = 1.0 / ((m.co[i] - at).length + 1e-4)
            for b, w in vw[i].items():
                # the trunk's pieces go with the trunk: a raised arm would
                # drag a lapel's edge off the chest
                if b in self.bones and not b.startswith(LIMB):
                    acc[b] = acc.get(b, 0.0) + w * k
        total = sum(acc.values()) or 1.0
        return {b: w / total for b, w in acc.items()}

    def carry(self, weights, p, n):
        """World position and normal of rest point p (normal n) under weights."""
        q = Vector()
        nn = Vector()
        for b, w in weights.items():
            h, g, h0 = self.bones[b]
            q += (h + g @ (p - h0)) * w
            nn += (g @ n) * w
        return self.sk.world(q), (self.rot @ nn).normalized()


def project(op, rays):
    """[(world point, world normal) or None] where each rest ray
    (origin, direction) first meets the trunk's skin."""
    tree, faces = trunk_tree()
    poser = Poser(op.skeleton)
    out = []
    for o, d in rays:
        loc, nrm, idx, _ = tree.ray_cast(Vector(o), Vector(d).normalized(), 2.0)
        if loc is None:
            out.append(None)
            continue
        if nrm.dot(Vector(d)) > 0:
            nrm = -nrm
        out.append(poser.carry(poser.blend(faces[idx], loc), loc, nrm))
    return out


def world_tree(objs):
    """BVH of the evaluated (posed, modified) meshes of objs, in world space."""
    dg = bpy.context.evaluated_depsgraph_get()
    co, polys = [], []
    for obj in objs:
        ev = obj.evaluated_get(dg)
        me = ev.to_mesh()
        mw = ev.matrix_world.copy()
        base = len(co)
        co += [mw @ v.co for v in me.vertices]
        polys += [[base + i for i in p.vertices] for p in me.polygons]
        ev.to_mesh_clear()
    return BVHTree.FromPolygons(co, polys) if polys else None


def settle(hits, cloth, lift, fallback=0.014):
    """Each (point, normal) on the skin moved out onto the cloth's outer
    face and lift[i] (or lift) above it; where no cloth lies within reach,
    fallback above the skin."""
    out = []
    for k, h in enumerate(hits):
        up = lift[k] if isinstance(lift, (list, tuple)) else lift
        if h is None:
            out.append(None)
            continue
        p, n = h
        hit = cloth.ray_cast(p + n * 0.06, -n, 0.065) if cloth else (None,)
        if hit[0] is not None:
            out.append((hit[0] + n * up, n))
        else:
            out.append((p + n * (fallback + up), n))
    return out


def grid_object(name, pts, nu, nv, material, thickness, closed_u=False):
    """A quad grid (pts row-major, nu across, nv along; None for a point
    that missed) as a thin piece of cloth."""
    bm = bmesh.new()
    vs = [bm.verts.new(p) if p is not None else None for p in pts]
    for j in range(nv - 1):
        for i in range(nu if closed_u else nu - 1):
            i2 = (i + 1) % nu
            q = [vs[j * nu + i], vs[j * nu + i2], vs[(j + 1) * nu + i2], vs[(j + 1) * nu + i]]
            if all(v is not None for v in q):
                bm.faces.new(q)
    loose = [v for v in bm.verts if not v.link_faces]
    bmesh.ops.delete(bm, geom=loose, context="VERTS")
    obj = mesh_object(name, bm, material)
    if thickness:
        s = obj.modifiers.new("cloth", "SOLIDIFY")
        s.thickness, s.offset = thickness, -1.0
        # no even thickness: where a sheet folds sharply it would spike
        s.use_even_offset = False
        s.thickness_clamp = 1.0
    return obj


def lerp(a, b, t):
    return a + (b - a) * t
