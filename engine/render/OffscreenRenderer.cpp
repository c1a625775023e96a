#include "engine/render/OffscreenRenderer.h"

#include <SDL2/SDL.h>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeException(
            fmt::format("Failed to create offscreen renderer '{}x{}': size must be positive", width, height),
            "width");
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ == nullptr) {
        throw InvalidOperationException(
            fmt::format("Failed to create offscreen surface '{}x{}': {}", width, height, SDL_GetError()));
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (renderer == nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        throw InvalidOperationException(
            fmt::format("Failed to create software renderer '{}x{}': {}", width, height, SDL_GetError()));
    }
    Attach(renderer);
}

OffscreenRenderer::~OffscreenRenderer() {
    ReleaseAll();
    SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::SavePng(const std::string& path) {
    Vector2Int size = OutputSize();
    return WritePng(path, size.x, size.y, ReadPixels());
}

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error(
            fmt::format("Failed to write PNG '{}': pixel data does not match {}x{}", path, width, height));
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error(fmt::format("Failed to write PNG '{}': the file could not be written", path));
        return false;
    }
    return true;
}

}  // namespace engine
