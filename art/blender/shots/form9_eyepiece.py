"""Looking into the measuring microscope: seven frames of one camera move.
The camera looks down onto a wooden table, lit by a desk lamp, where the
small black microscope stands on a light steel plate, comes down onto it
and into its eyepiece; the last frame is the view through the eyepiece:
the ground face with the imprint and the measuring scale in a round
field."""

import math
import os
import sys

import bpy

sys.dont_write_bytecode = True    # keep the art tree free of caches

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lab.core import reset_scene  # noqa: E402
from lab.desk_light import asset_desk_light  # noqa: E402
from lab.eye_lens import mat_coated_lens, reshape_lens  # noqa: E402
from lab.materials import Materials  # noqa: E402
from lab.micrograph import asset_polished_face, mat_micrograph  # noqa: E402
from lab.microscope import (CUP_R, CUP_TOP, LENS_R, asset_microscope,  # noqa: E402
                            asset_reticle, standing)
from lab.microscope import LENS_Z as CROWN_Z  # noqa: E402
from lab.microview import asset_tube_lamp, finish, ortho_camera, quiet_defocus, stray_light  # noqa: E402
from lab.moulded_rubber import mat_moulded_rubber, rib_count  # noqa: E402
from lab.nodes import Nodes, srgb  # noqa: E402
from lab.steel_plate import mat_surface_ground_plate  # noqa: E402
from lab.table_grain import mat_grained_wood  # noqa: E402
from lab.worktable import asset_test_piece, asset_worktable  # noqa: E402
from render_settings import add_camera, run_sequence, setup_render  # noqa: E402

PLATE = (0.070, 0.045, 0.010)
PLATE_XY = (-0.016, -0.005)      # the microscope stands right of and above its centre
TOP = PLATE[2]
SAMPLES = 160

LENS_Z = TOP + CUP_TOP - 0.018   # the eyepiece lens, down in the cup
CUP = (0.0, 0.0, TOP + CUP_TOP)  # the eyecup's rim, on the instrument's axis

# camera keys, one per frame: (camera x, y, height above the table; the
# point it aims at; lens mm; the point in focus; f-stop; shift). The far
# cameras stand at the front (-y), where the student bends over the table,
# and look down a little slanted, so the tube shows its near side running
# down the picture from the eyecup; a shifted one looks straight down from
# off to the side and keeps the lens in the middle; None aims straight down
KEYS = [
    ((0.000, -0.160, 0.630), (0.0, 0.098, 0.0), 35.0, CUP, 11.0, False),
    ((0.000, -0.125, 0.490), (0.0, 0.072, 0.0), 40.0, CUP, 11.0, False),
    ((0.000, -0.090, 0.395), (0.0, 0.030, 0.02), 50.0, CUP, 11.0, False),
    ((0.000, -0.036, 0.370), (0.0, 0.004, TOP), 70.0, CUP, 14.0, False),
    # from over the plate's middle: behind the cup its corner drops to the
    # lower left, and the grain shows above it. Focused inside the cup,
    # between its rim and the lens, so the whole picture is slightly soft
    # and the lens's reflection, an image deep in the glass, blurs too
    ((-0.024, -0.021, 0.235), None, 60.0, (-0.024, -0.021, TOP + CUP_TOP - 0.007), 9.0, True),
    # at the eyecup, focused a hand's breadth too deep: the cup, the lens
    # and the field's glimpse in it all soft
    ((-0.001, 0.001, TOP + CUP_TOP + 0.012), None, 22.0, (-0.001, 0.001, TOP + 0.09), 2.8,
     False),
]


