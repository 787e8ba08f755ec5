"""The lab's operator: a real human base mesh (art/humans/, CC0) read,
rigged, posed by joint angles and inverse kinematics, skinned, clothed in a
blue work coat and dressed for the shot.

    from lab.human import Grip, Hand, Pose, Reach, asset_operator

Modules: basemesh (reading the files), rig (mesh and skeleton in Blender),
limits (ranges of motion), pose (angles and IK), grip (fingers closing on
an object), skin, clothes, head, operator (the asset), contacts (named
hand placements). It builds people; it places no camera and no light.
"""

from .contacts import on_box_side, on_cylinder, on_table  # noqa: F401
from .grip import Grip  # noqa: F401
from .operator import Operator, asset_operator, eye_of, skeleton_for  # noqa: F401
from .pose import FLOOR, Hand, Pose, Reach  # noqa: F401
