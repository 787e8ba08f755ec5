"""Fingers that close on something until their skin touches it.

A Grip names a signed distance function (world point -> metres, negative
inside, as lab.microscope.microscope_sdf and lab.worktable.table_sdf give)
and the fingers that hold. Each finger curls (the knuckle, middle and end
joint together) until its nearest skin point is CONTACT off the surface,
then its end joint bends on alone until the fingertip pad touches too.
Distances are measured on the rendered skin: the armature-deformed,
subdivided mesh, read back from Blender.

It moves fingers only; where the hand goes is the arm's Reach.
"""

from dataclasses import dataclass

import bpy
from mathutils import Matrix

from .pose import bend_tip, set_finger, set_thumb, spread_of

CONTACT = 0.0003        # skin left this far off the surface


@dataclass
class Grip:
    """sdf: the object's signed distance; fingers: which fingers (1 thumb ..
    5 little) close on it; the others keep the Hand's cascade; palm: how
    far the palm's skin stays off it (about 2 mm: a fist round a handle;
    15-25 mm: the fingertips and thumb hold a thin tube)."""
    sdf: object
    fingers: tuple = (1, 2, 3, 4, 5)
    palm: float = 0.0015


def finger_vertices(body, side):
    """Indices, in the evaluated mesh, of each finger's skin: {(finger, part):
    [vertex]}, part "all" (the three phalanges) or "tip" (the end one)."""
    dg = bpy.context.evaluated_depsgraph_get()
    ev = body.evaluated_get(dg)
    me = ev.to_mesh()
    names = {g.index: g.name for g in ev.vertex_groups}
    out = {}
    for v in me.vertices:
        for g in v.groups:
            if g.weight < 0.5:
                continue
            n = names.get(g.group, "")
            if n.startswith("metacarpal") and n.endswith("." + side):
                out.setdefault(("palm", "all"), []).append(v.index)
            if n.startswith("finger") and n.endswith("." + side):
                f, k = int(n[6]), int(n[8])
                out.setdefault((f, "all"), []).append(v.index)
                if k == 3:
                    out.setdefault((f, "tip"), []).append(v.index)
    ev.to_mesh_clear()
    return out


def skin_points(body):
    """World positions of the evaluated skin's vertices (list of Vectors)."""
    dg = bpy.context.evaluated_depsgraph_get()
    ev = body.evaluated_get(dg)
    me = ev.to_mesh()
    mw = ev.matrix_world.copy()
    co = [mw @ v.co for v in me.vertices]
    ev.to_mesh_clear()
    return co


def distances(body, sets, sdf):
    """Smallest signed distance of each vertex set to sdf."""
    bpy.context.view_layer.update()
    co = skin_points(body)
    return {key: min(sdf(co[i]) for i in idx) for key, idx in sets.items()}


def palm_gap(body, side, sdf):
    """How far the palm's skin is off the object (negative: inside)."""
    sets = finger_vertices(body, side)
    return distances(body, {"palm": sets[("palm", "all")]}, sdf)["palm"]


def close_fingers(sk, body, side, hand, grip, steps=11):
    """Curl the gripping fingers of one hand (posed by Hand hand) onto
    grip.sdf; returns the fingertip distances {finger: metres}."""
    sets = finger_vertices(body, side)
    # every finger closes until it touches or is closed; only the holding
    # ones then bring their pads onto the surface
    fingers = [2, 3, 4, 5]
    lo = {f: -0.2 for f in fingers}
    hi = {f: 1.0 for f in fingers}
    thumb = True
    t_lo, t_hi = -1.0, 1.0
    for _ in range(steps):
        for f in fingers:
            set_finger(sk, side, f, (lo[f] + hi[f]) / 2, spread=spread_of(hand, f))
        if thumb:
            set_thumb(sk, side, hand.thumb, (t_lo + t_hi) / 2)
        sk.apply()
        d = distances(body, {(f, "all"): sets[(f, "all")] for f in (1, 2, 3, 4, 5)}, grip.sdf)
        for f in fingers:
            c = (lo[f] + hi[f]) / 2
            lo[f], hi[f] = (c, hi[f]) if d[(f, "all")] > CONTACT else (lo[f], c)
        if thumb:
            t = (t_lo + t_hi) / 2
            t_lo, t_hi = (t, t_hi) if d[(1, "all")] > CONTACT else (t_lo, t)
    for f in fingers:
        set_finger(sk, side, f, lo[f], spread=spread_of(hand, f))
    if thumb:
        set_thumb(sk, side, hand.thumb, t_lo)
    # the end joints bend on until the pads touch
    base = {f: sk.J.get(f"finger{f}-3.{side}", Matrix.Identity(3)).copy()
            for f in grip.fingers}
    extra = {f: [0.0, 19.0 if f == 1 else 25.0] for f in grip.fingers}
    for _ in range(steps - 3):
        for f in grip.fingers:
            bend_tip(sk, side, f, base[f], sum(extra[f]) / 2)
        sk.apply()
        d = distances(body, {(f, "tip"): sets[(f, "tip")] for f in grip.fingers}, grip.sdf)
        for f in grip.fingers:
            e = sum(extra[f]) / 2
            extra[f] = [e, extra[f][1]] if d[(f, "tip")] > CONTACT else [extra[f][0], e]
    for f in grip.fingers:
        bend_tip(sk, side, f, base[f], extra[f][0])
    sk.apply()
    d = distances(body, {f: sets[(f, "tip")] for f in grip.fingers}, grip.sdf)
    return d