def table_frame(k):
    def build():
        scene = reset_scene()
        # a desk lamp at the left, a little to the front: the instrument's
        # shadow falls to the right across the wood, the varnish shines
        # broadly towards the lamp
        asset_desk_light((0.0, 0.0, TOP))
        # from straight above the top's grain must not be a regular stripe
        table = asset_worktable()
        table[0].data.materials[0] = mat_grained_wood()
        # the instrument stands well in from the table's front edge
        for obj in table:
            obj.location.y += 0.16
        # ground steel, not a card: the grinder's passes and a bright arris
        plate = mat_surface_ground_plate("eyepiece_plate", PLATE, srgb(92, 92, 91))
        # a ground chamfer round its top, wide enough to show from above
        asset_test_piece("eyepiece_plate", PLATE, plate, PLATE_XY, bevel=0.0014)
        asset_microscope(Materials(), standing(0.0, 0.0, TOP, math.radians(-20)))
        bpy.data.objects["microscope_eyecup"].data.materials[0] = mat_moulded_rubber(
            ribs=rib_count(CUP_R))
        # a steeper crown of coated glass: the lamp and the ceiling light
        # come back from it small, soft and bent, over a dim coloured bloom.
        # At the eyecup the flatter lens stays: a steep crown magnifies the
        # field's glimpse into a glow that fills the cup
        glass = bpy.data.objects["microscope_lens"]
        if k < len(KEYS) - 1:
            reshape_lens(glass, LENS_R, CROWN_Z)
        glass.data.materials[0] = mat_coated_lens()
        crinkle_black()
        setup_render(scene, 320, 240, samples=SAMPLES, exposure=-1.0)
        if k == len(KEYS) - 1:
            lens_glimpse()
            glow(scene)
            # all but a sliver of this picture is out of focus
            quiet_defocus(scene, 6.0, clamp=0.5)
        elif k == len(KEYS) - 2:
            # the lens down in the cup gathers light through glass: without
            # more samples and a clamp it is a spray of single bright pixels
            quiet_defocus(scene, 3.0, clamp=0.5)
            # but the lamp's own image in the crown, a direct reflection,
            # may stay bright: clamped as low, its blur is a dim grey smudge
            scene.cycles.sample_clamp_direct = 5.0
        else:
            # the plate's edges out of focus: a metal lit by a small lamp
            # sprays bright pixels into its blur without more samples
            quiet_defocus(scene, 1.5, clamp=1.0)
        (x, y, h), aim, lens, focus, fstop, shifted = KEYS[k]
        # the shift that brings the microscope's axis, at the lens, to the middle
        shift = ((-x / (h - LENS_Z) * lens / 36.0, -y / (h - LENS_Z) * lens / 36.0) if shifted
                 else (0, 0))
        cam = add_camera(scene, location=(x, y, h), target=aim or (x, y + 1e-4, 0.0), lens=lens,
                         shift=shift, focus=focus, fstop=fstop)
        if aim is None:
            cam.rotation_euler = (0.0, 0.0, 0.0)
        return scene
    return build


def crinkle_black():
    """From above, a glossy tube mirrors the lit table round its foot and
    turns brown and speckled: this one's enamel is a dull black finish, so
    it stays black, lit on its lamp side."""
    nt = bpy.data.materials["microscope_enamel"].node_tree
    ramp = next(nd for nd in nt.nodes if nd.type == "VALTORGB")
    for el, v in zip(ramp.color_ramp.elements, (0.78, 0.9)):
        el.color = (v, v, v, 1.0)
    nt.nodes["Principled BSDF"].inputs["Specular"].default_value = 0.06
    nt.nodes["Bump"].inputs["Strength"].default_value = 0.0


def lens_glimpse():
    """With the camera at the eyecup the lens fills with the lit field: a
    light grey circle right of the centre."""
    field = bpy.data.objects["microscope_field"]
    field.scale = (2.2, 2.2, 1.0)
    field.data.materials[0] = mat_glimpse()


def mat_glimpse(name="lens_glimpse", radius=LENS_R * 0.4):
    """The lit field far down the tube, a disc of radius (m) round its
    object's axis: brightest a little off its middle and fading to its
    edge, never a cut-out disc. The same greenish white as the field seen
    through the eyepiece; the lens's bluish bloom over it must not turn it
    cold."""
    n = Nodes(name)
    co = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(n.coord("Object"), co.inputs[0])
    x, y = co.outputs["X"], co.outputs["Y"]
    dx = n.math("SUBTRACT", x, radius * 0.2)
    r = n.math("DIVIDE", n.math("SQRT", n.math("ADD", n.math("MULTIPLY", dx, dx),
                                                 n.math("MULTIPLY", y, y))), radius)
    fade = n.new("ShaderNodeMapRange", interpolation_type="SMOOTHSTEP")
    n.nt.links.new(r, fade.inputs["Value"])
    n.set(fade, From_Min=1.0, From_Max=0.0)
    em = n.new("ShaderNodeEmission")
    n.nt.links.new(n.mix(fade.outputs["Result"], (0.30, 0.42, 0.26, 1.0), (0.80, 0.94, 0.66, 1.0)),
                   em.inputs["Color"])
    n.nt.links.new(n.math("MULTIPLY", fade.outputs["Result"], 3.0), em.inputs["Strength"])
    n.link(em, "Emission", n.out, "Surface")
    return n.mat


