#pragma once
// Decoding an image file (PNG or JPEG), from its path or its bytes, into a cairo surface, for
// drawing graphics into previews. Files that cannot be decoded, or that are larger than
// kMaxPixels, give no surface. The owners of cairo surfaces and contexts live here too.

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace ImageSurface {
// A preview never needs more: a larger image is drawn as a grey proxy instead.
constexpr long long kMaxPixels = 1LL << 26;

struct Deleter {
    void operator()(cairo_surface_t* surface) const;
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter>;

struct ContextDeleter {
    void operator()(cairo_t* context) const;
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The decoded image, or null.
Surface Load(const std::string& path);
// The same from a file's bytes in memory.
Surface LoadFromMemory(const std::vector<uint8_t>& bytes);
// The surface's pixels as a PNG file's bytes; empty when cairo cannot write them.
std::string EncodePNG(cairo_surface_t* surface);
}  // namespace ImageSurface
