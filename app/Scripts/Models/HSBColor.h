// A colour as hue (degrees), saturation, brightness and transparency (alpha), converting to and from
// the engine's colours and the colour texts of plan records (RRGGBBAA, upper case, no "#").
#pragma once

#include <string>

#include "engine/Math.h"

struct HSBColor {
    float Hue = 0;
    float Saturation = 0;
    float Brightness = 0;
    float Transparent = 0;

    constexpr HSBColor() = default;
    // Stores the values unchecked; the conversions clamp saturation and brightness to 0..1.
    constexpr HSBColor(float hue, float saturation, float brightness, float transparent)
        : Hue(hue), Saturation(saturation), Brightness(brightness), Transparent(transparent) {}
    HSBColor(engine::Color color);
    HSBColor(engine::Rgba8 color);
    // An html colour text without its "#" (RGB, RGBA, RRGGBB or RRGGBBAA); anything else gives
    // transparent black.
    HSBColor(const std::string& text);

    operator engine::Color() const;
    operator engine::Rgba8() const;
    operator std::string() const;

    constexpr bool operator==(const HSBColor&) const = default;

    template <class M>
    void Map(M& m) {
        m("Hue", Hue);
        m("Saturation", Saturation);
        m("Brightness", Brightness);
        m("Transparent", Transparent);
    }

private:
    static HSBColor RGBToHSB(engine::Color color);
    static engine::Color HSBToRGB(const HSBColor& hsb);
};
