"""What the measuring microscope's optics do to a micrograph: the straight-down
view (an orthographic camera, one pixel one fixed length on the face), the
lamp shining down the tube, and the picture's finish as the lenses give it:
a slight defocus, more of it towards one side and towards the corners, the
round field stop with its soft edge, the light falling off towards one side
with a hot spot off the axis and a faint cast of the lamp's colour, stray
light along an edge.

The finish is done by the compositor on the linear render, before the
view transform, so a darkened corner darkens like less light and not like
grey paint; the field stop's mask is computed here pixel by pixel, so its
circle is exactly where the photograph's geometry wants it.

Deliberately not here: the specimen (lab/micrograph.py) and the measuring
scale, which the lettering tool draws over the finished photograph.
"""

import array
import math

import bpy

from .microscope import asset_tube_lamp

__all__ = ["asset_tube_lamp", "finish", "ortho_camera", "quiet_defocus", "stray_light"]


def ortho_camera(scene, width_m, z_face, up=0.004):
    """Orthographic camera straight down over the origin, width_m across."""
    data = bpy.data.cameras.new("micro_camera")
    data.type = "ORTHO"
    data.ortho_scale = width_m
    data.sensor_fit = "HORIZONTAL"
    data.clip_start = up * 0.05
    data.clip_end = up * 4
    cam = bpy.data.objects.new("micro_camera", data)
    scene.collection.objects.link(cam)
    cam.location = (0.0, 0.0, z_face + up)
    scene.camera = cam
    bpy.context.view_layer.update()
    return cam


def stray_light(scene, strength, colour=(1.0, 1.0, 1.0, 1.0), narrow=3.0):
    """Light scattered about the tube and off the objective's mount: a dim
    glow, strongest straight down the tube (falling off as the cosine to
    the power narrow away from it), which is what lets the dent's walls,
    that send the lamp's own light away, show their tone at all, and
    darker the steeper they are."""
    nt = scene.world.node_tree
    bg = nt.nodes["Background"]
    bg.inputs["Color"].default_value = colour
    coord = nt.nodes.new("ShaderNodeTexCoord")
    z = nt.nodes.new("ShaderNodeSeparateXYZ")
    nt.links.new(coord.outputs["Generated"], z.inputs[0])
    up = nt.nodes.new("ShaderNodeMath")
    up.operation = "MAXIMUM"
    up.inputs[1].default_value = 0.0
    nt.links.new(z.outputs["Z"], up.inputs[0])
    cone = nt.nodes.new("ShaderNodeMath")
    cone.operation = "POWER"
    cone.inputs[1].default_value = narrow
    nt.links.new(up.outputs[0], cone.inputs[0])
    gain = nt.nodes.new("ShaderNodeMath")
    gain.operation = "MULTIPLY"
    gain.inputs[1].default_value = strength * (narrow + 1.0)
    nt.links.new(cone.outputs[0], gain.inputs[0])
    nt.links.new(gain.outputs[0], bg.inputs["Strength"])


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def field_mask(w, h, stop=None, fall=None, hot=None, cast=None):
    """Per pixel (Blender's order: bottom row first) the share of light that
    reaches it. stop: ((cx, cy), radius, soft) in px of the picture (y down):
    the field stop's round hole, its edge blurred over soft px; fall:
    ((fx, fy), strength): the light falls off away from (fx, fy) px, by
    strength at a picture's diagonal from it; hot: ((hx, hy), radius px,
    gain): the lamp's filament images a little off the axis, a hot spot
    gain brighter at (hx, hy) fading out over radius, tinted deeper by the
    cast; cast: (r, g, b) factors of the light's colour (the lamp's and the
    glass's tint)."""
    out = array.array("f", [0.0]) * (w * h * 4)
    diag = math.hypot(w, h)
    cr, cg, cb = cast or (1.0, 1.0, 1.0)
    # the hot spot is the filament's own image, more deeply the lamp's
    # colour than the field round it, so the brightest part of the picture
    # keeps the cast and does not go a bluish white
    top = max(cr, cg, cb)
    deep = [(c / top) ** 5 for c in (cr, cg, cb)]
    for row in range(h):
        py = h - 1 - row + 0.5
        for col in range(w):
            px = col + 0.5
            v = 1.0
            glow = 0.0
            if stop:
                (cx, cy), rad, soft = stop
                d = math.hypot(px - cx, py - cy)
                v = 1.0 - smoothstep(rad - soft, rad + soft, d)
                # the lens darkens the field a little towards the stop
                v *= 1.0 - 0.25 * min(1.0, d / rad) ** 3
            if fall:
                (fx, fy), strength = fall
                d = math.hypot(px - fx, py - fy) / diag
                v *= max(0.0, 1.0 - strength * d * d)
            if hot:
                (hx, hy), rad, gain = hot
                d2 = ((px - hx) ** 2 + (py - hy) ** 2) / (rad * rad)
                glow = gain * math.exp(-d2)
            i = (row * w + col) * 4
            out[i], out[i + 1], out[i + 2] = (v * c * (1.0 + glow * k)
                                              for c, k in zip((cr, cg, cb), deep))
            out[i + 3] = 1.0
    return out


