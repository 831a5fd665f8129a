/*
 * Exercises the catalogue screens, from how series group into entries to what a tap on a brand,
 * model or button opens. The first two tests call static functions with plain values; the others
 * share a fixture that stores a small catalogue, serves its pictures from a local server and calls
 * Start over them. Views are opened through UIManager, driven mostly by clicks on nodes found by
 * path, and given frames to react before their state is read. Web results are awaited with
 * RunUntil, as they take no fixed number of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/Crypto.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/GarageHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "Helper/WebTextureHelper.h"
#include "support/ContentFixture.h"
#include "support/TestServer.h"
#include "UIExtensions/UIManager.h"
#include "Utility/IOHandle.h"
#include "Utility/Md5Hash.h"
#include "Utility/PathHelper.h"
#include "Views/Catalogue/VehicleBrandsView.h"
#include "Views/Catalogue/VehicleBrandsViewCallBack.h"
#include "Views/Catalogue/VehiclesView.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Home/HomeView.h"
#include "Views/Loading/CarLoadingView.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/APIHelper.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::Reply;

namespace {

// Derives the style fields from the ids, so expected texts and paths can be read off the numbers:
// style 11 becomes "M11" with code "m11" and picture p/11.png. An even style id means published,
// an odd one unpublished.
Models::CarType Series(int id, std::string code, std::vector<int> styles, std::string name = "") {
    Models::CarType type;
    type.Id = id;
    type.Code = std::move(code);
    type.Name = name.empty() ? "S" + std::to_string(id) : name;
    for (int style : styles) {
        Models::CarStyle s;
        s.Id = style;
        s.Name = "M" + std::to_string(style);
        s.Code = "m" + std::to_string(style);
        s.Year = 2020;
        s.Publish = style % 2 == 0;
        s.Thumb = "t/" + std::to_string(style) + ".png";
        s.Picture = "p/" + std::to_string(style) + ".png";
        type.Styles.push_back(s);
    }
    return type;
}

// An unmerged entry has no merge code and is labelled by its id, so one list checks both grouping
// and order.
std::vector<std::string> Labels(const std::vector<Models::CarType>& entries) {
    std::vector<std::string> labels;
    for (const auto& e : entries) labels.push_back(e.MergeCode.empty() ? std::to_string(e.Id) : e.MergeCode);
    return labels;
}

TEST(VehiclesViewSeriesTest, SeriesMergeIntoEntriesByWholeCodes) {
    struct Case {
        const char* name;
        std::vector<Models::CarType> series;
        std::vector<std::string> entries;  // entry id, or its merge code when merged
    };
    // The code before the underscore has to match as a whole: A4_2018 and A4_2020 give A4, while
    // A4L_2021 stays apart. The merged entry stands where its first series stood, and a series
    // without a partner keeps an empty merge code, as Q5 does.
    const Case cases[] = {
        {"two A4 series, Q5, an uncoded one and A4L",
         {Series(1, "A4_2018", {}), Series(2, "A4_2020", {}), Series(3, "Q5", {}), Series(4, "", {}),
          Series(5, "A4L_2021", {})},
         {"A4", "3", "4", "5"}},
        {"A45 never takes A4", {Series(1, "A45_2020", {}), Series(2, "A4_2021", {})}, {"1", "2"}},
        {"a code without year joins its own code", {Series(1, "A4", {}), Series(2, "A4_2021", {})}, {"A4"}},
        {"uncoded series never merge", {Series(1, "", {}), Series(2, "", {})}, {"1", "2"}},
    };
    for (auto c : cases) EXPECT_EQ(Labels(VehiclesView::GetAllTypes(c.series)), c.entries) << c.name;
}

TEST(VehicleBrandsViewGridTest, CellsAndPicturesKeepTheirProportions) {
    // The expected width is (1920 - 80 - 30 - 30 - 3 * 20) / 4 = 430, with three gaps of 20
    // between four columns. The height keeps the 300 by 200 shape.
    const Vector2 cell = VehicleBrandsView::CellSize(1920, 80, 20, 4, 30, 30, {300, 200});
    EXPECT_FLOAT_EQ(cell.x, 430);
    EXPECT_FLOAT_EQ(cell.y, 430.0f * 2 / 3);
    struct Case {
        Vector2 picture, target, fitted;
    };
    // 16:9 in 400 by 300 gives a height of 400 * 9 / 16 = 225, and 1:2 gives a width of 300 / 2 =
    // 150. 3:2 is still wider than the target's 4:3, so width decides there too.
    const Case cases[] = {
        {{16, 9}, {400, 300}, {400, 225}},  // wider: full width
        {{1, 2}, {400, 300}, {150, 300}},   // taller: full height
        {{3, 2}, {400, 300}, {400, 400.0f * 2 / 3}},
    };
    for (const auto& c : cases) {
        const Vector2 fitted = VehicleBrandsViewCallBack::FitInside(c.picture, c.target);
        EXPECT_FLOAT_EQ(fitted.x, c.fitted.x) << c.picture.x << ":" << c.picture.y;
        EXPECT_FLOAT_EQ(fitted.y, c.fitted.y) << c.picture.x << ":" << c.picture.y;
    }
}

// The catalogue screens over a catalogue whose pictures the asset server holds.
class CatalogueViewsTest : public testing_support::ContentFixture {
protected:
    // Content is stored before Start, the garage overview handed over after it. The tests rely on
    // the ids chosen here, so a change to one of them reaches many expectations below.
    void SetUp() override {
        ContentFixture::SetUp();
        Texture2D picture(16, 9);
        const auto png = picture.EncodeToPNG();
        for (const char* path :
             {"/public/logo/1.png", "/public/t/10.png", "/public/p/10.png", "/public/p/11.png", "/public/p/20.png"})
            assets.Handle("GET", path, Reply{.body = std::string(png.begin(), png.end()), .contentType = "image/png"});
        Models::Config config;
        // Picture names in the catalogue are relative to this address: logo/1.png is requested as
        // /public/logo/1.png.
        config.Basics.AssetAddress = assets.BaseUrl() + "/public/";
        Store(config, "webconfig");
        Models::CarBrand brand;
        brand.Id = 1;
        brand.Name = "Vantor";
        brand.Thumb = "logo/1.png";
        // V1_2020 and V1_2022 merge into one entry with styles 10, 11 and 20, in that order; X9
        // gives an entry without models.
        brand.Types = {Series(100, "V1_2020", {10, 11}, "V1_轿车"), Series(101, "V1_2022", {20}),
                       Series(102, "X9", {})};
        Models::CarBrand empty;
        empty.Id = 2;
        Models::CarBrand other;
        other.Id = 0;
        other.Code = "Other";
        other.Types = {Series(900, "", {77})};
        Store(std::vector<Models::CarBrand>{brand, empty, other}, "cars");
        Start();
        Models::GarageOverview overview;
        // Style 404 is in no stored brand, so it tests how both lists treat a model the catalogue
        // does not know.
        overview.Popular = {20, 404, 10};
        overview.Order = {20, 404, 11};
        GarageHelper::UpdateGarageOverview(overview);
    }
    static Transform* Find(ViewBehaviour* view, const std::string& path) { return view->GetTransform()->Find(path); }

    testing_support::TestServer assets;
};

TEST_F(CatalogueViewsTest, TheBrandCatalogueListsBrandsWithoutOtherAndOpensABrand) {
    Ref<VehicleBrandsView> brands = UIManager::Show<VehicleBrandsView>();
    Frames(2);
    ASSERT_TRUE(brands);
    // Cells are named by position, not by brand id: 0 is brand 1, and 1 is the brand without
    // series.
    Transform* grid = Find(brands, "Content/AllBrands/Content");
    EXPECT_TRUE(grid->Find("0"));
    EXPECT_TRUE(grid->Find("1"));
    EXPECT_FALSE(grid->Find("2")) << "the brand \"Other\" is left out";
    auto* logo = grid->Find("0/MainPic")->Get<RawImage>();
    ASSERT_TRUE(RunUntil([&] { return logo->texture != nullptr; }));

    Click(grid->Find("1")->GetSceneObject());  // a brand without series stays
    Frames(2);
    EXPECT_EQ(UIManager::GetView<VehiclesView>(), nullptr);
    Click(grid->Find("0")->GetSceneObject());
    Frames(2);
    Ref<VehiclesView> vehicles = UIManager::GetView<VehiclesView>();
    ASSERT_TRUE(vehicles);
    EXPECT_EQ(vehicles->brand.Id, 1);
    // The name of the view's scene object is the group under which its textures are held. The
    // logo's record outlives the catalogue's share because the vehicles view still uses the
    // picture.
    const std::string group = brands->GetSceneObject()->Name();
    const auto record = WebTextureHelper::Find("logo/1.png");
    ASSERT_TRUE(record) << "the vehicles view shows the brand logo";
    EXPECT_EQ(std::find(record->groups.begin(), record->groups.end(), group), record->groups.end())
        << "the hidden catalogue freed its images";

    UIManager::Return();
    Frames(2);
    const auto refilled = WebTextureHelper::Find("logo/1.png");
    ASSERT_TRUE(refilled);
    EXPECT_NE(std::find(refilled->groups.begin(), refilled->groups.end(), group), refilled->groups.end())
        << "shown again, the cells refill";
    EXPECT_TRUE(logo->texture);
}

TEST_F(CatalogueViewsTest, ThePopularTabListsKnownModelsInOverviewOrderAndOpensOne) {
    Ref<VehicleBrandsView> brands = UIManager::Show<VehicleBrandsView>();
    Frames(2);
    Click(Find(brands, "TopMenu/LeftJustify/PopularModels")->GetSceneObject());
    Click(Find(brands, "TopMenu/LeftJustify/LatestOnline")->GetSceneObject());  // during the switch: ignored
    Frames(10);
    ASSERT_TRUE(brands->popularModelsData);
    std::vector<int> ids;
    for (const auto& item : *brands->popularModelsData) ids.push_back(item.Style->Id);
    // Popular is {20, 404, 10}: the unknown 404 drops out and the overview's order stays, although
    // the catalogue has 10 before 20.
    EXPECT_EQ(ids, (std::vector<int>{20, 10}));
    EXPECT_FALSE(brands->latestOnlineData) << "the second tap came during the switch";
    EXPECT_EQ(Find(brands, "Content/PopularModels")->Get<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(
        Find(brands, "Content/PopularModels/Content/0/Details/Text")->Get<Text>()->text,
        "<color=#CECECE><size=32>S101</size></color>\n<color=#FFFFFF><size=48>M20</size></color>\n<color=#CECECE><size=32>2020</size></color>");
    // Card 1 is style 10. Opened from here the view holds that one model, where opening by brand
    // gives all three of the merged entry.
    Click(Find(brands, "Content/PopularModels/Content/1")->GetSceneObject());
    Frames(2);
    Ref<VehiclesView> vehicles = UIManager::GetView<VehiclesView>();
    ASSERT_TRUE(vehicles);
    EXPECT_EQ(vehicles->viewMode, VehiclesView::ViewMode::CarStyle);
    EXPECT_EQ(vehicles->styles.size(), 1u);
    EXPECT_EQ(vehicles->styles[0].Id, 10);
}

TEST_F(CatalogueViewsTest, TheVehiclesViewPagesAMergedEntryAndTellsEachModel) {
    std::vector<Models::CarBrand> brands = ConfigHelper::GetFilterCars();
    Ref<VehiclesView> view = UIManager::Show<VehiclesView>(brands[0]);
    Frames(2);
    ASSERT_EQ(view->types.size(), 2u) << "V1_2020 and V1_2022 share one entry";
    // The merged entry's node carries the id of its first series, while its text is the merge
    // code.
    EXPECT_EQ(Find(view, "Bottom/SeriesMenu/Series/Viewport/Content/100/Text")->Get<Text>()->text, "V1");
    ASSERT_EQ(view->styles.size(), 3u);
    EXPECT_EQ(view->styles[2].Id, 20);
    EXPECT_EQ(Find(view, "CarDetails/Details")->Get<Text>()->text,
              "<color=#FFFFFF><size=85>V1</size>\n<size=148>M10</size>\n<size=85>2020</size></color>");
    EXPECT_EQ(Find(view, "RankAndVote")->Get<CanvasGroup>()->alpha, 0) << "model 10 is published";
    auto* picture = Find(view, "Vehicles/Content/m10/Picture")->Get<RawImage>();
    ASSERT_TRUE(RunUntil([&] { return picture->texture != nullptr; }));

    // The next model, unpublished, shows its ranking and no retrofit entry.
    view->SelectCarSeries(0, 1);
    Frames(3);
    EXPECT_EQ(view->styleIndex, 1);
    EXPECT_EQ(Find(view, "RankAndVote")->Get<CanvasGroup>()->alpha, 1);
    // Order is {20, 404, 11}, so 11 at index 2 ranks third: the unknown 404 still takes up a
    // place.
    EXPECT_EQ(Find(view, "RankAndVote/DetailsOfRanking/Text")->Get<Text>()->text, "投票排名:NO.3");
    EXPECT_FALSE(Find(view, "Bottom/rightJustified/RetrofitMode")->GetSceneObject()->ActiveSelf());

    // A series entry without models cannot be selected.
    view->SelectCarSeries(1, 0);
    EXPECT_EQ(view->typeIndex, 0);
}

TEST_F(CatalogueViewsTest, RetrofitAsksForALoginThenOpensTheCarLoadingScreenWithTheCar) {
    std::vector<Models::CarBrand> brands = ConfigHelper::GetFilterCars();
    Ref<VehiclesView> view = UIManager::Show<VehiclesView>(brands[0]);
    Frames(20);  // the bottom bar has slid in
    Click(Find(view, "Bottom/rightJustified/RetrofitMode")->GetSceneObject());
    Frames(2);
    // The login screen opens inside the vehicles view, so it is looked up among that view's
    // children.
    Ref<LoginView> login = view->GetInChildren<LoginView>();
    ASSERT_TRUE(login) << "signed out: the login screen first";
    EXPECT_FALSE(UIManager::GetView<CarLoadingView>());
    // The user id is in place before Success, because the retrofit goes on within that call: no
    // frame runs before the checks.
    UserHelper::OpenId = "u1";
    login->Success();
    // The car-loading screen has taken the item; its loading starts with the next frame.
    ASSERT_TRUE(UIManager::GetView<CarLoadingView>());
    ASSERT_TRUE(CarHelper::CarItem);
    const Models::CarItem& item = *CarHelper::CarItem;
    EXPECT_EQ(item.Brand->Id, 1);
    EXPECT_EQ(item.Type->Id, 100);
    EXPECT_EQ(item.Style->Id, 10);
    EXPECT_EQ(item.TargetView, Models::CarLoadedTargetView::DIYCarView);
}

TEST_F(CatalogueViewsTest, FollowingAModelGoesThroughTheServerAndIntoTheProfile) {
    UserHelper::OpenId = "u1";
    // An empty profile gives the followed model a place to be recorded.
    GarageHelper::UpdateUserProfile(std::make_shared<Models::UserProfile>());
    server.Handle("Api/CarStyle/Follow", ApiServer::Envelope(0, ""));
    std::vector<Models::CarBrand> brands = ConfigHelper::GetFilterCars();
    Ref<VehiclesView> view = UIManager::Show<VehiclesView>(brands[0]);
    Frames(2);
    Click(Find(view, "CarDetails/CaringBtn")->GetSceneObject());
    // The icon changes once the reply is in, and by then the profile is expected to hold style 10,
    // the model the view opens on.
    ASSERT_TRUE(RunUntil([&] { return Find(view, "CarDetails/CaringBtn/Caring")->GetSceneObject()->ActiveSelf(); }));
    EXPECT_EQ(*GarageHelper::UserProfile()->FollowingCars, std::vector<int>{10});
    EXPECT_FALSE(Find(view, "CarDetails/CaringBtn/Uncaring")->GetSceneObject()->ActiveSelf());
}

TEST_F(CatalogueViewsTest, TheHomeScreensCatalogueEntryIsSetUpOnce) {
    Ref<HomeView> home = UIManager::Show<HomeView>();
    Frames(2);
    // Showing the home view has already set this button up. Repeating InitBtn under the same name
    // must not add to the list, and a second listener would show below as 3 views in place of 2.
    const size_t buttons = home->allLocalized->size();
    home->InitBtn("VehicleBrands", home->vehicleBrandsLocalized, [] { UIManager::Show<VehicleBrandsView>(); });
    EXPECT_EQ(home->allLocalized->size(), buttons);
    Click(Find(home, "Menu/VehicleBrands")->GetSceneObject());
    Frames(2);
    EXPECT_EQ(UIManager::allViews.size(), 2u) << "one tap opens one catalogue";
    EXPECT_TRUE(UIManager::GetView<VehicleBrandsView>());
}

// A case stores a snapshot of plan 7, in some cases a saved record of the same plan, and looks for
// a message box on the home screen. The box depends on the timestamps being different, not on
// which is later: a record saved a day after the snapshot still brings it.
TEST_F(CatalogueViewsTest, TheHomeScreenOffersTheSnapshotOnlyWhenItHoldsUnsavedWork) {
    struct Case {
        const char* name;
        std::optional<std::string> storedTimestamp;  // none: no stored record
        int carId;
        bool offered;
        bool altered = false;  // the stored record's file holds bytes that do not read
    };
    const Case cases[] = {
        {"never saved", std::nullopt, 10, true},
        {"saved after the snapshot", "20260102000000", 10, true},
        {"saved with the snapshot", "20260101000000", 10, false},
        {"a car the catalogue lost", std::nullopt, 404, false},
        {"an altered stored plan", std::nullopt, 10, true, true},
    };
    // The record "planconfig7" lies in a file named by the MD5 of its key, where 7 is the plan's
    // id. Knowing the path lets a case write bytes there directly.
    const std::string storedFile = PathHelper::PersistentDataFilePath() + Md5Hash::GetMd5Hash("planconfig7");
    ConfigHelper::SetConfigSynced(true);
    for (const auto& c : cases) {
        Configs::PlanSnapshot snapshot;
        snapshot.Timestamp = "20260101000000";
        snapshot.Info = std::make_shared<Models::PlanItem>();
        snapshot.Info->Id = 7;
        snapshot.Info->CarId = c.carId;
        snapshot.Config = std::make_shared<Configs::PlanConfig>();
        Store(snapshot, "plansnapshot");
        StorageHelper::Delete("planconfig7");
        if (c.storedTimestamp) {
            Configs::PlanConfig stored;
            stored.Timestamp = c.storedTimestamp;
            Store(stored, "planconfig7");
        }
        // A copy set aside earlier would otherwise satisfy the Exists check below.
        IOHandle::Delete(storedFile + ".unreadable.1");
        // Written past Store, so the file exists but does not read as a plan.
        if (c.altered) IOHandle::Save(Crypto::BytesOf("not a stored plan"), storedFile);
        Ref<HomeView> home = UIManager::Show<HomeView>();
        Frames(3);
        MessageBoxView* box = canvas_->GetInChildren<MessageBoxView>();
        EXPECT_EQ(box != nullptr, c.offered) << c.name;
        EXPECT_EQ(IOHandle::Exists(storedFile + ".unreadable.1"), c.altered)
            << c.name << ": an altered plan is set aside, not deleted";
        if (box) {
            Click(box->GetTransform()->Find("Card/Buttons/Right")->GetSceneObject());
            Frames(2);
            EXPECT_FALSE(PlanHelper::ReadSnapshot()) << c.name << ": declining deletes the snapshot";
        }
        while (!UIManager::allViews.empty()) UIManager::Return();
        // Closed views get two frames before the next case searches the same canvas for a box.
        Frames(2);
    }
}

}  // namespace
