#include "Utility/MediaCheck.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

namespace {

// Bytes expected at an offset of the body.
struct Signature {
    size_t offset;
    std::string_view bytes;
};

bool Carries(std::span<const uint8_t> body, Signature signature) {
    if (body.size() < signature.offset + signature.bytes.size()) return false;
    return std::equal(signature.bytes.begin(), signature.bytes.end(),
                      body.begin() + static_cast<std::ptrdiff_t>(signature.offset),
                      [](char expected, uint8_t actual) { return static_cast<uint8_t>(expected) == actual; });
}

bool CarriesAny(std::span<const uint8_t> body, std::initializer_list<std::initializer_list<Signature>> forms) {
    return std::any_of(forms.begin(), forms.end(), [&](std::initializer_list<Signature> parts) {
        return std::all_of(parts.begin(), parts.end(), [&](Signature part) { return Carries(body, part); });
    });
}

bool HasSignature(Media media, std::span<const uint8_t> body) {
    using namespace std::string_view_literals;
    switch (media) {
        case Media::Picture:
            return CarriesAny(body, {{{0, "\x89PNG\r\n\x1A\n"sv}},
                                     {{0, "\xFF\xD8\xFF"sv}},
                                     {{0, "GIF87a"sv}},
                                     {{0, "GIF89a"sv}},
                                     {{0, "RIFF"sv}, {8, "WEBP"sv}},
                                     {{0, "BM"sv}}});
        case Media::Video:
            return CarriesAny(body, {{{4, "ftyp"sv}}, {{0, "\x1A\x45\xDF\xA3"sv}}, {{0, "RIFF"sv}, {8, "AVI "sv}}});
        case Media::Sound: return CarriesAny(body, {{{0, "OggS"sv}}, {{0, "RIFF"sv}, {8, "WAVE"sv}}});
    }
    return false;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The type without parameters or spaces, lower-cased: "Image/PNG; q=1" gives "image/png".
std::string MediaType(std::string_view contentType) {
    contentType = contentType.substr(0, contentType.find(';'));
    const size_t begin = contentType.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    return Lower(contentType.substr(begin, contentType.find_last_not_of(" \t") - begin + 1));
}

bool TypeAllows(Media media, std::string_view contentType) {
    const std::string type = MediaType(contentType);
    if (type.empty() || type == "application/octet-stream" || type == "binary/octet-stream") return true;
    switch (media) {
        case Media::Picture: return type.starts_with("image/");
        case Media::Video: return type.starts_with("video/");
        case Media::Sound: return type.starts_with("audio/") || type == "application/ogg";
    }
    return false;
}

}  // namespace

bool MediaCheck::LooksLike(Media media, std::string_view contentType, std::span<const uint8_t> bytes) {
    return TypeAllows(media, contentType) && HasSignature(media, bytes);
}