def side_mask(w, h, towards, start, end):
    """0..1 per pixel: how far out of focus it is, rising from 0 at start to
    1 at end (shares of the picture's width) along towards (radians, y
    down): the face is a hair out of square with the tube."""
    out = array.array("f", [0.0]) * (w * h * 4)
    c, s = math.cos(towards), math.sin(towards)
    for row in range(h):
        py = h - 1 - row + 0.5
        for col in range(w):
            t = ((col + 0.5 - w / 2) * c + (py - h / 2) * s) / w + 0.5
            i = (row * w + col) * 4
            out[i] = out[i + 1] = out[i + 2] = smoothstep(start, end, t)
            out[i + 3] = 1.0
    return out


def corner_mask(w, h, start, end):
    """0..1 per pixel: how far out of focus it is towards the corners,
    rising from 0 at start to 1 at end (shares of the half diagonal from
    the middle): the objective's field is curved, so the edge of the
    field lies a hair off the focal plane."""
    out = array.array("f", [0.0]) * (w * h * 4)
    half = math.hypot(w, h) / 2
    for row in range(h):
        py = row + 0.5 - h / 2
        for col in range(w):
            v = smoothstep(start, end, math.hypot(col + 0.5 - w / 2, py) / half)
            i = (row * w + col) * 4
            out[i] = out[i + 1] = out[i + 2] = v
            out[i + 3] = 1.0
    return out


def strip_mask(w, h, box, soft, strength, halo=0.0):
    """Stray light of strength over a box (x0, y0, x1, y1 px, y down),
    blurred over soft px; its long sides waver a little along their length,
    and halo (share of strength) spills out beyond them, fading over four
    times soft."""
    x0, y0, x1, y1 = box
    out = array.array("f", [0.0]) * (w * h * 4)
    for row in range(h):
        py = h - 1 - row + 0.5
        fy = smoothstep(y0 - soft, y0 + soft, py) * (1.0 - smoothstep(y1 - soft, y1 + soft, py))
        wave = soft * (0.3 * math.sin(py / 83.0 + 1.3) + 0.12 * math.sin(py / 31.0 + 0.4))
        a, b = x0 - wave, x1 + wave
        for col in range(w):
            px = col + 0.5
            fx = smoothstep(a - soft, a + soft, px) * (1.0 - smoothstep(b - soft, b + soft, px))
            if halo:
                gap = max(a - px, px - b, 0.0)
                fx = max(fx, halo * math.exp(-gap / (4.0 * soft)))
            i = (row * w + col) * 4
            out[i] = out[i + 1] = out[i + 2] = fx * fy * strength
            out[i + 3] = 1.0
    return out


def mask_image(name, w, h, pixels):
    img = bpy.data.images.new(name, w, h, float_buffer=True)
    img.colorspace_settings.name = "Non-Color"
    img.pixels.foreach_set(pixels)
    img.pack()
    return img


def blend_mask(nt, sock, image, blend):
    """sock blended (MULTIPLY or ADD) with a mask image; the new socket."""
    img = nt.nodes.new("CompositorNodeImage")
    img.image = image
    mix = nt.nodes.new("CompositorNodeMixRGB")
    mix.blend_type = blend
    mix.inputs[0].default_value = 1.0
    nt.links.new(sock, mix.inputs[1])
    nt.links.new(img.outputs["Image"], mix.inputs[2])
    return mix.outputs["Image"]


