"""The holder's steel seen close in the loading close-up: its hardened
point, the slotted set screw and the threaded collar above it.

The set screw is a cheese head with a cut slot, turned round the holder
until its head nearly faces the camera, the slot slanting across the
middle of the head so its lower wall catches the lamp above the dark
groove; its chamfered rim catches the light. The collar above the holder
is cut with a fine thread whose crests each carry a line of light, in the
same steel as the holder. The holder and its point are hardened tool
steel, ground, so their sheen runs along the cone in a cool streak
rather than mirroring the rust (shining steel sees the plate only as a dark
grey sheet, lab.loading_closeup's: at this low angle the point would show
nothing but the plate's lit top, and read as copper).

Deliberately not here: the plate, the lights and the camera.
"""

import math

import bmesh
import bpy

from .core import asset_seed, lathe, mesh_object
from .nodes import Nodes, srgb

def mat_hardened_point(name="hardened_point"):
    """The holder and its point: hardened tool steel, turned and then ground.
    The wheel leaves fine rings round the axis, so the sheen is drawn out
    along the cone's side into a long cool streak instead of mirroring the
    plate; the steel is a cold grey, a little darker than polished work."""
    n = Nodes(name)
    seed = asset_seed(name)
    co = n.coord("Object")
    rings = n.new("ShaderNodeTexWave", wave_type="RINGS", rings_direction="Z")
    n.set(rings, Scale=1.0 / 0.00025, Distortion=2.0, Detail=3.0)
    n.nt.links.new(co, rings.inputs["Vector"])
    # now and then a deeper ring where the wheel dwelt
    band = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(co, band.inputs[0])
    dwell = n.noise(1.0 / 0.0015, 2.0, 0.5, vector=None, seed=seed)
    comb = n.new("ShaderNodeCombineXYZ")
    n.nt.links.new(band.outputs["Z"], comb.inputs["Z"])
    n.nt.links.new(comb.outputs[0], dwell.inputs["Vector"])
    smudge = n.noise(1.0 / 0.006, 4.0, 0.6, seed=seed + 1).outputs["Fac"]
    col = n.ramp(smudge, [(0.3, srgb(128, 133, 140)), (0.75, srgb(152, 157, 164))])
    n.nt.links.new(col.outputs["Color"], n.bsdf.inputs["Base Color"])
    rough = n.ramp(n.math("ADD", n.math("MULTIPLY", smudge, 0.6),
                          n.math("MULTIPLY", dwell.outputs["Fac"], 0.4)),
                   [(0.3, 0.26), (0.75, 0.38)])
    n.nt.links.new(rough.outputs["Color"], n.bsdf.inputs["Roughness"])
    tangent = n.new("ShaderNodeTangent", direction_type="RADIAL", axis="Z")
    n.nt.links.new(tangent.outputs["Tangent"], n.bsdf.inputs["Tangent"])
    n.set(n.bsdf, Metallic=1.0, Anisotropic=0.75)
    h = n.math("ADD", n.math("MULTIPLY", rings.outputs["Fac"], 0.5),
               n.math("MULTIPLY", dwell.outputs["Fac"], 0.5))
    n.nt.links.new(n.bump(h, 0.25, 0.0001), n.bsdf.inputs["Normal"])
    return n.mat


def mat_slot_grime(name="slot_grime"):
    """The slot's cut walls, dulled by old oil and grinding dust: a dark
    steel whose upper wall still catches the lamp."""
    n = Nodes(name)
    n.set(n.bsdf, Base_Color=srgb(70, 68, 66), Metallic=0.7, Roughness=0.45)
    return n.mat


def asset_hardened_point():
    """Give the indenter holder and its point the ground tool-steel finish;
    returns the material, for the set screw to share."""
    mat = mat_hardened_point()
    holder = bpy.data.objects.get("indenter_holder")
    if holder is not None:
        holder.material_slots[0].material = mat
    return mat


def asset_slotted_set_screw(material, slot_material, turn=math.radians(-80),
                            slant=math.radians(35)):
    """Replace the holder's set screw and its slot with a cheese-head screw
    whose slot is cut into the head; turn swings it round the spindle from
    the holder's right side towards the front, slant turns the slot about
    the screw's own axis. The slot's walls take slot_material (old oil and
    grime). Returns the new objects."""
    old = bpy.data.objects.get("indenter_set_screw")
    if old is None:
        return []
    r0, spindle_y, z = old.location.x, old.location.y, old.location.z
    for name in ("indenter_set_screw", "indenter_set_screw_slot"):
        ob = bpy.data.objects.get(name)
        if ob is not None:
            bpy.data.objects.remove(ob, do_unlink=True)
    head = lathe("indenter_set_screw", [(0, 0), (0.004, 0), (0.004, 0.0024), (0.0036, 0.0031),
                                        (0.0033, 0.0032), (0, 0.0032)], material, 48)
    # the slot, cut across the head's crown
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=(0.0016, 0.012, 0.0036), verts=bm.verts)
    bmesh.ops.translate(bm, vec=(0, 0, 0.0032), verts=bm.verts)
    cutter = mesh_object("indenter_set_screw_cutter", bm, slot_material, smooth=False)
    cutter.parent = head
    cutter.rotation_euler.z = slant
    cutter.hide_render = True
    cutter.display_type = "WIRE"
    cut = head.modifiers.new("slot", "BOOLEAN")
    cut.operation = "DIFFERENCE"
    cut.solver = "EXACT"
    cut.material_mode = "TRANSFER"
    cut.object = cutter
    # the screw lies along the holder's radius at the turned angle
    head.rotation_euler = (0.0, math.pi / 2, turn)
    head.location = (r0 * math.cos(turn), spindle_y + r0 * math.sin(turn), z)
    return [head, cutter]


def asset_threaded_collar(material=None, pitch=0.0015, depth=0.0007):
    """Replace the spindle's threaded collar with one whose thread is cut
    into its surface (rings of crest and root, the pitch too fine for the
    lead to show), with a plain band on top and a chamfer below; it keeps
    the collar's height, radius and place; material is its turned steel
    (the sleeve's, if None)."""
    old = bpy.data.objects.get("spindle_threaded_collar")
    sleeve = bpy.data.objects.get("spindle_sleeve")
    if old is None:
        return None
    zs = [v.co.z for v in old.data.vertices]
    r = max(v.co.xy.length for v in old.data.vertices)
    z_top, z_bot = max(zs), min(zs)
    loc = old.location.copy()
    material = material or (sleeve or old).material_slots[0].material
    bpy.data.objects.remove(old, do_unlink=True)
    prof = [(0, z_top), (r, z_top), (r, z_top - 0.001)]
    z = z_top - 0.001
    while z - pitch > z_bot + 0.0012:
        # crest flat, flank down to the root, short root, flank back up
        prof += [(r - depth, z - pitch * 0.45), (r - depth, z - pitch * 0.6), (r, z - pitch * 0.95)]
        z -= pitch
        prof.append((r, z))
    prof += [(r - 0.0015, z_bot), (0, z_bot)]
    collar = lathe("spindle_threaded_collar", prof, material, 96, auto_smooth=20.0)
    collar.location = loc
    return collar
