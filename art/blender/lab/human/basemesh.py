"""Reads the vendored human base mesh (art/humans/): the skin faces, the two
shape targets, the skeleton's joints and the skinning weights, all in the
lab's units (Z up, metres, the person facing -y with the left side at +x).

It only reads and converts; it makes no Blender data. The parsed result is
kept for the life of the process, since every frame of a sequence builds the
operator afresh from it.
"""

import json
import os

from mathutils import Vector

DATA = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "humans"))
TARGETS = ("caucasian-male-young.target",
           "universal-male-young-averagemuscle-averageweight.target")
SCALE = 0.1           # the files are in decimetres
# knuckle : middle : distal phalanx of a man's finger, knuckle to tip
# (after Buryanov & Kotiuk, Proportions of hand segments, Int. J. Morphol.
# 28(3), 2010); the base mesh's fingers are also a little long for its hand
PHALANX_RATIO = (1.0, 0.6, 0.45)
FINGER_SCALE = 0.92

_cache = {}


def to_lab(x, y, z):
    """File coordinates (decimetres, Y up, facing +z) to the lab's."""
    return Vector((x * SCALE, -z * SCALE, y * SCALE))


def read_obj(path):
    """All vertex positions of the file, and the faces of the group `body`
    (0-based indices into that list) in file order."""
    verts, faces = [], []
    group = None
    with open(path) as f:
        for line in f:
            if line.startswith("v "):
                _, x, y, z = line.split()[:4]
                verts.append([float(x), float(y), float(z)])
            elif line.startswith("g "):
                group = line.split(None, 1)[1].strip()
            elif line.startswith("f ") and group == "body":
                faces.append(tuple(int(t.split("/")[0]) - 1 for t in line.split()[1:]))
    return verts, faces


def add_target(verts, path, weight=1.0):
    with open(path) as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            i, dx, dy, dz = line.split()
            v = verts[int(i)]
            v[0] += weight * float(dx)
            v[1] += weight * float(dy)
            v[2] += weight * float(dz)


class BaseMesh:
    """The skin after the targets: co (lab units, body vertices only),
    faces (into co), joints {name: position}, bones {name: (head joint,
    tail joint, parent)}, weights {bone: [(vertex, weight)]}."""

    def __init__(self):
        raw, faces = read_obj(os.path.join(DATA, "base.obj"))
        for t in TARGETS:
            add_target(raw, os.path.join(DATA, t))
        used = sorted({i for f in faces for i in f})
        # the body's vertices come first in the file; keep their numbering
        assert used == list(range(len(used))), "body vertices are not the first ones"
        self.co = [to_lab(*raw[i]) for i in used]
        self.faces = faces
        with open(os.path.join(DATA, "default.mhskel")) as f:
            skel = json.load(f)
        self.joints = {name: sum((to_lab(*raw[i]) for i in idx), Vector()) / len(idx)
                       for name, idx in skel["joints"].items()}
        self.bones = {name: (b["head"], b["tail"], b["parent"])
                      for name, b in skel["bones"].items()}
        with open(os.path.join(DATA, "default_weights.mhw")) as f:
            w = json.load(f)["weights"]
        n = len(self.co)
        self.weights = {b: [(i, wt) for i, wt in pairs if i < n] for b, pairs in w.items()}
        for finger in (2, 3, 4, 5):
            self.reproportion_finger(finger, "L")
            self.reproportion_finger(finger, "R")

    def tip(self, bone):
        """The skin point farthest along a distal phalanx: the fingertip."""
        h = self.head(bone)
        u = (self.tail(bone) - h).normalized()
        return max((self.co[i] for i, w in self.weights[bone] if w > 0.5),
                   key=lambda v: (v - h).dot(u))

    def reproportion_finger(self, finger, side):
        """The base mesh's fingers have phalanges of nearly equal length;
        a man's middle finger goes about 1 : 0.6 : 0.45 from the knuckle
        out. Each phalanx is stretched along its own axis to those
        proportions (the finger a little shorter overall), and every skin
        vertex moves by the blend of its bones' moves."""
        names = [f"finger{finger}-{k}.{side}" for k in (1, 2, 3)]
        heads = [self.head(b) for b in names]
        axes = [(self.tail(b) - self.head(b)).normalized() for b in names]
        ends = heads[1:] + [self.tip(names[2])]
        old = [(e - h).length for h, e in zip(heads, ends)]
        total = sum(old) * FINGER_SCALE
        new = [total * r / sum(PHALANX_RATIO) for r in PHALANX_RATIO]
        starts = [heads[0]]
        for k in range(2):
            starts.append(starts[-1] + axes[k] * new[k])
        moves = {}
        for k, b in enumerate(names):
            s = new[k] / old[k]
            for i, wt in self.weights[b]:
                v = self.co[i]
                along = max(0.0, (v - heads[k]).dot(axes[k]))
                moved = starts[k] + (v - heads[k]) + axes[k] * (along * (s - 1.0))
                acc = moves.setdefault(i, [Vector(), 0.0])
                acc[0] += (moved - v) * wt
                acc[1] += wt
        self._apply_moves(moves)
        for k, b in enumerate(names):
            hj, tj, _ = self.bones[b]
            self.joints[hj] = starts[k].copy()
            self.joints[tj] = starts[k] + axes[k] * (self.tail(b) - heads[k]).length \
                * new[k] / old[k]

    def _apply_moves(self, moves):
        """Vertices move by the weighted moves of the finger bones; the
        weight they have on other bones (the palm) holds them still."""
        own = {}
        for pairs in self.weights.values():
            for i, wt in pairs:
                if i in moves:
                    own[i] = own.get(i, 0.0) + wt
        for i, (d, wt) in moves.items():
            self.co[i] = self.co[i] + d / max(own[i], 1e-9)

    def head(self, bone):
        return self.joints[self.bones[bone][0]]

    def tail(self, bone):
        return self.joints[self.bones[bone][1]]


def base_mesh():
    if "mesh" not in _cache:
        _cache["mesh"] = BaseMesh()
    return _cache["mesh"]
