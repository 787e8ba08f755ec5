"""Clothes of the operator: the sleeve of a blue work coat over the forearm."""

import math

import bmesh
import bpy

from .core import asset_rng, link


def work_coat_sleeve(M, name, pose, hand):
    """Loose cotton sleeve round the forearm (hand coordinates, along -x),
    ending in a stitched cuff pose.sleeve behind the wrist; folds bunch up
    behind the cuff and run slantwise along the arm."""
    rng = asset_rng(f"{name}_sleeve")
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(4)]
    x0 = -pose.sleeve - 0.03
    x1 = -pose.forearm - 0.04
    cuff = tube(f"{name}_cuff", -pose.sleeve, x0 + 0.002, lambda a, u: 0.0385 + 0.0008 * math.sin(2 * a),
                M.get("coat"), hand, 0.0025)

    def radius(a, u):
        # u: metres behind the cuff
        bunch = math.exp(-u / 0.06) * 0.006 * max(0.0, math.sin(u * 140 + phases[0] + 0.8 * math.sin(a)))
        slant = 0.0035 * math.sin(3 * a + u * 35 + phases[1]) + 0.002 * math.sin(5 * a - u * 60 + phases[2])
        sag = 0.004 * max(0.0, -math.sin(a)) * min(1.0, u / 0.05)
        return 0.043 + min(u, 0.03) * 0.15 + bunch + slant + sag
    body = tube(f"{name}_sleeve", x0, x1, radius, M.get("coat"), hand, 0.0015)
    return [cuff, body]


def tube(name, xa, xb, radius, material, hand, thickness, rings=40, segs=48):
    """Open tube along x from xa to xb (hand coordinates), radius(a, u)
    at angle a and distance u from xa, given a cloth thickness."""
    bm = bmesh.new()
    grid = []
    for i in range(rings + 1):
        x = xa + (xb - xa) * i / rings
        u = abs(x - xa)
        row = []
        for j in range(segs):
            a = 2 * math.pi * j / segs
            r = radius(a, u)
            row.append(bm.verts.new((x, r * math.cos(a), r * math.sin(a))))
        grid.append(row)
    for i in range(rings):
        for j in range(segs):
            k = (j + 1) % segs
            bm.faces.new((grid[i][j], grid[i][k], grid[i + 1][k], grid[i + 1][j]))
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    for p in me.polygons:
        p.use_smooth = True
    me.materials.append(material)
    obj = link(bpy.data.objects.new(name, me))
    obj.parent = hand
    shell = obj.modifiers.new("cloth", "SOLIDIFY")
    shell.thickness = thickness
    shell.offset = 0.0
    sub = obj.modifiers.new("smooth", "SUBSURF")
    sub.levels = sub.render_levels = 1
    return obj
