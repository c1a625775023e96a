/*
 * Draws a whole frame: world renderers through their cameras, then the canvas trees, then
 * overlays. World meshes go to the renderer at once, while canvas meshes are copied into a queue
 * and sent after the walk, because texts keep adding glyphs to the shared atlas until the last one
 * is laid out. The drawing methods build their meshes in shared scratch buffers, so a mesh must be
 * drawn or queued before the next one is begun. Uploaded textures and parsed fonts are cached by
 * object address, with a weak pointer to prove that the address still means the same object.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/AssetTypes.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteMaterial.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

// Where the graphics of a canvas subtree may draw: everywhere, or a union of rectangles.
struct FrameRenderer::Region {
    // When true, `rects` is empty and unused. When false, an empty `rects` means that nothing may
    // be drawn, which Submit and DrawCanvasTree test for.
    bool everywhere = true;
    std::vector<Rect> rects;

    // Clips each rectangle to `r`; an unbounded region becomes `r` itself. Rectangles that did not
    // overlap before still do not afterwards.
    Region Intersect(const Rect& r) const {
        Region out;
        out.everywhere = false;
        if (everywhere) {
            out.rects.push_back(r);
            return out;
        }
        for (const Rect& a : rects) {
            float x0 = std::max(a.XMin(), r.XMin());
            float y0 = std::max(a.YMin(), r.YMin());
            float x1 = std::min(a.XMax(), r.XMax());
            float y1 = std::min(a.YMax(), r.YMax());
            // Rectangles that merely touch share no area and are dropped: x ranges 0 to 10 and 10
            // to 20 give x0 = x1 = 10.
            if (x1 > x0 && y1 > y0) {
                out.rects.push_back(Rect::MinMaxRect(x0, y0, x1, y1));
            }
        }
        return out;
    }

    // The region without a hole: each rectangle splits into up to four around it.
    Region Subtract(const Rect& hole, const Rect& bounds) const {
        Region out;
        out.everywhere = false;
        // An unbounded region has no edges to split, so it is first replaced by `bounds`; the
        // result is limited to `bounds` from then on.
        std::vector<Rect> source = everywhere ? std::vector<Rect>{bounds} : rects;
        for (const Rect& a : source) {
            if (!a.Overlaps(hole)) {
                out.rects.push_back(a);
                continue;
            }
            // The part of the hole's height that lies inside `a`. With `a` from (0,0) to (100,100)
            // and a hole from (40,40) to (60,60), the pieces are 100x40 below, 100x40 above, and
            // 40x20 on the left and on the right. They do not overlap, which matters because a
            // draw is repeated for each rectangle.
            float hy0 = std::max(a.YMin(), hole.YMin());
            float hy1 = std::min(a.YMax(), hole.YMax());
            // A hole that reaches past an edge of `a` leaves no room on that side; the piece then
            // has no width or height and is not added.
            auto add = [&](float x0, float y0, float x1, float y1) {
                if (x1 > x0 && y1 > y0) {
                    out.rects.push_back(Rect::MinMaxRect(x0, y0, x1, y1));
                }
            };
            add(a.XMin(), a.YMin(), a.XMax(), hy0);                    // below
            add(a.XMin(), hy1, a.XMax(), a.YMax());                    // above
            add(a.XMin(), hy0, std::max(a.XMin(), hole.XMin()), hy1);  // left
            add(std::min(a.XMax(), hole.XMax()), hy0, a.XMax(), hy1);  // right
        }
        return out;
    }
};

namespace {

// Lets Text measure itself with the same layout code that draws it, using the one face given at
// construction. The face is dereferenced unchecked, so it must not be null.
class FontTextMeasurer final : public TextMeasurer {
public:
    explicit FontTextMeasurer(std::shared_ptr<FontFace> face) : face_(std::move(face)) {}
    Vector2 Measure(std::string_view utf8, const TextMeasureSettings& settings) const override {
        TextLayoutSettings s;
        s.fontSize = settings.fontSize;
        s.lineSpacing = settings.lineSpacing;
        s.wrap = settings.wrap;
        s.maxWidth = settings.maxWidth;
        return TextLayout::Measure(*face_, utf8, s);
    }

private:
    std::shared_ptr<FontFace> face_;
};

// Texture coordinates of a sprite's rectangle: left, right, top and bottom.
struct SpriteUv {
    // The defaults cover the whole texture. v grows downwards, so the top edge has the smaller
    // value.
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
};

// Divides the sprite's pixel rectangle by the texture size. In a 256x128 texture, a rectangle at
// (64,32) of 64x32 gives u 0.25 to 0.5 and v 0.25 to 0.5. A missing or empty texture keeps the
// defaults, which also avoids dividing by zero.
SpriteUv UvOf(const Sprite& sprite) {
    SpriteUv uv;
    if (!sprite.texture || sprite.texture->width <= 0 || sprite.texture->height <= 0) {
        return uv;
    }
    float w = static_cast<float>(sprite.texture->width);
    float h = static_cast<float>(sprite.texture->height);
    uv.u0 = sprite.rect.x / w;
    uv.u1 = (sprite.rect.x + sprite.rect.width) / w;
    uv.vTop = sprite.rect.y / h;
    uv.vBottom = (sprite.rect.y + sprite.rect.height) / h;
    return uv;
}

// Depth is dropped because draw order alone decides what covers what.
Vector2 ToVector2(Vector3 v) {
    return {v.x, v.y};
}

// Two triangles sharing the diagonal from corner 0 to corner 2. Quads must therefore list their
// corners going round: bottom left, top left, top right, bottom right.
constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

// The renderer is held by reference and must outlive this object, whose destructor still destroys
// textures through it.
FrameRenderer::FrameRenderer(Renderer& renderer) : renderer_(renderer) {}

// The hook goes first, since its callback captures `this`.
FrameRenderer::~FrameRenderer() {
    PlayerLoop::Remove(hook_);
    for (auto& [key, entry] : textures_) {
        renderer_.DestroyTexture(entry.handle);
    }
    for (const PageUpload& page : atlasPages_) {
        renderer_.DestroyTexture(page.handle);
    }
    if (spareTexture_ != 0) {
        renderer_.DestroyTexture(spareTexture_);
    }
}

// A font that fails to load is logged and leaves the current measurer in place, so the caller need
// not handle the exception.
void FrameRenderer::InstallTextMeasurer() {
    try {
        Text::SetMeasurer(std::make_shared<FontTextMeasurer>(FontFace::Default()));
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("Failed to load font '{}': {}", FontFace::DefaultFontPath, error.what()));
    }
}

// Repeated calls within one loop epoch do nothing. When the epoch has changed, the remembered hook
// no longer counts and a new one is added.
void FrameRenderer::AttachToLoop() {
    if (hook_ != 0 && hookEpoch_ == PlayerLoop::Epoch()) {
        return;
    }
    hookEpoch_ = PlayerLoop::Epoch();
    hook_ = PlayerLoop::Add(LoopPhase::Render, LoopSlot::Draw, [this] { RenderFrame(); });
}

int FrameRenderer::AddOverlay(Overlay overlay) {
    int id = nextOverlay_++;
    overlays_[id] = std::move(overlay);
    return id;
}

// An unknown id is ignored. Ids come from a counter that only goes up, so a stale id does not hit
// a newer overlay.
void FrameRenderer::RemoveOverlay(int id) {
    overlays_.erase(id);
}

// Returns the cached handle when the entry still refers to this very texture, and uploads
// otherwise. Pixels are not compared: a texture edited in place keeps its old upload until
// InvalidateTexture is called. The result is 0 for null and for a failed upload.
TextureHandle FrameRenderer::TextureFor(const std::shared_ptr<const Texture2D>& texture) {
    if (!texture) {
        return 0;
    }
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) {
        if (!it->second.texture.expired() && it->second.texture.lock() == texture) {
            return it->second.handle;
        }
        renderer_.DestroyTexture(it->second.handle);  // a new texture at a freed one's address
        textures_.erase(it);
    }
    TextureHandle handle = 0;
    if (texture->width > 0 && texture->height > 0) {
        handle = renderer_.CreateTexture(texture->width, texture->height, texture->rgba);
    }
    if (handle == 0) {
        Log::Error(fmt::format("Failed to upload texture '{}': {}x{} with {} bytes", texture->Name(),
                               texture->width, texture->height, texture->rgba.size()));
    }
    textures_[texture.get()] = {texture, handle};  // a failure is kept too, so it is reported once
    return handle;
}

// Forgets the upload so that the next TextureFor makes a new one. This also gives a texture whose
// upload failed another try.
void FrameRenderer::InvalidateTexture(const Texture2D& texture) {
    auto it = textures_.find(&texture);
    if (it != textures_.end()) {
        renderer_.DestroyTexture(it->second.handle);
        textures_.erase(it);
    }
}

// Runs at the start of a frame, when the canvas queue is empty and so holds none of the handles
// destroyed here.
void FrameRenderer::DropDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.expired()) {
            renderer_.DestroyTexture(it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Prefers the font's own bytes and falls back to the default face when there are none or they
// cannot be parsed. The result is null only when the default face cannot be loaded either.
std::shared_ptr<FontFace> FrameRenderer::FaceFor(const std::shared_ptr<const Font>& font) {
    if (font && !font->bytes.empty()) {
        auto it = faces_.find(font.get());
        if (it != faces_.end() && it->second.first.lock() == font) {
            // A null face records an earlier parse failure: it leads to the default face below
            // without parsing or logging again.
            if (it->second.second) {
                return it->second.second;
            }
        } else {
            std::shared_ptr<FontFace> face;
            try {
                face = FontFace::FromBytes(font->bytes, font->Name());
            } catch (const std::exception& error) {
                Log::Error(fmt::format("Failed to read font '{}': {}", font->Name(), error.what()));
            }
            // Stored even when parsing failed. The weak pointer beside the face exposes a
            // different font that later appears at the same address.
            faces_[font.get()] = {font, face};
            if (face) {
                return face;
            }
        }
    }
    try {
        return FontFace::Default();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Brings the uploaded copy of one atlas page up to date and returns its handle, or 0 if the page
// does not exist or holds no pixels. The generation tells whether the slot still holds the same
// page, and the version whether that page has new glyphs. Calling it again without new glyphs
// uploads nothing.
TextureHandle FrameRenderer::PageTexture(int page) {
    const GlyphAtlas& atlas = GlyphAtlas::Shared();
    const auto& pages = atlas.Pages();
    if (page < 0 || static_cast<std::size_t>(page) >= pages.size()) {
        return 0;
    }
    if (atlasPages_.size() < pages.size()) {
        atlasPages_.resize(pages.size());
    }
    PageUpload& upload = atlasPages_[static_cast<std::size_t>(page)];
    const AtlasPage& source = pages[static_cast<std::size_t>(page)];
    if (upload.handle != 0 && (upload.generation != source.generation || source.rgba.empty())) {
        renderer_.DestroyTexture(upload.handle);
        upload = {};
    }
    if (source.rgba.empty()) {
        return 0;
    }
    if (upload.handle == 0 && spareTexture_ != 0) {
        // The spare holds a cleared page: only the rows with glyphs differ.
        upload.handle = std::exchange(spareTexture_, 0);
        auto [first, end] = source.ChangedRows(0);
        renderer_.UpdateTextureRows(upload.handle, first, end, source.rgba);
    } else if (upload.handle == 0) {
        upload.handle = renderer_.CreateTexture(atlas.PageSize(), atlas.PageSize(), source.rgba);
        // Tells PrepareSpareTexture that this frame has already paid for a full page, so that it
        // does not readily add a second one.
        madePageTexture_ = true;
    } else if (upload.version != source.version) {
        auto [first, end] = source.ChangedRows(upload.version);
        renderer_.UpdateTextureRows(upload.handle, first, end, source.rgba);
    }
    // If creation failed, the handle is still 0 and the next call tries again, whatever is
    // recorded here.
    upload.generation = source.generation;
    upload.version = source.version;
    return upload.handle;
}

// Releases textures whose page slot is gone or now holds another generation. It looks at the
// uploads rather than at the pages in use, so a page no text draws any more is released too.
void FrameRenderer::DropFreedPages() {
    const auto& pages = GlyphAtlas::Shared().Pages();
    bool anyPage = false;
    for (std::size_t i = 0; i < atlasPages_.size(); ++i) {
        PageUpload& upload = atlasPages_[i];
        if (upload.handle != 0 && (i >= pages.size() || pages[i].generation != upload.generation)) {
            renderer_.DestroyTexture(upload.handle);
            upload = {};
        }
        anyPage = anyPage || upload.handle != 0;
    }
    // With no page texture left, the spare is released as well instead of being held while no
    // glyphs are drawn.
    if (!anyPage && spareTexture_ != 0) {
        renderer_.DestroyTexture(std::exchange(spareTexture_, 0));
    }
}

// Uploads a cleared page ahead of need, so that when the atlas opens a page, PageTexture has to
// send just the rows with glyphs. At most one spare exists at a time.
void FrameRenderer::PrepareSpareTexture(std::chrono::steady_clock::duration frameTime) {
    const GlyphAtlas& atlas = GlyphAtlas::Shared();
    const std::vector<std::uint8_t>* spare = atlas.ReadySparePage();
    // The wait counts frames in which a spare is wanted but missing, so it restarts once one
    // exists or the atlas has none ready.
    if (spareTexture_ != 0 || spare == nullptr) {
        spareWait_ = 0;
        madePageTexture_ = false;
        return;
    }
    // Made after a frame with room for it (never one that made a page texture), or after a
    // while in any frame, since a page may open soon.
    const bool room = frameTime < SpareTextureBudget && !madePageTexture_;
    // The counter is raised only when there is no room, because `||` stops early. With a maximum
    // of 3, three such frames would pass and the fourth would create the texture regardless.
    if (room || ++spareWait_ > SpareTextureMaxWait) {
        spareTexture_ = renderer_.CreateTexture(atlas.PageSize(), atlas.PageSize(), *spare);
        spareWait_ = 0;
    }
    madePageTexture_ = false;
}

// Copies the mesh into the frame's queue, so the caller may reuse its buffers at once. For a draw
// with an atlas page, `texture` is a placeholder that FlushCanvasDraws replaces.
void FrameRenderer::Submit(TextureHandle texture, const std::vector<RenderVertex>& vertices,
                           const std::vector<std::uint32_t>& indices, const Region& region, int atlasPage) {
    if (!region.everywhere && region.rects.empty()) {
        return;
    }
    // Ranges are stored as offsets because the queue vectors may reallocate as they grow. The
    // begin values must be read before the inserts below: with 100 vertices already queued, this
    // mesh begins at 100. Its indices stay relative to its own first vertex.
    QueuedDraw draw{texture,
                    atlasPage,
                    static_cast<std::uint32_t>(queuedVertices_.size()),
                    static_cast<std::uint32_t>(vertices.size()),
                    static_cast<std::uint32_t>(queuedIndices_.size()),
                    static_cast<std::uint32_t>(indices.size()),
                    static_cast<std::uint32_t>(queuedClips_.size()),
                    static_cast<std::uint32_t>(region.rects.size()),
                    region.everywhere};
    queuedVertices_.insert(queuedVertices_.end(), vertices.begin(), vertices.end());
    queuedIndices_.insert(queuedIndices_.end(), indices.begin(), indices.end());
    if (!region.everywhere) {
        queuedClips_.insert(queuedClips_.end(), region.rects.begin(), region.rects.end());
    }
    queuedDraws_.push_back(draw);
}

// Sends the draws in the order they were submitted, so later graphics cover earlier ones. Page
// textures are resolved in a separate first pass, before anything is drawn.
void FrameRenderer::FlushCanvasDraws() {
    // Every glyph of the frame is in the atlas by now: each page used is uploaded once.
    for (QueuedDraw& draw : queuedDraws_) {
        if (draw.atlasPage >= 0) {
            draw.texture = PageTexture(draw.atlasPage);
        }
    }
    for (const QueuedDraw& draw : queuedDraws_) {
        std::span<const RenderVertex> vertices(queuedVertices_.data() + draw.vertexBegin, draw.vertexCount);
        std::span<const std::uint32_t> indices(queuedIndices_.data() + draw.indexBegin, draw.indexCount);
        if (draw.everywhere) {
            renderer_.SetClipRect(std::nullopt);
            renderer_.DrawTriangles(draw.texture, vertices, indices);
            continue;
        }
        // The whole mesh is drawn again under each clip rectangle. A region's rectangles do not
        // overlap, so translucent graphics are not blended twice.
        for (std::uint32_t i = 0; i < draw.clipCount; ++i) {
            renderer_.SetClipRect(queuedClips_[draw.clipBegin + i]);
            renderer_.DrawTriangles(draw.texture, vertices, indices);
        }
    }
    // Clearing keeps the vectors' capacity for the next frame.
    queuedDraws_.clear();
    queuedVertices_.clear();
    queuedIndices_.clear();
    queuedClips_.clear();
}

void FrameRenderer::RenderFrame() {
    const auto started = std::chrono::steady_clock::now();
    worldDraws_ = 0;
    canvasDraws_ = 0;
    DropDeadTextures();
    ++frames_;
    GlyphAtlas::Shared().NextFrame();
    // Must follow NextFrame, so that uploads are compared with the pages this frame starts with.
    DropFreedPages();
    if (frames_ % 64 == 0) {
        for (auto it = drawnTexts_.begin(); it != drawnTexts_.end();) {
            // Drops the records of texts not drawn in the previous frame: at frame 128 a record
            // from 127 stays and one from 126 goes. The keys are plain addresses and are not
            // dereferenced, so a destroyed Text does no harm here.
            it = it->second.frame + 1 < frames_ ? drawnTexts_.erase(it) : std::next(it);
        }
    }
    renderer_.BeginFrame(clear_);
    for (Camera* camera : Camera::AllCameras()) {
        if (camera->IsActiveAndEnabled()) {
            DrawWorld(*camera);
        }
    }
    renderer_.SetClipRect(std::nullopt);

    // Only root canvases are collected; DrawCanvasTree reaches the nested ones as it descends.
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Canvas::AllCanvases()) {
        if (canvas->IsRootCanvas() && canvas->IsVisible()) {
            roots.push_back(canvas);
        }
    }
    // The sort is stable, so canvases with equal sorting order keep their listed order and do not
    // swap between frames.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (Canvas* canvas : roots) {
        // Layout comes before the walk, which reads the rectangles of masks, images and texts.
        canvas->EnsureLayout();
        DrawCanvasTree(canvas->GetGameObject(), Region{});
    }
    FlushCanvasDraws();

    renderer_.SetClipRect(std::nullopt);
    auto overlays = overlays_;  // an overlay may remove itself
    // The copy also keeps a running callback alive after its entry is erased. An overlay removed
    // by another during this loop still runs in this frame.
    for (auto& [id, overlay] : overlays) {
        overlay(renderer_);
    }
    renderer_.EndFrame();
    PrepareSpareTexture(std::chrono::steady_clock::now() - started);
    // Published at the end, so that code reading the counts during a frame sees those of the last
    // finished frame.
    lastWorldDraws_ = worldDraws_;
    lastCanvasDraws_ = canvasDraws_;
}

// Collects the renderers this camera sees, sorts them back to front and draws them immediately
// under the camera's clip rectangle. It leaves that clip set; the caller resets it.
void FrameRenderer::DrawWorld(const Camera& camera) {
    const int mask = camera.CullingMask();
    if (mask == 0) {
        return;  // a camera that culls everything (the UI camera) draws nothing
    }
    // An object is seen when its layer's bit is in the camera's mask.
    auto seen = [mask](const Component& component) {
        int layer = component.GetGameObject().Layer();
        // Mask 5 (binary 101) shows layers 0 and 2. The range check keeps the shift defined, and
        // the unsigned types let layer 31 use the top bit.
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << layer)) != 0;
    };
    Rect pixels = camera.PixelRect();
    Vector2Int output = renderer_.OutputSize();
    // Clipping is needed only when the camera covers part of the output: on 1920x1080, a camera of
    // 960x1080 is clipped and one of 1920x1080 is not.
    bool fullScreen = pixels.x <= 0 && pixels.y <= 0 && pixels.XMax() >= static_cast<float>(output.x) &&
                      pixels.YMax() >= static_cast<float>(output.y);
    renderer_.SetClipRect(fullScreen ? std::nullopt : std::optional<Rect>(pixels));

    struct Item {
        int layer;
        int order;
        float z;
        const SpriteRenderer* sprite;
        const LineRenderer* line;
        const ParticleSystem* particles;
    };
    // The renderers come from the lists of enabled ones; ties are drawn sprites first, then lines,
    // then particles, each in hierarchy order (and component order on one object), as a search of
    // the scenes would list them.
    std::vector<WorldItem>& items = worldItems_;
    items.clear();
    auto add = [&items](int layer, int order, const Component& c, int kind, const SpriteRenderer* sprite,
                        const LineRenderer* line, const ParticleSystem* particles) {
        // The sort keys are read once here, so the comparisons do not look up transforms and
        // objects again.
        items.push_back(WorldItem{layer, order, c.GetTransform().Position().z, kind,
                                  c.GetGameObject().HierarchyOrder(), sprite, line, particles});
    };
    const auto& sprites = SpriteRenderer::Listed();
    for (std::size_t i = 0; i < sprites.Size(); ++i) {
        const SpriteRenderer& sr = sprites.At(i);
        // The sprite is checked here because the drawing loop dereferences it without another
        // test.
        if (sr.IsActiveAndEnabled() && sr.GetSprite() && seen(sr)) {
            add(sr.SortingLayer(), sr.SortingOrder(), sr, 0, &sr, nullptr, nullptr);
        }
    }
    const auto& lines = LineRenderer::Listed();
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        const LineRenderer& lr = lines.At(i);
        // The drawing loop relies on two points: it takes the first one and divides by the number
        // of segments.
        if (lr.IsActiveAndEnabled() && lr.PositionCount() >= 2 && seen(lr)) {
            add(lr.SortingLayer(), lr.SortingOrder(), lr, 1, nullptr, &lr, nullptr);
        }
    }
    const auto& systems = ParticleSystem::Listed();
    for (std::size_t i = 0; i < systems.Size(); ++i) {
        const ParticleSystem& ps = systems.At(i);
        // Systems in canvas space are left to DrawCanvasTree, which draws them in the order of the
        // interface.
        if (ps.IsActiveAndEnabled() && ps.ParticleCount() > 0 &&
            ps.Renderer().Space == ParticleRenderSpace::World && seen(ps)) {
            add(ps.Renderer().SortingLayer, ps.Renderer().SortingOrder, ps, 2, nullptr, nullptr, &ps);
        }
    }
    // Position of the renderer among its object's components. It fetches the whole component list,
    // so the comparison below asks for it only when all the other keys are equal.
    auto componentIndex = [](const WorldItem& item) {
        const Component* c = item.sprite != nullptr ? static_cast<const Component*>(item.sprite)
                             : item.line != nullptr ? static_cast<const Component*>(item.line)
                                                    : static_cast<const Component*>(item.particles);
        std::vector<Component*> all = c->GetGameObject().GetAllComponents();
        return std::find(all.begin(), all.end(), c) - all.begin();
    };
    // Farther (larger z, the camera looks along +z) first within the same layer and order.
    std::sort(items.begin(), items.end(), [&componentIndex](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.z > b.z || b.z > a.z) {
            return a.z > b.z;
        }
        if (a.kind != b.kind) {
            return a.kind < b.kind;
        }
        if (a.hierarchyOrder != b.hierarchyOrder) {
            return a.hierarchyOrder < b.hierarchyOrder;
        }
        return componentIndex(a) < componentIndex(b);
    });

    // Tests the bounding box of the vertices against the camera's rectangle. A rotated sprite may
    // pass although only its box overlaps, which costs a draw but hides nothing. It reads `v[0]`,
    // so `count` must be at least 1.
    auto visible = [&](const RenderVertex* v, std::size_t count) {
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (std::size_t i = 1; i < count; ++i) {
            x0 = std::min(x0, v[i].position.x);
            x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            y1 = std::max(y1, v[i].position.y);
        }
        return x1 >= pixels.XMin() && x0 <= pixels.XMax() && y1 >= pixels.YMin() && y0 <= pixels.YMax();
    };

    for (const WorldItem& item : items) {
        if (item.sprite != nullptr) {
            const SpriteRenderer& sr = *item.sprite;
            const Sprite& sprite = *sr.GetSprite();
            if (!sprite.texture || sprite.pixelsPerUnit <= 0) {
                continue;
            }
            const SpriteMaterial* material = sr.GetGameObject().GetComponent<SpriteMaterial>();
            Color color = sr.GetColor();
            std::shared_ptr<const Texture2D> texture = sprite.texture;
            SpriteUv uv = UvOf(sprite);
            // A material tints the sprite and may replace its texture. The replacement is shown
            // whole, since the sprite's rectangle refers to its own texture; the size in the world
            // still comes from the sprite.
            if (material != nullptr) {
                color = color * material->Instance().GetColor("_Color");
                if (auto* main = material->Instance().GetTexture("_MainTex").AsTexture2D();
                    main != nullptr && *main) {
                    texture = *main;
                    uv = SpriteUv{};
                }
            }
            // Flipping swaps texture coordinates and not corners, so the quad stays where it is
            // even with an off-centre pivot.
            if (sr.FlipX()) {
                std::swap(uv.u0, uv.u1);
            }
            if (sr.FlipY()) {
                std::swap(uv.vTop, uv.vBottom);
            }
            // The pivot is a fraction of the size and lands on the local origin. A 64x32 rectangle
            // at 32 pixels per unit with pivot (0.5, 0.5) is 2 by 1 units and starts at (-1,
            // -0.5).
            float w = sprite.rect.width / sprite.pixelsPerUnit;
            float h = sprite.rect.height / sprite.pixelsPerUnit;
            float x0 = -sprite.pivot.x * w;
            float y0 = -sprite.pivot.y * h;
            Matrix4x4 m = sr.GetTransform().LocalToWorldMatrix();
            const Vector3 local[4] = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
            const Vector2 uvs[4] = {
                {uv.u0, uv.vBottom}, {uv.u0, uv.vTop}, {uv.u1, uv.vTop}, {uv.u1, uv.vBottom}};
            RenderVertex v[4];
            for (int i = 0; i < 4; ++i) {
                v[i] = {ToVector2(camera.WorldToScreenPoint(m.MultiplyPoint3x4(local[i]))), color, uvs[i]};
            }
            // Tested before TextureFor, so a sprite outside the view does not cause an upload.
            if (!visible(v, 4)) {
                continue;
            }
            TextureHandle handle = TextureFor(texture);
            // Handle 0 is also what untextured shapes pass, so a sprite whose upload failed is
            // skipped instead of being drawn with it.
            if (handle == 0) {
                continue;
            }
            renderer_.DrawTriangles(handle, v, kQuad);
            ++worldDraws_;
            continue;
        }
        if (item.particles != nullptr) {
            DrawParticles(*item.particles, &camera, Region{});
            ++worldDraws_;
            continue;
        }
        const LineRenderer& lr = *item.line;
        Matrix4x4 m = lr.GetTransform().LocalToWorldMatrix();
        std::vector<Vector3>& points = linePoints_;
        points.clear();
        for (const Vector3& p : lr.Positions()) {
            points.push_back(lr.UseWorldSpace() ? p : m.MultiplyPoint3x4(p));
        }
        // Repeating the first point closes the line: four points then give four segments instead
        // of three.
        if (lr.Loop()) {
            points.push_back(points.front());
        }
        scratchVertices_.clear();
        scratchIndices_.clear();
        std::size_t segments = points.size() - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            Vector3 a = points[i];
            Vector3 b = points[i + 1];
            // Width follows the segment index, not the distance along the line. From width 1 to 3
            // over four segments, the third starts at ta = 0.5 with width 2, so `wa` is 1.
            float ta = static_cast<float>(i) / static_cast<float>(segments);
            float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
            float wa = (lr.StartWidth() + (lr.EndWidth() - lr.StartWidth()) * ta) * 0.5f;
            float wb = (lr.StartWidth() + (lr.EndWidth() - lr.StartWidth()) * tb) * 0.5f;
            // `n` is the segment's direction turned by 90 degrees in the xy plane. The offset is
            // applied before projection, so line widths are in world units.
            Vector2 d = Vector2{b.x - a.x, b.y - a.y}.Normalized();
            Vector3 n{-d.y, d.x, 0};
            auto base = static_cast<std::uint32_t>(scratchVertices_.size());
            for (Vector3 p : {a - n * wa, a + n * wa, b + n * wb, b - n * wb}) {
                scratchVertices_.push_back({ToVector2(camera.WorldToScreenPoint(p)), lr.GetColor(), {}});
            }
            for (std::uint32_t k : kQuad) {
                scratchIndices_.push_back(base + k);
            }
        }
        renderer_.DrawTriangles(0, scratchVertices_, scratchIndices_);
        ++worldDraws_;
    }
}

// Draws an object before its children, so children cover their parent. The region is narrowed in a
// local copy and passed down, so a mask affects its own subtree and not its siblings.
void FrameRenderer::DrawCanvasTree(GameObject& object, const Region& inherited) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    Canvas* nested = object.GetComponent<Canvas>();
    if (nested != nullptr && !nested->Enabled()) {
        return;
    }
    Region region = inherited;
    RectTransform* rect = object.GetComponent<RectTransform>();
    CutoutMask* cutout = object.GetComponent<CutoutMask>();
    // The cutout applies to this object's own graphics as well as its children. Canvas world
    // coordinates are used directly as output pixels, which is why the output size serves as the
    // bounds.
    if (cutout != nullptr && cutout->Enabled() && cutout->FitTarget() != nullptr) {
        Vector2Int size = renderer_.OutputSize();
        region = region.Subtract(cutout->FitTarget()->WorldRect(),
                                 Rect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y)));
    }
    Mask* mask = object.GetComponent<Mask>();
    // A mask with its graphic hidden suppresses the graphics on its own object but still clips the
    // children.
    bool maskActive = mask != nullptr && mask->Enabled();
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled() && !(maskActive && !mask->ShowMaskGraphic())) {
            DrawGraphic(*graphic, region);
        }
    }
    for (ParticleSystem* ps : object.GetComponents<ParticleSystem>()) {
        if (ps->Enabled() && ps->Renderer().Space == ParticleRenderSpace::Canvas) {
            DrawParticles(*ps, nullptr, region);
            ++canvasDraws_;
        }
    }
    RectMask2D* rectMask = object.GetComponent<RectMask2D>();
    // Applied after the object's own graphics, so a mask does not clip itself. Both kinds of mask
    // clip to the object's rectangle, whatever its graphic's shape, and neither clips without a
    // RectTransform.
    if (rect != nullptr && (maskActive || (rectMask != nullptr && rectMask->Enabled()))) {
        region = region.Intersect(rect->WorldRect());
    }
    if (!region.everywhere && region.rects.empty()) {
        return;  // everything below is masked away
    }
    for (GameObject* child : object.Children()) {
        DrawCanvasTree(*child, region);
    }
}

// With a camera, particles are projected and drawn at once, and `region` is ignored because the
// camera's clip is already set. Without one, their positions are taken as output pixels, they fade
// with the canvas groups, and the mesh is queued under `region`.
void FrameRenderer::DrawParticles(const ParticleSystem& system, const Camera* camera, const Region& region) {
    const auto& settings = system.Renderer();
    TextureHandle texture = 0;
    SpriteUv uv;
    if (settings.SpriteAsset && settings.SpriteAsset->texture) {
        texture = TextureFor(settings.SpriteAsset->texture);
        uv = UvOf(*settings.SpriteAsset);
    }
    float alpha = camera != nullptr ? 1.0f : CanvasGroup::CombinedAlpha(system.GetGameObject());
    scratchVertices_.clear();
    scratchIndices_.clear();
    for (const Particle& p : system.Particles()) {
        Vector3 centre = system.WorldPosition(p);
        // Particles are upright squares around their centre: size 4 at (10,10) covers 8 to 12 on
        // both axes.
        float half = p.Size * 0.5f;
        Color color = p.CurrentColor;
        color.a *= alpha;
        const Vector3 corners[4] = {{centre.x - half, centre.y - half, centre.z},
                                    {centre.x - half, centre.y + half, centre.z},
                                    {centre.x + half, centre.y + half, centre.z},
                                    {centre.x + half, centre.y - half, centre.z}};
        const Vector2 uvs[4] = {{uv.u0, uv.vBottom}, {uv.u0, uv.vTop}, {uv.u1, uv.vTop}, {uv.u1, uv.vBottom}};
        auto base = static_cast<std::uint32_t>(scratchVertices_.size());
        for (int i = 0; i < 4; ++i) {
            Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(corners[i]) : corners[i];
            scratchVertices_.push_back({ToVector2(screen), color, uvs[i]});
        }
        for (std::uint32_t k : kQuad) {
            scratchIndices_.push_back(base + k);
        }
    }
    if (camera != nullptr) {
        renderer_.DrawTriangles(texture, scratchVertices_, scratchIndices_);  // inside the camera's clip
    } else {
        Submit(texture, scratchVertices_, scratchIndices_, region);
    }
}

// Images and texts have drawing paths of their own; any other graphic is drawn from its generated
// mesh without a texture.
void FrameRenderer::DrawGraphic(const Graphic& graphic, const Region& region) {
    if (auto* image = dynamic_cast<const Image*>(&graphic)) {
        DrawImage(*image, region);
        return;
    }
    if (auto* text = dynamic_cast<const Text*>(&graphic)) {
        DrawText(*text, region);
        return;
    }
    UIMesh mesh = graphic.GenerateMesh();
    float alpha = CanvasGroup::CombinedAlpha(graphic.GetGameObject());
    Matrix4x4 m = graphic.GetTransform().LocalToWorldMatrix();
    scratchVertices_.clear();
    for (const UIVertex& v : mesh.vertices) {
        Color c = v.color;
        c.a *= alpha;
        scratchVertices_.push_back({ToVector2(m.MultiplyPoint3x4(v.position)), c, v.uv0});
    }
    scratchIndices_ = mesh.indices;
    Submit(0, scratchVertices_, scratchIndices_, region);
    ++canvasDraws_;
}

// Meshes for plain, horizontal and vertical fills come from the image itself; radial fills are
// built here as a triangle fan. An image without a sprite is drawn as plain colour, but one whose
// texture failed to upload is not drawn.
void FrameRenderer::DrawImage(const Image& image, const Region& region) {
    float alpha = CanvasGroup::CombinedAlpha(image.GetGameObject());
    if (alpha <= 0.0f || image.DrawColor().a <= 0.0f) {
        return;
    }
    TextureHandle texture = 0;
    SpriteUv uv;
    if (const auto& sprite = image.GetSprite(); sprite && sprite->texture) {
        texture = TextureFor(sprite->texture);
        if (texture == 0) {
            return;
        }
        uv = UvOf(*sprite);
    }
    Matrix4x4 m = image.GetTransform().LocalToWorldMatrix();
    Rect r = image.GetRectTransform().GetRect();
    Color color = image.DrawColor();
    color.a *= alpha;
    // `unit` is a position inside the sprite from 0 to 1 with y upwards, mapped into the sprite's
    // part of the texture. With vBottom 0.5 and vTop 0.25, unit.y = 1 gives 0.25.
    auto vertex = [&](Vector2 local, Vector2 unit) {
        Vector2 tex{uv.u0 + unit.x * (uv.u1 - uv.u0), uv.vBottom + unit.y * (uv.vTop - uv.vBottom)};
        return RenderVertex{ToVector2(m.MultiplyPoint3x4(Vector3{local.x, local.y, 0})), color, tex};
    };
    scratchVertices_.clear();
    scratchIndices_.clear();

    bool radial = image.GetType() == Image::Type::Filled &&
                  image.GetFillMethod() != Image::FillMethod::Horizontal &&
                  image.GetFillMethod() != Image::FillMethod::Vertical;
    if (!radial) {
        UIMesh mesh = image.GenerateMesh();
        for (const UIVertex& v : mesh.vertices) {
            RenderVertex rv = vertex({v.position.x, v.position.y}, v.uv0);
            // The mesh's own colour replaces the one set by `vertex`, which already includes
            // `alpha`; the fade is thus applied once.
            rv.color = v.color;
            rv.color.a *= alpha;
            scratchVertices_.push_back(rv);
        }
        scratchIndices_ = mesh.indices;
    } else {
        // The size check also protects `unit` below from dividing by zero.
        if (image.FillAmount() <= 0.0f || r.width <= 0 || r.height <= 0) {
            return;
        }
        // A fan from the fill's centre (rectangle centre, edge middle or corner) over the swept angle.
        int origin = ((image.FillOrigin() % 4) + 4) % 4;
        // `origin` has been folded into 0 to 3 (-1 becomes 3), so it can index the tables of four
        // below.
        Vector2 centre = r.Center();
        float range = 360.0f;
        float start = 0.0f;
        switch (image.GetFillMethod()) {
            // The angles are in degrees, counter-clockwise from the right, and give where a
            // clockwise fill begins. From the bottom left corner it runs from 90 (up) to 0
            // (right), which stays inside the rectangle.
            case Image::FillMethod::Radial90: {
                range = 90.0f;
                const Vector2 corners[4] = {
                    {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
                const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
                centre = corners[origin];
                start = starts[origin];
                break;
            }
            case Image::FillMethod::Radial180: {
                range = 180.0f;
                const Vector2 edges[4] = {
                    {centre.x, r.YMin()}, {r.XMin(), centre.y}, {centre.x, r.YMax()}, {r.XMax(), centre.y}};
                const float starts[4] = {180.0f, 90.0f, 0.0f, 270.0f};
                centre = edges[origin];
                start = starts[origin];
                break;
            }
            default: {
                const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
                start = starts[origin];
                break;
            }
        }
        float direction = image.FillClockwise() ? -1.0f : 1.0f;
        // For the bottom left corner, 90 becomes 0 and the fill rises from the bottom edge. A full
        // turn begins and ends at the same angle, so it needs no shift.
        if (!image.FillClockwise() && range < 360.0f) {
            start -= range;  // counter-clockwise starts from the other edge
        }
        // A fill of 0.25 over 360 degrees sweeps 90: the steps are 0, 5 and so on to 85, and then
        // 90 itself, so the edge moves smoothly between multiples of 5.
        float sweep = image.FillAmount() * range;
        std::vector<float> steps;
        for (float a = 0; a < sweep; a += 5.0f) {
            steps.push_back(a);
        }
        steps.push_back(sweep);
        // Corners inside the sweep get a step of their own, or the fan would cut them off. A
        // corner that coincides with the centre has no direction and is skipped. An angle that
        // occurs twice adds just a triangle without area.
        for (Vector2 corner : {Vector2{r.XMin(), r.YMin()}, Vector2{r.XMin(), r.YMax()},
                               Vector2{r.XMax(), r.YMax()}, Vector2{r.XMax(), r.YMin()}}) {
            Vector2 d = corner - centre;
            if (d.SqrMagnitude() < 1e-8f) {
                continue;
            }
            float angle = std::atan2(d.y, d.x) / Mathf::Deg2Rad;
            // The corner's angle measured from the start in the fill's direction. Clockwise from
            // 90, a corner at 45 gives 45; one at 135 gives -45, which becomes 315, because `fmod`
            // keeps the sign.
            float rel = std::fmod(direction * (angle - start), 360.0f);
            if (rel < 0) {
                rel += 360.0f;
            }
            if (rel < sweep) {
                steps.push_back(rel);
            }
        }
        std::sort(steps.begin(), steps.end());
        auto unit = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
        scratchVertices_.push_back(vertex(centre, unit(centre)));
        for (float rel : steps) {
            float angle = (start + direction * rel) * Mathf::Deg2Rad;
            Vector2 d{std::cos(angle), std::sin(angle)};
            // Finds where the ray from the centre leaves the rectangle: the smallest distance to
            // the edges it heads for. With edges 50 away in x and 20 in y, a ray at 45 degrees
            // gets about 28.3 and ends at (20,20). The thresholds ignore components that are zero
            // but for rounding; from a left corner, a tiny leftward part would otherwise give
            // distance 0.
            float t = 1e9f;
            if (d.x > 1e-6f)
                t = std::min(t, (r.XMax() - centre.x) / d.x);
            if (d.x < -1e-6f)
                t = std::min(t, (r.XMin() - centre.x) / d.x);
            if (d.y > 1e-6f)
                t = std::min(t, (r.YMax() - centre.y) / d.y);
            if (d.y < -1e-6f)
                t = std::min(t, (r.YMin() - centre.y) / d.y);
            Vector2 p = centre + d * std::max(0.0f, t);
            scratchVertices_.push_back(vertex(p, unit(p)));
        }
        // Vertex 0 is the centre and the rest run along the rim in angle order, so four rim points
        // give the triangles (0,1,2), (0,2,3) and (0,3,4).
        for (std::uint32_t i = 1; i + 1 < scratchVertices_.size(); ++i) {
            scratchIndices_.insert(scratchIndices_.end(), {0u, i, i + 1});
        }
    }
    Submit(texture, scratchVertices_, scratchIndices_, region);
    ++canvasDraws_;
}

// Lays the text out in screen pixels, fetches its glyphs from the shared atlas and queues one mesh
// per page used. The pages are uploaded later, in FlushCanvasDraws.
void FrameRenderer::DrawText(const Text& text, const Region& region) {
    float alpha = CanvasGroup::CombinedAlpha(text.GetGameObject());
    if (text.GetText().empty() || alpha <= 0.0f) {
        return;
    }
    std::shared_ptr<FontFace> face = FaceFor(text.GetFont());
    if (!face) {
        return;
    }
    Rect r = text.GetRectTransform().GetRect();
    TextLayoutSettings settings;
    // Glyphs are rasterized at the size they reach the screen, so a scaled canvas stays sharp;
    // the layout runs in those pixels and maps back into the element's space.
    Matrix4x4 m = text.GetTransform().LocalToWorldMatrix();
    // The length of the transformed x axis, so horizontal scale alone sets the glyph size. The
    // negated test below rejects NaN as well as scales near zero, by which the glyph positions are
    // later divided.
    float scale = m.MultiplyVector(Vector3{1, 0, 0}).Magnitude();
    if (!(scale > 1e-4f)) {
        return;
    }
    settings.fontSize = static_cast<float>(text.ResolvedFontSize()) * scale;
    // A size that differs from the last frame's is animating: its glyphs come from a coarse size
    // ladder, drawn scaled down by `ratio`, so the animation's frames share them. A size that holds
    // still is rasterized exactly.
    float rasterSize = static_cast<float>(GlyphAtlas::RasterSize(settings.fontSize));
    // Inserts a record the first time and otherwise finds the previous one. The text counts as
    // animating only if it was drawn in the frame just before at another size; after a gap it is
    // rasterized exactly.
    auto [drawn, first] = drawnTexts_.try_emplace(&text, DrawnText{settings.fontSize, frames_});
    if (!first) {
        if (drawn->second.frame + 1 == frames_ && drawn->second.pixelSize != settings.fontSize) {
            rasterSize = static_cast<float>(GlyphAtlas::AnimatedSize(settings.fontSize));
        }
        drawn->second = {settings.fontSize, frames_};
    }
    // Turns raster pixels into layout pixels. If size 33 were rasterized at 40, the ratio would be
    // 0.825 and a glyph 20 wide would cover 16.5. At the exact raster size it is fixed at 1, so
    // rounding of the font size does not resample the glyphs.
    float ratio = rasterSize == static_cast<float>(GlyphAtlas::RasterSize(settings.fontSize))
                      ? 1.0f
                      : settings.fontSize / rasterSize;
    settings.lineSpacing = text.LineSpacing();
    settings.wrap = text.WrapHorizontally();
    settings.maxWidth = r.width * scale;
    settings.boxSize = {r.width * scale, r.height * scale};
    // The alignment's number encodes row times 3 plus column: 5 gives column 2 and row 1. The
    // order of all three enums must keep matching this.
    int anchor = static_cast<int>(text.Alignment());
    settings.horizontal = static_cast<HorizontalAlignment>(anchor % 3);
    settings.vertical = static_cast<VerticalAlignment>(anchor / 3);
    TextLayoutResult layout = TextLayout::Layout(*face, text.GetText(), settings);

    Color color = text.DrawColor();
    color.a *= alpha;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Glyphs are grouped per atlas page so each page is one draw.
    std::map<int, std::pair<std::vector<RenderVertex>, std::vector<std::uint32_t>>> pages;
    for (const PlacedGlyph& placed : layout.glyphs) {
        const AtlasGlyph& glyph = atlas.Get(*face, rasterSize, placed.codePoint);
        if (glyph.page < 0) {
            continue;
        }
        // Maps layout pixels, counted down from the top of the box, into the element's space,
        // where y goes up. With scale 2, r.x = 0, a top of 50, pen (20,30), offset (0,-16) and
        // ratio 1, left is 10 and top is 50 - 14 / 2 = 43.
        float left = r.x + (placed.pen.x + static_cast<float>(glyph.offsetX) * ratio) / scale;
        float top = r.YMax() - (placed.pen.y + static_cast<float>(glyph.offsetY) * ratio) / scale;
        float right = left + static_cast<float>(glyph.width) * ratio / scale;
        float bottom = top - static_cast<float>(glyph.height) * ratio / scale;
        const Rect& uv = glyph.uv;
        const Vector3 corners[4] = {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}};
        const Vector2 uvs[4] = {{uv.x, uv.y + uv.height},
                                {uv.x, uv.y},
                                {uv.x + uv.width, uv.y},
                                {uv.x + uv.width, uv.y + uv.height}};
        // Indices count from the start of their own page's mesh, as Submit expects.
        auto& [vertices, indices] = pages[glyph.page];
        auto base = static_cast<std::uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            vertices.push_back({ToVector2(m.MultiplyPoint3x4(corners[i])), color, uvs[i]});
        }
        for (std::uint32_t k : kQuad) {
            indices.push_back(base + k);
        }
    }
    for (auto& [page, mesh] : pages) {
        Submit(0, mesh.first, mesh.second, region, page);
    }
    // Counts the text once, however many pages its glyphs are spread over.
    ++canvasDraws_;
}

}  // namespace engine
