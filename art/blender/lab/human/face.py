"""The cues by which a small face reads as a man's: the shadow of a shaved
beard over the upper lip, the chin, the jaw and the cheeks below a line
from the sideburns to the corners of the mouth, a little darker under
the jaw; a warmer, darker skin in the eye sockets, round the lids; and
the flush of blood near the surface over the cheekbones, on the tip of
the nose and in the ears, which keeps a face from reading as painted.

Each is a film laid a fraction of a millimetre over the skin (a shell of
it, deformed by the same skeleton) that only filters the light passing
through it, by a weight painted per vertex of the rest mesh; so the skin
beneath keeps its own colour, scattering and pores, only darkened where
the stubble or the socket is. The lips, the nose and the eyes stay clear.

It does not model stubble as strands, nor change the skin's shader.
"""

import bpy
from mathutils import Vector

from .basemesh import base_mesh
from .skin import smooth_step

MOUTH = (0.0, -0.16, 0.7625)      # rest centre of the lips (x, y, z)
BEARD = (0.8, 0.79, 0.84)         # what full beard shadow lets through (linear)
SOCKET = (0.84, 0.76, 0.76)       # and the darkest of an eye socket
FLUSH = (0.97, 0.8, 0.8)          # and the reddest of a cheek, the nose's tip, an ear
EAR = (-0.042, 0.814, 0.02, 0.032)    # rest centre (y, z) of an ear and its half size


def beard_weight(co):
    """0 .. 1: how much shaved beard lies under a rest point of the head."""
    ax = abs(co.x)
    if co.y > -0.045:
        return 0.0
    line = 0.773 + 0.03 * smooth_step(ax, 0.02, 0.075)     # nose base to sideburn
    w = 1.0 - smooth_step(co.z, line - 0.004, line + 0.008)
    w *= 1.0 - smooth_step(co.y, -0.08, -0.05)             # not behind the jaw's angle
    w *= smooth_step(co.z, 0.675, 0.71)                    # fading down the neck
    # the lips stay clear
    dx, dz = co.x / 0.026, (co.z - MOUTH[2]) / 0.012
    w *= smooth_step(dx * dx + dz * dz, 0.8, 1.5) if co.y < -0.135 else 1.0
    # a little heavier under the jaw and on the chin than on the cheeks
    return w * (0.75 + 0.25 * (1.0 - smooth_step(co.z, 0.72, 0.76)))


def socket_weight(co, m):
    """0 .. 1: the shadowed skin round an eye (the lids and the hollow
    beneath the brow), strongest at the inner corner."""
    best = 0.0
    for s in ("L", "R"):
        e = m.head(f"eye.{s}")
        d = co - e
        if d.y > 0.0 or abs(d.x) > 0.03:
            continue
        r = (d.x / 0.024) ** 2 + ((d.z - 0.002) / 0.017) ** 2
        inner = 1.0 + 0.3 * smooth_step(-d.x if s == "L" else d.x, 0.0, 0.015)
        best = max(best, (1.0 - smooth_step(r, 0.45, 1.0)) * inner)
    return min(1.0, best)


def flush_weight(co, m, nose):
    """0 .. 1: how flushed the skin at a rest point is: round patches over
    the cheekbones, the tip of the nose (nose: its rest point), the ears."""
    best = 0.0
    for s in ("L", "R"):
        c = m.head(f"eye.{s}") + Vector((0.006 if s == "L" else -0.006, -0.004, -0.03))
        if co.y < c.y + 0.015:
            r = (co - c).length / 0.022
            best = max(best, 1.0 - smooth_step(r, 0.3, 1.0))
    best = max(best, 0.8 * (1.0 - smooth_step((co - nose).length, 0.004, 0.014)))
    ey, ez = (co.y - EAR[0]) / EAR[2], (co.z - EAR[1]) / EAR[3]
    if abs(co.x) > 0.055:
        best = max(best, 0.9 * (1.0 - smooth_step(ey * ey + ez * ez, 0.5, 1.2)))
    return best


def nose_tip(m, head):
    """Rest point of the nose's tip: the foremost point of the face's middle
    between the mouth and the eyes."""
    top = m.head("eye.L").z
    mid = [m.co[i] for i in head if abs(m.co[i].x) < 0.006 and MOUTH[2] + 0.01 < m.co[i].z < top]
    return min(mid, key=lambda v: v.y)


def mat_film(name, colour):
    """A clear film whose light passes filtered by colour, in proportion to
    the vertex weight `film`."""
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nt = mat.node_tree
    nt.nodes.clear()
    attr = nt.nodes.new("ShaderNodeAttribute")
    attr.attribute_name = "film"
    mix = nt.nodes.new("ShaderNodeMixRGB")
    mix.inputs["Color1"].default_value = (1.0, 1.0, 1.0, 1.0)
    mix.inputs["Color2"].default_value = (*colour, 1.0)
    nt.links.new(attr.outputs["Fac"], mix.inputs["Fac"])
    clear = nt.nodes.new("ShaderNodeBsdfTransparent")
    nt.links.new(mix.outputs["Color"], clear.inputs["Color"])
    out = nt.nodes.new("ShaderNodeOutputMaterial")
    nt.links.new(clear.outputs[0], out.inputs["Surface"])
    mat.shadow_method = "NONE"
    return mat


def film(body, rig, name, weights, colour, lift=0.00035):
    """A shell of the skin lift off it where weights > 0, painted with them,
    without thickness."""
    from .clothes import shell
    keep = {i: 1.0 for i, w in weights.items() if w > 0.0}
    obj = shell(body, rig, name, keep, lift, None, mat_film(name, colour), 0.0001)
    obj.modifiers.remove(obj.modifiers["cloth"])
    attr = obj.data.color_attributes.new("film", "FLOAT_COLOR", "POINT")
    for i, w in weights.items():
        attr.data[i].color = (w, w, w, 1.0)
    # shadow rays pass it untouched: it tints what is seen, not what is lit
    obj.visible_shadow = False
    return obj


def asset_face(body, rig, name):
    """The beard's shadow and the eye sockets' films over the posed skin."""
    m = base_mesh()
    head = {i for b in ("head", "jaw", "neck03", "special04", "oris", "levator")
            for bone, pairs in m.weights.items() if bone.startswith(b)
            for i, w in pairs if w > 0.3}
    beard = {i: beard_weight(m.co[i]) for i in head}
    sockets = {i: socket_weight(m.co[i], m) for i in head}
    nose = nose_tip(m, head)
    flush = {i: flush_weight(m.co[i], m, nose) for i in head}
    return [film(body, rig, f"{name}_beard", beard, BEARD),
            film(body, rig, f"{name}_sockets", sockets, SOCKET),
            # a little further out, where it overlaps the beard's film
            film(body, rig, f"{name}_flush", flush, FLUSH, lift=0.0006)]
