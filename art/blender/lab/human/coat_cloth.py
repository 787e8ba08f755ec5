"""The lab coat's cloth: its blue cotton twill and what the shader reads
off the shell: the rest place each point of the cloth had on the
unposed body (seam_places), by which the seams and the small worn
creases are drawn so that they move with the cloth, and how deep each
point lies in one of the shell's folds (the "fold_shade" attribute that
lab.human.clothes writes), by which the folds' troughs are darkened.

Every piece of the coat wears this one material: the body and sleeves
(lab.human.clothes), the collar and lapels (lab.human.collar), the skirt,
pockets and belt (lab.human.coat). It shapes no cloth.
"""

from ..core import asset_seed
from ..nodes import Nodes, srgb

# a colour attribute keeps no negative value (Blender clamps it to 0), so
# the cloth's rest places and fold shades are stored shifted by this much
# and shifted back where the shader reads them
SHIFT = 1.0
TOP_Z = 0.07              # rest height of the waist seam, where the skirt leaves the shell
SLEEVE_X = 0.2            # rest |x| where a sleeve meets the body: the armhole seam
SIDE_Y = -0.005           # rest y of the side seams
SEAM = 0.0055             # half width of a seam's sunk line (rest metres)
SHOULDER_Y = 0.01         # rest y of the shoulder seam over the top of the shoulder


def mat_coat(name="lab_coat"):
    """Blue cotton twill of a lab coat: the colour faintly mottled, the
    troughs of the shell's folds darker (crease_shade), small worn creases
    (creases), the seams sunk in a soft dark line (seam_lines), the cut
    edges of the pieces in a fine shadow;
    roughness ~0.7, so the ridges of the folds carry a broad faint sheen
    towards the lamp, and a whisper of sheen at grazing angles. The weave
    itself is finer than a pixel here and is left out."""
    n = Nodes(name)
    mottle = n.noise(26.0, 3.0, 0.5, seed=asset_seed(name))
    col = n.mix(n.math("MULTIPLY", mottle.outputs["Fac"], 0.3),
                srgb(46, 70, 114), srgb(34, 54, 92))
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


def crease_shade(n, col, most=0.55):
    """Colour socket: col darkened in the troughs of the folds the shell
    is shaped with (its "fold_shade" attribute, lab.human.clothes): the cloth
    folded into them sees less of the room. Pieces without it stay col."""
    attr = n.new("ShaderNodeAttribute", attribute_name="fold_shade")
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(attr.outputs["Vector"], xyz.inputs[0])
    trough = n.math("MAXIMUM", n.math("SUBTRACT", SHIFT, xyz.outputs["X"]), 0.0)
    fac = n.math("MULTIPLY", n.math("MULTIPLY", trough, attr.outputs["Alpha"]), most)
    return n.mix(fac, col, srgb(12, 22, 44))


def creases(n):
    """Normal socket: the small creases worn cloth keeps, finer than the
    folds the shell is shaped with: on the sleeves wavy rings round the
    arm, a few centimetres apart; on the body a faint crumple. Drawn on
    the cloth's rest place, so they move with it."""
    attr, rest = rest_place(n)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(rest, xyz.inputs[0])
    rings = n.new("ShaderNodeTexWave", wave_type="BANDS", bands_direction="X",
                  wave_profile="SIN")
    n.set(rings, Scale=9.0, Distortion=9.0, Detail=3.0, Detail_Scale=1.4)
    n.nt.links.new(rest, rings.inputs["Vector"])
    crumple = n.new("ShaderNodeTexNoise")
    n.set(crumple, Scale=14.0, Detail=3.0, Roughness=0.55)
    n.nt.links.new(rest, crumple.inputs["Vector"])
    sleeve = n.math("GREATER_THAN", n.math("ABSOLUTE", xyz.outputs["X"]), SLEEVE_X)
    # a sharp-topped fold: the cloth rides up in a ridge between flat troughs
    ridge = n.math("POWER", rings.outputs["Fac"], 2.5)
    h = n.mix(sleeve, n.math("MULTIPLY", crumple.outputs["Fac"], 0.35), ridge)
    h = n.math("MULTIPLY", h, attr.outputs["Alpha"])
    return n.bump(h, 1.0, 0.01)


def rest_place(n):
    """The attribute node of the cloth's rest place and its vector socket,
    shifted back to metres."""
    attr = n.new("ShaderNodeAttribute", attribute_name="rest")
    back = n.new("ShaderNodeVectorMath", operation="SUBTRACT")
    n.nt.links.new(attr.outputs["Vector"], back.inputs[0])
    back.inputs[1].default_value = (SHIFT, SHIFT, SHIFT)
    return attr, back.outputs["Vector"]


def seam_places(obj):
    """Give a shell of the skin (vertices in the rest mesh's order) its
    rest places, where mat_coat draws the seams."""
    attr = obj.data.color_attributes.new("rest", "FLOAT_COLOR", "POINT")
    for v, a in zip(obj.data.vertices, attr.data):
        a.color = (v.co.x + SHIFT, v.co.y + SHIFT, v.co.z + SHIFT, 1.0)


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
