/*
 * Runs the built program against two test servers, one for the API and one for the advert's media,
 * and checks that the start-up pages show that advert. The same PNG bytes are served over HTTP and
 * written into the program's cache before the start. Afterwards three traces are read: the
 * requests the media server received, a pixel of the screenshot and the dumped scene tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Render/Texture.h"
#include "Helper/AssetType.h"
#include "Helper/CacheHelper.h"
#include "ProgramRun.h"
#include "support/ContentFixture.h"
#include "support/TestServer.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::ProgramRun;

namespace {

// A landscape picture: a sky fading into a horizon over a darker ground.
std::vector<uint8_t> Landscape(int width, int height) {
    Texture2D picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // t runs from 0 at row 0 to just under 1 at the last row. With 360 rows, rows 0 to 125
            // are ground and the sky begins at row 126, where t reaches 0.35. The ground's
            // channels add up to at most about 0.36, the sky's to at least 1.66, which is what
            // lets one pixel tell them apart.
            const float t = static_cast<float>(y) / static_cast<float>(height);
            const Color sky{1.0f - 0.6f * t, 0.42f + 0.3f * t, 0.24f + 0.7f * t, 1};
            const Color ground{0.09f, 0.1f, 0.12f + 0.05f * t, 1};
            picture.SetPixel(x, y, t < 0.35f ? ground : sky);
        }
    return picture.EncodeToPNG();
}

// The built program on a first start whose start-up advert has a picture page and a text page, the
// advert's media already cached (as an earlier start's pre-download leaves them).
class StartupPicturesTest : public testing_support::ContentFixture {};

// The order matters: the screenshot is taken on the picture page, the tree is dumped after the tap
// on Right has moved on to the text page.
constexpr const char* kScript = R"(until-view ProtocolView 120
tap UICanvas/Views/ProtocolView(Clone)/Protocol/Confirm
until-view StartupView 60
wait 2
screenshot startup-pages.png
tap UICanvas/StartupView(Clone)/Right
wait 1.5
dump-tree tree.json
)";

TEST_F(StartupPicturesTest, TheStartupPagesShowTheAdvertsPictureFromTheImageLoader) {
    testing_support::TestServer assets;
    const std::vector<uint8_t> png = Landscape(640, 360);
    assets.Handle("GET", "/public/ad/welcome.png",
                  testing_support::Reply{.body = std::string(png.begin(), png.end()), .contentType = "image/png"});
    // AssetAddress ends in "/public/", so the advert's relative "ad/welcome.png" becomes
    // "/public/ad/welcome.png", the path the media server answers.
    server.Handle(
        "Api/Config/GetConfig",
        ApiServer::Envelope(
            0, "",
            R"({"Timestamp":"w1","CarsTimestamp":"c1","GenericContentTimestamp":"g1","ADTimestamp":"a1","Basics":{"AssetAddress":")" +
                assets.BaseUrl() + R"(/public/"}})"));
    server.Handle("Api/Cars/GetCars", ApiServer::Envelope(0, "", "[]"));
    server.Handle("Api/Cars/GetGarageOverview", ApiServer::Envelope(0, "", "{}"));
    server.Handle("Api/GenericResource/GetGenericContent", ApiServer::Envelope(0, "", "{}"));
    server.Handle("Api/AD/GetADSchemes",
                  ApiServer::Envelope(0, "",
                                      R"([{"Id":"7","Type":"StartUpAD","TimeStamp":"20260101000000","Details":[)"
                                      R"({"Title":"新车上市","Type":2,"Content":"ad/welcome.png"},)"
                                      R"({"Title":"欢迎","Type":1,"Content":"选一辆车，开始改装。"}]}])"));

    const auto run = root_ / "run";
    const auto data = root_ / "device" / "data", cache = root_ / "device" / "cache";
    // The id 7 and the relative path must equal those in the advert reply, or the file would lie
    // under a name that does not belong to this advert.
    const std::string name = CacheHelper::GetCacheName(AssetType::ADContent, 7, "ad/welcome.png");
    // Cached files are grouped by the first character of their name: a name "ab12" would go to
    // temporary/a/ab12.
    const auto cached = cache / "temporary" / name.substr(0, 1) / name;
    std::filesystem::create_directories(cached.parent_path());
    std::ofstream(cached, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::filesystem::create_directories(run);
    std::ofstream(run / "script.txt") << kScript;

    const ProgramRun program =
        testing_support::RunQuillane({"--script", (run / "script.txt").string(), "--data-dir", data.string(),
                                      "--cache-dir", cache.string(), "--server", server.Address()},
                                     run);
    ASSERT_EQ(program.status, 0) << program.err;
    // The request is expected although the file is already cached; one match among the received
    // requests is enough.
    bool fetched = false;
    for (const auto& request : assets.Received()) fetched |= request.path == "/public/ad/welcome.png";
    EXPECT_TRUE(fetched) << "the page's picture comes through the image loader";

    std::ifstream shot(run / "startup-pages.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(shot)), std::istreambuf_iterator<char>());
    Texture2D frame(1, 1);
    ASSERT_TRUE(frame.LoadImage(bytes));
    // The middle of the screen shows the picture's sky, not the dark page backdrop.
    const Color middle = frame.GetPixel(frame.Width() / 2, frame.Height() * 3 / 4);
    // At three quarters of the height the sky colour is about (0.55, 0.65, 0.77), a sum near 1.96,
    // so the limit of 1.0 leaves room for scaling and cropping.
    EXPECT_GT(middle.r + middle.g + middle.b, 1.0f) << middle.r << " " << middle.g << " " << middle.b;

    std::ifstream tree(run / "tree.json");
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    // The node's path in the dump is the proof; find returns npos when the page is absent.
    EXPECT_NE(text.find("StartupView(Clone)/ScrollPage/Content/2/Content"), std::string::npos)
        << "the text page was built";
}

}  // namespace
