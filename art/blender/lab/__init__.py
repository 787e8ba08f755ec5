"""The hardness lab: one procedural model shared by every photograph.

World units are metres. The bench top is z = 0; the tester faces -y (towards
the student), x runs to the student's right. The spindle axis of the tester
stands at (0, SPINDLE_Y); the elevating screw shares that axis.

A shot builds the lab around the tester with scene.build_lab(state) from a
core.LabState, adds what else it shows (the operator from human, the
microscope, the work table) and places its own camera. Each asset draws its
randomness from core.asset_rng(name), so a change to one asset never
reshuffles another, and nothing depends on the wall clock.

The package itself imports nothing: a shot depends on the modules it names
and theirs, and the render cache hashes just those.
"""
