/*
 * Splits tagged text into plain text and a colour for each visible code point in a single pass. At
 * each position Parse either takes out a whole tag or copies one byte, and a stack of open colours
 * supplies the current one.
 */
#include "RichText.h"

#include <optional>

#include "engine/Utf8.h"

namespace engine {

namespace {
constexpr std::string_view kOpen = "<color=#", kClose = "</color>";
constexpr std::string_view kSizeOpen = "<size=", kSizeClose = "</size>";

// The length of a size tag "<size=N>" at the start of text; 0 when there is none.
size_t SizeTag(std::string_view text) {
    if (!text.starts_with(kSizeOpen)) return 0;
    size_t end = kSizeOpen.size();
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // At least one digit and the closing bracket are required: "<size=24>" gives 9, while
    // "<size=>" gives 0 and stays as text.
    return end > kSizeOpen.size() && end < text.size() && text[end] == '>' ? end + 1 : 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The colour of an opening tag at the start of text, and the tag's length.
std::optional<std::pair<Rgba8, size_t>> OpeningTag(std::string_view text) {
    if (!text.starts_with(kOpen)) return std::nullopt;
    size_t end = text.find('>', kOpen.size());
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view hex = text.substr(kOpen.size(), end - kOpen.size());
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts opaque, so six digits are enough: "FF8000" gives 255, 128, 0, 255.
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return std::pair{Rgba8{channels[0], channels[1], channels[2], channels[3]}, end + 1};
}
}  // namespace

RichText RichText::Parse(std::string_view text, Rgba8 base) {
    RichText out;
    std::vector<Rgba8> open;
    for (size_t i = 0; i < text.size();) {
        std::string_view rest = text.substr(i);
        if (auto tag = OpeningTag(rest)) {
            Rgba8 c = tag->first;
            // Adding 127 rounds to nearest: alphas 100 and 130 give 51, not 50. The factor is
            // base's alpha, not the enclosing tag's, so nesting does not fade text further.
            c.a = static_cast<uint8_t>((c.a * base.a + 127) / 255);
            open.push_back(c);
            out.tagged = true;
            i += tag->second;
            continue;
        }
        // Size tags are not paired up, so a lone closing one is taken out too.
        if (const size_t size = SizeTag(rest); size > 0 || rest.starts_with(kSizeClose)) {
            out.tagged = true;
            i += size > 0 ? size : kSizeClose.size();
            continue;
        }
        if (rest.starts_with(kClose) && !open.empty()) {
            open.pop_back();
            out.tagged = true;
            i += kClose.size();
            continue;
        }
        char c = text[i++];
        out.plain += c;
        // Continuation bytes and line breaks add no colour, so "aé\nb" yields three colours for
        // its five bytes.
        if (utf8::IsLead(c) && c != '\n') out.colors.push_back(open.empty() ? base : open.back());
    }
    return out;
}

}  // namespace engine
