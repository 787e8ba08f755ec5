"""The neck of the operator's work coat: a collar band standing round the
neck, two lapels folded back down to the top button, and the light shirt
that shows in the V between them.

The band and the shirt are shells of his own skin (lab.human.clothes), so
they follow the neck in any pose and cover the nape when he bends low.
The lapels are flat pieces laid onto the coat's shell (lab.human.drape),
cut to the shape a tailor gives them: widening from the top button to
their notch under the band.

It adds no turned-down fall: laid as a flat piece round the shoulders it
stood off his back as a flap whenever he bent low. It adds no tie and no
shirt buttons; the coat body is clothes', its buttons and pockets coat's.
"""

import math

from ..nodes import Nodes, srgb
from .basemesh import base_mesh
from .clothes import V_BOTTOM, V_TOP, in_v, region, shell, v_half
from .drape import grid_object, lerp, project, settle, world_tree

HIGH = 0.056              # the standing band's top over the neck joint, at the nape
LOW = 0.018               # and where it ends in front
OFFSET = 0.008            # cloth off the skin
THICK = 0.003
NOTCH_Z = 0.585           # rest height of the lapel's notch under the collar's point
LAPEL_W = 0.068           # the lapel's width at the notch


def mat_shirt(name="shirt"):
    """A pale blue-white cotton shirt."""
    n = Nodes(name)
    weave = n.noise(2500.0, 2.0, 0.5, seed=7.7)
    n.set(n.bsdf, Base_Color=srgb(214, 222, 232), Roughness=0.8, Sheen=0.3, Specular=0.25)
    n.nt.links.new(n.bump(weave.outputs["Fac"], 0.1, 0.0002), n.bsdf.inputs["Normal"])
    return n.mat


def collar_region(m):
    """Neck skin below the band's top: a line that falls from the nape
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


def shirt_region(m):
    """The chest and throat in the coat's V, and round under the band."""
    neck = m.head("neck01")
    return region(m, ("neck", "spine", "clavicle", "breast"),
                  lambda i, co: in_v(m, co, 0.03) or (co.z > V_TOP - 0.03 and
                                                       co.y < neck.y and co.z < neck.z + 0.03))


def lapel(op, name, side, cloth, material):
    """One lapel: from the top button up the V's edge to the notch, its
    outer edge curving out to LAPEL_W; rolled up a little at the V."""
    sgn = 1.0 if side == "L" else -1.0
    nu, nv = 6, 16
    rays, lifts = [], []
    for r in range(nv):
        t = r / (nv - 1)                      # 0 at the top button, 1 at the notch
        z = lerp(V_BOTTOM, NOTCH_Z, t)
        inner = v_half(z)
        width = LAPEL_W * math.sin(min(1.0, t * 1.15) * math.pi / 2) ** 0.8
        for i in range(nu):
            u = i / (nu - 1)
            x = inner + width * u
            # the notch: the top edge falls from the V to the lapel's point
            zz = z + (0.012 * (1.0 - u) if r == nv - 1 else 0.0)
            rays.append(((sgn * x, -0.6, zz), (0.0, 1.0, 0.0)))
            lifts.append(0.0025 + 0.004 * (1.0 - u) ** 2 * t)
    hits = settle(project(op, rays), cloth, lifts)
    return grid_object(name, [h[0] if h else None for h in hits], nu, nv, material, 0.002)


def asset_collar(M, op, name="operator"):
    """Shirt, standing band, collar and lapels on Operator op (whole body shown)."""
    coat = next(o for o in op.objects if o.name.startswith(f"{name}_coat"))
    cloth = coat.data.materials[0]
    m = base_mesh()
    objs = [shell(op.body, op.rig, f"{name}_shirt", shirt_region(m), 0.003, None,
                  mat_shirt(), 0.002),
            shell(op.body, op.rig, f"{name}_collar", collar_region(m), OFFSET, None,
                  cloth, THICK)]
    on_coat = world_tree([coat])
    objs += [lapel(op, f"{name}_lapel_{s}", s, on_coat, cloth) for s in ("L", "R")]
    return objs
