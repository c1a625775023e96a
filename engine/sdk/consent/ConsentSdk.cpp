/*
 * Keeps one process-wide consent state and settles it a frame after the first call that starts it.
 * Initialize queues a coroutine that runs Decide, which takes the first answer it finds or shows
 * an overlay whose buttons call back into Answer. Answer writes the file that Decide reads on a
 * later run. The command-line answer and the interactive flag are read only inside Decide, so they
 * must be set before that frame arrives.
 */
#include "engine/sdk/consent/ConsentSdk.h"

#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/async/FrameWaits.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Directory.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sdk/standin/StandinConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The two flags mark different moments: `started` is set at once by Initialize, `initialized` only
// when Decide runs. An empty `answer` after that means the question is still open, which is not
// the same as false.
struct ConsentState {
    bool started = false;
    bool initialized = false;
    std::optional<bool> answer;
    std::optional<bool> commandLine;
    bool interactive = false;
    ConsentFlowUserGeography geography = ConsentFlowUserGeography::Unknown;
    Ref<GameObject> overlay;
    // Bumped by a reset, so an initialization begun before it does nothing.
    int generation = 0;
};

ConsentState& State() {
    static ConsentState state;
    return state;
}

// Matches exactly and by case: "accept" gives true, while "Accept", a JSON boolean or null gives
// no answer, so Decide moves on.
std::optional<bool> ParseAnswer(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "accept") {
            return true;
        }
        if (text == "decline") {
            return false;
        }
    }
    return std::nullopt;
}

// A missing file is normal and passes silently; a damaged one is logged. Both return no answer, so
// Decide goes on to the next source instead of failing.
std::optional<bool> ReadStoredAnswer() {
    const std::string path = ConsentSdk::AnswerFilePath();
    if (!File::Exists(path)) {
        return std::nullopt;
    }
    try {
        const nlohmann::json stored = nlohmann::json::parse(File::ReadAllText(path));
        if (stored.is_object() && stored.contains("accepted") && stored["accepted"].is_boolean()) {
            return stored["accepted"].get<bool>();
        }
        // Caught just below, so valid JSON of the wrong shape is reported through the same log
        // line as a parse error.
        throw std::runtime_error("no \"accepted\" flag");
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Failed to read consent answer '{}': {}", path, error.what()));
        return std::nullopt;
    }
}

GameObject& Child(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 size,
                  Vector2 position) {
    auto& object = GameObject::Create(name, &parent);
    RectTransform::Of(object).SetFixed(anchor, size, position);
    return object;
}

Text& Label(GameObject& parent, const std::string& text, int size) {
    auto& object = GameObject::Create("Label", &parent);
    RectTransform::Of(object).SetFullScreenAnchors();
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(Color::White());
    label.SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

void AddButton(GameObject& panel, const std::string& name, Vector2 position, Color color, bool accept) {
    auto& object = Child(name, panel, {0.5f, 0.5f}, {380, 150}, position);
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    auto& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    Label(object, name, 56);
    // `accept` is captured by value because the listener runs long after this function has
    // returned.
    button.OnClick().AddListener([accept] { ConsentSdk::Answer(accept); });
}

// Builds the question from code, with no prefab or scene needed. The two buttons sit 420 units
// apart and are 380 wide, which leaves a gap of 40 between them; a longer caption or wider button
// has to fit that.
void ShowOverlay() {
    auto& root = GameObject::Create("Consent Overlay");
    root.DontDestroyOnLoad();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(ConsentSdk::OverlaySortingOrder);
    root.AddComponent<CanvasScaler>().SetReferenceResolution({1080, 2400});
    root.AddComponent<GraphicRaycaster>();
    auto& shade = GameObject::Create("Shade", &root);
    RectTransform::Of(shade).SetFullScreenAnchors();
    shade.AddComponent<Image>().SetColor(Color(0, 0, 0, 0.7f));
    auto& panel = Child("Panel", root, {0.5f, 0.5f}, {920, 640}, {0, 0});
    panel.AddComponent<Image>().SetColor(Color(0.16f, 0.2f, 0.32f, 1));
    auto& question = Child("Question", panel, {0.5f, 0.5f}, {820, 300}, {0, 130});
    Label(question, ConsentSdk::Question, 54);
    AddButton(panel, "Accept", {-210, -180}, Color(0.2f, 0.6f, 0.3f, 1), true);
    AddButton(panel, "Decline", {210, -180}, Color(0.55f, 0.25f, 0.25f, 1), false);
    // From here IsAsking reports true, and Answer and ResetForTests can find the object they must
    // destroy.
    State().overlay = root;
}

// Runs at most once per generation, from the coroutine. It ends in one of three ways: an answer
// from a source, an overlay with the answer still empty, or a decline kept only in memory.
void Decide() {
    ConsentState& state = State();
    const nlohmann::json section = StandinConfig::Section("consent");
    // Only the exact text "other" selects Other; a missing key or a different string counts as
    // Gdpr.
    state.geography = section.value("geography", std::string("gdpr")) == "other"
                          ? ConsentFlowUserGeography::Other
                          : ConsentFlowUserGeography::Gdpr;
    // Set before an answer is known, so IsInitialized can be true while IsUserConsentSet is still
    // false and the overlay waits.
    state.initialized = true;
    std::string source;
    // The condition tests whether the optional holds a value, not whether the value is true. A
    // stored decline therefore ends the search: stored false with a command line of accept gives
    // false, with source "stored".
    if ((state.answer = ReadStoredAnswer())) {
        source = "stored";
    } else if ((state.answer = state.commandLine)) {
        source = "command line";
    } else if ((state.answer = ParseAnswer(section.value("answer", nlohmann::json())))) {
        source = "config";
    }
    if (state.answer) {
        ConsentSdk::Recorder().Record("initialized", {{"answer", *state.answer}, {"source", source}});
        return;
    }
    if (state.interactive) {
        ConsentSdk::Recorder().Record("initialized", {{"asking", true}});
        ShowOverlay();
        return;
    }
    // Not written to the file, so a later run with a window can still ask the player.
    state.answer = false;
    ConsentSdk::Recorder().Record("initialized", {{"answer", false}, {"source", "headless"}});
    Log::Info("[Consent] No consent answer and no window to ask: declined for this run, nothing stored");
}

// Carries the generation from when it was queued. If a reset raises the counter from 0 to 1 during
// the wait, this coroutine resumes with 0, finds a mismatch and leaves the new state alone.
Task<> InitializeNextFrame(int generation) {
    Task<> wait = NextFrame();
    co_await wait;
    if (State().generation == generation && !State().initialized) {
        Decide();
    }
}

}  // namespace

