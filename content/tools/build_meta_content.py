#!/usr/bin/env python3
"""Builds the meta game's data content: the three booster data objects, the reward track, the pet
collection, the big-level unlock table, the start stock of a new player, the profile nicknames and
avatars, the catalog entries of the profile editor's and the meta views' templates, their
placeholder icons and the English texts of the pets. Writes the
sprite atlases under sprites/meta/, the data assets under data/meta/, the string table
data/strings/Game.en.json, and its own entries into catalog.json (entries of other keys are kept).
Deterministic: the same input gives the same bytes. Run it after changing anything below."""
import json
import math

from pngfile import write_png
from contentfiles import ROOT, merge_catalog, write_json

SMALL = 64
LARGE = 256

BOOSTERS = [
    # name, boosterId, colour
    ("Magnifier", (52, 120, 230)),
    ("Bone", (236, 214, 170)),
    ("Whistle", (60, 180, 110)),
]

PET_LEVELS = [2, 5, 9, 14, 20, 27, 35, 44, 54, 65]
PET_RARITIES = ["Common"] * 4 + ["Uncommon"] * 3 + ["Rare"] * 2 + ["Epic"]
PETS = [
    # English name, description, colour
    ("Biscuit", "A beagle pup who sniffs out every crumb in the house.", (214, 140, 70)),
    ("Mochi", "A round white kitten who naps in the warmest sunbeam.", (245, 235, 220)),
    ("Pip", "A tiny hamster with cheeks full of seeds for later.", (240, 190, 120)),
    ("Clover", "A lop-eared bunny who loves hiding in tall grass.", (150, 200, 90)),
    ("Pepper", "A spotted dalmatian who never sits still for long.", (70, 70, 80)),
    ("Nutmeg", "A squirrel who buries acorns and forgets where.", (170, 100, 50)),
    ("Sky", "A blue budgie who whistles a new tune every morning.", (90, 170, 240)),
    ("Coral", "A goldfish who blows bubbles shaped like hearts.", (250, 120, 100)),
    ("Shadow", "A black cat who appears wherever you look last.", (120, 80, 170)),
    ("Aurora", "A fox with a tail that glows like the northern lights.", (240, 90, 180)),
]

START_BOOSTERS = [("Magnifier", 3), ("Bone", 3)]
DEFAULT_NICKNAME = "Player"
NICKNAMES = [
    "Ace", "Alder", "Aria", "Basil", "Bean", "Blaze", "Bramble", "Breeze", "Brook", "Buddy",
    "Cedar", "Cinder", "Cloud", "Comet", "Cosmo", "Daisy", "Dash", "Dune", "Echo", "Ember",
    "Fern", "Finch", "Flint", "Frost", "Ginger", "Hazel", "Honey", "Indigo", "Ivy", "Jade",
    "Juniper", "Kiwi", "Lark", "Lumen", "Maple", "Marble", "Meadow", "Mint", "Nova", "Olive",
    "Onyx", "Orbit", "Pebble", "Pine", "Pixel", "Quill", "Rain", "River", "Robin", "Rusty",
    "Sage", "Scout", "Sparrow", "Storm", "Sunny", "Thistle", "Tiger_9", "Wren", "Zephyr", "Ziggy",
]
AVATAR_COLOURS = [
    (250, 170, 60), (90, 160, 240), (240, 110, 110), (120, 200, 120), (180, 120, 220),
    (70, 200, 200), (240, 200, 80), (230, 130, 190), (140, 140, 150), (200, 150, 100),
]
# The reward track: (levels to win, booster data, boosters paid), repeated from the first step.
REWARD_STEPS = [(3, "BoneBoosterData", 2), (5, "MagnifierBoosterData", 1)]

# The meta game's view templates, built by the game's template code under their names.
VIEW_TEMPLATES = ["RewardPopup", "PetCollectionPopup", "PetCollectionListPopup", "PetCollectionListElement",
                  "PetCollectionListElementPopup", "BigLevelWinPopup", "BigLevelStartPopup"]

BIG_LEVEL_REQUIRED_LEVELS = [5, 12, 20]
# The in-level boosters' balance, in seconds of game time.
MAGNIFIER_ATTRACT_SETTINGS = {
    "HardLevelFirstDelayInLevel": 10,
    "DefaultFirstDelayInLevel": 10,
    "HardLevelOtherDelaysInLevel": 20,
    "DefaultOtherDelaysInLevel": 20,
    "HardLevelNoDragDuration": 2,
    "DefaultNoDragDuration": 2,
}
BONE_STARTUP_SETTINGS = {
    "AutomaticUsesAtLevelStartCount": 3,
    "BeforeAutomaticUseAtLevelStartDelay": 0.5,
    "BetweenAutomaticUsesAtLevelStartDelay": 0.4,
}
WHISTLE_BALANCE = {"LifeTime": 10, "PetsForSearchCount": 3}
BOOSTER_TEXTS = {"video_not_loaded": "Video is not available. Try again later."}
BIG_LEVEL_INTERVAL = 10
# The big levels' feature switch, and the texts of the big levels' cards (keys as the level
# generator writes them) and of their reward popup.
BIG_LEVEL_SETTINGS = {"IsEnabled": True}
BIG_LEVEL_TEXTS = [
    ("Garden Party", "Find every pet hiding among the flower beds before the time runs out!"),
    ("Beach Day", "The pets are playing in the sand. Find them all before the tide comes in!"),
    ("Snowy Village", "Everyone is hiding in the snow. Find them all before the clock stops!"),
]
REWARD_WORDS = {"booster": "booster", "boosters": "boosters"}


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


