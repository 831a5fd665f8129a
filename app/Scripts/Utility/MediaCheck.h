// Whether a downloaded body is the media it was fetched as: its content type (when the server sends
// one) names that media or plain bytes, and its first bytes carry one of the media's signatures. An
// HTML error page delivered with status 200 is none of them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class Media {
    Picture,  // PNG, JPEG, GIF, WebP, BMP
    Video,    // MP4 and QuickTime (ISO media), WebM and Matroska, AVI
    Sound,    // OGG, WAV
};

class MediaCheck {
public:
    MediaCheck() = delete;

    static bool LooksLike(Media media, std::string_view contentType, std::span<const uint8_t> bytes);
};
