"""The table top's wood as it looks from straight above and close by: the
growth rings of a flat-sawn board, each ring its own width, the late wood
of each a darker band with a soft edge on one side and a sharp one on the
other, the rings drifting and bending round the board's length the way a
trunk grew, with pores drawn out along the grain and the odd darker streak.

One material function; it replaces the table's wood for the shots that look
down onto the top from close by (where a regular stripe gives the game
away). Deliberately not here: the table itself and its other materials
(lab/worktable.py).
"""

from .core import asset_seed
from .nodes import Nodes, srgb


def mat_grained_wood(name="grained_wood", colour=srgb(112, 66, 34), pitch=0.016):
    """Oiled beech, worn matt, the grain along x: growth rings about pitch
    (m) apart across y, no two alike."""
    n = Nodes(name)
    seed = asset_seed(name)
    co = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), co.inputs[0])
    x, y = co.outputs["X"], co.outputs["Y"]
    # the rings bend slowly along the board and across it
    bend = n.noise(2.2, 2.0, 0.5, seed=seed + 1)
    wave = n.noise(9.0, 3.0, 0.5, seed=seed + 2)
    v = n.math("ADD", n.math("DIVIDE", y, pitch),
               n.math("MULTIPLY", n.math("SUBTRACT", bend.outputs["Fac"], 0.5), 7.0))
    v = n.math("ADD", v, n.math("MULTIPLY", n.math("SUBTRACT", wave.outputs["Fac"], 0.5), 0.9))
    # each ring its own width: a slow 1D noise along the ring count
    width = n.new("ShaderNodeTexNoise", noise_dimensions="1D")
    n.set(width, Scale=0.35, Detail=2.0, Roughness=0.5)
    width.inputs["W"].default_value = 0.0
    n.nt.links.new(n.math("ADD", v, seed % 97.0), width.inputs["W"])
    v = n.math("ADD", v, n.math("MULTIPLY", n.math("SUBTRACT", width.outputs["Fac"], 0.5), 5.0))
    f = n.math("FRACT", v)
    # early wood light, late wood darker: soft going in, sharp coming out
    rise = n.new("ShaderNodeMapRange", interpolation_type="SMOOTHSTEP")
    n.nt.links.new(f, rise.inputs["Value"])
    n.set(rise, From_Min=0.55, From_Max=0.86)
    drop = n.new("ShaderNodeMapRange", interpolation_type="SMOOTHSTEP")
    n.nt.links.new(f, drop.inputs["Value"])
    n.set(drop, From_Min=0.93, From_Max=0.99)
    late = n.math("MULTIPLY", rise.outputs["Result"], n.math("SUBTRACT", 1.0, drop.outputs["Result"]))
    # how strongly each ring darkens, ring by ring
    depth = n.new("ShaderNodeTexNoise", noise_dimensions="1D")
    n.set(depth, Scale=1.3, Detail=1.0, Roughness=0.5)
    n.nt.links.new(n.math("FLOOR", v), depth.inputs["W"])
    late = n.math("MULTIPLY", late, n.math("ADD", n.math("MULTIPLY", depth.outputs["Fac"], 0.9), 0.35))
    # pores and fibres drawn out along x
    pores = n.new("ShaderNodeMapping")
    pores.inputs["Scale"].default_value = (30.0, 1100.0, 1100.0)
    n.nt.links.new(n.coord("Object"), pores.inputs["Vector"])
    pore = n.new("ShaderNodeTexNoise", noise_dimensions="4D")
    n.set(pore, Scale=1.0, Detail=3.0, W=seed % 50.0)
    n.nt.links.new(pores.outputs["Vector"], pore.inputs["Vector"])
    fib = n.new("ShaderNodeMapping")
    fib.inputs["Scale"].default_value = (4.0, 160.0, 160.0)
    n.nt.links.new(n.coord("Object"), fib.inputs["Vector"])
    streak = n.new("ShaderNodeTexNoise", noise_dimensions="4D")
    n.set(streak, Scale=1.0, Detail=4.0, Roughness=0.6, W=seed % 50.0 + 3.0)
    n.nt.links.new(fib.outputs["Vector"], streak.inputs["Vector"])
    dark = tuple(c * 0.5 for c in colour[:3]) + (1,)
    col = n.mix(n.math("MINIMUM", late, 1.0), colour, dark)
    col = n.mix(n.math("MULTIPLY", n.math("SUBTRACT", pore.outputs["Fac"], 0.5, clamp=True), 1.3),
                col, dark)
    col = n.mix(n.math("MULTIPLY", n.math("SUBTRACT", streak.outputs["Fac"], 0.45), 0.5), col,
                tuple(c * 0.8 for c in colour[:3]) + (1,))
    tone = n.noise(3.0, 3.0, 0.5, seed=seed + 3)
    col = n.mix(n.math("MULTIPLY", tone.outputs["Fac"], 0.4), col,
                tuple(c * 1.22 for c in colour[:3]) + (1,))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.55, Specular=0.35)
    h = n.math("ADD", late, pore.outputs["Fac"])
    n.nt.links.new(n.bump(h, 0.05, 0.0004), n.bsdf.inputs["Normal"])
    return n.mat
