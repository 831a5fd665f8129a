// Images that materials and UI elements draw. Textures are shared assets: hold them by shared_ptr.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
public:
    virtual ~Texture() = default;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int Width() const { return width_; }
    int Height() const { return height_; }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    int width_;
    int height_;
};

// RGBA pixels with 8 bits per channel, held in memory row by row from the bottom row up (pixel
// (0, 0) is the lower-left corner). Pixel changes reach rendering at Apply().
class Texture2D final : public Texture {
public:
    // A texture of transparent black pixels.
    Texture2D(int width, int height);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    const std::vector<Rgba8>& GetPixels32() const { return pixels_; }
    // The pixels to change in place; Apply() afterwards.
    std::span<Rgba8> MutablePixels32() { return pixels_; }
    // Takes width × height pixels; other counts are ignored.
    void SetPixels32(std::vector<Rgba8> pixels);
    // New size; the pixels become transparent black.
    void Reinitialize(int width, int height);
    void Apply() { ++updateCount_; }

    // Replaces size and pixels with a decoded PNG or JPEG image and applies; false, leaving the
    // texture as it was, when the bytes are not such an image.
    bool LoadImage(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

    // Copies the rectangle `source` (pixels, origin bottom-left) of the active render texture, or of
    // the last drawn frame when none is active, to (destX, destY) in this texture. Without a drawing
    // back end the pixels stay as they are. Call Apply() to use the result for rendering.
    void ReadPixels(Rect source, int destX, int destY);

    // Grows at each Apply (and image load): rendering uploads the pixels when it changed.
    uint64_t UpdateCount() const { return updateCount_; }

private:
    std::vector<Rgba8> pixels_;
    uint64_t updateCount_ = 0;
};

}  // namespace engine
