"""Render settings, camera placement and finishing shared by every shot."""

import math
import os
import time
import zlib

import bpy
import numpy as np
from bpy_extras.object_utils import world_to_camera_view
from mathutils import Vector

from lab.core import BASE_SEED, link

# LAB_PHOTO_DIR sends look-through renders elsewhere (e.g. /tmp)
PHOTO_DIR = os.environ.get("LAB_PHOTO_DIR") or os.path.normpath(
    os.path.join(os.path.dirname(__file__), "..", "photos"))


def setup_render(scene, width, height, samples=224,
                 look="Medium High Contrast", exposure=-1.2):
    """The one place where render quality and colour management are set."""
    # LAB_SAMPLES lowers the sample count for quick look-through renders
    samples = int(os.environ.get("LAB_SAMPLES", samples))
    scene.render.engine = "CYCLES"
    c = scene.cycles
    c.device = "CPU"
    c.samples = samples
    # a fixed sample count: adaptive sampling stops pixels at moments that
    # depend on thread timing, and then two renders differ by a few pixels
    c.use_adaptive_sampling = False
    c.use_denoising = False
    c.seed = BASE_SEED
    c.max_bounces = 6
    c.diffuse_bounces = 3
    c.glossy_bounces = 3
    c.transmission_bounces = 6
    c.transparent_max_bounces = 4
    c.sample_clamp_indirect = 6.0
    c.blur_glossy = 0.5
    c.caustics_reflective = False
    c.caustics_refractive = False
    scene.render.threads_mode = "FIXED"
    scene.render.threads = 2
    scene.render.resolution_x = width
    scene.render.resolution_y = height
    scene.render.resolution_percentage = 100
    scene.render.film_transparent = False
    scene.render.filter_size = 1.2
    scene.render.use_persistent_data = False
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_mode = "RGB"
    scene.render.image_settings.color_depth = "8"
    scene.render.dither_intensity = 0.0
    # no date, render time or host in the file: the same scene gives the same bytes
    scene.render.use_stamp = False
    for key in dir(scene.render):
        if key.startswith("use_stamp_") and key != "use_stamp_labels":
            setattr(scene.render, key, False)
    vs = scene.view_settings
    scene.display_settings.display_device = "sRGB"
    vs.view_transform = "Filmic"
    vs.look = look
    vs.exposure = exposure
    vs.gamma = 1.0


def add_camera(scene, location, target, lens=50.0, sensor=36.0, shift=(0.0, 0.0),
               focus=None, fstop=None, roll=0.0):
    """A camera at location aimed at target; depth of field when fstop given."""
    data = bpy.data.cameras.new("camera")
    data.lens = lens
    data.sensor_fit = "HORIZONTAL"
    data.sensor_width = sensor
    data.shift_x, data.shift_y = shift
    data.clip_start = 0.01
    cam = link(bpy.data.objects.new("camera", data))
    cam.location = location
    d = Vector(target) - Vector(location)
    rot = d.to_track_quat("-Z", "Y").to_euler()
    rot.rotate_axis("Z", math.radians(roll))
    cam.rotation_euler = rot
    if fstop:
        data.dof.use_dof = True
        data.dof.aperture_fstop = fstop
        data.dof.aperture_blades = 6
        data.dof.focus_distance = (Vector(focus or target) - Vector(location)).length
    scene.camera = cam
    bpy.context.view_layer.update()
    return cam


def project(scene, cam, point):
    """Picture pixel (x right, y down) of a world point."""
    co = world_to_camera_view(scene, cam, Vector(point))
    return (co.x * scene.render.resolution_x, (1 - co.y) * scene.render.resolution_y)


