#!/usr/bin/env python3
"""Builds the found-pet effects' content: the shared found effects ("EffectConfig"), the praise
labels ("RewardLabelSettings" with its label templates and their word sprites, drawn here in a
small block font), the particle templates ("SparkleBurst", "StarBurst") and their sprites, the hint
ring ("HighlightRing") and the distance-field generator ("SDFGenerator"). Writes data/effects/,
sprites/effects/ and its own entries into catalog.json (entries of other keys are kept); the found
chimes are in build_app_content.py with the other sounds. Deterministic: the same input gives the
same bytes. "Level content" draws the final art; these are plain stand-ins."""
import math

from contentfiles import ROOT, merge_catalog, write_json
from pngfile import write_png

GOLD = [1.0, 0.84, 0.2, 1.0]
AMBER = [1.0, 0.72, 0.25, 1.0]

BURST = {"rewardLabelVFXReferences": ["StarBurst"], "generalVFXReferences": ["SparkleBurst"]}

EFFECT_CONFIG = {
    "typeToEffectConfigList": [
        {"Type": "Regular", "effectData": dict(BURST, type="Fill", duration=0.35, sound="pet_found_1",
                                               fillColor=GOLD, customMaterial=None)},
        {"Type": "Special", "effectData": dict(BURST, type="Disappear", duration=0.3, sound="pet_found_2",
                                               fillColor=[1, 1, 1, 1], customMaterial=None)},
        {"Type": "Event", "effectData": dict(BURST, type="SdfMaterial", duration=0.35, sound="pet_found_3",
                                             fillColor=AMBER,
                                             customMaterial={"shader": "Quillory/SdfGlow",
                                                             "colors": {"_GlowColor": [1, 1, 1, 1]}})},
    ]
}

# 12 px of gradient: the margin the glow needs, which also widens the pets' tap circles.
SDF_GENERATOR = {"Mode": 8, "GradientSizePX": 12, "SetImportSettings": True,
                 "GeneratorMaterial": {"shader": "Quillory/SdfGenerator"}, "Targets": []}

WORDS = [("Great", "GREAT!", False), ("NiceFind", "NICE FIND!", False), ("SharpEyes", "SHARP EYES!", False),
         ("Wow", "WOW!", False), ("EagleEye", "EAGLE EYE!", True), ("Amazing", "AMAZING!", True)]

# A 5 x 7 block font for the praise words.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    " ": ["00000"] * 7,
}
CELL = 4  # pixels per font dot


def word_sprite(path, text, hard):
    width = (len(text) * 6 + 3) * CELL
    height = 11 * CELL
    fill = (120, 60, 200, 255) if hard else (240, 120, 40, 255)

    def pixel(x, y):
        cx, cy = x // CELL - 2, y // CELL - 2
        if 0 <= cy < 7 and 0 <= cx < len(text) * 6:
            glyph = FONT[text[cx // 6]]
            if cx % 6 < 5 and glyph[cy][cx % 6] == "1":
                return (255, 255, 255, 255)
        # A rounded badge behind the letters.
        rx, ry = min(x, width - 1 - x), min(y, height - 1 - y)
        corner = 3 * CELL
        if rx < corner and ry < corner and (corner - rx) ** 2 + (corner - ry) ** 2 > corner * corner:
            return (0, 0, 0, 0)
        return fill

    write_png(path, width, height, pixel)


def ring(x, y):
    d = math.hypot(x - 31.5, y - 31.5)
    if 24 <= d <= 30:
        edge = min(d - 24, 30 - d)
        return (255, 230, 80, int(255 * min(1.0, edge / 1.5 + 0.3)))
    return (0, 0, 0, 0)


def sparkle(x, y):
    dx, dy = abs(x - 7.5), abs(y - 7.5)
    if dx * dy < 2.5 and dx + dy < 8:
        return (255, 250, 200, 255)
    return (0, 0, 0, 0)


def star(x, y):
    dx, dy = x - 11.5, y - 11.5
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    limit = 6 + 5 * abs(math.cos(2.5 * a))
    return (255, 215, 60, 255) if r < limit else (0, 0, 0, 0)


def sprite_entry(key, file, ppu):
    return {"key": key, "type": "Sprite", "file": file, "settings": {"pixelsPerUnit": ppu}}


def main():
    entries = []
    write_png(ROOT / "sprites/effects/ring.png", 64, 64, ring)
    write_png(ROOT / "sprites/effects/sparkle.png", 16, 16, sparkle)
    write_png(ROOT / "sprites/effects/star.png", 24, 24, star)
    entries += [sprite_entry("HighlightRing", "sprites/effects/ring.png", 100),
                sprite_entry("Sparkle", "sprites/effects/sparkle.png", 100),
                sprite_entry("Star", "sprites/effects/star.png", 100)]
    bursts = {
        "SparkleBurst": {"sprite": "Sparkle", "count": 10, "duration": 0.15, "lifetime": [0.3, 0.55],
                         "speed": [0.8, 2.0], "size": [0.8, 1.4], "colors": [[1, 1, 0.85, 1], [1, 0.85, 0.4, 1]]},
        "StarBurst": {"sprite": "Star", "count": 16, "duration": 0.2, "lifetime": [0.4, 0.7],
                      "speed": [1.2, 2.8], "size": [0.8, 1.6], "gravity": 0.2,
                      "colors": [[1, 0.9, 0.3, 1], [1, 0.6, 0.2, 1], [1, 1, 1, 1]]},
    }
    for key, settings in bursts.items():
        entries.append({"key": key, "type": "Template", "builder": "ParticleBurst", "settings": settings})
    ordinary, hard = [], []
    for name, text, is_hard in WORDS:
        word_sprite(ROOT / f"sprites/effects/word_{name.lower()}.png", text, is_hard)
        entries.append(sprite_entry(f"RewardWord_{name}", f"sprites/effects/word_{name.lower()}.png", 100))
        entries.append({"key": f"RewardLabel_{name}", "type": "Template", "builder": "RewardLabel",
                        "settings": {"sprite": f"RewardWord_{name}"}})
        (hard if is_hard else ordinary).append(f"RewardLabel_{name}")
    write_json("data/effects/EffectConfig.json", EFFECT_CONFIG)
    write_json("data/effects/RewardLabelSettings.json",
               {"minCollectedItemsToReward": 4, "maxCollectedItemsToReward": 6,
                "rewardLabelTemplates": ordinary, "rewardLabelTemplatesForHard": hard})
    write_json("data/effects/SDFGenerator.json", SDF_GENERATOR)
    entries += [
        {"key": "EffectConfig", "type": "EffectConfig", "file": "data/effects/EffectConfig.json"},
        {"key": "RewardLabelSettings", "type": "RewardLabelSettings",
         "file": "data/effects/RewardLabelSettings.json"},
        {"key": "SDFGenerator", "type": "SDFGenerator", "file": "data/effects/SDFGenerator.json"},
    ]
    merge_catalog(entries)


if __name__ == "__main__":
    main()
