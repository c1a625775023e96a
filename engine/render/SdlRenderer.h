// The shared backend over an SDL_Renderer: textures as SDL textures, triangles through
// SDL_RenderGeometry, batched while the texture and clip stay the same. The owner of the SDL
// renderer (window or offscreen surface) derives from it and presents the frame.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

#include <SDL2/SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vector2Int OutputSize() const override;
    TextureHandle CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                TextureFilter filter = TextureFilter::Linear) override;
    void UpdateTexture(TextureHandle texture, std::span<const std::uint8_t> rgba) override;
    void UpdateTextureRows(TextureHandle texture, int firstRow, int endRow,
                           std::span<const std::uint8_t> rgba) override;
    void DestroyTexture(TextureHandle texture) override;
    Vector2Int TextureSize(TextureHandle texture) const override;

    void BeginFrame(Color clear) override;
    void DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                       std::span<const std::uint32_t> indices) override;
    void SetClipRect(std::optional<Rect> clip) override;
    void EndFrame() override;
    std::vector<std::uint8_t> ReadPixels() override;
    int LastFrameBatches() const override { return lastBatches_; }

    // Keeps the pixels of the next finished frame, read before it is presented (a window's
    // back buffer is undefined after that); TakeCapture hands them over once.
    void RequestCapture() { captureRequested_ = true; }
    std::vector<std::uint8_t> TakeCapture() { return std::move(captured_); }

protected:
    SdlRenderer() = default;
    // Takes the renderer; it is destroyed after the textures.
    void Attach(SDL_Renderer* renderer);
    // Destroys the textures and the renderer; an owner whose target outlives the base calls it first.
    void ReleaseAll();
    SDL_Renderer* Native() const { return renderer_; }
    // Shows the finished frame (a window presents; an offscreen surface keeps it).
    virtual void Present() {}

    // An axis-aligned quad in output pixels (origin top-left), its texture rectangle (u0/v0 at
    // the quad's left/top edge) and one colour; with texture 0 it is a plain fill. A backend that
    // can draw it faster itself does so and returns true; the default leaves it to SDL.
    struct DirectQuad {
        float left, top, right, bottom;
        float u0, v0, u1, v1;
        unsigned char r, g, b, a;
    };
    virtual bool TryDrawDirect(TextureHandle, const DirectQuad&) { return false; }
    // Draws everything queued so far, so that direct drawing lands above it.
    void FlushAll();
    // The clip in output pixels (origin top-left), or none.
    const std::optional<SDL_Rect>& CurrentClip() const { return clip_; }
    // Textures made from now on can be locked to read their pixels (see NativeTexture).
    void MakeLockableTextures() { lockableTextures_ = true; }
    // The SDL texture behind a handle and its size; null for an unknown handle.
    SDL_Texture* NativeTexture(TextureHandle texture, int& width, int& height) const;

private:
    // Replaces rows [firstRow, endRow) of a texture from all of its pixels.
    void UploadRows(TextureHandle texture, int firstRow, int endRow, std::span<const std::uint8_t> rgba);
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct BatchVertex {
        float x, y;
        unsigned char r, g, b, a;
        float u, v;
    };

    void Flush();
    static std::optional<DirectQuad> AsDirectQuad(std::span<const RenderVertex> vertices,
                                                  std::span<const std::uint32_t> indices, float outputHeight);
    void PushTriangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, bool textured,
                      int depth);
    static BatchVertex Lerp(const BatchVertex& a, const BatchVertex& b, float t);
    static BatchVertex Midpoint(const BatchVertex& a, const BatchVertex& b) { return Lerp(a, b, 0.5f); }
    static std::vector<BatchVertex> ClipToOutput(const BatchVertex (&triangle)[3], float width, float height);

    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<TextureHandle, TextureEntry> textures_;
    TextureHandle nextHandle_ = 1;
    TextureHandle batchTexture_ = 0;
    std::vector<BatchVertex> batchVertices_;
    std::vector<int> batchIndices_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    int batches_ = 0;
    int lastBatches_ = 0;
    std::optional<SDL_Rect> clip_;
    bool captureRequested_ = false;
    bool lockableTextures_ = false;
    std::vector<std::uint8_t> captured_;
};

}  // namespace engine
