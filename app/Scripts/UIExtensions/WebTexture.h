// What the web image loader knows of one image address while the address lives.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Render/Texture.h"

struct WebTexture {
    std::optional<std::vector<uint8_t>> binary;  // the cache file's bytes until they become the texture
    std::shared_ptr<engine::Texture2D> texture;  // none while loading and after a failed download
    float progress = 0;                          // download fraction 0..1
    bool isDone = false;                         // available, or its download ended in failure
    bool markNonReadable = false;                // from the request that created the record
    std::vector<std::string> groups;             // the owners that hold the image
};
