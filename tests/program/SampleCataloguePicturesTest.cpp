// The sample catalogue's pictures as the build draws them: every car picture shows a car and every
// brand logo carries its name. With QUILLANE_DOCS_DIR set, the start-up pages (the car in the showroom
// from three sides and its wheel) go to that folder as sample-car-front.png, -side.png, -rear.png and
// -wheel.png. The showroom's reflection pictures mirror its room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Render/Texture.h"

using namespace engine;

namespace {

const std::filesystem::path kPictures = std::filesystem::path(SAMPLE_CONTENT_DIR) / "assets" / "pictures";

Texture2D Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D picture(1, 1);
    EXPECT_TRUE(picture.LoadImage(bytes)) << file;
    return picture;
}

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The pictures of cars over the studio backdrop: the styles', the series', the brand pages and the home advert.
std::vector<std::filesystem::path> CarPictures() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kPictures)) {
        const std::string name = entry.path().filename().string();
        for (const char* prefix : {"style-", "series-", "startup-brand-", "home-ad"})
            if (name.starts_with(prefix)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SampleCataloguePicturesTest, EveryCarPictureShowsACarInsideTheFrameOverAnEvenBackdrop) {
    const std::vector<std::filesystem::path> files = CarPictures();
    ASSERT_GE(files.size(), 20u) << "styles, series, brand pages and the home advert";
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Texture2D picture = Read(file);
        const int width = picture.Width(), height = picture.Height();
        const Color backdrop = picture.GetPixel(0, 0);
        int covered = 0, left = width, right = -1, bottom = height, top = -1;
        double sum = 0, squares = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Color c = picture.GetPixel(x, y);
                if (std::fabs(c.r - backdrop.r) + std::fabs(c.g - backdrop.g) + std::fabs(c.b - backdrop.b) < 0.04f)
                    continue;
                ++covered;
                const double l = Luminance(c);
                sum += l, squares += l * l;
                left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y),
                top = std::max(top, y);
            }
        const float share = static_cast<float>(covered) / static_cast<float>(width * height);
        EXPECT_GT(share, 0.08f) << "the car fills a fair part of the picture";
        EXPECT_LT(share, 0.7f) << "around the car the backdrop is even, not a gradient or a flat fill";
        ASSERT_GT(covered, 0);
        const double mean = sum / covered, deviation = std::sqrt(std::max(0.0, squares / covered - mean * mean));
        EXPECT_GT(deviation, 0.08) << "paint, glass, lamps and tyres differ in brightness";
        EXPECT_TRUE(left > 0 && right < width - 1 && bottom > 0 && top < height - 1)
            << "the whole car is inside the frame";
        EXPECT_GT(right - left, (top - bottom) * 3 / 2) << "the silhouette is longer than high";
    }
}

// The start-up pages show the brands' cars in the grey showroom: the coloured paint takes a fair share
// of the frame, and the whole car is inside it, except on the wheel's close-up.
TEST(SampleCataloguePicturesTest, TheStartUpPagesShowTheBrandsCarsInTheShowroom) {
    const char* docs = std::getenv("QUILLANE_DOCS_DIR");
    const struct {
        const char* page;
        const char* copy;
        bool whole;
    } pages[] = {{"startup-1.png", "sample-car-front.png", true},
                 {"startup-2.png", "sample-car-side.png", true},
                 {"startup-3.png", "sample-car-rear.png", true},
                 {"startup-4.png", "sample-car-wheel.png", false}};
    for (const auto& [page, copy, whole] : pages) {
        SCOPED_TRACE(page);
        const Texture2D picture = Read(kPictures / page);
        int paint = 0, left = picture.Width(), right = -1;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const Color c = picture.GetPixel(x, y);
                if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.12f) continue;
                ++paint;
                left = std::min(left, x), right = std::max(right, x);
            }
        EXPECT_GT(static_cast<float>(paint) / static_cast<float>(picture.Width() * picture.Height()), 0.05f);
        if (whole) {
            EXPECT_TRUE(left > 0 && right < picture.Width() - 1) << "the whole car is inside the frame";
        }
        if (docs)
            std::filesystem::copy_file(kPictures / page, std::filesystem::path(docs) / copy,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

// The columns of a band across the badge's middle (clear of its ring) that hold light text pixels,
// as runs: one per glyph or more.
int TextRuns(const Texture2D& picture, float fromY, float toY) {
    int runs = 0;
    bool inRun = false;
    for (int x = picture.Width() / 5; x < picture.Width() * 4 / 5; ++x) {
        bool lit = false;
        for (int y = static_cast<int>(fromY * static_cast<float>(picture.Height()));
             y < static_cast<int>(toY * static_cast<float>(picture.Height())); ++y)
            lit |= Luminance(picture.GetPixel(x, y)) > 0.85f;
        runs += lit && !inRun;
        inRun = lit;
    }
    return runs;
}

TEST(SampleCataloguePicturesTest, EveryBrandLogoCarriesItsNameAsText) {
    for (const char* logo : {"brand-1.png", "brand-2.png", "brand-3.png"}) {
        SCOPED_TRACE(logo);
        const Texture2D picture = Read(kPictures / logo);
        // The name's two characters and the code under them, each separate strokes of light text.
        EXPECT_GE(TextRuns(picture, 0.45f, 0.75f), 2) << "the name";
        EXPECT_GE(TextRuns(picture, 0.26f, 0.38f), 4) << "the code";
    }
}

// The shares of a picture's upper and lower halves (above and below the horizon) in full light.
std::pair<float, float> LitShares(const Texture2D& picture) {
    int above = 0, below = 0;
    const int half = picture.Height() / 2;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (Luminance(picture.GetPixel(x, y)) > 0.95f) ++(y >= half ? above : below);
    const float pixels = static_cast<float>(picture.Width() * half);
    return {static_cast<float>(above) / pixels, static_cast<float>(below) / pixels};
}

TEST(SampleCataloguePicturesTest, TheShowroomsReflectionShowsItsLightsAboveAndTheDarkFloorBelow) {
    const Texture2D reflection =
        Read(std::filesystem::path(SAMPLE_CONTENT_DIR) / "bundle-sources/environment/textures/showroom_rm.png");
    const auto [above, below] = LitShares(reflection);
    EXPECT_GT(above, 0.05f)
        << "the softboxes and the band of light round the walls, which the paint mirrors as highlights";
    EXPECT_EQ(below, 0.0f) << "the floor in the car's shadow";
}

}  // namespace
