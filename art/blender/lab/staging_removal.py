"""Close-up props of taking the specimen out: the ball seated in a domed
holder, a ground plate with the ball's polished dent, its ground steel
streaked and falling off away from the lamp, the anvil's centre hole as a
dark bore, the lamp whose glint shows the dent, a small lamp that
rakes across the operator's sleeve, and a soft panel seen only in the
bare anvil's face.

Used by the removal sequence only, on top of build_lab: it replaces the
lab's own holder end and specimen plate for the close range of those
frames, and leaves the rest of the tester as it is. It does not pose
hands, does not change the operator's clothes and does not place the
camera.
"""

import math

import bmesh
import bpy
from mathutils import Vector

from .area_light import area_light
from .core import SPINDLE_Y, add_bevel, lathe, link, mesh_object, prism, rounded_polygon
from .metals import mat_ground_steel
from .nodes import srgb
from .staging_steel import mat_ground_plate
from .visibility import eye_only

PLATE = (0.12, 0.075, 0.016)    # the ground plate: length, depth, thickness (m)
IMPRINT_D = 0.0036
GLINT = 30.0                    # brightness of the polished dent's glint
LIP = 1.45                      # burnished lip round the dent, over its radius


def dent_depth(rb, d=IMPRINT_D):
    """Depth of the cap a ball of radius rb leaves at imprint diameter d."""
    return rb - math.sqrt(rb * rb - (d / 2) ** 2)


def asset_ball_holder(M, tip, rb):
    """The holder's end as a dark domed cone closing round the ball at
    its middle, so the ball sits in it and does not hang from a neck.
    Replaces the lab's own holder end; the ball stays where it is."""
    old = bpy.data.objects.get("indenter_holder")
    z = tip + 0.018 + rb * 1.68          # top of the holder, under the collar
    if old is not None:
        bpy.data.objects.remove(old, do_unlink=True)
    lip_z = tip + rb * 1.08              # the lip closes over the ball's middle
    lip_r = math.sqrt(rb * rb - (lip_z - tip - rb) ** 2) + 0.00025
    dome_top = z - 0.006
    prof = [(0.0, z), (0.0125, z), (0.0125, dome_top)]
    # a rounded cone: full radius at the shoulder, curving in to the lip
    n = 14
    for k in range(1, n + 1):
        t = k / n
        r = lip_r + 0.0004 + (0.0125 - lip_r - 0.0004) * math.cos(t * math.pi / 2) ** 0.8
        prof.append((r, dome_top - (dome_top - lip_z) * t))
    prof += [(lip_r, lip_z - 0.0002), (lip_r - 0.0006, lip_z + 0.0006), (0.0, lip_z + 0.0006)]
    holder = lathe("indenter_holder", prof, M.get("oxide"), 72, auto_smooth=60)
    holder.location = (0.0, SPINDLE_Y, 0.0)
    # a hardened ball is polished, not chromed: it shows light against the
    # dark holder instead of mirroring it
    ball = bpy.data.objects.get("indenter_ball")
    if ball is not None:
        ball.data.materials[0] = mat_ground_steel("ball_steel", srgb(222, 224, 228), 0.1,
                                                  streaks=0.0, anisotropic=0.0)
    return [holder]


def asset_ground_plate(centre, yaw, rb, polished=True):
    """The ground plate lying with its underside at centre (world), turned
    by yaw, the ball's dent cut at its middle; the dent's polish shows
    once the ball has left it (polished)."""
    sx, sy, t = PLATE
    outline = rounded_polygon([(-sx / 2, -sy / 2, 0.002), (sx / 2, -sy / 2, 0.0025),
                               (sx / 2, sy / 2, 0.002), (-sx / 2, sy / 2, 0.002)], 4)
    plate = prism("specimen", outline, 0.0, t, mat_ground_plate(PLATE), bevel=0)
    plate.location = centre
    plate.rotation_euler.z = yaw
    # the dent's rim meets the flat top at some 20 degrees: shaded smooth
    # across it, the rim's tilted normals spread over the long triangles
    # the cut leaves on the top and fan out from the dent as streaks; the
    # dent's own facets are some 7 degrees apart and stay smooth
    plate.data.auto_smooth_angle = math.radians(12.0)
    objs = [plate]
    depth = dent_depth(rb)
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=48, v_segments=24, radius=rb)
    cutter = mesh_object("imprint_cutter", bm, None)
    cutter.parent = plate
    cutter.location = (0.0, 0.0, t + rb - depth)
    cutter.hide_render = True
    cutter.display_type = "WIRE"
    cut = plate.modifiers.new("imprint", "BOOLEAN")
    cut.operation = "DIFFERENCE"
    cut.object = cutter
    objs.append(cutter)
    if polished:
        objs.append(polished_dent(plate, rb))
    # a small 45-degree chamfer round every edge, as a ground plate has
    add_bevel(plate, 0.0009, segments=1)
    return objs


