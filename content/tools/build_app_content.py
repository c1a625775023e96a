#!/usr/bin/env python3
"""Builds the application shell's content: the two remote-configuration default balance objects,
the music and popup sound clips (synthesised here) and the audio event table that names them.
Writes data/app/, audio/ and data/audio/AudioEvents.json, and its own entries into catalog.json
(entries of other keys are kept). Deterministic: the same input gives the same bytes."""
import math
import struct
import wave
from contentfiles import ROOT, merge_catalog, write_json

RATE = 22050

BALANCE = {
    "DefaultABTestSegmentationSettings": {"remoteLabel": "default"},
    "DefaultProjectAdsSettings": {"LevelToStartWhistle": 11},
}

# key, file, seconds, notes (Hz), volume, group, loop
CLIPS = [
    ("LobbyMusic", "lobby_music.wav", 4.0, [262, 330, 392, 330], 0.5, "MusicVolume", True),
    ("GameplayMusic", "gameplay_music.wav", 4.0, [294, 370, 440, 370], 0.5, "MusicVolume", True),
    ("PopupOpen", "popup_open.wav", 0.15, [660, 880], 0.8, "SfxVolume", False),
    ("PopupClose", "popup_close.wav", 0.15, [880, 660], 0.8, "SfxVolume", False),
    # The found chimes of the three pet kinds (regular, big level, tournament).
    ("pet_found_1", "pet_found_1.wav", 0.3, [1047, 1319], 0.8, "SfxVolume", False),
    ("pet_found_2", "pet_found_2.wav", 0.3, [988, 1245], 0.8, "SfxVolume", False),
    ("pet_found_3", "pet_found_3.wav", 0.4, [1175, 1480, 1760], 0.8, "SfxVolume", False),
    # The level's own: a costly miss, a countdown step, a button press, the curtain moving.
    ("miss_click", "miss_click.wav", 0.15, [196, 147], 0.8, "SfxVolume", False),
    ("countdown_tick", "countdown_tick.wav", 0.1, [880], 0.8, "SfxVolume", False),
    ("button_click", "button_click.wav", 0.06, [1200], 0.6, "SfxVolume", False),
    ("curtain", "curtain.wav", 0.35, [330, 262, 220], 0.6, "SfxVolume", False),
    # The whistle offer appearing on the HUD.
    ("whistle_show", "whistle_show.wav", 0.3, [1568, 2093, 1568], 0.7, "SfxVolume", False),
    # The win popup's confetti: a quick rising arpeggio.
    ("win_confetti", "win_confetti.wav", 0.6, [784, 988, 1175, 1568], 0.8, "SfxVolume", False),
]


VIEW_TEMPLATES = ["SettingsPopup"]


def write_clip(path, seconds, notes):
    frames = int(RATE * seconds)
    per_note = frames // len(notes)
    data = bytearray()
    phase = 0.0
    for i in range(frames):
        note = notes[min(i // per_note, len(notes) - 1)]
        t = (i % per_note) / per_note
        envelope = min(1.0, t * 20) * min(1.0, (1 - t) * 20)
        phase += 2 * math.pi * note / RATE
        sample = int(0.3 * envelope * math.sin(phase) * 32767)
        data += struct.pack("<h", sample)
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(data))




def main():
    entries = []
    for key, value in BALANCE.items():
        write_json(f"data/app/{key}.json", value)
        entries.append({"key": key, "type": key, "file": f"data/app/{key}.json", "labels": ["Balance"]})
    events = []
    for key, file, seconds, notes, volume, group, loop in CLIPS:
        write_clip(ROOT / "audio" / file, seconds, notes)
        clip_key = f"AudioClip_{key}"
        entries.append({"key": clip_key, "type": "AudioClip", "file": f"audio/{file}"})
        events.append({"key": key, "clip": clip_key, "volume": volume, "group": group, "loop": loop})
    write_json("data/audio/AudioEvents.json", {"events": events})
    entries.append({"key": "AudioEvents", "type": "Binary", "file": "data/audio/AudioEvents.json"})
    # The application's view templates; their builders are registered by the game (SettingsViews).
    entries.extend({"key": key, "type": "Template"} for key in VIEW_TEMPLATES)

    merge_catalog(entries)


if __name__ == "__main__":
    main()
