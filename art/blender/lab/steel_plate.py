"""The light steel specimen plate under the measuring microscope, as seen
from a metre or less above the table: surface-ground steel, not paint. Its
top carries the grinder's passes (bands of fine parallel marks, each pass a
shade brighter or duller than its neighbours), a ground chamfer round it,
a shade darker and finer than the top, that catches the lamp as a thin
bright line on the lamp's side and falls dark on the other, and the dull
patches of handling.

Its sides, sawn and milled, are a duller darker grey than the top, darkest
at their foot where they meet the table.

Deliberately not here: the plate's shape (lab/worktable.py builds it) and
anything under magnification (lab/micrograph.py).
"""

import math

from .core import asset_seed
from .nodes import Nodes, srgb
from .polish_marks import smooth_step, turned


def mat_surface_ground_plate(name, size, colour=srgb(150, 152, 154), angle=0.0,
                             lamp=(-0.95, -0.32), chamfer=0.0015):
    """size: (x, y, thickness) of the plate (m), its object origin in the
    middle of its underside; the grinder ran along angle (radians from +x);
    lamp: the direction (x, y) towards the lamp over the table; chamfer:
    how far (m) the rolled edge of the top reaches in and down."""
    n = Nodes(name)
    seed = asset_seed(name)
    sx, sy, t = size
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), sep.inputs[0])
    x, y, z = sep.outputs
    # the grinder's passes: bands a few mm wide, each its own sheen, faint:
    # stronger, the tube's dark reflection broke up on them like liquid
    passes = n.new("ShaderNodeTexNoise", noise_dimensions="2D")
    n.set(passes, Scale=1.0, Detail=1.0, Roughness=0.3)
    n.nt.links.new(turned(n, x, y, angle, 1.0 / 0.05, 1.0 / 0.0035, seed), passes.inputs["Vector"])
    marks = n.new("ShaderNodeTexNoise", noise_dimensions="2D")
    n.set(marks, Scale=1.0, Detail=3.0, Roughness=0.6)
    n.nt.links.new(turned(n, x, y, angle, 1.0 / 0.02, 1.0 / 0.00012, seed + 1.0),
                   marks.inputs["Vector"])
    # the lines a camera sees from a hand's breadth: streaks a fraction of
    # a millimetre across, each a little brighter or duller
    lines = n.new("ShaderNodeTexNoise", noise_dimensions="2D")
    n.set(lines, Scale=1.0, Detail=2.0, Roughness=0.5)
    n.nt.links.new(turned(n, x, y, angle, 1.0 / 0.03, 1.0 / 0.0007, seed + 3.0),
                   lines.inputs["Vector"])
    streak = n.math("SUBTRACT", lines.outputs["Fac"], 0.5)
    handled = n.noise(1.0 / 0.012, 4.0, 0.6, seed=seed + 2.0).outputs["Fac"]
    band = smooth_step(n, passes.outputs["Fac"], 0.35, 0.65)
    tone = n.math("ADD", 0.93, n.math("MULTIPLY", band, 0.07))
    fine = n.math("ADD", 0.94, n.math("MULTIPLY", marks.outputs["Fac"], 0.12))
    tone = n.math("MULTIPLY", tone, fine)
    tone = n.math("ADD", tone, n.math("MULTIPLY", streak, 0.06))
    col = n.mix(1.0, colour, tone, blend="MULTIPLY")
    # the chamfer: within a millimetre and a half of an edge of the top
    # the face rolls over, a shade darker; on the sides turned to the lamp
    # it catches its light as a thin bright line along its crest
    edge = lit = None
    for coord, half, towards in ((x, sx / 2, lamp[0]), (y, sy / 2, lamp[1])):
        d = n.math("SUBTRACT", half, n.math("ABSOLUTE", coord))
        e = n.math("SUBTRACT", 1.0, smooth_step(n, d, 0.0, chamfer))
        # how squarely this edge faces the lamp: its outward side times the
        # lamp's direction, 0 on the far edges
        faces = n.math("SQRT", n.math("MAXIMUM", n.math("MULTIPLY", n.math("SIGN", coord), towards),
                                      0.0))
        crest = n.math("MULTIPLY", smooth_step(n, d, chamfer * 0.15, chamfer * 0.45),
                       n.math("SUBTRACT", 1.0, smooth_step(n, d, chamfer * 0.6, chamfer * 1.05)))
        glint = n.math("MULTIPLY", crest, faces)
        edge = e if edge is None else n.math("MAXIMUM", edge, e)
        lit = glint if lit is None else n.math("MAXIMUM", lit, glint)
    col = n.mix(n.math("MULTIPLY", edge, 0.7), col, tuple(c * 0.7 for c in colour[:3]) + (1,))
    bright = tuple(min(1.0, c * 2.2) for c in colour[:3]) + (1,)
    col = n.mix(n.math("MULTIPLY", lit, 0.8), col, bright)
    # the sawn and milled sides below the chamfer: a duller grey than the
    # ground top, darkening towards the table, so the plate shows its
    # thickness and does not read as a card
    top = smooth_step(n, z, t - chamfer * 1.4, t - chamfer)
    foot = n.math("SUBTRACT", 1.0, smooth_step(n, z, 0.0, t * 0.7))
    side = n.mix(n.math("MULTIPLY", foot, 0.8), tuple(c * 0.8 for c in colour[:3]) + (1,),
                 tuple(c * 0.25 for c in colour[:3]) + (1,))
    col = n.mix(top, side, col)
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    rough = n.math("ADD", 0.4, n.math("MULTIPLY", band, 0.05))
    rough = n.math("ADD", rough, n.math("MULTIPLY", streak, 0.05))
    rough = n.math("ADD", rough, n.math("MULTIPLY", smooth_step(n, handled, 0.55, 0.75), 0.15))
    rough = n.math("ADD", rough, n.math("MULTIPLY", n.math("SUBTRACT", 1.0, top), 0.2))
    # the chamfer was ground finer than the top: a crisper line of lamp
    rough = n.math("SUBTRACT", rough, n.math("MULTIPLY", n.math("MULTIPLY", edge, top), 0.22))
    n.nt.links.new(rough, n.bsdf.inputs["Roughness"])
    # the milled sides hold less of a mirror: some of the lamp scatters
    n.nt.links.new(n.math("ADD", 0.55, n.math("MULTIPLY", top, 0.45)), n.bsdf.inputs["Metallic"])
    n.set(n.bsdf, Anisotropic=0.3, Anisotropic_Rotation=(angle / (2 * math.pi)) % 1.0)
    # the chamfer's own geometry rolls the edge; the bump only softens it
    height = n.math("ADD", n.math("MULTIPLY", n.math("MULTIPLY", edge, top), -0.3),
                    n.math("MULTIPLY", n.math("ADD", marks.outputs["Fac"], streak), 0.02))
    n.nt.links.new(n.bump(height, 1.0, 0.0006), n.bsdf.inputs["Normal"])
    return n.mat
