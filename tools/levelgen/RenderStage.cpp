/*
 * Run chains the whole stage: Load gathers the inputs, Render builds the content in memory, the
 * content check judges it, and files are written only after that. Render pairs rows with layouts
 * by position and hands both to RenderLevel, which fills two things side by side: the ContentSet
 * that turns into files and catalog entries, and a CheckedLevel holding the same sprites and keys
 * for the check. AddSharedContent then adds what the levels have in common. Finish merges in the
 * hand-written catalog, so the final catalog and the package archives are read after it.
 */
#include "tools/levelgen/RenderStage.h"

#include <filesystem>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

#include "engine/base/File.h"
#include "tools/levelgen/Atlas.h"
#include "tools/levelgen/LayoutFile.h"
#include "tools/levelgen/LevelArt.h"
#include "tools/levelgen/SharedArt.h"
#include "tools/levelgen/Sounds.h"
#include "tools/levelgen/TemplateFormats.h"

namespace levelgen {
namespace {

constexpr const char* kEffectConfigKey = "EffectConfig";
constexpr const char* kRewardLabelsKey = "RewardLabelSettings";
constexpr const char* kRingKey = "HighlightRing";

// Picture pixels to world units, with the origin at the picture's centre. At width 2048 and 100
// pixels per unit, px 512 becomes (512 - 1024) / 100 = -5.12.
double WorldX(double px, const Layout& layout) {
    return (px - layout.width / 2.0) / layout.pixelsPerUnit;
}
// The subtraction is the other way round from WorldX because picture y grows downwards and world y
// upwards: at height 2048, py 512 becomes +5.12.
double WorldY(double py, const Layout& layout) {
    return (layout.height / 2.0 - py) / layout.pixelsPerUnit;
}

// The size is stored in hundredths, so a row size of 1250 gives 12.5 for both axes. The name,
// icon, reward and timer keys are written for big levels only; an ordinary level's config lacks
// them altogether.
std::string ConfigText(const LevelRow& row, const Layout& layout, const std::string& templateKey) {
    OrderedJson json;
    json["Difficulty"] = row.difficulty;
    json["LevelTemplate"] = templateKey;
    json["LevelTemplateName"] = layout.templateName;
    json["PetsToFind"] = layout.pets.size();
    json["whistleSettings"] = row.whistle;
    json["petsToActivateWhistleDelta"] = row.whistleDelta;
    json["HorizontalSize"] = row.size / 100.0;
    json["VerticalSize"] = row.size / 100.0;
    json["health"] = row.health;
    json["petIndexesToBeFoundFirst"] = OrderedJson::array();
    json["petIndexesToBeFoundLast"] = layout.petIndexesToBeFoundLast;
    json["infinityBoosters"] = false;
    if (row.big) {
        json["localizeNameKey"] = fmt::format("big_level_{}_name", row.index);
        json["localizeDescriptionKey"] = fmt::format("big_level_{}_desc", row.index);
        json["smallIconRef"] = row.key + "_Icon_Small";
        json["largeIconRef"] = row.key + "_Icon_Large";
        json["rewardData"] = row.reward;
        json["rewardCount"] = row.rewardCount;
        json["startTimerInSeconds"] = row.startTimerInSeconds;
        json["restoreTimeInSeconds"] = row.restoreTimeInSeconds;
    }
    return json.dump(1) + "\n";
}

// Fills `content` and `checked` from the same sprites, keys and positions, so the check sees what
// the level ships. Without a package the files go under levels/<key>/ to keep levels apart; inside
// a package they sit at its root, where no other level can clash with them.
void RenderLevel(const LevelRow& row, const Layout& layout, ContentSet& content, CheckedLevel& checked) {
    const std::string package = RenderStage::PackageOf(row);
    const std::string folder = package.empty() ? "levels/" + row.key + "/" : "";
    const std::string templateKey = RenderStage::TemplateKey(row);
    checked.key = row.key;
    checked.big = row.big;
    checked.package = package;
    checked.health = row.health;
    checked.petsToFind = static_cast<int>(layout.pets.size());
    checked.lastIds = layout.petIndexesToBeFoundLast;
    checked.pixelsPerUnit = layout.pixelsPerUnit;

    LevelTemplateData data;
    data.effectConfig = kEffectConfigKey;
    data.ring = kRingKey;

    checked.picture = LevelArt::Picture(layout);
    // One count serves both axes, so the picture must be square with a side that is a multiple of
    // TileSize: 2048 gives 2 and thus four tiles, and the integer division would drop a remainder.
    const int tiles = layout.width / RenderStage::TileSize;
    for (int ty = 0; ty < tiles; ++ty) {
        for (int tx = 0; tx < tiles; ++tx) {
            const int size = RenderStage::TileSize;
            std::string key = fmt::format("{}_Picture_{}_{}", row.key, tx, ty);
            std::string file = fmt::format("{}picture_{}_{}.png", folder, tx, ty);
            content.AddFile(package, file,
                            checked.picture.Crop(tx * size, ty * size, size, size).EncodePng());
            content.AddEntry(package, SpriteEntry(key, file, 0, 0, size, size, layout.pixelsPerUnit));
            // Sprites are placed by their centres, hence the half tile: tile 0 of a 2048-pixel
            // picture is centred on pixel 512.
            data.tiles.push_back({key, WorldX((tx + 0.5) * size, layout), WorldY((ty + 0.5) * size, layout)});
        }
    }
    if (row.big) {
        SharedArt::AddBigLevelIcons(content, row.key, checked.picture);
    }

    Atlas pets(2048);
    for (const auto& pet : layout.pets) {
        Image sprite = LevelArt::Pet(pet);
        // The check's copy is taken here, before the sprite is moved into the atlas below; after
        // that move its contents can't be relied on.
        checked.pets.push_back({sprite, pet.spriteLeft, pet.spriteTop});
        checked.tapPoints.push_back({pet.tapX, pet.tapY});
        std::string key = fmt::format("{}_Pet_{:02}", row.key, pet.id);
        pets.Add(key, std::move(sprite));
        data.items.push_back({key, WorldX(pet.spriteLeft + pet.spriteWidth / 2.0, layout),
                              WorldY(pet.spriteTop + pet.spriteHeight / 2.0, layout)});
    }
    Atlas props(2048);
    for (std::size_t i = 0; i < layout.occluders.size(); ++i) {
        OccluderSprite sprite = LevelArt::Occluder(layout.occluders[i]);
        std::string key = fmt::format("{}_Prop_{:02}", row.key, i);
        // The position needs the image's size, so it is worked out before the image is moved into
        // the atlas. Prop keys use the occluder's index, while pet keys use the pet's own id.
        data.occluders.push_back({key, WorldX(sprite.left + sprite.image.Width() / 2.0, layout),
                                  WorldY(sprite.top + sprite.image.Height() / 2.0, layout)});
        checked.occluders.push_back({sprite.image, sprite.left, sprite.top});
        props.Add(key, std::move(sprite.image));
    }
    // Both atlases go through the same steps, and the address tells which file name to use. Props
    // are skipped when the layout has no occluders, so no props.png is made; the pet atlas is
    // built in either case.
    for (auto* atlas : {&pets, &props}) {
        if (atlas == &props && layout.occluders.empty()) {
            continue;
        }
        // Build reports where each sprite landed, and those slots become the catalog entries, so
        // entries can't be added until the atlas is built.
        std::vector<AtlasSlot> slots;
        Image image = atlas->Build(slots);
        std::string file = folder + (atlas == &pets ? "pets.png" : "props.png");
        content.AddFile(package, file, image.EncodePng());
        for (const auto& slot : slots) {
            content.AddEntry(package, SpriteEntry(slot.key, file, slot.x, slot.y, slot.width, slot.height,
                                                  layout.pixelsPerUnit));
        }
    }
    for (const auto& tile : data.tiles) {
        checked.spriteKeys.push_back(tile.sprite);
    }
    for (const auto& item : data.items) {
        checked.spriteKeys.push_back(item.sprite);
    }
    for (const auto& occluder : data.occluders) {
        checked.spriteKeys.push_back(occluder.sprite);
    }

    // The template goes into the level's package beside the sprites it names, or into the base
    // content when the package name is empty.
    OrderedJson templateEntry;
    templateEntry["key"] = templateKey;
    templateEntry["type"] = "Template";
    templateEntry["builder"] = TemplateFormats::LevelBuilder;
    templateEntry["file"] = folder + "template.json";
    content.AddText(package, folder + "template.json", TemplateFormats::LevelTemplate(data));
    content.AddEntry(package, templateEntry);

    // The config goes into the base content even when the level has a package, so it can be found
    // by the row's key without opening that package.
    std::string configFile = "data/levels/" + row.key + ".json";
    content.AddText("", configFile, ConfigText(row, layout, templateKey));
    content.AddEntry("", DataEntry(row.key, row.big ? "BigLevelConfig" : "LevelConfig", configFile));
}

// One effect per item type, matched by position with the found sounds, which must therefore number
// at least three. Only the last type, Event, uses "Fill"; the fill colour is set on the others
// too.
std::vector<TemplateFormats::Effect> Effects() {
    std::vector<TemplateFormats::Effect> effects;
    const char* types[] = {"Regular", "Special", "Event"};
    for (int i = 0; i < 3; ++i) {
        TemplateFormats::Effect effect;
        effect.itemType = types[i];
        effect.effectType = i == 2 ? "Fill" : "Disappear";
        effect.duration = 0.5;
        effect.rewardLabelVfx = {"FoundVfx_Stars"};
        effect.generalVfx = {"FoundVfx_Sparkles", "FoundVfx_Ring"};
        effect.sound = Sounds::FoundSounds()[static_cast<std::size_t>(i)];
        effect.fill[0] = 1.0;
        effect.fill[1] = 0.85;
        effect.fill[2] = 0.3;
        effect.fill[3] = 1.0;
        effects.push_back(effect);
    }
    return effects;
}

void AddSharedContent(const RenderInput& input, ContentSet& content, CheckedSet& checked) {
    // The mode covers everything added up to the matching call with false. Level content is added
    // before it is switched on, so it isn't affected.
    content.SetYieldToHandWritten(true);
    SharedArt::Add(content);
    Sounds::Add(content);
    checked.effects = Effects();
    content.AddText("", "data/levels/EffectConfig.json", TemplateFormats::EffectConfig(checked.effects));
    content.AddEntry(
        "", DataEntry(kEffectConfigKey, TemplateFormats::EffectConfigType, "data/levels/EffectConfig.json"));
    // These entries carry settings and no file, so no text is added for them. The FoundVfx keys
    // must stay equal to the names that Effects() refers to.
    for (auto [key, sprite, count] :
         {std::tuple<const char*, const char*, int>{"FoundVfx_Sparkles", "FoundSparkle", 12},
          {"FoundVfx_Ring", "HighlightRing", 1},
          {"FoundVfx_Stars", "FoundStar", 8},
          {"ConfettiVfx", "Ui_Confetti_0", 60}}) {
        OrderedJson entry;
        entry["key"] = key;
        entry["type"] = "Template";
        entry["builder"] = "ParticleEffect";
        // A braced list of pairs that each start with a string becomes a JSON object here, not an
        // array of arrays.
        entry["settings"] = {{"sprite", sprite}, {"count", count}};
        content.AddEntry("", entry);
    }
    std::vector<std::string> ordinary, hard;
    for (const auto& word : SharedArt::PraiseWords()) {
        ordinary.push_back(SharedArt::LabelKey(word));
    }
    for (const auto& word : SharedArt::HardPraiseWords()) {
        hard.push_back(SharedArt::LabelKey(word));
    }
    checked.ordinaryPraiseLabels = static_cast<int>(ordinary.size());
    content.AddText("", "data/levels/RewardLabelSettings.json",
                    TemplateFormats::RewardLabelSettings(4, 6, ordinary, hard));
    content.AddEntry("", DataEntry(kRewardLabelsKey, TemplateFormats::RewardLabelSettingsType,
                                   "data/levels/RewardLabelSettings.json"));
    content.SetYieldToHandWritten(false);
    // What ships is checked: the hand-written settings where the content has them.
    if (!input.handEffectConfig.empty()) {
        checked.effects = TemplateFormats::ReadEffectConfig(input.handEffectConfig);
    }
    // Replaces the generated count by the length of the hand-written list; a file without that
    // list counts as 0 labels.
    if (!input.handRewardLabels.empty()) {
        auto labels = nlohmann::json::parse(input.handRewardLabels);
        checked.ordinaryPraiseLabels =
            static_cast<int>(labels.value("rewardLabelTemplates", nlohmann::json::array()).size());
    }
}

}  // namespace

// An empty name means the base content. Ordinary level 1 gives an empty name and level 2 gives
// "level_2", whereas big level 1 already gives "big_level_1".
std::string RenderStage::PackageOf(const LevelRow& row) {
    if (row.big) {
        return fmt::format("big_level_{}", row.index);
    }
    return row.index < 2 ? std::string() : fmt::format("level_{}", row.index);
}

std::string RenderStage::TemplateKey(const LevelRow& row) {
    return fmt::format("{}Template_{}", row.big ? "BigLevel" : "Level", row.index);
}

// Layouts are appended in the order of the rows, ordinary levels before big ones. Render relies on
// that order, as nothing else ties a layout to its row. A missing layout, file or required key
// throws instead of leaving a gap.
RenderInput RenderStage::Load(const std::string& tablePath, const std::string& layoutFolder,
                              const std::string& contentFolder) {
    RenderInput input;
    input.table = LevelTable::Load(tablePath);
    for (const auto* rows : {&input.table.levels, &input.table.bigLevels}) {
        for (const auto& row : *rows) {
            std::string path = layoutFolder + "/" + LayoutFile::FileName(row.key);
            if (!engine::File::Exists(path)) {
                throw std::runtime_error(
                    fmt::format("Failed to render '{}': no layout at '{}'", row.key, path));
            }
            input.layouts.push_back(LayoutFile::Read(engine::File::ReadAllText(path), path));
        }
    }
    input.handCatalog = nlohmann::json::parse(engine::File::ReadAllText(contentFolder + "/catalog.json"));
    auto global =
        nlohmann::json::parse(engine::File::ReadAllText(contentFolder + "/data/meta/GlobalGameConfig.json"));
    input.bigLevelRequiredLevels = global.at("CoreBigLevelRequiredLevel").get<std::vector<int>>();
    for (const auto& entry : input.handCatalog.at("entries")) {
        const std::string key = entry.at("key").get<std::string>();
        // Takes only settings that are plain files in the content folder: an entry without a file
        // has no text to read, and a packaged one isn't at that path. If a key occurs twice, the
        // later entry wins.
        if ((key == kEffectConfigKey || key == kRewardLabelsKey) && entry.contains("file") &&
            !entry.contains("package")) {
            std::string text =
                engine::File::ReadAllText(contentFolder + "/" + entry.at("file").get<std::string>());
            (key == kEffectConfigKey ? input.handEffectConfig : input.handRewardLabels) = text;
        }
    }
    return input;
}

// The loops must visit the rows in the same order as Load, since `layout` is a bare counter into
// the layouts.
RenderOutput RenderStage::Render(const RenderInput& input, const std::set<std::string>& only) {
    RenderOutput output;
    std::size_t layout = 0;
    for (const auto* rows : {&input.table.levels, &input.table.bigLevels}) {
        for (const auto& row : *rows) {
            // The counter moves on before the filter, so a skipped row still uses up its layout.
            // With Level_1 and Level_2 in the table and only Level_2 wanted, Level_2 still gets
            // layouts[1]. Too few layouts make at() throw.
            const Layout& rowLayout = input.layouts.at(layout++);
            if (!only.empty() && !only.contains(row.key)) {
                continue;
            }
            auto& levels = row.big ? output.checked.bigLevels : output.checked.levels;
            // RenderLevel writes straight into the new element; the reference holds because the
            // vector doesn't grow during the call.
            levels.emplace_back();
            RenderLevel(row, rowLayout, output.content, levels.back());
        }
    }
    AddSharedContent(input, output.content, output.checked);
    output.catalog = output.content.Finish(input.handCatalog);
    // Parsed back from the final text, so the check reads the very catalog that Run writes.
    output.checked.catalog = OrderedJson::parse(output.catalog);
    output.checked.bigLevelRequiredLevels = input.bigLevelRequiredLevels;
    // Has to follow Finish: RenderLevel adds sprites, templates and entries, but neither the
    // archive nor the package's own catalog that are read here. A package lacking either makes
    // at() throw.
    for (const auto& [name, package] : output.content.Packages()) {
        output.checked.archives[name] = output.content.Files().at("remote/" + name + ".qpak");
        auto own = OrderedJson::parse(package.files.at("catalog.json"));
        for (const auto& entry : own.at("entries")) {
            output.checked.packageKeys[name].push_back(entry.at("key").get<std::string>());
        }
    }
    return output;
}

// Renders the full table, without a filter. The check comes before the first write, so a faulty
// result throws with the output folder untouched.
void RenderStage::Run(const std::string& tablePath, const std::string& layoutFolder,
                      const std::string& contentFolder, const std::string& outputFolder) {
    RenderOutput output = Render(Load(tablePath, layoutFolder, contentFolder));
    auto faults = ContentCheck::All(output.checked);
    if (!faults.empty()) {
        std::string text = "Failed to check the level content: " + std::to_string(faults.size()) + " faults";
        for (const auto& fault : faults) {
            text += "\n  " + fault.Text();
        }
        throw std::runtime_error(text);
    }
    namespace fs = std::filesystem;
    fs::create_directories(outputFolder);
    // The hand-written content the merged catalog still names, and the settings file.
    auto copy = [&](const std::string& relative) {
        fs::path target = fs::path(outputFolder) / relative;
        fs::create_directories(target.parent_path());
        fs::copy_file(fs::path(contentFolder) / relative, target, fs::copy_options::overwrite_existing);
    };
    copy("content-settings.json");
    auto merged = nlohmann::json::parse(output.catalog);
    // Copies an entry's file only if it has one, it isn't inside a package, and this run didn't
    // generate it. Generated files are written further down from memory.
    for (const auto& entry : merged.at("entries")) {
        if (entry.contains("file") && !entry.contains("package") &&
            !output.content.Files().contains(entry.at("file").get<std::string>())) {
            copy(entry.at("file").get<std::string>());
        }
    }
    // A package that wasn't generated in this run comes from the hand-written content, so its
    // finished archive is copied whole.
    for (const auto& package : merged.at("packages")) {
        std::string file = "remote/" + package.at("name").get<std::string>() + ".qpak";
        if (!output.content.Files().contains(file)) {
            copy(file);
        }
    }
    // Parent folders are made per file, because the paths contain subfolders such as data/levels.
    for (const auto& [path, bytes] : output.content.Files()) {
        fs::path target = fs::path(outputFolder) / path;
        fs::create_directories(target.parent_path());
        engine::File::WriteAllBytes(target.string(), bytes);
    }
    engine::File::WriteAllText(outputFolder + "/catalog.json", output.catalog);
}

}  // namespace levelgen
