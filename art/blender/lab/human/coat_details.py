"""The lab coat taken in for the microscope sequence, close enough that
its fit must read: the slack over the upper back and in the sleeves
taken in, so that a man leaning forward shows a back and arms, not a
balloon; and the shirt kept below the throat, so that no pale patch
stands up under the jaw when the head is lifted at the eyepiece.

refit(op) works on an operator that asset_operator has already dressed:
it takes the shell's slack in where it bulges. It builds no garment,
changes no material and moves no bone, so the grips and the skin's cover
stay as the operator module made them; it does not touch the skirt, the
collar or the trousers.
"""

from .basemesh import base_mesh
from .coat_cloth import SLEEVE_X
from .skin import smooth_step

BACK_EASE = 0.45          # what is left of the slack over the upper back
SLEEVE_EASE = 0.45        # and in the sleeves


def back_of(co):
    """0..1: how far a rest point lies on the upper back or the backs of
    the shoulders."""
    if abs(co.x) > SLEEVE_X + 0.03:
        return 0.0
    return smooth_step(co.y, -0.01, 0.05) * smooth_step(co.z, 0.22, 0.36)


def sleeve_of(co):
    """0..1: how far a rest point lies on a sleeve (past the armhole)."""
    return smooth_step(abs(co.x), SLEEVE_X, SLEEVE_X + 0.04)


def ease(coat, where, keep, rounds=6):
    """Take in the slack of the shell where where(rest point) is over 0:
    the mean of the folds' offset there drops to keep of itself, while
    each fold keeps its height over that mean, so the folds still stand
    but the cloth lies closer: over the back a leaning man shows a back,
    not a balloon, and a sleeve an arm, not a bolster."""
    m = base_mesh()
    g = coat.vertex_groups.get("fold")
    if g is None:
        return
    idx = g.index
    w = {}
    for v in coat.data.vertices:
        e = next((e for e in v.groups if e.group == idx), None)
        if e is not None:
            w[v.index] = e.weight
    near = {i: set() for i in w}
    for a, b in (e.vertices for e in coat.data.edges):
        if a in w and b in w:
            near[a].add(b)
            near[b].add(a)
    mean = dict(w)
    for _ in range(rounds):
        mean = {i: (mean[i] + sum(mean[j] for j in js)) / (1 + len(js))
                for i, js in near.items()}
    for i, x in w.items():
        t = where(m.co[i])
        if t > 0.0:
            g.add([i], max(0.0, x - (1.0 - keep) * t * mean[i]), "REPLACE")


def shirt_to_throat(shirt, drop=0.0):
    """Keep the shirt's shell below the neck joint (rest height, lowered by
    drop): above it, with the head lifted, it stood off the throat."""
    m = base_mesh()
    top = m.head("neck01").z - drop
    g = shirt.vertex_groups.get("keep")
    if g is None:
        return
    g.remove([v.index for v in shirt.data.vertices if m.co[v.index].z > top])


def refit(op, name="operator", throat=False, back=BACK_EASE):
    """Ease Operator op's coat over the back (to back of its slack) and in
    the sleeves; throat: also keep the shirt down at the throat (a head
    lifted at the eyepiece)."""
    coat = next(o for o in op.objects if o.name == f"{name}_coat")
    ease(coat, back_of, back)
    ease(coat, sleeve_of, SLEEVE_EASE)
    if throat:
        shirt = next((o for o in op.objects if o.name == f"{name}_shirt"), None)
        if shirt is not None:
            shirt_to_throat(shirt)
