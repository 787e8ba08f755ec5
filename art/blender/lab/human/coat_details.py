"""The lab coat as the microscope sequence shows it, close enough that its
make must read: cotton twill with a faint broad sheen on the folds'
ridges, its seams (shoulders, armholes, sides, back) sunk in a dark line
wide enough to show at the picture's size, the edges of the pockets, the
button stand, the lapels and the cuffs in a fine shadow; the slack over
the upper back and in the sleeves taken in, so that a man leaning
forward shows a back and arms, not a balloon; and the shirt kept below
the throat, so that no pale patch stands up under the jaw when the head
is lifted at the eyepiece.

The seams and the small creases are drawn on the rest places the coat
module stores on the shell.

refit(op) works on an operator that asset_operator has already dressed:
it swaps the cloth's material and takes the shell's slack in where it
bulges. It builds no garment and moves no bone, so the grips and the
skin's cover stay as the operator module made them; it does not touch
the skirt, the collar or the trousers.
"""

from ..core import asset_seed
from ..nodes import Nodes, srgb
from .basemesh import base_mesh
from .coat import SIDE_Y, SLEEVE_X, TOP_Z, crease_shade, creases, rest_place
from .skin import smooth_step

SEAM = 0.0055             # half width of a seam's sunk line (rest metres)
SHOULDER_Y = 0.01         # rest y of the shoulder seam over the top of the shoulder
BACK_EASE = 0.45          # what is left of the slack over the upper back
SLEEVE_EASE = 0.45        # and in the sleeves


def rest_xyz(n):
    """Sockets x, y, z of the cloth's rest place (coat.rest_place) and its
    alpha (0 where a piece has none)."""
    attr, rest = rest_place(n)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(rest, xyz.inputs[0])
    return [xyz.outputs[c] for c in "XYZ"] + [attr.outputs["Alpha"]]


def seam_lines(n, half=SEAM):
    """Socket 0..1: on a seam by the cloth's rest place: the middle of the
    back, the sides, round the armholes and over the shoulders,
    soft-edged so the line is a shadow sunk into the cloth, not a painted
    stripe. No seams on pieces without rest places."""
    x, y, z, alpha = rest_xyz(n)
    x = n.math("ABSOLUTE", x)

    def near(a, at):
        d = n.math("ABSOLUTE", n.math("SUBTRACT", a, at))
        return n.math("SUBTRACT", 1.0, n.math("DIVIDE", d, half), clamp=True)

    def both(a, b):
        return n.math("MULTIPLY", a, b)

    def over(a, v):
        return n.math("GREATER_THAN", a, v)

    def under(a, v):
        return n.math("LESS_THAN", a, v)
    above_belt = over(z, TOP_Z)
    back = both(near(x, 0.0), both(over(y, 0.02), above_belt))
    trunk = both(over(x, 0.09), under(x, SLEEVE_X))
    side = both(near(y, SIDE_Y), both(trunk, above_belt))
    arm = both(near(x, SLEEVE_X), over(z, 0.3))
    shoulder = both(near(y, SHOULDER_Y), both(over(z, 0.5), both(over(x, 0.075),
                                                                  under(x, SLEEVE_X))))
    on = n.math("MAXIMUM", n.math("MAXIMUM", back, side), n.math("MAXIMUM", arm, shoulder))
    return n.math("MULTIPLY", on, alpha)


def mat_twill(name="lab_coat_twill"):
    """Blue cotton twill: the colour faintly mottled, the seams sunk in a
    soft dark line, the cut edges of the pieces in a fine shadow;
    roughness ~0.7, so the ridges of the folds carry a broad faint sheen
    towards the lamp, and a whisper of sheen at grazing angles. The weave
    itself is finer than a pixel here and is left out."""
    n = Nodes(name)
    mottle = n.noise(26.0, 3.0, 0.5, seed=asset_seed(name))
    col = n.mix(n.math("MULTIPLY", mottle.outputs["Fac"], 0.3),
                srgb(42, 73, 128), srgb(32, 58, 104))
    seam = seam_lines(n)
    col = n.mix(n.math("MULTIPLY", seam, 0.7), col, srgb(14, 26, 52))
    edge = n.edge_mask(0.0025)
    col = n.mix(n.math("MULTIPLY", edge, 0.6), col, srgb(14, 25, 50))
    col = crease_shade(n, col, most=0.4)
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.72, Specular=0.28, Sheen=0.12, Sheen_Tint=0.3)
    height = n.math("MULTIPLY", seam, -1.0)
    n.nt.links.new(n.bump(height, 0.35, 0.0015, normal=creases(n)),
                   n.bsdf.inputs["Normal"])
    return n.mat


def cloth_pieces(op, cloth):
    """The operator's objects that wear the coat's own cloth."""
    return [o for o in op.objects if o.type == "MESH" and o.data.materials
            and o.data.materials[0] == cloth]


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


def refit(op, name="operator", throat=False):
    """Dress Operator op's coat in mat_twill, ease its back; throat: also
    keep the shirt down at the throat (a head lifted at the eyepiece)."""
    coat = next(o for o in op.objects if o.name == f"{name}_coat")
    old = coat.data.materials[0]
    twill = mat_twill()
    for o in cloth_pieces(op, old):
        o.data.materials[0] = twill
    ease(coat, back_of, BACK_EASE)
    ease(coat, sleeve_of, SLEEVE_EASE)
    if throat:
        shirt = next((o for o in op.objects if o.name == f"{name}_shirt"), None)
        if shirt is not None:
            shirt_to_throat(shirt)
    return twill