def blurred(nt, sock, size):
    b = nt.nodes.new("CompositorNodeBlur")
    b.filter_type = "GAUSS"
    b.use_relative = False
    b.size_x = b.size_y = max(1, round(size))
    nt.links.new(sock, b.inputs["Image"])
    return b.outputs["Image"]


def fringed(nt, sock, shift, w, h):
    """The objective's lateral colour: red shifted shift px one way and blue
    the other (towards the picture's right for positive shift), so a
    bright edge shows a warm fringe on one side and a blue one on the
    other; green, and so where an edge measures, stays put. Both are
    enlarged about the middle by just enough that the shift leaves no
    column at the picture's edge without its red or blue."""
    sep = nt.nodes.new("CompositorNodeSepRGBA")
    nt.links.new(sock, sep.inputs["Image"])
    comb = nt.nodes.new("CompositorNodeCombRGBA")
    cover = 1.0 + 2.0 * (abs(shift) + 0.5) / min(w, h)
    for ch, dx in (("R", shift), ("G", 0.0), ("B", -shift)):
        out = sep.outputs[ch]
        if dx:
            tr = nt.nodes.new("CompositorNodeTransform")
            tr.filter_type = "BILINEAR"
            tr.inputs["X"].default_value = dx
            tr.inputs["Scale"].default_value = cover
            nt.links.new(out, tr.inputs["Image"])
            out = tr.outputs["Image"]
        nt.links.new(out, comb.inputs[ch])
    nt.links.new(sep.outputs["A"], comb.inputs["A"])
    return comb.outputs["Image"]


def defocused(nt, sock, mask, size):
    """sock blurred by size px more where the mask image is 1."""
    img = nt.nodes.new("CompositorNodeImage")
    img.image = mask
    mix = nt.nodes.new("CompositorNodeMixRGB")
    nt.links.new(img.outputs["Image"], mix.inputs[0])
    nt.links.new(sock, mix.inputs[1])
    nt.links.new(blurred(nt, sock, size), mix.inputs[2])
    return mix.outputs["Image"]


def finish(scene, name, blur=0.0, stop=None, fall=None, flare=None, hot=None, cast=None,
           tilt=None, fringe=0.0, corners=None):
    """The optics' finish in the compositor: blur (px, the defocus), the
    field stop, the light's fall-off, its hot spot and cast (see
    field_mask), flare: (box, soft px, strength[, halo]) of stray light added
    over a strip (see strip_mask), fringe: px of lateral colour (see
    fringed), tilt: (towards radians, start, end, px): out of focus by up to
    px more towards one side (see side_mask), corners: (start, end, px):
    out of focus by up to px more towards the corners (see corner_mask)."""
    w, h = scene.render.resolution_x, scene.render.resolution_y
    scene.use_nodes = True
    nt = scene.node_tree
    nt.nodes.clear()
    src = nt.nodes.new("CompositorNodeRLayers")
    sock = src.outputs["Image"]
    if blur > 0:
        sock = blurred(nt, sock, blur)
    if fringe:
        sock = fringed(nt, sock, fringe, w, h)
    if tilt:
        towards, start, end, size = tilt
        sock = defocused(nt, sock, mask_image(f"{name}_tilt", w, h,
                                              side_mask(w, h, towards, start, end)), size)
    if corners:
        start, end, size = corners
        sock = defocused(nt, sock, mask_image(f"{name}_corners", w, h,
                                              corner_mask(w, h, start, end)), size)
    if stop or fall or hot or cast:
        sock = blend_mask(nt, sock, mask_image(f"{name}_field", w, h,
                                               field_mask(w, h, stop, fall, hot, cast)), "MULTIPLY")
    if flare:
        sock = blend_mask(nt, sock, mask_image(f"{name}_flare", w, h, strip_mask(w, h, *flare)),
                          "ADD")
    out = nt.nodes.new("CompositorNodeComposite")
    nt.links.new(sock, out.inputs["Image"])
    scene.render.use_compositing = True
    return nt


def quiet_defocus(scene, factor, clamp=1.0):
    """A picture that is mostly out-of-focus glow: factor times the samples
    and every light path clamped, so the blur is smooth and not a spray of
    bright single pixels."""
    c = scene.cycles
    c.samples = int(c.samples * factor)
    c.sample_clamp_direct = clamp * 4.0
    c.sample_clamp_indirect = clamp
    c.blur_glossy = 1.0
    return scene
