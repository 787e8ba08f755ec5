"""Material node trees built in code."""

import bpy


class Nodes:
    """Small helper to build a material node tree in code."""

    def __init__(self, name):
        self.mat = bpy.data.materials.new(name)
        self.mat.use_nodes = True
        self.nt = self.mat.node_tree
        self.nt.nodes.clear()
        self.out = self.new("ShaderNodeOutputMaterial")
        self.bsdf = self.new("ShaderNodeBsdfPrincipled")
        self.link(self.bsdf, "BSDF", self.out, "Surface")

    def new(self, kind, **props):
        n = self.nt.nodes.new(kind)
        for k, v in props.items():
            setattr(n, k, v)
        return n

    def link(self, a, out, b, inp):
        self.nt.links.new(a.outputs[out], b.inputs[inp])

    def set(self, node, **inputs):
        for k, v in inputs.items():
            node.inputs[k.replace("_", " ")].default_value = v
        return node

    def coord(self, kind="Object"):
        return self.new("ShaderNodeTexCoord").outputs[kind]

    def noise(self, scale, detail=4.0, rough=0.5, vector="Object", seed=0.0):
        n = self.new("ShaderNodeTexNoise")
        n.noise_dimensions = "4D"
        n.inputs["Scale"].default_value = scale
        n.inputs["Detail"].default_value = detail
        n.inputs["Roughness"].default_value = rough
        n.inputs["W"].default_value = seed
        if vector is not None:
            self.nt.links.new(self.coord(vector), n.inputs["Vector"])
        return n

    def ramp(self, src, stops):
        """Colour ramp from socket src; stops [(pos, (r,g,b,a) or value)]."""
        r = self.new("ShaderNodeValToRGB")
        self.nt.links.new(src, r.inputs["Fac"])
        els = r.color_ramp.elements
        while len(els) > len(stops):
            els.remove(els[-1])
        while len(els) < len(stops):
            els.new(0.5)
        for el, (pos, col) in zip(els, stops):
            el.position = pos
            el.color = col if isinstance(col, tuple) else (col, col, col, 1.0)
        return r

    def math(self, op, a, b=None, clamp=False):
        m = self.new("ShaderNodeMath", operation=op, use_clamp=clamp)
        for i, v in enumerate((a, b)):
            if v is None:
                continue
            if isinstance(v, (int, float)):
                m.inputs[i].default_value = v
            else:
                self.nt.links.new(v, m.inputs[i])
        return m.outputs[0]

    def mix(self, fac, a, b, blend="MIX"):
        m = self.new("ShaderNodeMixRGB", blend_type=blend)
        for sock, v in ((m.inputs[0], fac), (m.inputs[1], a), (m.inputs[2], b)):
            if isinstance(v, (int, float)):
                sock.default_value = v
            elif isinstance(v, tuple):
                sock.default_value = v
            else:
                self.nt.links.new(v, sock)
        return m.outputs[0]

    def bump(self, height, strength, distance=0.001, normal=None):
        b = self.new("ShaderNodeBump")
        b.inputs["Strength"].default_value = strength
        b.inputs["Distance"].default_value = distance
        self.nt.links.new(height, b.inputs["Height"])
        if normal is not None:
            self.nt.links.new(normal, b.inputs["Normal"])
        return b.outputs["Normal"]

    def edge_mask(self, radius=0.002):
        """1 on rounded edges, 0 on flat faces (bevel normal vs true normal)."""
        bev = self.new("ShaderNodeBevel", samples=6)
        bev.inputs["Radius"].default_value = radius
        geo = self.new("ShaderNodeNewGeometry")
        dot = self.new("ShaderNodeVectorMath", operation="DOT_PRODUCT")
        self.nt.links.new(bev.outputs["Normal"], dot.inputs[0])
        self.nt.links.new(geo.outputs["Normal"], dot.inputs[1])
        return self.math("SUBTRACT", 1.0, dot.outputs["Value"], clamp=True)


def srgb(r, g, b):
    """8-bit sRGB to linear RGBA."""
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return (lin(r), lin(g), lin(b), 1.0)
