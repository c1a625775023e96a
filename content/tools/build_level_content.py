#!/usr/bin/env python3
"""Builds the level settings that are not levels: the input settings of the level camera and the
tap ("InputConfig", a balance object) and the preloading settings of remote level content
("RemoteContentSettings"). Writes data/level/ and its own entries into catalog.json (entries of
other keys are kept). Deterministic: the same input gives the same bytes."""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

INPUT_CONFIG = {
    "DragThreshold": 10.0,
    "ClickThreshold": 50.0,
    "zoomDamping": -1.0,
    "minZoom": 1,
    "dragSensitivity": 1.0,
    "dragDamping": -1.0,
    "dragInertia": 0.2,  # a short glide after a drag
    "minClickAreaMultiplier": 1.5,
    "maxClickAreaMultiplier": 2.0,
    "missClickAttempts": 1,
    "missClickTimeoutSeconds": 3.0,
    "missClickTemplate": "MissClickVfx",
}

REMOTE_CONTENT_SETTINGS = {
    "preloadCount": 10,
    "logLevelDebug": "Debug",
    "loadBeforeTutorial": False,
}


def write_json(relative, value):
    path = ROOT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=2) + "\n")


def main():
    write_json("data/level/InputConfig.json", INPUT_CONFIG)
    write_json("data/level/RemoteContentSettings.json", REMOTE_CONTENT_SETTINGS)
    entries = [
        {"key": "InputConfig", "type": "InputConfig", "file": "data/level/InputConfig.json", "labels": ["Balance"]},
        {"key": "RemoteContentSettings", "type": "RemoteContentSettings",
         "file": "data/level/RemoteContentSettings.json", "labels": []},
    ]
    catalog_path = ROOT / "catalog.json"
    catalog = json.loads(catalog_path.read_text())
    owned = {entry["key"] for entry in entries}
    catalog["entries"] = [e for e in catalog["entries"] if e["key"] not in owned] + entries
    catalog_path.write_text(json.dumps(catalog, indent=2) + "\n")


if __name__ == "__main__":
    main()
