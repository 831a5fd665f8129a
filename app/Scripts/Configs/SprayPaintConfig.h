// The free-hand paint texture of one part.
#pragma once

#include <optional>
#include <string>

namespace Configs {

struct SprayPaintConfig {
    std::optional<std::string> Id;    // part id
    std::optional<std::string> Path;  // "/Upload/PaintTexture/" + plan GUID + "/" + part id
    bool Local = false;               // the texture is only in the local image cache

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Path", Path);
        m("Local", Local);
    }
};

}  // namespace Configs
