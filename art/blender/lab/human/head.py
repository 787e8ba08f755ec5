"""The operator's eyes, his hair and, where asked, his spectacles (built
by lab.human.spectacles). Eyes and spectacles are built round the rest
head and moved with the head bone.

The hair is short, mid-to-dark brown, combed back: strands grown on the
posed scalp cap (a shell of the skin made by lab.human.clothes, which
stays beneath them as the hair's dark ground), lying back and down over
the head, thinner and shorter at the hairline so that the forehead, the
temples and the nape show a soft, broken edge and not the rim of a cap.
The brows stay shells of the skin.
"""

import math

import bmesh
import bpy
from mathutils import Matrix, Vector

from ..core import asset_seed, mesh_object
from .skin import smooth_step
from ..nodes import Nodes, srgb
from .basemesh import base_mesh
from .spectacles import asset_spectacles

EYE_R = 0.0118
HAIR_LENGTH = 0.017       # the longest strands, on the crown (m)
HAIR_RATE = 4.0           # Blender grows a hair strand this many times its start velocity


def head_matrix(op):
    """World matrix taking rest-pose points of the head to where they are."""
    sk = op.skeleton
    h0 = sk.head0["head"]
    g = sk.G("head").to_4x4()
    return (sk.place @ Matrix.Translation(sk.head("head")) @ g @ Matrix.Translation(-h0))


def eyes_to(op, target, most=40.0, name="operator"):
    """Turn the eyeballs about their centres to look at target (world), at
    most `most` degrees off the head's own line of sight: looking down into
    an eyepiece, the eyes do the last part of the turn."""
    for s in ("L", "R"):
        obj = bpy.data.objects.get(f"{name}_eye_{s}")
        if obj is None:
            continue
        c = obj.matrix_world.translation.copy()
        ahead = (obj.matrix_world.to_3x3() @ Vector((0.0, -1.0, 0.0))).normalized()
        want = (Vector(target) - c).normalized()
        axis = ahead.cross(want)
        if axis.length < 1e-6:
            continue
        turn = Matrix.Rotation(min(ahead.angle(want), math.radians(most)), 4, axis.normalized())
        obj.matrix_world = (Matrix.Translation(c) @ turn @ Matrix.Translation(-c)
                            @ obj.matrix_world)


def mat_eye(name="eyeball"):
    """White of the eye round a brown iris and black pupil, looking along
    the object's -y; a clear wet coat over it."""
    n = Nodes(name)
    co = n.coord("Object")
    sep = n.new("ShaderNodeSeparateXYZ")
    n.nt.links.new(co, sep.inputs[0])
    r = n.math("SQRT", n.math("ADD", n.math("MULTIPLY", sep.outputs["X"], sep.outputs["X"]),
                              n.math("MULTIPLY", sep.outputs["Z"], sep.outputs["Z"])))
    front = n.math("LESS_THAN", sep.outputs["Y"], 0.0)
    iris = n.math("MULTIPLY", n.math("LESS_THAN", r, 0.0058), front)
    pupil = n.math("MULTIPLY", n.math("LESS_THAN", r, 0.0024), front)
    col = n.mix(iris, srgb(222, 214, 204), srgb(92, 62, 38))
    col = n.mix(pupil, col, srgb(8, 6, 6))
    n.nt.links.new(col, n.bsdf.inputs["Base Color"])
    n.set(n.bsdf, Roughness=0.05, Specular=0.6, Clearcoat=1.0, Clearcoat_Roughness=0.02)
    return n.mat


def asset_eyes(op, name):
    m = base_mesh()
    hm = head_matrix(op)
    mat = mat_eye(f"{name}_eye")
    objs = []
    for s in ("L", "R"):
        bm = bmesh.new()
        bmesh.ops.create_uvsphere(bm, u_segments=32, v_segments=16, radius=EYE_R)
        obj = mesh_object(f"{name}_eye_{s}", bm, mat)
        obj.matrix_world = hm @ Matrix.Translation(m.head(f"eye.{s}"))
        objs.append(obj)
    return objs


def asset_glasses(op, name):
    """The spectacles (lab.human.spectacles), built on the rest head and
    moved with it."""
    hm = head_matrix(op)
    objs = asset_spectacles(f"{name}_glasses")
    for o in objs:
        o.matrix_world = hm @ o.matrix_world
    return objs


def mat_strands(name="hair_strands", melanin=0.8):
    """Hair fibres: brown by their melanin, with the two highlights of hair
    (a white one, a coloured one further along), a little varied."""
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nt = mat.node_tree
    nt.nodes.clear()
    hair = nt.nodes.new("ShaderNodeBsdfHairPrincipled")
    hair.parametrization = "MELANIN"
    for k, v in (("Melanin", melanin), ("Melanin Redness", 0.2), ("Roughness", 0.38),
                 ("Radial Roughness", 0.45), ("Coat", 0.1), ("Random Color", 0.15),
                 ("Random Roughness", 0.2)):
        hair.inputs[k].default_value = v
    out = nt.nodes.new("ShaderNodeOutputMaterial")
    nt.links.new(hair.outputs[0], out.inputs["Surface"])
    return mat


