"""The standing collar of the operator's work coat: a band of the coat's
cloth round the base of his neck, high at the nape and cut low in front,
where the coat opens. Like the coat (lab.human.clothes) it is a shell of
his own skin, so it follows the neck in any pose: bent low over a table,
it covers the nape instead of leaving a long strip of bare skin between
coat and hair.

It adds no lapels, buttons or shirt beneath; the coat body is clothes'.
"""

from .basemesh import base_mesh
from .clothes import region, shell

HIGH = 0.052              # the collar's top over the neck joint, at the nape
LOW = 0.012               # and where it ends in front
OFFSET = 0.008            # cloth off the skin
THICK = 0.003


def collar_region(m):
    """Neck skin below the collar's top: a line that falls from the nape
    round the sides to the front opening."""
    neck = m.head("neck01")

    def test(i, co):
        # 0 at the nape, 1 at the throat
        front = max(0.0, min(1.0, (neck.y + 0.02 - co.y) / 0.07))
        top = neck.z + HIGH - (HIGH - LOW) * front ** 1.5
        return neck.z - 0.04 < co.z < top and front < 0.9
    # the base of the neck is weighted half to the upper back: take it too,
    # so no skin shows between coat and collar
    return region(m, ("neck01", "neck02", "neck03", "spine01", "clavicle"), test)


def asset_collar(M, op, name="operator"):
    """The collar on Operator op (whole body shown), in the coat's cloth."""
    return [shell(op.body, op.rig, f"{name}_collar", collar_region(base_mesh()), OFFSET, None,
                  M.get("coat"), THICK)]
