"""The eyecup's black rubber as it looks from a hand's breadth away: soft
moulded rubber, near black and satin, fine ribs moulded round the outside
of the flare, a smooth rolled lip a little glossier than the rest (worn
by the brow), so the lamp lies along it as one soft grazing highlight,
the faintest grey bloom of old rubber and a few specks of dust. No velvet
sheen: at a slant it greys a black rubber to a mid grey.

Deliberately not here: the eyecup's shape (lab/microscope.py) and the
rubber of mats and feet (lab/surfaces.py), which is seen from further off.
"""

import math

from .core import asset_seed
from .nodes import Nodes, srgb


def mat_moulded_rubber(name="eyecup_moulded", colour=srgb(11, 11, 12), ribs=48,
                       rib_z=0.1395, rib_r=0.0140, lip_z=0.150):
    """Rubber of a cup standing on the object's z axis; ribs running up
    the outside from the height rib_z and over the lip from the radius
    rib_r outwards (object coordinates, m); the lip's worn top above
    lip_z."""
    n = Nodes(name)
    seed = asset_seed(name)
    xyz = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), xyz.inputs[0])
    x, y, z = xyz.outputs
    ang = n.math("ARCTAN2", y, x)
    # rounded ribs: a lifted cosine, flat between them
    wave = n.math("COSINE", n.math("MULTIPLY", ang, float(ribs)))
    rib = n.math("POWER", n.math("MULTIPLY", n.math("ADD", wave, 1.0), 0.5), 3.0)
    band = n.new("ShaderNodeMapRange", interpolation_type="SMOOTHSTEP")
    n.nt.links.new(z, band.inputs["Value"])
    n.set(band, From_Min=rib_z, From_Max=rib_z + 0.002)
    # the ribs run over the outer part of the rolled lip, where the eye
    # looking down sees them, and stop short of its inner edge
    r = n.math("SQRT", n.math("ADD", n.math("MULTIPLY", x, x), n.math("MULTIPLY", y, y)))
    outer = n.new("ShaderNodeMapRange", interpolation_type="SMOOTHSTEP")
    n.nt.links.new(r, outer.inputs["Value"])
    n.set(outer, From_Min=rib_r, From_Max=rib_r + 0.0006)
    mask = n.math("MULTIPLY", band.outputs["Result"], outer.outputs["Result"])
    ribbed = n.math("MULTIPLY", rib, mask)
    # moulded skin: a fine even grain, not a pebble
    skin = n.noise(5200.0, 2.0, 0.5, seed=seed)
    bloom = n.noise(260.0, 3.0, 0.6, seed=seed + 1)
    dust = n.new("ShaderNodeTexVoronoi", feature="F1")
    n.set(dust, Scale=1400.0, Randomness=1.0)
    n.nt.links.new(n.coord("Object"), dust.inputs["Vector"])
    speck = n.math("LESS_THAN", dust.outputs["Distance"], 0.03)
    speck = n.math("MULTIPLY", speck, n.math("GREATER_THAN", dust.outputs["Color"], 0.96))
    grey = tuple(c * 1.8 for c in colour[:3]) + (1,)
    col = n.mix(n.math("MULTIPLY", n.math("SUBTRACT", bloom.outputs["Fac"], 0.5, clamp=True), 0.6),
                colour, grey)
    col = n.mix(n.math("MULTIPLY", ribbed, 0.25), col, tuple(c * 1.3 for c in colour[:3]) + (1,))
    col = n.mix(speck, col, srgb(150, 146, 138))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    # satin all over, the worn lip smoother: it alone holds the lamp
    lip = n.new("ShaderNodeMapRange", interpolation_type="SMOOTHSTEP")
    n.nt.links.new(z, lip.inputs["Value"])
    n.set(lip, From_Min=lip_z, From_Max=lip_z + 0.0025)
    rough = n.math("ADD", 0.66, n.math("MULTIPLY", bloom.outputs["Fac"], 0.12))
    rough = n.math("SUBTRACT", rough, n.math("MULTIPLY", lip.outputs["Result"], 0.36))
    n.nt.links.new(n.math("ADD", rough, n.math("MULTIPLY", speck, 0.3)), n.bsdf.inputs["Roughness"])
    n.set(n.bsdf, Specular=0.1, Sheen=0.0)
    h = n.math("ADD", ribbed, n.math("MULTIPLY", skin.outputs["Fac"], 0.06))
    n.nt.links.new(n.bump(h, 0.8, 0.00035), n.bsdf.inputs["Normal"])
    return n.mat


def rib_count(radius, pitch=0.0018):
    """Ribs round a cup of this radius (m) at about pitch apart."""
    return max(12, round(2 * math.pi * radius / pitch))
