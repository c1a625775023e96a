/*
 * Turns engine draws, whose y points up, into SDL geometry, whose y points down. BeginFrame caches
 * the output size that DrawTriangles and SetClipRect use for this flip, so it has to run before
 * them. A draw either goes out at once as a direct quad or is clipped, split and appended to the
 * batch vectors. Flush sends that batch and must run before anything the queued triangles depend
 * on changes: the texture handle, the texture's pixels or the clip. EndFrame flushes the rest,
 * takes a requested capture and presents.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include <fmt/format.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Clipped triangles stop this far inside the far edges, which the software rasterizer would overrun.
constexpr float kEdgeInset = 0.01f;

// Clamps first, since converting an out-of-range float to a byte is undefined, then adds 0.5 to
// round to nearest: 0.5 gives 127.5 + 0.5 = 128.
unsigned char ToByte(float channel) {
    return static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

SdlRenderer::~SdlRenderer() {
    ReleaseAll();
}

// Textures go before the renderer because SDL_DestroyRenderer also frees the textures made from
// it, which would leave these pointers dangling. Clearing the map and nulling the pointer make a
// second call do nothing, so a derived class may call this early and the destructor can still run
// it.
void SdlRenderer::ReleaseAll() {
    for (auto& [handle, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
    textures_.clear();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
}

void SdlRenderer::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    // Untextured geometry blends by the renderer's draw mode and textured geometry by the mode
    // CreateTexture sets on the texture, so both are needed for alpha to work.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Vector2Int SdlRenderer::OutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

TextureHandle SdlRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                         TextureFilter filter) {
    // The sign is checked before the casts, which would turn a negative size into a huge one.
    // Multiplying as size_t keeps large dimensions from overflowing int. A longer buffer than
    // needed is accepted.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error(fmt::format("Failed to create texture '{}x{}': pixel data does not match the size", width,
                               height));
        return 0;
    }
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_RGBA32,
        lockableTextures_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        Log::Error(fmt::format("Failed to create texture '{}x{}': {}", width, height, SDL_GetError()));
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture,
                            filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
    // Handles count up from 1, which leaves 0 free to mean no texture, and a destroyed texture's
    // handle is not passed on to the next one created.
    TextureHandle handle = nextHandle_++;
    textures_[handle] = {texture, width, height};
    return handle;
}

void SdlRenderer::UpdateTexture(TextureHandle texture, std::span<const std::uint8_t> rgba) {
    // The end row is left open here; UploadRows cuts it to the texture's height.
    UploadRows(texture, 0, std::numeric_limits<int>::max(), rgba);
}

void SdlRenderer::UpdateTextureRows(TextureHandle texture, int firstRow, int endRow,
                                    std::span<const std::uint8_t> rgba) {
    UploadRows(texture, firstRow, endRow, rgba);
}

void SdlRenderer::UploadRows(TextureHandle texture, int firstRow, int endRow,
                             std::span<const std::uint8_t> rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
        return;
    }
    const auto& entry = it->second;
    // Even a partial update needs the full image, because the source pointer is offset from the
    // texture's first row.
    if (rgba.size() < static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4) {
        Log::Error(fmt::format("Failed to update texture '{}': pixel data does not match its size", texture));
        return;
    }
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, entry.height);
    if (endRow <= firstRow) {
        return;
    }
    // Queued triangles were meant to show the old pixels, so they have to reach SDL before the
    // upload replaces them.
    if (batchTexture_ == texture) {
        Flush();
    }
    SDL_Rect area{0, firstRow, entry.width, endRow - firstRow};
    // For a texture 64 pixels wide and firstRow 10, the source starts 10 * 64 * 4 = 2560 bytes in.
    SDL_UpdateTexture(
        entry.texture, &area,
        rgba.data() + static_cast<std::size_t>(firstRow) * static_cast<std::size_t>(entry.width) * 4,
        entry.width * 4);
}

void SdlRenderer::DestroyTexture(TextureHandle texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
        return;
    }
    // Flush looks the texture up by handle, so the batch must go out while the entry exists. The
    // old handle may stay in batchTexture_, since an empty batch returns before that lookup.
    if (batchTexture_ == texture) {
        Flush();
    }
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

// Leaves width and height untouched for an unknown handle, so a caller checks the pointer before
// using them.
SDL_Texture* SdlRenderer::NativeTexture(TextureHandle texture, int& width, int& height) const {
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
        return nullptr;
    }
    width = it->second.width;
    height = it->second.height;
    return it->second.texture;
}

Vector2Int SdlRenderer::TextureSize(TextureHandle texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? Vector2Int{0, 0} : Vector2Int{it->second.width, it->second.height};
}

void SdlRenderer::BeginFrame(Color clear) {
    // Anything queued but not flushed before this point is dropped, not carried into the new
    // frame.
    batchVertices_.clear();
    batchIndices_.clear();
    batches_ = 0;
    Vector2Int size = OutputSize();
    outputWidth_ = size.x;
    outputHeight_ = size.y;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                                std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.empty()) {
        return;
    }
    // An unknown or destroyed handle falls back to plain colour, which also keeps the lookup in
    // Flush from throwing.
    if (texture != 0 && textures_.find(texture) == textures_.end()) {
        texture = 0;
    }
    // One batch holds one texture, so the old batch is sent under its own handle before the new
    // one is stored.
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    // An index past the vertices would read outside the batch: drop the whole draw instead.
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Log::Error(fmt::format("Failed to draw triangles: index {} is past {} vertices", index,
                                   vertices.size()));
            return;
        }
    }
    if (vertices.size() == 4 && indices.size() == 6) {
        // The index check above has to come first, as AsDirectQuad uses the indices to address a
        // four-element array. When the backend declines the quad, it continues below as ordinary
        // triangles.
        if (auto quad = AsDirectQuad(vertices, indices, static_cast<float>(outputHeight_))) {
            if (TryDrawDirect(texture, *quad)) {
                ++batches_;
                return;
            }
        }
    }
    const float height = static_cast<float>(outputHeight_);
    auto convert = [height](const RenderVertex& v) {
        return BatchVertex{v.position.x,
                           height - v.position.y,
                           ToByte(v.color.r),
                           ToByte(v.color.g),
                           ToByte(v.color.b),
                           ToByte(v.color.a),
                           v.uv.x,
                           v.uv.y};
    };
    const float width = static_cast<float>(outputWidth_);
    // The edges count as inside, so a quad that exactly fills the output is not clipped and does
    // not get the inset.
    auto inside = [&](const BatchVertex& v) { return v.x >= 0 && v.y >= 0 && v.x <= width && v.y <= height; };
    // Leftover indices that do not complete a triangle are ignored: with 7 indices, t takes 0 and
    // 3 and the last index is unused.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        BatchVertex tri[3] = {convert(vertices[indices[t]]), convert(vertices[indices[t + 1]]),
                              convert(vertices[indices[t + 2]])};
        if (inside(tri[0]) && inside(tri[1]) && inside(tri[2])) {
            PushTriangle(tri[0], tri[1], tri[2], texture != 0, 0);
            continue;
        }
        // SDL's software rasterizer reads outside its target for triangles that cross the edge, so
        // every backend gets triangles clipped to the output.
        std::vector<BatchVertex> polygon = ClipToOutput(tri, width - kEdgeInset, height - kEdgeInset);
        // The clipped polygon is convex, so a fan from its first corner covers it: 5 corners give
        // 3 triangles. An empty polygon, from a triangle wholly outside, adds none.
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            PushTriangle(polygon[0], polygon[k], polygon[k + 1], texture != 0, 0);
        }
    }
}

void SdlRenderer::PushTriangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
                               bool textured, int depth) {
    // The software rasterizer's textured path overflows on large triangles; halving the longest
    // edge until each piece is small keeps it exact (and costs nothing visible).
    constexpr float kMaxExtent = 256.0f;
    float x0 = std::min({a.x, b.x, c.x});
    float x1 = std::max({a.x, b.x, c.x});
    float y0 = std::min({a.y, b.y, c.y});
    float y1 = std::max({a.y, b.y, c.y});
    // Depth stops the recursion at 12 halvings, so one triangle becomes at most 4096 pieces. For
    // corners (0,0), (512,0), (0,512) the first cut is at (256,256) and the second round cuts the
    // two 512 sides, leaving four pieces of extent 256.
    if (textured && depth < 12 && (x1 - x0 > kMaxExtent || y1 - y0 > kMaxExtent)) {
        // Squared lengths are enough for finding the longest edge, so no square root is taken.
        auto length = [](const BatchVertex& p, const BatchVertex& q) {
            return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
        };
        float ab = length(a, b);
        float bc = length(b, c);
        float ca = length(c, a);
        // In each case both halves share the midpoint and keep the corner order of the original,
        // so the pieces meet without a gap and wind the same way.
        if (ab >= bc && ab >= ca) {
            BatchVertex m = Midpoint(a, b);
            PushTriangle(a, m, c, textured, depth + 1);
            PushTriangle(m, b, c, textured, depth + 1);
        } else if (bc >= ca) {
            BatchVertex m = Midpoint(b, c);
            PushTriangle(a, b, m, textured, depth + 1);
            PushTriangle(a, m, c, textured, depth + 1);
        } else {
            BatchVertex m = Midpoint(c, a);
            PushTriangle(a, b, m, textured, depth + 1);
            PushTriangle(m, b, c, textured, depth + 1);
        }
        return;
    }
    // Vertices are not shared between triangles, so the indices are simply the next three
    // positions in the batch.
    int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), {a, b, c});
    batchIndices_.insert(batchIndices_.end(), {base, base + 1, base + 2});
}

SdlRenderer::BatchVertex SdlRenderer::Lerp(const BatchVertex& a, const BatchVertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    // Works in float because the difference can be negative: from 200 to 100 at t = 0.25 gives
    // 175. The result fits a byte as long as t is within 0 to 1.
    auto mixByte = [t](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return BatchVertex{mix(a.x, b.x),     mix(a.y, b.y),     mixByte(a.r, b.r), mixByte(a.g, b.g),
                       mixByte(a.b, b.b), mixByte(a.a, b.a), mix(a.u, b.u),     mix(a.v, b.v)};
}

// Cuts the polygon against each edge in turn, feeding the result of one cut into the next. Each
// cut of a convex shape adds at most one corner, so a triangle ends with at most 7.
std::vector<SdlRenderer::BatchVertex> SdlRenderer::ClipToOutput(const BatchVertex (&triangle)[3], float width,
                                                                float height) {
    std::vector<BatchVertex> polygon(triangle, triangle + 3);
    std::vector<BatchVertex> next;
    // One edge of the output at a time: x >= 0, x <= width, y >= 0, y <= height.
    for (int edge = 0; edge < 4 && !polygon.empty(); ++edge) {
        auto distance = [&](const BatchVertex& v) {
            switch (edge) {
                case 0:
                    return v.x;
                case 1:
                    return width - v.x;
                case 2:
                    return v.y;
                default:
                    return height - v.y;
            }
        };
        next.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const BatchVertex& a = polygon[i];
            const BatchVertex& b = polygon[(i + 1) % polygon.size()];
            float da = distance(a);
            float db = distance(b);
            if (da >= 0) {
                next.push_back(a);
            }
            // The edge between a and b crosses the border, so the crossing point is added. With
            // width 100 and x going from 90 to 120, da is 10 and db is -20, so t = 10 / 30 and x
            // becomes 100. The signs differ here, so the divisor cannot be zero.
            if ((da >= 0) != (db >= 0)) {
                next.push_back(Lerp(a, b, da / (da - db)));
            }
        }
        polygon.swap(next);
    }
    return polygon;
}

// Recognises four vertices that form an upright rectangle of one colour with a matching texture
// rectangle, and refuses everything else. Comparisons are exact, so a slightly rotated quad takes
// the triangle path.
std::optional<SdlRenderer::DirectQuad> SdlRenderer::AsDirectQuad(std::span<const RenderVertex> v,
                                                                 std::span<const std::uint32_t> indices,
                                                                 float outputHeight) {
    bool used[4] = {false, false, false, false};
    for (std::uint32_t i : indices) {
        used[i] = true;
    }
    // Six indices must name all four vertices; 0, 1, 2, 0, 1, 2 would be one triangle drawn twice.
    if (!(used[0] && used[1] && used[2] && used[3])) {
        return std::nullopt;
    }
    float xMin = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    float xMax = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    float yMin = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    float yMax = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    // Written as negations so that a NaN bound, which fails each comparison, is refused along with
    // a quad of no area.
    if (!(xMax > xMin) || !(yMax > yMin)) {
        return std::nullopt;
    }
    DirectQuad quad{};
    int corners = 0;  // one bit per corner, so a repeated corner (a degenerate quad) is refused
    bool haveLeft = false;
    bool haveTop = false;
    bool haveRight = false;
    bool haveBottom = false;
    for (int i = 0; i < 4; ++i) {
        const RenderVertex& p = v[static_cast<std::size_t>(i)];
        bool left = p.position.x == xMin;
        bool bottom = p.position.y == yMin;
        if (!left && p.position.x != xMax) {
            return std::nullopt;  // not a corner: rotated or skewed
        }
        if (!bottom && p.position.y != yMax) {
            return std::nullopt;
        }
        // Bits 1, 2, 4 and 8 stand for bottom-left, bottom-right, top-left and top-right, so four
        // distinct corners add up to 15.
        corners |= 1 << ((left ? 0 : 1) + (bottom ? 0 : 2));
        if (!(p.color.r == v[0].color.r && p.color.g == v[0].color.g && p.color.b == v[0].color.b &&
              p.color.a == v[0].color.a)) {
            return std::nullopt;
        }
        // Every corner must agree on the texture coordinate of its edges.
        auto agree = [](bool& have, float& slot, float value) {
            if (have && slot != value) {
                return false;
            }
            have = true;
            slot = value;
            return true;
        };
        // Only agreement along each edge matters, not the order of the values, so a mirrored quad
        // with u0 = 1 and u1 = 0 is accepted.
        if (!(left ? agree(haveLeft, quad.u0, p.uv.x) : agree(haveRight, quad.u1, p.uv.x))) {
            return std::nullopt;
        }
        if (!(bottom ? agree(haveBottom, quad.v1, p.uv.y) : agree(haveTop, quad.v0, p.uv.y))) {
            return std::nullopt;
        }
    }
    if (corners != 15 || !(haveLeft && haveRight && haveTop && haveBottom)) {
        return std::nullopt;
    }
    quad.left = xMin;
    quad.right = xMax;
    // The flip swaps the roles of the y bounds: at height 600, y from 50 to 150 becomes top 450
    // and bottom 550.
    quad.top = outputHeight - yMax;
    quad.bottom = outputHeight - yMin;
    quad.r = ToByte(v[0].color.r);
    quad.g = ToByte(v[0].color.g);
    quad.b = ToByte(v[0].color.b);
    quad.a = ToByte(v[0].color.a);
    return quad;
}

void SdlRenderer::SetClipRect(std::optional<Rect> clip) {
    std::optional<SDL_Rect> next;
    if (clip) {
        // Rounds outward so partly covered pixels stay visible. At height 100, y from 10.5 to 20.2
        // gives yTop = 100 - 21 = 79 and yBottom = 100 - 10 = 90, 11 rows.
        int x0 = static_cast<int>(std::floor(clip->XMin()));
        int x1 = static_cast<int>(std::ceil(clip->XMax()));
        int yTop = outputHeight_ - static_cast<int>(std::ceil(clip->YMax()));
        int yBottom = outputHeight_ - static_cast<int>(std::floor(clip->YMin()));
        SDL_Rect rect{x0, yTop, std::max(0, x1 - x0), std::max(0, yBottom - yTop)};
        if (rect.w == 0 || rect.h == 0) {
            // SDL reads an empty rectangle as "no clip"; a point off the output clips everything.
            rect = {-1, -1, 1, 1};
        }
        next = rect;
    }
    // SDL_Rect is a plain C struct without an equality operator, so the fields are compared by
    // hand.
    auto same = [](const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
        if (a.has_value() != b.has_value()) {
            return false;
        }
        return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
    };
    if (same(next, clip_)) {
        return;  // unchanged: keep the batch going
    }
    // Queued triangles belong to the old clip and must be sent before it changes.
    Flush();
    clip_ = next;
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

void SdlRenderer::Flush() {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    SDL_Texture* texture = nullptr;
    if (batchTexture_ != 0) {
        texture = textures_.at(batchTexture_).texture;
    }
    const BatchVertex* first = batchVertices_.data();
    constexpr int stride = static_cast<int>(sizeof(BatchVertex));
    // SDL reads positions, colours and texture coordinates straight out of the interleaved
    // vertices, so BatchVertex must keep x, y and u, v adjacent and its four colour bytes in
    // SDL_Color's order.
    SDL_RenderGeometryRaw(renderer_, texture, &first->x, stride,
                          reinterpret_cast<const SDL_Color*>(&first->r), stride, &first->u, stride,
                          static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                          static_cast<int>(batchIndices_.size()), sizeof(int));
    ++batches_;
    batchVertices_.clear();
    batchIndices_.clear();
}

void SdlRenderer::EndFrame() {
    Flush();
    // Taken after the flush so that the frame's last batch is counted.
    lastBatches_ = batches_;
    if (captureRequested_) {
        captureRequested_ = false;
        captured_ = ReadPixels();
    }
    Present();
}

// Two queues are emptied: the batch held here goes to SDL, then SDL's own pending commands go to
// the target.
void SdlRenderer::FlushAll() {
    Flush();
    SDL_RenderFlush(renderer_);
}

// Sends the queued triangles first so the result includes them. It also lifts the clip, so draws
// that follow in the same frame are unclipped until SetClipRect is called again.
std::vector<std::uint8_t> SdlRenderer::ReadPixels() {
    Vector2Int size = OutputSize();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.x * 4) != 0) {
        Log::Error(fmt::format("Failed to read pixels 'frame': {}", SDL_GetError()));
        // A failed read still returns a buffer of the full size, filled with zeros.
        pixels.assign(pixels.size(), 0);
    }
    return pixels;
}

}  // namespace engine