CLEAR = (0, 0, 0, 0)


def booster_pixel(index, u, v):
    """u, v in [0, 1) inside one cell; a distinct shape per booster."""
    colour = BOOSTERS[index][1]
    x, y = u - 0.5, v - 0.5
    if index == 0:  # magnifier: a ring and a handle
        r = math.hypot(x + 0.08, y + 0.08)
        if 0.2 < r < 0.3:
            return colour + (255,)
        if r <= 0.2:
            return (200, 230, 255, 160)
        if abs((x - y) / math.sqrt(2)) < 0.05 and 0.1 < (x + y) / math.sqrt(2) < 0.42:
            return shade(colour, 0.6) + (255,)
        return CLEAR
    if index == 1:  # bone: a bar with two knobs at each end
        if abs(y) < 0.08 and abs(x) < 0.3:
            return colour + (255,)
        for kx in (-0.3, 0.3):
            for ky in (-0.09, 0.09):
                if math.hypot(x - kx, y - ky) < 0.1:
                    return colour + (255,)
        return CLEAR
    # whistle: a body and a mouthpiece
    if math.hypot(x + 0.08, y - 0.05) < 0.22:
        return colour + (255,)
    if -0.05 < y < 0.12 and 0.05 < x < 0.42:
        return shade(colour, 0.75) + (255,)
    return CLEAR


def pet_pixel(index, u, v):
    """A face in the pet's colour: a head, two ears and two eyes."""
    colour = PETS[index][2]
    x, y = u - 0.5, v - 0.52
    for ex in (-0.11, 0.11):
        if math.hypot(x - ex, y + 0.04) < 0.045:
            return (30, 30, 30, 255)
    head = math.hypot(x, y * 1.1)
    if head < 0.3:
        return colour + (255,)
    if head < 0.33:
        return shade(colour, 0.6) + (255,)
    for side in (-1, 1):
        ex, ey = x * side - 0.2, y + 0.28
        if ey < 0 and ey > -0.2 and abs(ex) < (ey + 0.2) * 0.6:
            return shade(colour, 0.8) + (255,)
    return CLEAR


def background_pixel(index, u, v):
    """A rounded square in a light tint of the pet's colour."""
    colour = PETS[index][2]
    x, y = abs(u - 0.5), abs(v - 0.5)
    corner = math.hypot(max(0.0, x - 0.35), max(0.0, y - 0.35))
    if x < 0.47 and y < 0.47 and corner < 0.12:
        return tuple(int(c * 0.35 + 255 * 0.65) for c in colour) + (255,)
    return CLEAR


def avatar_pixel(index, u, v):
    """A filled disc in the avatar's colour with a lighter face circle on it; the first is the default."""
    colour = AVATAR_COLOURS[index]
    r = math.hypot(u - 0.5, v - 0.5)
    if r < 0.47:
        if math.hypot(u - 0.5, v - 0.42) < 0.2:
            return shade(colour, 1.3) + (255,)
        return colour + (255,)
    return CLEAR


