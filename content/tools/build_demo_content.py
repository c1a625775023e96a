#!/usr/bin/env python3
"""Builds the demo content: draws the pets atlas of the content folder and, in the engine tests' own
fixture folder (tests/engine/assets/fixture), the demo level's picture; packs the demo level's
package and writes its size and SHA-256 into the fixture's catalog.json. Run it after changing
anything under the fixture's package-src/."""
import hashlib
import json
import struct
from pathlib import Path

from pngfile import write_png

ROOT = Path(__file__).resolve().parent.parent
FIXTURE = ROOT.parent / "tests" / "engine" / "assets" / "fixture"


def pets_atlas(x, y):
    # Two 32x32 cells: an orange disc (the cat) and a brown square (the dog) on transparency.
    cx, cy = x % 32 - 15.5, y - 15.5
    if x < 32:
        return (240, 150, 40, 255) if cx * cx + cy * cy < 14 * 14 else (0, 0, 0, 0)
    return (120, 80, 40, 255) if abs(cx) < 12 and abs(cy) < 12 else (0, 0, 0, 0)


def level_picture(x, y):
    return (40 + x * 3, 120 + y * 2, 200 - x, 255)


def pack(folder):
    files = sorted(p for p in folder.rglob("*") if p.is_file())
    names = [p.relative_to(folder).as_posix().encode() for p in files]
    out = bytearray(b"QPAK") + struct.pack("<II", 1, len(files))
    for name, path in zip(names, files):
        out += struct.pack("<H", len(name)) + name + struct.pack("<Q", path.stat().st_size)
    for path in files:
        out += path.read_bytes()
    return bytes(out)


def main():
    write_png(ROOT / "sprites" / "pets.png", 64, 32, pets_atlas)
    write_png(FIXTURE / "package-src" / "level_0" / "picture.png", 48, 32, level_picture)
    archive = pack(FIXTURE / "package-src" / "level_0")
    (FIXTURE / "remote").mkdir(exist_ok=True)
    (FIXTURE / "remote" / "level_0.qpak").write_bytes(archive)
    catalog_path = FIXTURE / "catalog.json"
    catalog = json.loads(catalog_path.read_text())
    for package in catalog["packages"]:
        if package["name"] == "level_0":
            package["size"] = len(archive)
            package["sha256"] = hashlib.sha256(archive).hexdigest()
    catalog_path.write_text(json.dumps(catalog, indent=2) + "\n")


if __name__ == "__main__":
    main()