def polished_dent(plate, rb):
    """The ball leaves its dent polished: a mirror-bright cap laid a hair
    inside the cut, riding on the plate, which throws the glint of the
    lamp back at the camera as a small bright point."""
    a = IMPRINT_D / 2
    bm = bmesh.new()
    rows, cols = 6, 32
    rim = math.asin(a / rb)
    r = rb - 0.00002
    bottom = bm.verts.new((0.0, 0.0, -r))
    rings = []
    for i in range(1, rows + 1):
        th = rim * i / rows
        rings.append([bm.verts.new((r * math.sin(th) * math.cos(2 * math.pi * j / cols),
                                    r * math.sin(th) * math.sin(2 * math.pi * j / cols),
                                    -r * math.cos(th))) for j in range(cols)])
    for j in range(cols):
        k = (j + 1) % cols
        bm.faces.new((bottom, rings[0][j], rings[0][k]))
        for i in range(rows - 1):
            bm.faces.new((rings[i][j], rings[i + 1][j], rings[i + 1][k], rings[i][k]))
    polish = mat_ground_steel("dent_polish", srgb(236, 238, 240), 0.03, streaks=0.0,
                              anisotropic=0.0)
    bsdf = next(nd for nd in polish.node_tree.nodes if nd.type == "BSDF_PRINCIPLED")
    bsdf.inputs["Emission"].default_value = (1.0, 0.97, 0.92, 1.0)
    bsdf.inputs["Emission Strength"].default_value = GLINT
    # the lip the ball pushed up round the dent is burnished, not lit
    lip = [bm.verts.new((LIP * a * math.cos(2 * math.pi * j / cols),
                         LIP * a * math.sin(2 * math.pi * j / cols), rings[-1][0].co.z))
           for j in range(cols)]
    for j in range(cols):
        k = (j + 1) % cols
        bm.faces.new((rings[-1][j], lip[j], lip[k], rings[-1][k])).material_index = 1
    cap = mesh_object("dent_polish", bm, polish)
    cap.data.materials.append(mat_ground_steel("dent_lip", srgb(226, 228, 230), 0.08,
                                               streaks=0.0, anisotropic=0.0))
    cap.parent = plate
    cap.location = (0.0, 0.0, PLATE[2] + rb - dent_depth(rb))
    # the glint is seen by the camera only: it must not light the ball's
    # underside or streak across the ground plate, which would join the
    # point to the ball above it
    return eye_only(cap)