def atlas(path, cells, size, pixel):
    write_png(path, size * cells, size, lambda x, y: pixel(x // size, (x % size + 0.5) / size, (y + 0.5) / size))


def sprite_entry(key, file, cell, size):
    return {
        "key": key,
        "type": "Sprite",
        "file": file,
        "labels": ["MetaIcons"],
        "settings": {"rect": [cell * size, 0, size, size], "pixelsPerUnit": 100},
    }


def data_entry(key, type_name, labels=("Balance",)):
    return {"key": key, "type": type_name, "file": f"data/meta/{key}.json", "labels": list(labels)}


def main():
    entries = []
    for size in (SMALL, LARGE):
        suffix = "Small" if size == SMALL else "Large"
        boosters_file = f"sprites/meta/boosters_{size}.png"
        pets_file = f"sprites/meta/pets_{size}.png"
        backgrounds_file = f"sprites/meta/pet_backgrounds_{size}.png"
        atlas(ROOT / boosters_file, len(BOOSTERS), size, booster_pixel)
        atlas(ROOT / pets_file, len(PETS), size, pet_pixel)
        atlas(ROOT / backgrounds_file, len(PETS), size, background_pixel)
        for i, (name, _) in enumerate(BOOSTERS):
            entries.append(sprite_entry(f"{name}BoosterIcon_{suffix}", boosters_file, i, size))
        avatars_file = f"sprites/meta/avatars_{size}.png"
        atlas(ROOT / avatars_file, len(AVATAR_COLOURS), size, avatar_pixel)
        for i in range(len(AVATAR_COLOURS)):
            entries.append(sprite_entry(f"Avatar_{i:02d}_{suffix}", avatars_file, i, size))
        for i in range(len(PETS)):
            entries.append(sprite_entry(f"Pet_{i + 1:02d}_Icon_{suffix}", pets_file, i, size))
            entries.append(sprite_entry(f"Pet_{i + 1:02d}_Background_{suffix}", backgrounds_file, i, size))

    for name, _ in BOOSTERS:
        key = f"{name}BoosterData"
        write_json(f"data/meta/{key}.json", {
            "boosterId": name,
            "smallIconRef": f"{name}BoosterIcon_Small",
            "largeIconRef": f"{name}BoosterIcon_Large",
        })
        entries.append(data_entry(key, "BoosterData"))

    write_json("data/meta/InitialPlayerData.json", {
        "startBoosters": [{"key": name, "value": count} for name, count in START_BOOSTERS],
    })
    entries.append(data_entry("InitialPlayerData", "InitialPlayerData"))
    write_json("data/meta/ProfileNicknameConfig.json", {
        "defaultNickname": DEFAULT_NICKNAME,
        "uniqueNicknames": NICKNAMES,
    })
    entries.append(data_entry("ProfileNicknameConfig", "ProfileNicknameConfig", labels=("Profile",)))
    avatars = [{"smallIcon": f"Avatar_{i:02d}_Small", "largeIcon": f"Avatar_{i:02d}_Large"}
               for i in range(len(AVATAR_COLOURS))]
    write_json("data/meta/ProfileIconConfig.json", {"defaultIcon": avatars[0], "otherIcons": avatars[1:]})
    entries.append(data_entry("ProfileIconConfig", "ProfileIconConfig", labels=("Profile",)))
    # The profile editor's views; their builders are registered by the game (ProfileEditorTemplates).
    for key in ("ProfileEditorPopup", "ProfileEditorIcon"):
        entries.append({"key": key, "type": "Template"})

    for key, values in (("MagnifierBoosterAttractSettings", MAGNIFIER_ATTRACT_SETTINGS),
                        ("BoneBoosterStartupSettings", BONE_STARTUP_SETTINGS),
                        ("WhistleBalance", WHISTLE_BALANCE)):
        write_json(f"data/meta/{key}.json", values)
        entries.append(data_entry(key, key))

    pets = []
    strings = dict(BOOSTER_TEXTS)
    for i, ((title, info, _), level, rarity) in enumerate(zip(PETS, PET_LEVELS, PET_RARITIES)):
        number = f"{i + 1:02d}"
        pets.append({
            "RequireLevel": level,
            "petIcon": {"smallIcon": f"Pet_{number}_Icon_Small", "largeIcon": f"Pet_{number}_Icon_Large"},
            "backgroundIcon": {"smallIcon": f"Pet_{number}_Background_Small",
                               "largeIcon": f"Pet_{number}_Background_Large"},
            "LocalizationNameKey": f"pet_{number}_name",
            "LocalizationInfoKey": f"pet_{number}_info",
            "rarity": rarity,
        })
        strings[f"pet_{number}_name"] = title
        strings[f"pet_{number}_info"] = info
    write_json("data/meta/PetCollectionBalanceObject.json", {"petItemsData": pets})
    entries.append(data_entry("PetCollectionBalanceObject", "PetCollectionBalanceObject"))

    write_json("data/meta/RewardBalance.json", {
        "Rewards": [{"LevelsCount": levels, "boosterData": booster, "BoostersCount": count}
                    for levels, booster, count in REWARD_STEPS],
    })
    entries.append(data_entry("RewardBalance", "RewardBalance"))
    # A locked pet's name in the collection grid.
    strings["empty_dog_name"] = "???"
    entries.extend({"key": key, "type": "Template"} for key in VIEW_TEMPLATES)

    write_json("data/meta/GlobalGameConfig.json", {
        "CoreBigLevelRequiredLevel": BIG_LEVEL_REQUIRED_LEVELS,
        "ExtraBigLevelRequiredLevelInterval": BIG_LEVEL_INTERVAL,
    })
    entries.append(data_entry("GlobalGameConfig", "GlobalGameConfig"))
    write_json("data/meta/BigLevelSettings.json", BIG_LEVEL_SETTINGS)
    entries.append(data_entry("BigLevelSettings", "BigLevelSettings", labels=()))
    for index, (title, description) in enumerate(BIG_LEVEL_TEXTS):
        strings[f"big_level_{index}_name"] = title
        strings[f"big_level_{index}_desc"] = description
    strings.update(REWARD_WORDS)

    # The game's string table "Game" in English: these keys belong to this tool; others are kept.
    strings_path = ROOT / "data" / "strings" / "Game.en.json"
    table = json.loads(strings_path.read_text()) if strings_path.exists() else {}
    table.update(strings)
    write_json("data/strings/Game.en.json", dict(sorted(table.items())))

    merge_catalog(entries, labels=["MetaIcons", "Profile"])


if __name__ == "__main__":
    main()
