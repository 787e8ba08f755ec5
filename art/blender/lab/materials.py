"""The material library every asset draws from."""

from .metals import (mat_bakelite, mat_black_oxide, mat_brass, mat_chrome, mat_forged_steel,
                     mat_ground_steel, mat_knurled_steel, mat_painted_cast_iron,
                     mat_specimen_steel, mat_threaded_steel)
from .nodes import srgb
from .surfaces import mat_cloth, mat_glass, mat_ink, mat_paper, mat_rubber, mat_tiles, mat_wall, mat_wood


class Materials:
    """One instance of every material, created on first use."""

    def __init__(self):
        self._cache = {}

    def get(self, key):
        if key not in self._cache:
            self._cache[key] = {
                "paint": lambda: mat_painted_cast_iron(),
                "paint_weights": lambda: mat_painted_cast_iron(
                    "weight_paint", srgb(58, 64, 62), wear=0.8),
                "steel": lambda: mat_ground_steel(),
                "chrome": lambda: mat_chrome(),
                "brass": lambda: mat_brass(),
                "bakelite": lambda: mat_bakelite(),
                "rubber": lambda: mat_rubber(),
                "tiles": lambda: mat_tiles(),
                "wall": lambda: mat_wall(),
                "coat": lambda: mat_cloth("work_coat", srgb(40, 68, 122)),
                "wood": lambda: mat_wood(),
                "paper": lambda: mat_paper(),
                "glass": lambda: mat_glass(),
                "specimen": lambda: mat_specimen_steel(rust=0.0),
                "rusty": lambda: mat_specimen_steel("rusty_plate", rust=1.0),
                "polished": lambda: mat_ground_steel("polished_face", srgb(228, 229, 231), 0.012,
                                                     streaks=0.006, anisotropic=0.1),
                "ink": lambda: mat_ink(),
                "paint_grey_green": lambda: mat_painted_cast_iron(
                    "grey_green_paint", srgb(104, 118, 104), wear=0.3),
                "knurl": lambda: mat_knurled_steel(),
                "thread": lambda: mat_threaded_steel(),
                "oxide": lambda: mat_black_oxide(),
                "forged": lambda: mat_forged_steel(),
                "protocol": lambda: mat_paper("protocol_paper", ruled=True),
                "hardboard": lambda: mat_wood("hardboard", srgb(92, 60, 36)),
                "alu": lambda: mat_ground_steel("aluminium", srgb(190, 192, 194), 0.4),
                "bench_edge": lambda: mat_ground_steel("bench_edge", srgb(120, 122, 120), 0.45),
            }[key]()
        return self._cache[key]
