// Composes one frame of the scene on a renderer: the world as seen by each enabled camera in
// depth order (only objects whose layer bit is in the camera's culling mask; sprite and line renderers sorted
// by sorting layer, then order, then farthest z first, particle systems among them), then the root canvases
// in sort order (images with colour and canvas-group alpha, simple/sliced/tiled/filled images, rectangle
// masks and cutouts, texts), then overlays registered by code. Textures of sprites are uploaded on first use
// and dropped when the texture is gone; glyphs come from the shared atlas. The canvases' draws are queued and
// replayed after the walk, so the glyphs a frame added reach each atlas page's texture in one upload of the
// changed rows. The frame is drawn for `Screen`'s size, which should match the output.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Font;
class FontFace;
class GameObject;
class Graphic;
class Image;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class Text;
class Texture2D;

class FrameRenderer {
public:
    using Overlay = std::function<void(Renderer&)>;

    explicit FrameRenderer(Renderer& renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    Renderer& GetRenderer() { return renderer_; }
    Color ClearColor() const { return clear_; }
    void SetClearColor(Color color) { clear_ = color; }

    // Draws a whole frame now.
    void RenderFrame();
    // Draws every frame in the loop's render phase (again after the loop was reset).
    void AttachToLoop();

    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

    // The uploaded texture of a texture asset; uploads on first use.
    TextureHandle TextureFor(const std::shared_ptr<const Texture2D>& texture);
    // Uploads again after the texture's pixels changed.
    void InvalidateTexture(const Texture2D& texture);
    // The face for a font asset (DejaVu Sans for none or an unreadable font).
    std::shared_ptr<FontFace> FaceFor(const std::shared_ptr<const Font>& font);

    // Sprites and lines drawn in the last frame (after culling), and graphics of the canvases.
    int LastWorldDraws() const { return lastWorldDraws_; }
    int LastCanvasDraws() const { return lastCanvasDraws_; }

    // Lets `Text` lay out with real glyph metrics of the default face.
    static void InstallTextMeasurer();

private:
    struct CachedTexture {
        std::weak_ptr<const Texture2D> texture;
        TextureHandle handle = 0;
    };
    struct Region;

    void DrawWorld(const Camera& camera);
    void DrawCanvasTree(GameObject& object, const Region& region);
    void DrawGraphic(const Graphic& graphic, const Region& region);
    void DrawImage(const Image& image, const Region& region);
    void DrawText(const Text& text, const Region& region);
    // In world space through the camera, or (no camera) in the canvas's pixel space.
    void DrawParticles(const ParticleSystem& system, const Camera* camera, const Region& region);
    // Queues a canvas draw with a texture, or (page 0 or more) with an atlas page's texture.
    void Submit(TextureHandle texture, const std::vector<RenderVertex>& vertices,
                const std::vector<std::uint32_t>& indices, const Region& region, int atlasPage = -1);
    void FlushCanvasDraws();
    void DropDeadTextures();
    void DropFreedPages();
    TextureHandle PageTexture(int page);
    void PrepareSpareTexture(std::chrono::steady_clock::duration frameTime);

    Renderer& renderer_;
    Color clear_{0.1f, 0.1f, 0.12f, 1.0f};
    std::map<const Texture2D*, CachedTexture> textures_;
    std::map<const Font*, std::pair<std::weak_ptr<const Font>, std::shared_ptr<FontFace>>> faces_;
    struct PageUpload {
        TextureHandle handle = 0;
        std::uint64_t generation = 0;
        std::uint64_t version = 0;
    };
    std::vector<PageUpload> atlasPages_;
    // A texture made from the atlas's cleared next page in an earlier frame, taken by the page
    // that opens next, so the frame opening a page makes no texture.
    static constexpr std::chrono::steady_clock::duration SpareTextureBudget = std::chrono::milliseconds(2);
    static constexpr int SpareTextureMaxWait = 30;
    TextureHandle spareTexture_ = 0;
    bool madePageTexture_ = false;
    int spareWait_ = 0;
    struct QueuedDraw {
        TextureHandle texture;
        int atlasPage;
        std::uint32_t vertexBegin, vertexCount, indexBegin, indexCount, clipBegin, clipCount;
        bool everywhere;
    };
    std::vector<QueuedDraw> queuedDraws_;
    std::vector<RenderVertex> queuedVertices_;
    std::vector<std::uint32_t> queuedIndices_;
    std::vector<Rect> queuedClips_;
    // The size each text was drawn at and the frame it was: a text whose size differs from the
    // frame before is changing and draws from the atlas's coarse size ladder.
    struct DrawnText {
        float pixelSize;
        std::uint64_t frame;
    };
    std::unordered_map<const Text*, DrawnText> drawnTexts_;
    std::uint64_t frames_ = 0;
    std::map<int, Overlay> overlays_;
    int nextOverlay_ = 1;
    PlayerLoop::HookId hook_ = 0;
    std::uint64_t hookEpoch_ = 0;
    int lastWorldDraws_ = 0;
    int lastCanvasDraws_ = 0;
    int worldDraws_ = 0;
    int canvasDraws_ = 0;
    std::vector<RenderVertex> scratchVertices_;
    // What the world pass draws, kept between frames so a frame allocates nothing per object.
    struct WorldItem {
        int layer;
        int order;
        float z;
        int kind;  // 0 sprite, 1 line, 2 particles
        std::uint32_t hierarchyOrder;
        const SpriteRenderer* sprite;
        const LineRenderer* line;
        const ParticleSystem* particles;
    };
    std::vector<WorldItem> worldItems_;
    std::vector<Vector3> linePoints_;
    std::vector<std::uint32_t> scratchIndices_;
};

}  // namespace engine
