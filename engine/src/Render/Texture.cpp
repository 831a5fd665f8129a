/*
 * Stores a texture's pixels in memory, bottom row first, and converts them to and from PNG and
 * JPEG through stb. Files run the other way, so loading and encoding both pass through the same
 * row flip. Loading checks signature and size before it decodes, and replaces the old content only
 * after decoding succeeded. Pixels can also be read back from the active render target through the
 * installed drawing backend.
 */
#include "engine/Render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "DrawingBackend.h"
#include "engine/Render/RenderTexture.h"

namespace engine {

namespace {
// Images in files run from the top row down; ours from the bottom row up.
std::vector<Rgba8> FlipRows(const Rgba8* pixels, int width, int height) {
    // The factors are widened before multiplying, so the product is not computed in int.
    std::vector<Rgba8> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    // With height 3, row 0 lands in row 2, row 1 stays and row 2 lands in row 0. Flipping twice
    // restores the image.
    for (int y = 0; y < height; ++y)
        std::copy_n(
            pixels + static_cast<size_t>(y) * static_cast<size_t>(width), width,
            out.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width)));
    return out;
}

// The largest image decoded: 8192 × 8192 pixels, 256 MiB of RGBA.
constexpr int64_t kMostPixels = int64_t{8192} * 8192;

// The length test comes first because std::equal reads as many bytes as the signature has.
bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// PNG or JPEG by its signature (stb reads other formats too), of a size its header gives before any
// pixel memory is taken.
bool DecodableImage(std::span<const uint8_t> bytes) {
    if (!StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}) && !StartsWith(bytes, {0xFF, 0xD8, 0xFF}))
        return false;
    int w = 0, h = 0, channels = 0;
    // The product is taken in 64 bits: 65535 × 65535 would overflow an int before the comparison
    // could refuse it.
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) && w > 0 && h > 0 &&
           int64_t{w} * h <= kMostPixels;
}

// The write callback for stb, which may deliver the file in several pieces; context is the output
// vector, and each piece goes at its end.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Texture2D::Texture2D(int width, int height) : Texture(0, 0) { Reinitialize(width, height); }

// Negative sizes count as 0, and the old pixels are replaced with transparent black.
void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Rgba8{0, 0, 0, 0});
}

Color Texture2D::GetPixel(int x, int y) const {
    // Coordinates outside are pulled to the nearest edge: in a 4 × 4 texture x = 9 reads column 3.
    // SetPixel ignores such coordinates instead.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_.empty()
               ? Color::Clear()
               : pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)].ToColor();
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Rgba8::FromColor(color);
}

void Texture2D::SetPixels32(std::vector<Rgba8> pixels) {
    // A list of the wrong length is dropped silently, which keeps the pixel count equal to width ×
    // height.
    if (pixels.size() == pixels_.size()) pixels_ = std::move(pixels);
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    if (!DecodableImage(bytes)) return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the buffer can be viewed as Rgba8;
    // channels reports the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!decoded) return false;
    width_ = w;
    height_ = h;
    pixels_ = FlipRows(reinterpret_cast<const Rgba8*>(decoded), w, h);
    stbi_image_free(decoded);
    Apply();
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (pixels_.empty()) return out;
    std::vector<Rgba8> rows = FlipRows(pixels_.data(), width_, height_);
    // The last argument is the distance between rows in bytes, four per pixel.
    stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, rows.data(), width_ * 4);
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    if (pixels_.empty()) return out;
    std::vector<Rgba8> rows = FlipRows(pixels_.data(), width_, height_);
    stbi_write_jpg_to_func(AppendBytes, &out, width_, height_, 4, rows.data(), std::clamp(quality, 1, 100));
    return out;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    DrawingBackend* backend = DrawingBackend::Installed();
    if (!backend) return;
    int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    // The size is clipped to what fits: at destX 90 in a texture 100 wide, a source 32 wide gives
    // 10 columns.
    int w = std::min(static_cast<int>(source.width), width_ - destX);
    int h = std::min(static_cast<int>(source.height), height_ - destY);
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0) return;
    std::vector<Rgba8> read = backend->ReadPixels(RenderTexture::Active().get(), sx, sy, w, h);
    // A reply of another size is discarded, since the copy below relies on exactly w × h pixels.
    if (read.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return;
    for (int y = 0; y < h; ++y)
        std::copy_n(read.begin() + static_cast<ptrdiff_t>(y) * w, w,
                    pixels_.begin() + static_cast<ptrdiff_t>(destY + y) * width_ + destX);
}

}  // namespace engine
