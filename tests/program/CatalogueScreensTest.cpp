/*
 * Serves a made-up car catalogue and its pictures from two local test servers, then runs the
 * program as a scripted user and checks what it leaves behind. The API server answers with JSON
 * whose picture paths are relative, and the config reply points them at the picture server. Both
 * must have their replies before the program starts, because the call that runs it returns only
 * with its exit status and output. The checks then read that output, the picture server's request
 * list and the files in the run directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Render/Texture.h"
#include "ProgramRun.h"
#include "support/ContentFixture.h"
#include "support/TestServer.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::ProgramRun;

namespace {

// A picture of that size: a vertical blend between two colours.
std::string Picture(int width, int height, Color top, Color bottom) {
    Texture2D picture(width, height);
    // Row 0 is exactly the bottom colour, while the last row stops just short of the top one: at
    // height 180 it is 179/180 of the way.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, Color::Lerp(bottom, top, static_cast<float>(y) / static_cast<float>(height)));
    const auto png = picture.EncodeToPNG();
    // Built from a range, so the zero bytes inside a PNG do not cut the string short.
    return {png.begin(), png.end()};
}

class CatalogueScreensTest : public testing_support::ContentFixture {};

// From the first start to a vehicle's page, as a user taps through it.
constexpr const char* kScript = R"(until-view ProtocolView 120
tap UICanvas/Views/ProtocolView(Clone)/Protocol/Confirm
until-view StartupView 60
tap UICanvas/StartupView(Clone)/Right
wait 1.5
tap UICanvas/StartupView(Clone)/Right
wait 1.5
tap UICanvas/StartupView(Clone)/Enter
until-view HomeView 60
wait 1
screenshot home.png
tap UICanvas/Views/HomeView(Clone)/Menu/VehicleBrands
until-view VehicleBrandsView 30
wait 2
screenshot brands.png
tap UICanvas/Views/VehicleBrandsView(Clone)/Content/AllBrands/Content/0
until-view VehiclesView 30
wait 2
screenshot vehicles.png
tap UICanvas/Views/VehiclesView(Clone)/Bottom/rightJustified/RetrofitMode
wait 1
dump-tree tree.json
)";

TEST_F(CatalogueScreensTest, AUserTapsFromTheHomeScreenThroughTheCatalogueToAVehicle) {
    // Lives to the end of the test, so it can still be asked for its requests after the program
    // has exited.
    testing_support::TestServer assets;
    // Each key is "/public/" plus a Thumb or Picture value of the JSON below: "logo/1.png" is
    // served at "/public/logo/1.png". The two must be changed together.
    const std::vector<std::pair<std::string, std::string>> pictures = {
        {"/public/logo/1.png", Picture(320, 180, {1, 0.42f, 0.24f, 1}, {0.6f, 0.2f, 0.1f, 1})},
        {"/public/logo/2.png", Picture(320, 180, {0.24f, 0.6f, 1, 1}, {0.1f, 0.2f, 0.5f, 1})},
        {"/public/series/10.png", Picture(488, 300, {0.8f, 0.8f, 0.85f, 1}, {0.3f, 0.3f, 0.35f, 1})},
        {"/public/cars/101.png", Picture(1600, 900, {0.35f, 0.55f, 0.8f, 1}, {0.1f, 0.1f, 0.12f, 1})},
        {"/public/cars/102.png", Picture(1600, 900, {0.8f, 0.5f, 0.3f, 1}, {0.1f, 0.1f, 0.12f, 1})},
    };
    for (const auto& [path, png] : pictures)
        assets.Handle("GET", path, testing_support::Reply{.body = png, .contentType = "image/png"});
    const std::string cars =
        R"([{"Id":1,"Name":"Vantor","Code":"VT","Thumb":"logo/1.png","Types":[)"
        R"({"Id":10,"Name":"V1_轿车","Code":"V1_2024","Thumb":"series/10.png","Styles":[)"
        R"({"Id":101,"Name":"V1 旅行版","Code":"v1t","Year":2024,"Publish":true,"Thumb":"cars/101.png","Picture":"cars/101.png"},)"
        R"({"Id":102,"Name":"V1 运动版","Code":"v1s","Year":2025,"Publish":false,"Thumb":"cars/102.png","Picture":"cars/102.png"}]}]},)"
        R"({"Id":2,"Name":"Brisa","Code":"BR","Thumb":"logo/2.png","Types":[]},)"
        R"({"Id":0,"Name":"Other","Code":"Other","Types":[]}])";
    server.Handle("Api/Config/GetConfig",
                  ApiServer::Envelope(0, "",
                                      R"({"Timestamp":"w1","CarsTimestamp":"c1","GenericContentTimestamp":"g1",)"
                                      R"("ADTimestamp":"a1","Basics":{"AssetAddress":")" +
                                          assets.BaseUrl() + R"(/public/"}})"));
    server.Handle("Api/Cars/GetCars", ApiServer::Envelope(0, "", cars));
    // These ids refer to the styles 101 and 102 in the car list.
    server.Handle("Api/Cars/GetGarageOverview",
                  ApiServer::Envelope(0, "", R"({"Popular":[101],"Latest":[102],"Order":[102]})"));
    server.Handle("Api/GenericResource/GetGenericContent", ApiServer::Envelope(0, "", "{}"));
    server.Handle("Api/AD/GetADSchemes", ApiServer::Envelope(0, "", "[]"));

    const auto run = root_ / "run";
    std::filesystem::create_directories(run);
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the program reads it.
    std::ofstream(run / "script.txt") << kScript;
    // Both lie under this test's own root and nothing is put in them here; the script counts on a
    // first start, which opens with ProtocolView.
    const auto data = root_ / "device" / "data", cache = root_ / "device" / "cache";
    const ProgramRun program =
        testing_support::RunQuillane({"--script", (run / "script.txt").string(), "--data-dir", data.string(),
                                      "--cache-dir", cache.string(), "--server", server.Address()},
                                     run);
    ASSERT_EQ(program.status, 0) << program.err;
    // The login screen opened by the last tap does not become the top view; it shows up in the
    // dumped tree, as a child of VehiclesView.
    EXPECT_EQ(program.out, "top view: VehiclesView\n");

    std::vector<std::string> fetched;
    for (const auto& request : assets.Received()) fetched.push_back(request.path);
    // Looked up one by one, so the order of the requests and any repeats do not matter.
    for (const char* path : {"/public/logo/1.png", "/public/logo/2.png", "/public/cars/101.png"})
        EXPECT_NE(std::find(fetched.begin(), fetched.end(), path), fetched.end()) << path;
    std::ifstream tree(run / "tree.json");
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("VehiclesView(Clone)/LoginView(Clone)"), std::string::npos)
        << "retrofit asks a signed-out user to log in";
    // A missing screenshot fails the test too, as file_size throws for it.
    for (const char* shot : {"home.png", "brands.png", "vehicles.png"})
        EXPECT_GT(std::filesystem::file_size(run / shot), 1000u) << shot;
}

}  // namespace
