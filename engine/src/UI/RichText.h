// Engine-internal: colour tags of rich text. "<color=#RRGGBB>…</color>" (or #RRGGBBAA) colours
// what it encloses; tags nest. Size tags "<size=N>…</size>" are taken out and their text keeps the
// element's font size. A tag that is not one of these, or a closing colour tag without an open one,
// stays as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct RichText {
    std::string plain;          // the text without its tags
    std::vector<Rgba8> colors;  // one per code point of plain that is not a line break
    bool tagged = false;        // whether any tag was taken out

    // Colours as tagged, base elsewhere; a tag's alpha is multiplied by base's.
    static RichText Parse(std::string_view text, Rgba8 base);
};

}  // namespace engine