// Repeated calls are harmless: `started` is set before the coroutine is launched, so only one
// Decide is queued until a reset.
void ConsentSdk::Initialize() {
    ConsentState& state = State();
    if (state.started) {
        return;
    }
    state.started = true;
    Recorder().Record("initialize");
    InitializeNextFrame(state.generation).Forget();
}

bool ConsentSdk::IsInitialized() {
    return State().initialized;
}

// Callers may simply poll this. The first poll usually returns false even when an answer is
// stored, because the sources are not read until the next frame.
bool ConsentSdk::IsUserConsentSet() {
    Initialize();
    return State().answer.has_value();
}

// Unlike IsUserConsentSet, this does not start the initialization. No answer yet also reads as
// false, so ask IsUserConsentSet first to tell a refusal from an open question.
bool ConsentSdk::HasUserConsent() {
    return State().answer.value_or(false);
}

ConsentFlowUserGeography ConsentSdk::Geography() {
    return State().geography;
}

void ConsentSdk::SetCommandLineAnswer(std::optional<bool> accept) {
    State().commandLine = accept;
}

void ConsentSdk::SetInteractive(bool interactive) {
    State().interactive = interactive;
}

bool ConsentSdk::IsAsking() {
    return State().overlay.IsAlive();
}

// The answer is set in memory before the file is written, so a failed write is logged and costs
// only the persistence: this run keeps the choice and the overlay still closes. It also works with
// no overlay up.
void ConsentSdk::Answer(bool accept) {
    ConsentState& state = State();
    state.answer = accept;
    Recorder().Record("answer", {{"accepted", accept}});
    try {
        Directory::CreateDirectory(DataPaths::PersistentDataPath() + "/standins");
        File::ReplaceAtomically(AnswerFilePath(), nlohmann::json{{"accepted", accept}}.dump());
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Failed to store consent answer '{}': {}", AnswerFilePath(), error.what()));
    }
    if (GameObject* overlay = state.overlay.Get()) {
        Object::Destroy(overlay);
    }
    state.overlay = nullptr;
}

std::string ConsentSdk::AnswerFilePath() {
    return DataPaths::PersistentDataPath() + "/standins/consent.json";
}

StandinRecorder& ConsentSdk::Recorder() {
    static StandinRecorder recorder("consent");
    return recorder;
}

// Clears the command-line answer and the interactive flag too, so tests must set them again. The
// answer file stays on disk and would be read by the next initialization.
void ConsentSdk::ResetForTests() {
    ConsentState& state = State();
    if (GameObject* overlay = state.overlay.Get()) {
        Object::DestroyImmediate(overlay);
    }
    // Taken before the wipe below, which would put the counter back to 0 and let an old coroutine
    // match again.
    const int generation = state.generation + 1;
    state = ConsentState{};
    state.generation = generation;
    Recorder().ClearForTests();
}

}  // namespace engine
