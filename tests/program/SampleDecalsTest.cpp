// The sample decal catalogue: a shapes category of more than one page of white pictures the user
// colours, and a patterns category whose pictures lie on a transparent ground.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Render/Texture.h"

using namespace engine;

namespace {

const std::filesystem::path kContent = SAMPLE_CONTENT_DIR;

Texture2D Read(const std::string& address) {
    const std::string prefix = "{server}";
    EXPECT_TRUE(address.starts_with(prefix)) << address;
    std::ifstream in(kContent / address.substr(prefix.size()), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D picture(1, 1);
    EXPECT_TRUE(picture.LoadImage(bytes)) << address;
    return picture;
}

TEST(SampleDecalsTest, ShapesFillTwoPagesInWhiteAndEveryPictureHasATransparentGround) {
    std::ifstream in(kContent / "api/Api/GenericResource/GetGenericContent.json");
    const auto content = nlohmann::json::parse(in);
    constexpr size_t kPageSize = 15;  // tiles per catalogue page; the last tile of the list is "More"
    int shapes = 0, patterns = 0;
    for (const auto& category : content["Decals"]) {
        const int type = category["Type"];
        if (type != 1 && type != 2) continue;
        (type == 1 ? shapes : patterns) += static_cast<int>(category["Decals"].size());
        if (type == 1) {
            EXPECT_GT(category["Decals"].size() + 1, kPageSize) << "shapes take a second page";
        }
        for (const auto& decal : category["Decals"]) {
            SCOPED_TRACE(decal["Name"].get<std::string>());
            const Texture2D picture = Read(decal["Texture"]);
            int clear = 0, opaque = 0, tinted = 0;
            for (const Rgba8 p : picture.GetPixels32()) {
                clear += p.a == 0;
                opaque += p.a == 255;
                tinted += p.a > 0 && (p.r != 255 || p.g != 255 || p.b != 255);
            }
            EXPECT_GT(clear, 0);
            EXPECT_GT(opaque, 0);
            if (type == 1) {
                EXPECT_EQ(tinted, 0) << "a shape is white, to take the user's colour";
            }
        }
    }
    EXPECT_GT(shapes, 0);
    EXPECT_GT(patterns, 0);
}

// Every decal of the catalogue, of any kind, names its thumbnail and its picture on the server, so
// that the editor can download both.
TEST(SampleDecalsTest, EveryDecalsPicturesAreServerAddressesThatRead) {
    std::ifstream in(kContent / "api/Api/GenericResource/GetGenericContent.json");
    const auto content = nlohmann::json::parse(in);
    for (const auto& category : content["Decals"])
        for (const auto& decal : category["Decals"]) {
            SCOPED_TRACE(decal["Name"].get<std::string>());
            for (const char* field : {"Thumb", "Texture"}) EXPECT_GT(Read(decal[field]).Width(), 1) << field;
        }
}

}  // namespace