def glow(scene):
    """The camera's own lens at the eyecup: the bright glimpse blooms a
    little into the dark round it, and nothing stays crisp."""
    scene.use_nodes = True
    nt = scene.node_tree
    nt.nodes.clear()
    layers = nt.nodes.new("CompositorNodeRLayers")
    bloom = nt.nodes.new("CompositorNodeGlare")
    bloom.glare_type = "FOG_GLOW"
    bloom.quality = "HIGH"
    bloom.threshold = 0.05
    bloom.size = 8
    bloom.mix = 0.0
    soft = nt.nodes.new("CompositorNodeBlur")
    soft.filter_type = "GAUSS"
    soft.size_x = soft.size_y = 4
    out = nt.nodes.new("CompositorNodeComposite")
    nt.links.new(layers.outputs["Image"], bloom.inputs["Image"])
    nt.links.new(bloom.outputs["Image"], soft.inputs["Image"])
    nt.links.new(soft.outputs["Image"], out.inputs["Image"])
    scene.render.use_compositing = True


# the view through the eyepiece: 6 mm of the face across the picture, the
# round field stop a little narrower than its height
FIELD = 0.006
PX = FIELD / 320
DENT = (78 * PX / 2, (112 - 160) * PX, (120 - 84) * PX)   # rim radius, x, y on the face


def eyepiece_view():
    """The face as the eye sees it in the eyepiece: lit greenish white down
    the tube, horizontal grinding marks, the dark dent in the upper left
    of the round field and the measuring scale across it."""
    scene = reset_scene()
    t = 0.006
    a, dx, dy = DENT
    # the grinding marks: many, a pixel or two apart, each its own width
    # and darkness, in passes ground harder than their neighbours; pressed
    # nearly flat in the dent's middle
    face = dict(tint=srgb(196, 204, 196), angle=0.0, pitch=28e-6, roughness=0.24, scratch=1.0,
                streak=0.3, pits=6e-6, uneven=0.85, waver=(6e-6, 0.6e-3), cross=0.12, gouges=3,
                bend=0.06, glint=0.3, depth=2.0e-6,
                dirt=dict(dust=0.7, sheen=0.08, stain=0.25, size=60),
                stained=srgb(150, 140, 110))
    # the lamp leans to the upper left: the wall on that side turns away
    # from it and stays dark, the far wall faces it and lights towards the
    # rim as a thin bright crescent; the floor mottled by the ball
    wall = dict(colour=srgb(92, 100, 90), roughness=0.5, metallic=0.4, mottle=0.5, glow=2.8,
                bowl=20.0, keep=0.08, scored=0.4, tilt=(math.radians(135), 2.0), slope=0.4,
                tone=(0.15, 0.3, 0.3), texture=dict(flow=0.3, speck=0.6, matte=0.45),
                rim=(srgb(196, 206, 190), 0.07, math.radians(-45), 0.7),
                peel=dict(size=40e-6, contrast=0.3, wall=0.6), ghost=0.25)
    ring = dict(width=1.6, wander=0.8, grain=0.6, ragged=0.6, dark=0.9, crest=1.0, bright=0.7,
                colour=srgb(30, 34, 30), glint=(0.85, 1.0, 0.82, 1.0),
                lit=(math.radians(135), 0.5))
    mat = mat_micrograph("measured_face", a, face, wall, edge=0.6 * PX, px=PX, ring=ring)
    piece = asset_polished_face("measured_face", mat,
                                a, 0.010, PX, FIELD, pile=(10e-6, 90e-6), crest=1.0 * PX)[0]
    piece.location = (dx, dy, t)
    asset_tube_lamp(t + 0.25, 0.06, 0.16, colour=(0.80, 1.0, 0.78))
    stray_light(scene, 0.3, colour=(0.80, 1.0, 0.78, 1.0))
    asset_reticle((dx + 4 * PX, dy - 2 * PX), math.radians(-33), 0.0052, 0.0001, t + 2e-5)
    setup_render(scene, 320, 240, samples=SAMPLES, exposure=-1.7)
    ortho_camera(scene, FIELD, t)
    finish(scene, "eyepiece", blur=1, stop=((160, 120), 108, 16), fall=((150, 110), 0.6),
           hot=((140, 100), 70, 0.25), cast=(0.96, 1.0, 0.93), tilt=(0.2, 0.55, 0.95, 2))
    return scene


FRAMES = [(f"frame{k + 1}", table_frame(k)) for k in range(len(KEYS))]
FRAMES.append(("frame7", eyepiece_view))

if __name__ == "__main__":
    run_sequence("form9_eyepiece", FRAMES, sys.argv)
