"""Lists the files that make one shot's photographs, for the render cache.

    python3 art/blender/shot_inputs.py <shot>

prints, one per line and relative to art/blender/, the shot script,
render_settings.py, every module of the lab package the shot imports
(directly or through other lab modules, including the package's own
__init__.py, which every lab import runs) and the data files those modules
read: art/imprints.json for a module that names it, and everything in
art/humans/ for a module that names that folder.

It reads the sources only (Python's ast); it does not import Blender or run
anything, so it answers in a few milliseconds on any machine. It does not
follow imports made by computed names.
"""

import ast
import os
import sys

BLENDER = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(BLENDER)


def module_file(name):
    """The file of a lab module given its dotted name, or None."""
    parts = name.split(".")
    if parts[0] != "lab":
        return None
    base = os.path.join(BLENDER, *parts)
    for path in (base + ".py", os.path.join(base, "__init__.py")):
        if os.path.isfile(path):
            return path
    return None


def module_name(path):
    rel = os.path.relpath(path, BLENDER)[:-3].replace(os.sep, ".")
    return rel[:-len(".__init__")] if rel.endswith(".__init__") else rel


def imported(path):
    """Dotted names of the lab modules one file imports."""
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read(), path)
    own = module_name(path) if path.startswith(os.path.join(BLENDER, "lab")) else ""
    package = own if path.endswith("__init__.py") else own.rpartition(".")[0]
    names = []
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            names += [a.name for a in node.names]
        elif isinstance(node, ast.ImportFrom):
            if node.level:
                base = package.split(".")
                base = base[:len(base) - (node.level - 1)]
                stem = ".".join(base + ([node.module] if node.module else []))
            else:
                stem = node.module or ""
            names.append(stem)
            # "from . import hands" and "from lab import core" name modules too
            names += [f"{stem}.{a.name}" for a in node.names]
    found = []
    for name in names:
        parts = name.split(".")
        # importing lab.x.y runs lab/__init__.py and lab/x/__init__.py first
        for k in range(1, len(parts) + 1):
            found.append(".".join(parts[:k]))
    return [n for n in found if module_file(n)]


def inputs(shot):
    script = os.path.join(BLENDER, "shots", shot + ".py")
    files = [script, os.path.join(BLENDER, "render_settings.py")]
    todo = list(files)
    seen = set(files)
    while todo:
        for name in imported(todo.pop()):
            path = module_file(name)
            if path not in seen:
                seen.add(path)
                files.append(path)
                todo.append(path)
    data = []
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if "imprints.json" in text:
            data.append(os.path.join(ART, "imprints.json"))
        if "humans" in text:
            for root, _, names in os.walk(os.path.join(ART, "humans")):
                data += [os.path.join(root, n) for n in names]
    files = sorted(set(files) | set(data))
    return [os.path.relpath(p, BLENDER) for p in files]


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: shot_inputs.py <shot>")
    if not os.path.isfile(os.path.join(BLENDER, "shots", sys.argv[1] + ".py")):
        sys.exit(f"no such shot: {sys.argv[1]}")
    print("\n".join(inputs(sys.argv[1])))
