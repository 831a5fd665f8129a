// A texture cameras draw into (Camera::targetTexture) and that materials and ReadPixels can read.
#pragma once

#include <memory>

#include "engine/Render/Texture.h"

namespace engine {

class RenderTexture final : public Texture {
public:
    // Colour in RGBA, 8 bits per channel; depth is the depth-buffer bits (0, 16 or 24).
    RenderTexture(int width, int height, int depth = 24);

    int Depth() const { return depth_; }

    // Samples per pixel the scene is drawn with and averaged from (1: none; 2, 4 or 8).
    int antiAliasing = 1;

    // The render texture Texture2D::ReadPixels reads; null reads the last drawn frame.
    static const std::shared_ptr<RenderTexture>& Active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

private:
    int depth_;
};

}  // namespace engine
