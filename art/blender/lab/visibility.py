"""Ray visibility of objects that only the camera may see.

Some things in a shot are pictures rather than matter: the scale in the
eyepiece's focal plane, or the glint of a freshly polished dent, which
stands in for the lamp's reflection. They must show to the camera without
lighting, shadowing or reflecting in anything round them. This module
sets that and nothing else: no materials, no placement."""


def eye_only(obj):
    """Seen by the camera but by no other light path."""
    obj.visible_shadow = False
    obj.visible_diffuse = False
    obj.visible_glossy = False
    obj.visible_transmission = False
    obj.visible_volume_scatter = False
    return obj
