#!/usr/bin/env python3
"""Builds the level settings that are not levels: the input settings of the level camera and the
tap ("InputConfig", a balance object) and the preloading settings of remote level content
("RemoteContentSettings"). Writes data/level/ and its own entries into catalog.json (entries of
other keys are kept). Deterministic: the same input gives the same bytes."""
from contentfiles import merge_catalog, write_json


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




def main():
    write_json("data/level/InputConfig.json", INPUT_CONFIG)
    write_json("data/level/RemoteContentSettings.json", REMOTE_CONTENT_SETTINGS)
    entries = [
        {"key": "InputConfig", "type": "InputConfig", "file": "data/level/InputConfig.json", "labels": ["Balance"]},
        {"key": "RemoteContentSettings", "type": "RemoteContentSettings",
         "file": "data/level/RemoteContentSettings.json", "labels": []},
    ]
    merge_catalog(entries)


if __name__ == "__main__":
    main()
