/*
 * Converts a Layout to JSON text and back, with Write and Read as mirror images over the same
 * field names. A field added to one side has to be added to the other, and Read requires it, so
 * existing layout files would need it as well. Species and poses are stored by name and looked up
 * again on reading. Errors raised anywhere during reading, the prop helper included, end up in one
 * exception that names the origin.
 */
#include "tools/levelgen/LayoutFile.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps fields in the order they are assigned, so moving a line here changes
// the bytes of the written files.
Json PropJson(const PropPlacement& prop) {
    Json json;
    json["kind"] = prop.kind;
    json["x"] = prop.x;
    json["y"] = prop.y;
    json["width"] = prop.width;
    json["height"] = prop.height;
    json["main"] = prop.main.Hex();
    json["second"] = prop.second.Hex();
    json["shapeSeed"] = prop.shapeSeed;
    return json;
}

// A missing field or one of an incompatible type throws from the JSON library; Read catches it and
// adds the origin.
PropPlacement ReadProp(const Json& json) {
    PropPlacement prop;
    prop.kind = json.at("kind").get<std::string>();
    prop.x = json.at("x").get<int>();
    prop.y = json.at("y").get<int>();
    prop.width = json.at("width").get<int>();
    prop.height = json.at("height").get<int>();
    prop.main = Rgb::FromHex(json.at("main").get<std::string>());
    prop.second = Rgb::FromHex(json.at("second").get<std::string>());
    prop.shapeSeed = json.at("shapeSeed").get<std::uint32_t>();
    return prop;
}

}  // namespace

std::string LayoutFile::Write(const Layout& layout) {
    Json json;
    json["key"] = layout.key;
    json["template"] = layout.templateName;
    json["theme"] = layout.theme;
    json["seed"] = layout.seed;
    json["width"] = layout.width;
    json["height"] = layout.height;
    json["pixelsPerUnit"] = layout.pixelsPerUnit;
    // Setting the array first makes a layout without props write an empty list. Without this line
    // the field would be absent and Read would fail on it. The same holds for the occluders and
    // pets below.
    json["props"] = Json::array();
    for (const auto& prop : layout.props) {
        json["props"].push_back(PropJson(prop));
    }
    json["occluders"] = Json::array();
    for (const auto& occluder : layout.occluders) {
        json["occluders"].push_back(PropJson(occluder));
    }
    json["pets"] = Json::array();
    for (const auto& pet : layout.pets) {
        Json p;
        p["id"] = pet.id;
        // The name is stored rather than the index in the table of kinds, so the file does not
        // depend on the table's order.
        p["species"] = PetKindAt(pet.shape.kind).name;
        p["pose"] = PoseName(pet.shape.pose);
        // A braced list of pairs that start with a string becomes a JSON object, whereas the plain
        // numbers of "sprite" and "tap" below become arrays.
        p["colours"] = {{"base", pet.colours.base.Hex()},
                        {"shade", pet.colours.shade.Hex()},
                        {"accent", pet.colours.accent.Hex()},
                        {"outline", pet.colours.outline.Hex()},
                        {"eye", pet.colours.eye.Hex()}};
        p["x"] = pet.x;
        p["y"] = pet.y;
        p["rotation"] = pet.shape.rotation;
        p["scale"] = pet.scale;
        p["sizePx"] = pet.shape.sizePx;
        // Read picks these by position: left, top, width, height.
        p["sprite"] = {pet.spriteLeft, pet.spriteTop, pet.spriteWidth, pet.spriteHeight};
        p["tap"] = {pet.tapX, pet.tapY};
        p["camouflage"] = pet.camouflage;
        json["pets"].push_back(p);
    }
    // These numbers are positions in the pets array, so the order of that array has to survive
    // writing and reading.
    json["petIndexesToBeFoundLast"] = layout.petIndexesToBeFoundLast;
    return json.dump(1) + "\n";
}

// The text is parsed and converted inside one try block, so a caller gets either a complete layout
// or an exception, not a partly filled result.
Layout LayoutFile::Read(const std::string& text, const std::string& origin) {
    try {
        Json json = Json::parse(text);
        Layout layout;
        layout.key = json.at("key").get<std::string>();
        layout.templateName = json.at("template").get<std::string>();
        layout.theme = json.at("theme").get<std::string>();
        layout.seed = json.at("seed").get<std::int32_t>();
        layout.width = json.at("width").get<int>();
        layout.height = json.at("height").get<int>();
        layout.pixelsPerUnit = json.at("pixelsPerUnit").get<int>();
        for (const auto& prop : json.at("props")) {
            layout.props.push_back(ReadProp(prop));
        }
        for (const auto& occluder : json.at("occluders")) {
            layout.occluders.push_back(ReadProp(occluder));
        }
        for (const auto& p : json.at("pets")) {
            PetPlacement pet;
            // Read first, so that the error below can say which pet is at fault.
            pet.id = p.at("id").get<int>();
            pet.shape.kind = FindPetKind(p.at("species").get<std::string>());
            // A negative kind means an unknown species name. ParsePose reports failure through its
            // result and fills in the pose on success.
            if (pet.shape.kind < 0 || !ParsePose(p.at("pose").get<std::string>(), pet.shape.pose)) {
                throw std::runtime_error(fmt::format("pet {} has an unknown species or pose", pet.id));
            }
            const auto& colours = p.at("colours");
            pet.colours.base = Rgb::FromHex(colours.at("base").get<std::string>());
            pet.colours.shade = Rgb::FromHex(colours.at("shade").get<std::string>());
            pet.colours.accent = Rgb::FromHex(colours.at("accent").get<std::string>());
            pet.colours.outline = Rgb::FromHex(colours.at("outline").get<std::string>());
            pet.colours.eye = Rgb::FromHex(colours.at("eye").get<std::string>());
            pet.x = p.at("x").get<int>();
            pet.y = p.at("y").get<int>();
            pet.shape.rotation = p.at("rotation").get<int>();
            pet.scale = p.at("scale").get<int>();
            pet.shape.sizePx = p.at("sizePx").get<int>();
            const auto& sprite = p.at("sprite");
            pet.spriteLeft = sprite.at(0).get<int>();
            pet.spriteTop = sprite.at(1).get<int>();
            pet.spriteWidth = sprite.at(2).get<int>();
            pet.spriteHeight = sprite.at(3).get<int>();
            pet.tapX = p.at("tap").at(0).get<int>();
            pet.tapY = p.at("tap").at(1).get<int>();
            pet.camouflage = p.at("camouflage").get<int>();
            layout.pets.push_back(pet);
        }
        // Required even when no pet is to be found last; Write then gives an empty list.
        layout.petIndexesToBeFoundLast = json.at("petIndexesToBeFoundLast").get<std::vector<int>>();
        return layout;
    } catch (const std::exception& error) {
        // The inner message becomes the reason, for example: Failed to read layout 'a': pet 3 has
        // an unknown species or pose.
        throw std::runtime_error(fmt::format("Failed to read layout '{}': {}", origin, error.what()));
    }
}

}  // namespace levelgen
