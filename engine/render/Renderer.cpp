#include "engine/render/Renderer.h"

namespace engine {

void Renderer::DrawQuad(TextureHandle texture, const Rect& rect, Color color, const Rect& uv) {
    // uv.y is the top edge in texture space, so the quad's top row samples it.
    const RenderVertex vertices[4] = {
        {{rect.XMin(), rect.YMin()}, color, {uv.x, uv.y + uv.height}},
        {{rect.XMin(), rect.YMax()}, color, {uv.x, uv.y}},
        {{rect.XMax(), rect.YMax()}, color, {uv.x + uv.width, uv.y}},
        {{rect.XMax(), rect.YMin()}, color, {uv.x + uv.width, uv.y + uv.height}},
    };
    static constexpr std::uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, vertices, kIndices);
}

}  // namespace engine
