"""The light steel specimen plate under the measuring microscope, as seen
from a metre or less above the table: surface-ground steel, not paint. Its
top carries the grinder's passes (bands of fine parallel marks, each pass a
shade brighter or duller than its neighbours), a rounded arris that catches
the room's light as a thin bright line on one side and a dark one on the
other, and the dull patches of handling.

Its sides, sawn and milled, are a duller darker grey than the top.

Deliberately not here: the plate's shape (lab/worktable.py builds it) and
anything under magnification (lab/micrograph.py).
"""

import math

from .core import asset_seed
from .nodes import Nodes, srgb
from .polish_marks import smooth_step, turned


def mat_surface_ground_plate(name, size, colour=srgb(150, 152, 154), angle=0.0):
    """size: (x, y, thickness) of the plate (m), its object origin in the
    middle of its underside; the grinder ran along angle (radians from +x)."""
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
    # the arris: within a millimetre of an edge of the top the face rolls
    # over, a darker chamfer that lights like one
    edge = None
    for coord, half in ((x, sx / 2), (y, sy / 2)):
        d = n.math("SUBTRACT", half, n.math("ABSOLUTE", coord))
        e = n.math("SUBTRACT", 1.0, smooth_step(n, d, 0.0, 0.0015))
        edge = e if edge is None else n.math("MAXIMUM", edge, e)
    col = n.mix(n.math("MULTIPLY", edge, 0.6), col, tuple(c * 0.55 for c in colour[:3]) + (1,))
    # the sawn and milled sides: a darker, duller grey than the ground top,
    # so the plate shows its thickness and does not read as a card
    top = smooth_step(n, z, t - 0.0005, t - 0.0001)
    col = n.mix(top, tuple(c * 0.55 for c in colour[:3]) + (1,), col)
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    rough = n.math("ADD", 0.4, n.math("MULTIPLY", band, 0.05))
    rough = n.math("ADD", rough, n.math("MULTIPLY", streak, 0.05))
    rough = n.math("ADD", rough, n.math("MULTIPLY", smooth_step(n, handled, 0.55, 0.75), 0.15))
    rough = n.math("ADD", rough, n.math("MULTIPLY", n.math("SUBTRACT", 1.0, top), 0.2))
    n.nt.links.new(rough, n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Metallic=1.0, Anisotropic=0.3, Anisotropic_Rotation=(angle / (2 * math.pi)) % 1.0)
    # the arris as a bump falling towards the edge
    height = n.math("ADD", n.math("MULTIPLY", n.math("MULTIPLY", edge, top), -1.0),
                    n.math("MULTIPLY", n.math("ADD", marks.outputs["Fac"], streak), 0.02))
    n.nt.links.new(n.bump(height, 1.0, 0.0006), n.bsdf.inputs["Normal"])
    return n.mat
