/*
 * Converts between hue-based colours and the engine's float, byte and text forms. The constructors
 * here all end in RGBToHSB and the conversion operators all start from HSBToRGB, so the hue
 * arithmetic lives in those two functions. Byte and text input is first brought to float channels.
 */
#include "Models/HSBColor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; alpha is opaque when absent.
std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    // Digits per channel. Five digits count as two-digit channels and then fail the length test
    // below, as do lengths under three.
    const std::size_t width = text.size() <= 4 ? 1 : 2;
    if (text.size() != 3 * width && text.size() != 4 * width) return std::nullopt;
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i * width < text.size(); ++i) {
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const std::optional<int> digit = HexDigit(text[i * width + k]);
            if (!digit) return std::nullopt;
            value = value * 16 + *digit;
        }
        // A single digit stands for itself doubled: F is 15, and 15 * 17 = 255, the same as FF.
        channels[i] = static_cast<float>(width == 1 ? value * 17 : value) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// Round to nearest, halves to even (the default rounding mode).
std::uint8_t Byte(float channel) {
    const float scaled = std::nearbyint(channel * 255.0f);
    // Bounded before the cast, since converting an out-of-range float to an integer is undefined;
    // NaN fails both comparisons and gives 0.
    return static_cast<std::uint8_t>(scaled >= 255.0f ? 255.0f : scaled > 0.0f ? scaled : 0.0f);
}

}  // namespace

HSBColor::HSBColor(engine::Color color) : HSBColor(RGBToHSB(color)) {}

HSBColor::HSBColor(engine::Rgba8 color)
    : HSBColor(engine::Color{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f}) {}

HSBColor::HSBColor(const std::string& text) : HSBColor(ParseHtmlColor("#" + text).value_or(engine::Color::Clear())) {}

HSBColor::operator engine::Color() const { return HSBToRGB(*this); }

HSBColor::operator engine::Rgba8() const {
    const engine::Color c = HSBToRGB(*this);
    return {Byte(engine::Math::Clamp01(c.r)), Byte(engine::Math::Clamp01(c.g)), Byte(engine::Math::Clamp01(c.b)),
            Byte(engine::Math::Clamp01(c.a))};
}

HSBColor::operator std::string() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const engine::Color c = HSBToRGB(*this);
    std::string text;
    for (const float channel : {c.r, c.g, c.b, c.a}) {
        const std::uint8_t value = Byte(channel);
        text += kHex[value >> 4];
        text += kHex[value & 0xF];
    }
    return text;
}

HSBColor HSBColor::RGBToHSB(engine::Color color) {
    const float r = color.r, g = color.g, b = color.b;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    float hue = 0;
    // Grey and black have equal channels and always land in this branch, where hue 0 stands in for
    // 0 / 0.
    if (g >= b && max == r) {
        hue = delta == 0 ? 0 : 60 * (g - b) / delta;
    } else if (g < b && max == r) {
        // The quotient is negative here, so 360 brings it into range: (1, 0, 0.5) gives -30 + 360
        // = 330.
        hue = 60 * (g - b) / delta + 360;
    } else if (max == g) {
        hue = 60 * (b - r) / delta + 120;
    } else if (max == b) {
        hue = 60 * (r - g) / delta + 240;
    }
    const float saturation = max == 0 ? 0 : 1 - min / max;
    return {hue, saturation, max, color.a};
}

engine::Color HSBColor::HSBToRGB(const HSBColor& hsb) {
    // Saturation and brightness outside 0..1 (the picker's far edges reach just above 1) would give
    // channels outside 0..1.
    const float v = engine::Math::Clamp01(hsb.Brightness), s = engine::Math::Clamp01(hsb.Saturation);
    // Alpha is passed on unclamped; the byte and text conversions bound it themselves.
    const float t = hsb.Transparent;
    // Without saturation the hue has no effect, so even an infinite hue gives a plain grey.
    if (s == 0) return {v, v, v, t};
    const float h6 = hsb.Hue / 60;
    const float i = std::floor(h6);
    // The position within the 60-degree sector: q falls and u rises along it. Hue 330 with full
    // saturation and brightness gives sector 5, f = 0.5, p = 0 and q = 0.5, hence (1, 0, 0.5).
    const float f = h6 - i;
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float u = v * (1 - s * (1 - f));
    // Compared as a float: an infinite or NaN floor matches no sector.
    if (i == 0) return {v, u, p, t};
    if (i == 1) return {q, v, p, t};
    if (i == 2) return {p, v, u, t};
    if (i == 3) return {p, q, v, t};
    if (i == 4) return {u, p, v, t};
    if (i == 5) return {v, p, q, t};
    // Hues are not wrapped: one below 0, or 360 and above, ends as black with its alpha kept.
    return {0, 0, 0, t};
}