def static_copy(obj, name):
    """A new object holding obj's evaluated mesh in world space, without
    its last (thickening) modifier: the outer face alone."""
    solid = obj.modifiers[-1]
    solid.show_viewport = False
    bpy.context.view_layer.update()
    dg = bpy.context.evaluated_depsgraph_get()
    me = bpy.data.meshes.new_from_object(obj.evaluated_get(dg))
    solid.show_viewport = True
    me.transform(obj.matrix_world)
    new = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(new)
    return new


def hairline_groups(obj):
    """Vertex groups `density` and `length`: low at the cap's rim, full a
    couple of centimetres in, with a ragged transition."""
    me = obj.data
    rim = {}
    for e in me.edges:
        rim[e.key] = 0
    for p in me.polygons:
        for k in p.edge_keys:
            rim[k] += 1
    edge = {i for k, c in rim.items() if c == 1 for i in k}
    pts = [me.vertices[i].co for i in edge]
    dens = obj.vertex_groups.new(name="density")
    length = obj.vertex_groups.new(name="length")
    seed = asset_seed(obj.name, 100.0)
    for v in me.vertices:
        d = min(((v.co - q).length for q in pts), default=1.0)
        ragged = 0.5 + 0.5 * math.sin(v.co.x * 410 + seed) * math.sin(v.co.y * 370 + v.co.z * 290)
        t = smooth_step(d + 0.006 * ragged, 0.0, 0.022)
        dens.add([v.index], 0.12 + 0.88 * t, "REPLACE")
        length.add([v.index], 0.35 + 0.65 * t, "REPLACE")


def fade_cap(cap):
    """Let the cap thin out to nothing over its last centimetre and a half,
    so that at the hairline skin shows between the strands, not a rim."""
    m = base_mesh()
    g = cap.vertex_groups["keep"].index
    kept = {v.index for v in cap.data.vertices if any(e.group == g for e in v.groups)}
    inside = {i for f in m.faces if all(j in kept for j in f) for i in f}
    rim = {i for f in m.faces if any(j in inside for j in f) and not all(j in inside for j in f)
           for i in f if i in inside}
    rim_co = [m.co[i] for i in rim]
    solid = cap.data.color_attributes.new("solid", "FLOAT_COLOR", "POINT")
    for i in inside:
        d = min(((m.co[i] - q).length for q in rim_co), default=1.0)
        f = smooth_step(d, 0.002, 0.016)
        solid.data[i].color = (f, f, f, 1.0)
    mat = cap.data.materials[0].copy()
    nt = mat.node_tree
    out = next(n for n in nt.nodes if n.type == "OUTPUT_MATERIAL")
    bsdf = out.inputs["Surface"].links[0].from_socket
    attr = nt.nodes.new("ShaderNodeAttribute")
    attr.attribute_name = "solid"
    clear = nt.nodes.new("ShaderNodeBsdfTransparent")
    mix = nt.nodes.new("ShaderNodeMixShader")
    nt.links.new(attr.outputs["Fac"], mix.inputs["Fac"])
    nt.links.new(clear.outputs[0], mix.inputs[1])
    nt.links.new(bsdf, mix.inputs[2])
    nt.links.new(mix.outputs[0], out.inputs["Surface"])
    cap.data.materials[0] = mat


def asset_hair(op, cap, name, melanin=0.8):
    """Short hair strands grown on the posed scalp cap, combed back and
    down, on top of the cap (which is darkened to the hair's root colour)."""
    grown = static_copy(cap, f"{name}_hair_strands")
    grown.data.materials.clear()
    grown.data.materials.append(cap.data.materials[0])
    fade_cap(cap)
    mat = mat_strands(f"{name}_hair_strands", melanin)
    grown.data.materials.append(mat)
    grown.show_instancer_for_render = False      # the strands only; the cap is below
    hairline_groups(grown)
    mod = grown.modifiers.new("hair", "PARTICLE_SYSTEM")
    ps = mod.particle_system
    ps.seed = int(asset_seed(f"{name}_hair_strands"))
    ps.vertex_group_density = "density"
    ps.vertex_group_length = "length"
    st = ps.settings
    st.type = "HAIR"
    st.count = 7000
    st.emit_from = "FACE"
    st.use_advanced_hair = True
    sk = op.skeleton
    comb = sk.place.to_3x3() @ sk.G("head") @ Vector((0.0, 0.9, -0.3))
    # a strand grows HAIR_RATE times its start velocity: half along the
    # scalp's normal, the rest combed back and down
    v = HAIR_LENGTH / HAIR_RATE
    st.normal_factor = v * 0.75
    st.object_align_factor = comb.normalized() * v * 0.7
    st.child_type = "INTERPOLATED"
    st.child_nbr = 1
    st.rendered_child_count = 9
    st.child_length_threshold = 0.3
    st.clump_factor = 0.25
    st.roughness_1 = 0.0015
    st.roughness_endpoint = 0.0025
    st.roughness_2 = 0.002
    st.roughness_2_size = 0.5
    st.root_radius, st.tip_radius, st.radius_scale = 1.0, 0.25, 0.00045
    st.render_step = 3
    st.display_step = 2
    st.material = 2
    return [grown]


def asset_head(M, op, name, glasses=False):
    objs = asset_eyes(op, name)
    if glasses:
        objs += asset_glasses(op, name)
    return objs