def add_grain(path, sigma, seed_name, vignette=0.22):
    """A camera's noise and a little lens vignetting on a finished picture.

    Not an even speckle of independent pixels: the sensor's noise reaches
    the picture through demosaicing and the lens, so it clumps over about
    two pixels; it is strongest in the shadows and mid-tones and fades in
    the highlights; and its colour wanders in soft blotches a few pixels
    across. sigma is the grain's strength in the mid-tones."""
    img = bpy.data.images.load(path)
    w, h = img.size
    px = np.empty(w * h * 4, dtype=np.float32)
    img.pixels.foreach_get(px)
    rgb = px.reshape(h, w, 4)[:, :, :3]
    rng = np.random.default_rng(zlib.crc32(f"{BASE_SEED}:grain:{seed_name}".encode()))
    lum = soften(rng.standard_normal((h, w)), 1) * sigma
    tint = [soften(rng.standard_normal((h, w)), 3) * sigma * 0.45 for _ in range(2)]
    yy, xx = np.mgrid[0:h, 0:w]
    dx, dy = (xx + 0.5) / w - 0.5, (yy + 0.5) / h - 0.5
    fall = 1.0 - vignette * (dx * dx + dy * dy) * 2.0
    v = rgb * fall[:, :, None]
    amp = 0.35 + 2.2 * v * (1.0 - v) + 0.5 * (1.0 - v) ** 3
    shift = np.stack([lum + tint[0], lum - 0.5 * (tint[0] + tint[1]), lum + tint[1]], axis=2)
    rgb[:] = np.clip(v + amp * shift, 0.0, 1.0)
    img.pixels.foreach_set(px)
    img.save()
    bpy.data.images.remove(img)


def soften(field, radius):
    """A noise field blurred by a binomial kernel of the radius (pixels),
    scaled back to its former strength."""
    k = np.array([math.comb(2 * radius, i) for i in range(2 * radius + 1)], dtype=np.float64)
    k /= k.sum()
    out = field
    for axis in (0, 1):
        pad = [(0, 0), (0, 0)]
        pad[axis] = (radius, radius)
        p = np.pad(out, pad, mode="reflect")
        n = out.shape[axis]
        out = sum(k[i] * np.take(p, range(i, i + n), axis=axis) for i in range(len(k)))
    return out * (field.std() / max(out.std(), 1e-9))


def render_still(scene, path, grain, seed_name):
    """Render the scene camera to path, then grain it; returns seconds taken."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    scene.render.filepath = path
    t0 = time.monotonic()
    bpy.ops.render.render(write_still=True)
    if grain > 0:
        add_grain(path, grain, seed_name)
    return time.monotonic() - t0


def render_shot(scene, name, grain=0.012):
    """Render the scene camera into art/photos/<name>.png and print the time."""
    out = os.path.join(PHOTO_DIR, name + ".png")
    secs = render_still(scene, out, grain, name)
    print(f"SAMPLES {scene.cycles.samples}", flush=True)
    print(f"RENDER {name}: {secs:.1f} s -> {out}", flush=True)
    return out


def run_sequence(name, frames, argv):
    """The command line of a sequence shot: LAB_FRAMES=2,5 picks frames by
    number (for previews); --no-render only builds their scenes (for checks);
    otherwise the chosen frames are rendered."""
    only = os.environ.get("LAB_FRAMES")
    chosen = [frames[int(i) - 1] for i in only.split(",")] if only else frames
    if "--no-render" in argv:
        for _, build in chosen:
            build()
    else:
        render_sequence(name, chosen)


def render_sequence(name, frames, grain=0.012):
    """Render a sequence into the folder art/photos/<name>/.

    frames: [(frame name, build)], where build() sets up the whole scene of
    that frame (lab, render size, camera) and returns it. Each frame is built
    afresh, so the stills are independent moments of one motion.
    """
    folder = os.path.join(PHOTO_DIR, name)
    t0 = time.monotonic()
    samples = None
    for frame, build in frames:
        scene = build()
        samples = scene.cycles.samples
        out = os.path.join(folder, frame + ".png")
        secs = render_still(scene, out, grain, f"{name}/{frame}")
        print(f"FRAME {name}/{frame}: {secs:.1f} s", flush=True)
    print(f"SAMPLES {samples}", flush=True)
    print(f"RENDER {name}: {time.monotonic() - t0:.1f} s, {len(frames)} frames -> {folder}",
          flush=True)
    return folder
