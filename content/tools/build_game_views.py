#!/usr/bin/env python3
"""Lists the views of the game scene in catalog.json: the HUD, the small popups, the lobby screen,
the pooled miss mark, the thrown bone, the whistle popup, the next-level popup and the win popup,
each a template stored under its class name and built by the builder of the same name
(level/scene/GameViews.cpp; for the boosters' views meta/levelboosters/BoosterTemplates.cpp; for
the game states' views level/states/GameStateViews.cpp). Entries of other keys are kept.
Deterministic."""
from contentfiles import merge_catalog


VIEWS = [
    "GameplayHud",
    "CurtainPopup",
    "TextPopup",
    "CounterPopup",
    "LobbyScreen",
    "TimeRunningOutPopup",
    "HealthLeftPopup",
    "TimeOutPopup",
    "MissClickVfx",
    "BoneBooster",
    "WhistlePopup",
    "NextLevelPopup",
    "WinPopup",
]


def main():
    merge_catalog([{"key": key, "type": "Template"} for key in VIEWS])


if __name__ == "__main__":
    main()
