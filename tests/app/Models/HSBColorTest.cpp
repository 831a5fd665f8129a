/*
 * Checks the conversions of HSBColor to and from float colours, 8-bit colours, hex texts and JSON,
 * and the JSON form of IVector3. Most tests walk a table of named cases and compare through
 * ExpectHSB or ExpectColor, which allow a small rounding error. Hue is in degrees, and the other
 * members run from 0 to 1. The tables also fix what happens outside these ranges and with texts
 * that are not colours.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Models/HSBColor.h"
#include "Models/IVector3.h"
#include "engine/Json.h"
#include "engine/Math.h"

using engine::Color;
using engine::Rgba8;

namespace {

constexpr float kTolerance = 1e-4f;

// One absolute tolerance serves hue and the 0 to 1 members alike: floats near 330 lie about
// 0.00003 apart, so 0.0001 still leaves room for rounding in degrees.
void ExpectHSB(const HSBColor& expected, const HSBColor& actual) {
    EXPECT_NEAR(expected.Hue, actual.Hue, kTolerance);
    EXPECT_NEAR(expected.Saturation, actual.Saturation, kTolerance);
    EXPECT_NEAR(expected.Brightness, actual.Brightness, kTolerance);
    EXPECT_NEAR(expected.Transparent, actual.Transparent, kTolerance);
}

void ExpectColor(const Color& expected, const Color& actual) {
    EXPECT_NEAR(expected.r, actual.r, kTolerance);
    EXPECT_NEAR(expected.g, actual.g, kTolerance);
    EXPECT_NEAR(expected.b, actual.b, kTolerance);
    EXPECT_NEAR(expected.a, actual.a, kTolerance);
}

TEST(HSBColorTest, FromRGB) {
    struct Case {
        const char* name;
        Color rgb;
        HSBColor hsb;
    };
    // The hue starts from the largest channel. For green, max 0.8 and min 0.2 differ by 0.6, so
    // hue is 120 + 60 * (0.4 - 0.2) / 0.6 = 140 and saturation 0.6 / 0.8 = 0.75. For red above
    // blue, 60 * (0 - 0.5) = -30 wraps to 330.
    const Case cases[] = {
        {"pure red", {1, 0, 0, 1}, {0, 1, 1, 1}},
        {"blue, half transparent", {0, 0, 1, 0.5f}, {240, 1, 1, 0.5f}},
        {"red above green, below blue", {1, 0, 0.5f, 1}, {330, 1, 1, 1}},
        {"green", {0.2f, 0.8f, 0.4f, 1}, {140, 0.75f, 0.8f, 1}},
        {"black keeps alpha", {0, 0, 0, 0.3f}, {0, 0, 0, 0.3f}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHSB(c.hsb, HSBColor(c.rgb));
    }
}

TEST(HSBColorTest, ToRGB) {
    struct Case {
        const char* name;
        HSBColor hsb;
        Color rgb;
    };
    // Saturation and brightness are clamped, but a hue outside 0 to below 360 gives black with the
    // alpha kept. 306/305 unclamped would leave green and blue near -0.0033, and hue 359.9 leaves
    // blue at 0.1 / 60, about 0.0017; both are well above the tolerance, so a slip would show.
    const Case cases[] = {
        {"pure red", {0, 1, 1, 1}, {1, 0, 0, 1}},
        {"red above green, below blue", {330, 1, 1, 1}, {1, 0, 0.5f, 1}},
        {"grey ignores hue", {200, 0, 0.25f, 0.5f}, {0.25f, 0.25f, 0.25f, 0.5f}},
        {"hue just below 360", {359.9f, 1, 1, 1}, {1, 0, 0.1f / 60, 1}},
        {"hue 360 is out of range", {360, 1, 1, 0.7f}, {0, 0, 0, 0.7f}},
        {"negative hue is out of range", {-10, 1, 1, 0.2f}, {0, 0, 0, 0.2f}},
        {"infinite hue is out of range", {std::numeric_limits<float>::infinity(), 1, 1, 1}, {0, 0, 0, 1}},
        {"saturation above 1 is clamped", {0, 306.0f / 305, 1, 1}, {1, 0, 0, 1}},
        {"saturation below 0 is clamped to grey", {120, -0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},
        {"brightness above 1 is clamped", {240, 1, 1.5f, 1}, {0, 0, 1, 1}},
        {"brightness below 0 is clamped", {60, 0.5f, -0.25f, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColor(c.rgb, Color(c.hsb));
    }
}

TEST(HSBColorTest, ColourTexts) {
    struct Case {
        const char* name;
        std::string read;
        HSBColor hsb;
        std::string written;
    };
    // The hues follow from the bytes: 80 hex is 128, and 128 / 255 * 60 = 30.1176, while the short
    // form doubles 8 to 88 hex, 136 / 255 * 60 = 32. An unreadable text gives zero in every
    // member, alpha included, so it is written back as transparent black.
    const Case cases[] = {
        {"eight digits", "FF0000FF", {0, 1, 1, 1}, "FF0000FF"},
        {"half alpha rounds 127.5 to 128", "0000FF80", {240, 1, 1, 128 / 255.0f}, "0000FF80"},
        {"lower case without alpha is opaque", "ff8000", {30.117647f, 1, 1, 1}, "FF8000FF"},
        {"three digits", "F80", {32, 1, 1, 1}, "FF8800FF"},
        {"four digits", "F808", {32, 1, 1, 0x88 / 255.0f}, "FF880088"},
        {"not a colour", "GG0000", {0, 0, 0, 0}, "00000000"},
        {"wrong length", "FF000", {0, 0, 0, 0}, "00000000"},
        {"empty", "", {0, 0, 0, 0}, "00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HSBColor hsb(c.read);
        ExpectHSB(c.hsb, hsb);
        EXPECT_EQ(c.written, std::string(hsb));
    }
    EXPECT_EQ("0000FF80", std::string(HSBColor(240, 1, 1, 0.5f)));
}

TEST(HSBColorTest, EightBitColours) {
    struct Case {
        const char* name;
        HSBColor hsb;
        Rgba8 rgba;
    };
    const Case cases[] = {
        {"pure red", {0, 1, 1, 1}, {255, 0, 0, 255}},
        {"halves round to even", {0, 0, 0.5f, 0.5f}, {128, 128, 128, 128}},
        {"channels above 1 are clamped", {0, 0, 1.5f, 2}, {255, 255, 255, 255}},
        {"channels below 0 are clamped", {0, 0, -0.5f, -1}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rgba, Rgba8(c.hsb));
    }
    // The way back divides by 255, so the 128 that stands for a half gives hue 30.1176 and not 30.
    ExpectHSB({30.117647f, 1, 1, 1}, HSBColor(Rgba8{255, 128, 0, 255}));
}

TEST(HSBColorTest, JsonForm) {
    HSBColor colour(210, 0.75f, 0.5f, 1);
    const std::string text = engine::json::ToJson(colour);
    // The exact text fixes the key names, their order and the decimal point on whole numbers.
    EXPECT_EQ(R"({"Hue":210.0,"Saturation":0.75,"Brightness":0.5,"Transparent":1.0})", text);
    const auto read = engine::json::FromJson<HSBColor>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(colour, *read);
}

TEST(HSBColorTest, IVector3JsonFormAndMissingKeys) {
    const IVector3 vector(0.85f, -1, 1e-3f);
    const std::string text = engine::json::ToJson(vector);
    EXPECT_EQ(R"({"x":0.85,"y":-1.0,"z":0.001})", text);
    const auto read = engine::json::FromJson<IVector3>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(vector, *read);

    // Keys absent from the text leave their members at 0.
    const auto partial = engine::json::FromJson<IVector3>(R"({"y":2.5})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(IVector3(0, 2.5f, 0), *partial);

    // This form of initialisation compiles only while IVector3 converts to the engine vector
    // implicitly.
    const engine::Vector3 scene = IVector3(1, 2, 3);
    EXPECT_EQ(IVector3(1, 2, 3), IVector3(scene));
}

}  // namespace
