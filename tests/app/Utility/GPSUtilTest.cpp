#include <gtest/gtest.h>

#include <array>

#include "Utility/GPSUtil.h"
#include "support/EngineFixture.h"

namespace {

using GPSUtilTest = testing_support::EngineFixture;

constexpr double kPublished = 1e-8;

TEST_F(GPSUtilTest, ConversionsMatchThePublishedFormulas) {
    // Published results for the point (lng 116.404, lat 39.915).
    const GPSUtil::GPSPoint gcj = GPSUtil::BD09_to_GCJ02(39.915, 116.404);
    EXPECT_NEAR(gcj.GetLng(), 116.39762729119315, kPublished);
    EXPECT_NEAR(gcj.GetLat(), 39.90865673957631, kPublished);

    const GPSUtil::GPSPoint bd = GPSUtil::GCJ02_to_BD09(39.915, 116.404);
    EXPECT_NEAR(bd.GetLng(), 116.41036949371029, kPublished);
    EXPECT_NEAR(bd.GetLat(), 39.92133699351021, kPublished);

    const GPSUtil::GPSPoint wgs = GPSUtil::WGS84_to_GCJ02(39.915, 116.404);
    EXPECT_NEAR(wgs.GetLng(), 116.41024449916938, kPublished);
    EXPECT_NEAR(wgs.GetLat(), 39.91640428150164, kPublished);
    std::array<double, 2> latlng{};
    GPSUtil::Transform(39.915, 116.404, latlng);
    EXPECT_NEAR(latlng[0], 39.91640428150164, kPublished);
    EXPECT_NEAR(latlng[1], 116.41024449916938, kPublished);
}

TEST_F(GPSUtilTest, ResultsCarryTheSinglePrecisionConstants) {
    // Worked out apart from this code with pi, x_pi and ee rounded to single precision; the same
    // formulas with double-precision constants differ from these by 2e-9 to 5e-8 degrees.
    using Conversion = GPSUtil::GPSPoint (*)(double, double);
    const struct {
        const char* name;
        Conversion convert;
        double lat, lng, expectedLat, expectedLng;
    } cases[] = {
        {"BD09_to_GCJ02", GPSUtil::BD09_to_GCJ02, 30.0, 130.0, 29.994072506543638, 129.993489612358815},
        {"GCJ02_to_BD09", GPSUtil::GCJ02_to_BD09, 30.0, 130.0, 30.005804957061542, 130.006545010358337},
        {"BD09_to_GCJ02", GPSUtil::BD09_to_GCJ02, 45.75, 126.65, 45.744240318893056, 126.643392971630050},
        {"WGS84_to_GCJ02", GPSUtil::WGS84_to_GCJ02, 53.0, 135.0, 53.002067795371111, 135.009093880216511},
        {"WGS84_to_GCJ02", GPSUtil::WGS84_to_GCJ02, 30.0, 130.0, 29.997671679836895, 130.005332027236989},
    };
    for (const auto& c : cases) {
        const GPSUtil::GPSPoint p = c.convert(c.lat, c.lng);
        EXPECT_NEAR(p.GetLat(), c.expectedLat, 2e-10) << c.name << " " << c.lat << ", " << c.lng;
        EXPECT_NEAR(p.GetLng(), c.expectedLng, 2e-10) << c.name << " " << c.lat << ", " << c.lng;
    }
}

TEST_F(GPSUtilTest, BaiduToNationalAndBackReturnsTheStartingPoint) {
    struct Case {
        double lat, lng;
    } cases[] = {{39.915, 116.404}, {31.2304, 121.4737}, {43.8256, 87.6168}, {22.5431, 114.0579}, {48.8566, 2.3522}};
    for (const Case& c : cases) {
        const GPSUtil::GPSPoint gcj = GPSUtil::BD09_to_GCJ02(c.lat, c.lng);
        const GPSUtil::GPSPoint back = GPSUtil::GCJ02_to_BD09(gcj.GetLat(), gcj.GetLng());
        EXPECT_NEAR(back.GetLat(), c.lat, 5e-6) << c.lat << ", " << c.lng;
        EXPECT_NEAR(back.GetLng(), c.lng, 5e-6) << c.lat << ", " << c.lng;
    }
}

TEST_F(GPSUtilTest, PointsOutsideChinaStayUnchanged) {
    struct Case {
        double lat, lng;
        bool outside;
    } cases[] = {
        {30, 137.8348, true}, {30, 137.8346, false}, {30, 72.0039, true},
        {30, 72.0041, false}, {0.8292, 100, true},   {0.8294, 100, false},
        {55.8272, 100, true}, {55.8270, 100, false}, {48.8566, 2.3522, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << ", " << c.lng);
        EXPECT_EQ(GPSUtil::OutOfChina(c.lat, c.lng), c.outside);
        const GPSUtil::GPSPoint p = GPSUtil::WGS84_to_GCJ02(c.lat, c.lng);
        EXPECT_EQ(p.GetLat() == c.lat && p.GetLng() == c.lng, c.outside);
    }
}

TEST_F(GPSUtilTest, APointBuiltLongitudeFirstFeedsTheConversions) {
    // A position fix as callers build it (longitude, latitude), converted and converted back.
    const GPSUtil::GPSPoint fix(116.404, 39.915);
    const GPSUtil::GPSPoint bd = GPSUtil::GCJ02_to_BD09(fix.GetLat(), fix.GetLng());
    EXPECT_NEAR(bd.GetLng(), 116.41036949371029, kPublished);
    EXPECT_NEAR(bd.GetLat(), 39.92133699351021, kPublished);
    const GPSUtil::GPSPoint back = GPSUtil::BD09_to_GCJ02(bd.GetLat(), bd.GetLng());
    EXPECT_NEAR(back.GetLng(), fix.GetLng(), 5e-6);
    EXPECT_NEAR(back.GetLat(), fix.GetLat(), 5e-6);
}

}  // namespace
