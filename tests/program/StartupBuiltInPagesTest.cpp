/*
 * Runs the built program once with a script of taps and screenshots against a test server whose
 * advert list is empty, then judges the two saved pictures by the colour of a few pixels. The
 * replies have to be set before the run, and the run has to end with status 0 before the pictures
 * are read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Render/Texture.h"
#include "ProgramRun.h"
#include "support/ContentFixture.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::ProgramRun;

namespace {

// The built program on a first start whose server has no start-up advert: the built-in pages show.
class StartupBuiltInPagesTest : public testing_support::ContentFixture {};

// The screenshot names must match the ones the test opens afterwards; the tap on Right between
// them turns from the video page to the picture page.
constexpr const char* kScript = R"(until-view ProtocolView 120
tap UICanvas/Views/ProtocolView(Clone)/Protocol/Confirm
until-view StartupView 60
wait 2
screenshot video-page.png
tap UICanvas/StartupView(Clone)/Right
wait 1.5
screenshot picture-page.png
)";

// The callers rely on LoadImage giving the 1x1 texture the picture's own size. EXPECT is used
// because the ASSERT macros of GoogleTest need a function that returns void; after a failure the
// frame is still returned.
Texture2D Screenshot(const std::filesystem::path& file) {
    std::ifstream shot(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(shot)), std::istreambuf_iterator<char>());
    Texture2D frame(1, 1);
    EXPECT_TRUE(frame.LoadImage(bytes)) << file;
    return frame;
}

TEST_F(StartupBuiltInPagesTest, AFirstStartShowsTheBuiltInVideoThenItsPictures) {
    server.Handle(
        "Api/Config/GetConfig",
        ApiServer::Envelope(
            0, "", R"({"Timestamp":"w1","CarsTimestamp":"c1","GenericContentTimestamp":"g1","ADTimestamp":"a1"})"));
    server.Handle("Api/Cars/GetCars", ApiServer::Envelope(0, "", "[]"));
    server.Handle("Api/Cars/GetGarageOverview", ApiServer::Envelope(0, "", "{}"));
    server.Handle("Api/GenericResource/GetGenericContent", ApiServer::Envelope(0, "", "{}"));
    server.Handle("Api/AD/GetADSchemes", ApiServer::Envelope(0, "", "[]"));
    const auto run = root_ / "run";
    std::filesystem::create_directories(run);
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(run / "script.txt") << kScript;
    const ProgramRun program = testing_support::RunQuillane(
        {"--script", (run / "script.txt").string(), "--data-dir", (root_ / "data").string(), "--cache-dir",
         (root_ / "cache").string(), "--server", server.Address()},
        run);
    ASSERT_EQ(program.status, 0) << program.err;

    // The video fills the page: the middle of the screen is its wheel's accent-coloured cap.
    const Texture2D video = Screenshot(run / "video-page.png");
    const Color cap = video.GetPixel(video.Width() / 2, video.Height() / 2);
    EXPECT_GT(cap.r, 0.8f) << cap.r << " " << cap.g << " " << cap.b;
    EXPECT_LT(cap.b, 0.45f);
    // The first picture: its accent ring crosses the middle row right of the centre.
    const Texture2D picture = Screenshot(run / "picture-page.png");
    int accent = 0;
    for (int x = picture.Width() / 2; x < picture.Width(); ++x) {
        const Color c = picture.GetPixel(x, picture.Height() / 2);
        // Adds 1 for a pixel in the accent colour: (0.9, 0.4, 0.2) counts, while white fails on
        // green and blue.
        accent += c.r > 0.8f && c.g < 0.55f && c.b < 0.4f;
    }
    EXPECT_GT(accent, 4) << "the picture page shows its picture";
    // The copy is made only when the variable is set, and it replaces an earlier picture of that
    // name.
    if (const char* docs = std::getenv("QUILLANE_DOCS_DIR"))
        std::filesystem::copy_file(run / "video-page.png", std::filesystem::path(docs) / "startup-pages.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