def anvil_centre_hole(top, radius=0.004, sink=0.0005, chamfer=0.0005):
    """The anvil face has a countersunk centre hole: cut it with a hidden
    pin. A narrow, shallow chamfer rings the bore and takes the lamp as a
    thin ring; the bore below is a deep, open, blackened tube with a matt
    black floor, so from the low camera its far wall and floor read dark.
    A flat cap just under the face would mirror the room at that grazing
    angle and show as a light dash."""
    anvil = bpy.data.objects["anvil"]
    pin = lathe("anvil_hole_cutter", [(0.0, -0.02), (radius, -0.02), (radius, -sink),
                                      (radius + chamfer, 0.0005), (0.0, 0.0005)], None, 48)
    pin.location = (0.0, SPINDLE_Y, top)
    pin.hide_render = True
    pin.display_type = "WIRE"
    cut = anvil.modifiers.new("centre_hole", "BOOLEAN")
    cut.operation = "DIFFERENCE"
    cut.object = pin
    # the bore's wall and floor: oily, unlit, giving back no sheen
    wall = radius - 0.00005
    bore = lathe("anvil_hole_bore", [(0.0, top - 0.015), (wall, top - 0.015),
                                     (wall, top - sink - 0.0001)], None, 40)
    mat = bpy.data.materials.new("anvil_hole_dark")
    mat.use_nodes = True
    nt = mat.node_tree
    nt.nodes.clear()
    black = nt.nodes.new("ShaderNodeBsdfDiffuse")
    black.inputs["Color"].default_value = srgb(6, 6, 7)
    out = nt.nodes.new("ShaderNodeOutputMaterial")
    nt.links.new(black.outputs["BSDF"], out.inputs["Surface"])
    bore.data.materials.append(mat)
    bore.location = (0.0, SPINDLE_Y, 0.0)
    return [pin, bore]


def asset_key_lamp(location, target, energy, size=0.12):
    """A small lamp at location aimed at target: it puts the ball's own
    highlight high on the ball, away from the dent below it."""
    return [area_light("removal_key", location, target, size, energy, (1.0, 0.95, 0.88), "DISK")]


def glint_glow(scene, threshold=2.0):
    """A faint halo round what is far brighter than the rest (the dent's
    glint), as a lens gives one: the point stays visible through the
    softening and dimming of the finished picture."""
    scene.use_nodes = True
    nt = scene.node_tree
    nt.nodes.clear()
    layers = nt.nodes.new("CompositorNodeRLayers")
    glare = nt.nodes.new("CompositorNodeGlare")
    glare.glare_type = "FOG_GLOW"
    glare.quality = "HIGH"
    glare.threshold = threshold
    glare.size = 4
    glare.mix = 0.0
    out = nt.nodes.new("CompositorNodeComposite")
    nt.links.new(layers.outputs["Image"], glare.inputs["Image"])
    nt.links.new(glare.outputs["Image"], out.inputs["Image"])


def asset_sleeve_rake(target, energy=40.0, offset=(-0.10, -0.30, 0.14), cone=26.0,
                      name="sleeve_rake"):
    """A small, hard lamp above the bench in front, to the right of the
    camera, shining back past the column onto the operator's sleeve: the
    camera sees the sleeve's inner side, and this light runs along it at a
    low angle, so each ring of folds the bent arm pushes into the cloth
    throws a short shadow, where the broad front lamp alone lights it
    flat. Its narrow cone stays on the sleeve and the hand, clear of the
    ball and the plate. offset places the lamp from target (world), cone
    is its spread in degrees."""
    data = bpy.data.lights.new(name, "SPOT")
    data.energy = energy
    data.color = (1.0, 0.95, 0.88)
    data.spot_size = math.radians(cone)
    data.spot_blend = 0.4
    data.shadow_soft_size = 0.006
    obj = link(bpy.data.objects.new(name, data))
    loc = Vector(target) + Vector(offset)
    obj.location = loc
    obj.rotation_euler = (Vector(target) - loc).to_track_quat("-Z", "Y").to_euler()
    return [obj]


def asset_anvil_sheen(camera, spot, distance=0.11, size=(0.09, 0.035), radiance=5.0):
    """A soft panel seen only in the anvil's ground face, once the plate is
    out: it stands where the camera's view of spot (a world point on the
    face) is thrown back, so the satin face carries one broad soft sheen
    over its back half, as a flat disc does under a lamp; it lights no
    paint, skin or cloth and casts no shadow. radiance is the panel's
    brightness as the face sees it."""
    p = Vector(spot)
    d = p - Vector(camera)
    d.z = -d.z
    loc = p + d.normalized() * distance
    w, h = size
    lamp = area_light("anvil_sheen", tuple(loc), tuple(p), size, radiance * math.pi * w * h,
                      (1.0, 0.97, 0.93))
    lamp.visible_diffuse = False
    lamp.visible_transmission = False
    lamp.visible_volume_scatter = False
    return [lamp]
