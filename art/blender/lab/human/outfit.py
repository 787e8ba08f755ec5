"""Dressing a whole operator after he is posed: the coat's collar, lapels
and shirt (lab.human.collar), its skirt, buttons and pockets
(lab.human.coat), the strands of his hair (lab.human.head) and the
beard's shadow and eye sockets over his face (lab.human.face).

asset_operator builds the shells (coat body and sleeves, trousers, shoes,
the hair's cap); these pieces need the posed skeleton and those shells to
lie on, so it calls dress(M, op) last, for the whole man only: a shot that
shows only a forearm gets none of them.
"""

from .coat import asset_coat_parts
from .collar import asset_collar
from .face import asset_face
from .head import asset_hair


def part(op, name, suffix):
    return next(o for o in op.objects if o.name == f"{name}_{suffix}")


def dress(M, op, name="operator", melanin=0.94):
    """Add the coat's pieces and the hair to Operator op; returns them
    (also appended to op.objects)."""
    objs = asset_collar(M, op, name)
    op.objects += objs
    more = asset_coat_parts(M, op, part(op, name, "coat"), name)
    more += asset_hair(op, part(op, name, "hair"), name, melanin)
    more += asset_face(op.body, op.rig, name)
    op.objects += more
    return objs + more
