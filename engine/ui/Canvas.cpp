/*
 * Keeps the list of enabled canvases and lays out each canvas tree from its root. EnsureLayout is
 * the cheap entry: at most once per frame and screen size it asks the root whether anything
 * changed, and only then runs UpdateLayout. UpdateLayout fits a root to the screen, arranges the
 * layout groups below it and records the state that NeedsLayout later compares. Nested canvases
 * take scale, and sorting unless overridden, from their ancestors.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Canvas*>& Registered() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

Canvas::~Canvas() {
    std::erase(Registered(), this);
}

Canvas::Canvas() {
    RectTransform::AttachPart(*this, &RectTransform::Parts::canvas);
}

void Canvas::OnEnable() {
    if (std::find(Registered().begin(), Registered().end(), this) == Registered().end()) {
        Registered().push_back(this);
    }
    // Clears the records so the next EnsureLayout asks the root again, even in a frame already
    // laid out.
    laidOutFrame_ = -1;
    laidOutChanges_ = ~std::uint64_t{0};
}

void Canvas::OnDisable() {
    std::erase(Registered(), this);
}

// Returns a copy, so a caller's loop survives canvases being enabled or disabled during it.
std::vector<Canvas*> Canvas::AllCanvases() {
    return Registered();
}

Canvas* Canvas::ParentCanvas() const {
    // The search begins at the parent object; begun here, it would find this canvas itself and the
    // walks up the tree would not end.
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? parent->GetComponentInParent<Canvas>(true) : nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) {
        c = p;
    }
    return *c;
}

bool Canvas::IsVisible() const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    for (Canvas* p = ParentCanvas(); p != nullptr; p = p->ParentCanvas()) {
        if (!p->Enabled()) {
            return false;
        }
    }
    return true;
}

// Climbs until a canvas overrides sorting or the root is reached: under a root with order 5, a
// plain nested canvas gets 5, and one overriding with 9 gives 9 to itself and to plain canvases
// below it.
int Canvas::SortingOrder() const {
    if (overrideSorting_) {
        return sortingOrder_;
    }
    Canvas* parent = ParentCanvas();
    return parent != nullptr ? parent->SortingOrder() : sortingOrder_;
}

float Canvas::ScaleFactor() const {
    Canvas* parent = ParentCanvas();
    return parent != nullptr ? parent->ScaleFactor() : scaleFactor_;
}

RectTransform& Canvas::GetRectTransform() {
    return RectTransform::Of(GetGameObject());
}

void Canvas::UpdateLayout() {
    // The layout's own writes are not changes that call for another layout.
    RectTransform::BeginLayoutPass();
    // The destructor ends the layout pass on every way out, exceptions included.
    struct EndPass {
        ~EndPass() { RectTransform::EndLayoutPass(); }
    } endPass;
    RectTransform& rect = GetRectTransform();
    auto w = static_cast<float>(Screen::Width());
    auto h = static_cast<float>(Screen::Height());
    if (IsRootCanvas()) {
        const CanvasScaler* scaler = GetComponent<CanvasScaler>();
        scaleFactor_ = scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(w, h) : 1.0f;
        Transform& t = GetTransform();
        // World placement, so a root canvas kept under a plain holder object still covers the screen.
        t.SetPosition(Vector3{w * 0.5f, h * 0.5f, t.Position().z});
        t.SetRotation(Quaternion::Identity());
        t.SetLocalScale(Vector3{scaleFactor_, scaleFactor_, 1.0f});
        // The size is divided by the factor that the local scale multiplies back: a 1920 x 1080
        // screen at factor 2 gives a 960 x 540 rectangle. This comes before the groups, which
        // arrange their children inside it.
        rect.SetPlacement(Vector2{0.0f, 0.0f}, Vector2{0.0f, 0.0f}, Vector2{0.5f, 0.5f},
                          Vector2{w / scaleFactor_, h / scaleFactor_}, Vector2{});
    }
    for (LayoutGroup* group : GetComponentsInChildren<LayoutGroup>()) {
        if (group->Enabled()) {
            group->ArrangeChildren();
        }
    }
    rect.Refresh();
    laidOutFrame_ = Time::FrameCount();
    laidOutWidth_ = Screen::Width();
    laidOutHeight_ = Screen::Height();
    // Recorded after the writes above, so that the layout's own effects are part of the saved
    // state and do not make NeedsLayout ask for another pass.
    laidOutChanges_ = RectTransform::LayoutChanges();
    laidOutHierarchy_ = GameObject::HierarchyVersion();
    laidOutStamp_ = GetTransform().WorldStamp();
}

bool Canvas::NeedsLayout() {
    // The world stamp catches a move of a holder above a root canvas, which the layout undoes.
    return laidOutChanges_ != RectTransform::LayoutChanges() ||
           laidOutHierarchy_ != GameObject::HierarchyVersion() || laidOutWidth_ != Screen::Width() ||
           laidOutHeight_ != Screen::Height() || laidOutStamp_ != GetTransform().WorldStamp();
}

void Canvas::EnsureLayout() {
    if (laidOutFrame_ != Time::FrameCount() || laidOutWidth_ != Screen::Width() ||
        laidOutHeight_ != Screen::Height()) {
        Canvas& root = RootCanvas();
        if (root.NeedsLayout()) {
            root.UpdateLayout();
        }
        // Recorded even when the root needed no layout, and on this canvas too, since UpdateLayout
        // marks only the root. Later calls in this frame then return at once, so a change made
        // after this one waits for the next frame or for ForceUpdateCanvases.
        laidOutFrame_ = Time::FrameCount();
        laidOutWidth_ = Screen::Width();
        laidOutHeight_ = Screen::Height();
    }
}

// Lays out without asking NeedsLayout. Nested canvases are skipped because the root's pass already
// reaches the layout groups below it.
void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : AllCanvases()) {
        if (c->IsRootCanvas()) {
            c->UpdateLayout();
        }
    }
}

}  // namespace engine
