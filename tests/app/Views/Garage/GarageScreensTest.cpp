/*
 * Drives the garage, personal plans, ranking and voting screens against two local servers, one for
 * the API and one for pictures. The fixture stores a small catalogue, starts the app, gives the
 * user a profile and prepares the plan list. A test then opens a screen, clicks objects found by
 * their path, lets frames pass or waits for a condition, and reads the screen's fields, texts and
 * alphas. The user's plans and profile live in static helpers that the screens share, so an edit
 * is checked both on the screen and there. The countdown, bar and time functions are tested
 * without a running app.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Render/Texture.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "Helper/ConfigHelper.h"
#include "Helper/GarageHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "support/ContentFixture.h"
#include "support/TestServer.h"
#include "UIExtensions/UIManager.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Catalogue/VehiclesView.h"
#include "Views/Garage/GarageView.h"
#include "Views/Garage/PersonalPlansView.h"
#include "Views/Garage/PersonalPlansViewCallBack.h"
#include "Views/Garage/RankingView.h"
#include "Views/Garage/VotingView.h"
#include "Views/Loading/CarLoadingView.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::Reply;

namespace {

// The name and the picture paths are derived from the id: style 10 is "M10" with "t/10.png". The
// paths are relative and get the asset address from the config put in front.
Models::CarStyle Style(int id, std::string code) {
    Models::CarStyle style;
    style.Id = id;
    style.Code = std::move(code);
    style.Name = "M" + std::to_string(id);
    style.Year = 2020;
    style.Publish = true;
    style.Thumb = "t/" + std::to_string(id) + ".png";
    style.Picture = "p/" + std::to_string(id) + ".png";
    return style;
}

Models::PlanItem Plan(int id, int carId, std::string name) {
    Models::PlanItem plan;
    plan.Id = id;
    plan.CarId = carId;
    plan.Name = std::move(name);
    plan.Thumb = "cover/" + std::to_string(id) + ".png";
    return plan;
}

// The JSON is put together without escaping, so a plan name must not contain quotes or
// backslashes. Series, category, tags and access level are the same for each plan; tag 999 is
// missing from the fixture's category on purpose of the details check.
std::string PlanJson(const Models::PlanItem& p) {
    return R"({"Id":)" + std::to_string(p.Id) + R"(,"CarId":)" + std::to_string(p.CarId) + R"(,"Name":")" + p.Name +
           R"(","Thumb":")" + p.Thumb +
           R"(","StyleSeriesId":1,"StyleCategoryId":11,"StyleTagIds":[111,999],"AccessLevel":1})";
}

std::string PlansJson(const std::vector<Models::PlanItem>& plans) {
    std::string json;
    // The comma goes in front of an entry unless the text is still empty, so an empty list gives
    // "[]".
    for (const auto& p : plans) json += (json.empty() ? "" : ",") + PlanJson(p);
    return "[" + json + "]";
}

// The garage screens over a catalogue of one brand (models 10, 11, 12 and 13 without a code), the
// signed-in user's plans of model 10 and the pictures on an asset server.
class GarageScreensTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Texture2D picture(16, 9);
        const auto png = picture.EncodeToPNG();
        // The string is built from the byte range, so zero bytes inside the PNG do not cut it
        // short.
        const Reply image{.body = std::string(png.begin(), png.end()), .contentType = "image/png"};
        for (const char* path : {"/public/t/10.png", "/public/t/11.png", "/public/t/12.png", "/public/p/10.png",
                                 "/public/cover/1.png", "/public/cover/2.png", "/public/cover/3.png"})
            assets.Handle("GET", path, image);
        Models::Config config;
        // Joined with "cover/1.png" this gives the path registered above, "/public/cover/1.png";
        // the slash at the end is part of that.
        config.Basics.AssetAddress = assets.BaseUrl() + "/public/";
        Models::StyleSeries series;
        series.Id = 1;
        series.Name = "街道";
        Models::StyleCategory category;
        category.Id = 11;
        category.Name = "复古";
        category.Tags = {Models::StyleTag{111, "低趴"}};
        config.StyleSeries = {series};
        config.StyleCategorys = {category};
        Store(config, "webconfig");
        Models::CarBrand brand;
        brand.Id = 1;
        brand.Name = "Vantor";
        Models::CarType type;
        type.Id = 100;
        type.Name = "Alpha_Sport";
        // Model 13 has an empty code, so a lookup by an empty code would find it if such a code
        // were not turned away.
        type.Styles = {Style(10, "m10"), Style(11, "m11"), Style(12, "m12"), Style(13, "")};
        brand.Types = {type};
        // Config and catalogue are stored before Start, so the app finds them when it comes up.
        Store(std::vector<Models::CarBrand>{brand}, "cars");
        Start();
        UserHelper::OpenId = "u1";
        auto profile = std::make_shared<Models::UserProfile>();
        // Model 12 is owned and also has plan A, model 10 has plans but is not owned, and model 11
        // is just followed. The garage test depends on this split.
        profile->OwnedCars = std::vector<int>{12};
        profile->FollowingCars = std::vector<int>{11};
        GarageHelper::UpdateUserProfile(profile);
        // The reply holds plans of two models, C and B of model 10 and A of model 12, so a screen
        // for one model has something to leave out.
        server.Handle("Api/Plans/GetPlans",
                      ApiServer::Envelope(0, "", PlansJson({Plan(3, 10, "C"), Plan(2, 10, "B"), Plan(1, 12, "A")})));
    }
    void FetchPlans() {
        PlanHelper::GetPlans(nullptr);
        // The wait ends when PlansReady tests false, not true: it is set while the request is
        // under way.
        ASSERT_TRUE(RunUntil([] { return !PlanHelper::PlansReady; }));
    }
    PersonalPlansView* OpenPlans(int styleId) {
        // The result of the lookup is used unchecked, so the id has to be one of the catalogue's
        // models.
        PersonalPlansView* view = UIManager::Show<PersonalPlansView>(*ConfigHelper::GetCarById(styleId)->Style);
        Frames(2);
        return view;
    }
    static Transform* Find(Component* view, const std::string& path) { return view->GetTransform()->Find(path); }
    static PersonalPlansViewCallBack* Cell(PersonalPlansView* view, int index) {
        // The cells are children named by their index. The path has to exist, since a failed
        // search is not caught here.
        return Find(view, "Contents/Plans/Content/" + std::to_string(index))->Get<PersonalPlansViewCallBack>();
    }
    // Names from the user's whole list over all models, in list order, and not just those in the
    // open grid.
    static std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        for (const auto& plan : *PlanHelper::Plans()) names.push_back(plan.Name);
        return names;
    }

    testing_support::TestServer assets;
};

TEST_F(GarageScreensTest, TheModelsPlansFillNineCellsAndASelectedPlanTellsItsDetails) {
    FetchPlans();
    PersonalPlansView* view = OpenPlans(10);
    // Model 10 has two plans, so cells 0 and 1 are filled and the seven others hold placeholders.
    ASSERT_EQ(view->plansData.size(), 9u);
    EXPECT_EQ(view->plansData[0]->Name, "C") << "newest first";
    EXPECT_EQ(view->plansData[2]->Name, PersonalPlansView::kPlaceholderName);
    // The title takes the type name up to its underscore, "Alpha" from "Alpha_Sport", then the
    // style name in capitals as stored and the year.
    EXPECT_EQ(Find(view, "TopMenu/LeftJustify/Return/Text")->Get<Text>()->text, "Alpha M10 2020");
    // The cover comes over HTTP, so the test waits for the texture instead of counting frames.
    ASSERT_TRUE(RunUntil([&] { return Cell(view, 0)->maintPic->texture != nullptr; }));
    EXPECT_EQ(Cell(view, 0)->mainPicGroup->alpha, 1);
    EXPECT_TRUE(Find(view, "Contents/Plans/Content/0/ModeIcon")->GetSceneObject()->ActiveSelf());

    Click(Cell(view, 5)->GetSceneObject());  // a placeholder
    Frames(2);
    EXPECT_FALSE(view->selectPlanItem);
    EXPECT_FALSE(Find(view, "Contents/Others/Details")->GetSceneObject()->ActiveSelf());

    Click(Cell(view, 1)->GetSceneObject());
    // The alphas below are compared exactly, so twenty frames pass first for the selection to
    // settle.
    Frames(20);
    ASSERT_TRUE(view->selectPlanItem);
    EXPECT_EQ(Cell(view, 1)->selectGroup->alpha, 1);
    EXPECT_TRUE(Cell(view, 1)->selectGroup->interactable);
    // The style text is the series name followed by the category name, and the status belongs to
    // access level 1.
    const std::pair<const char*, const char*> details[] = {
        {"Name", "B"}, {"Style", "街道复古"}, {"Tag", "低趴"}, {"Status", "方案公开"}};
    for (const auto& [row, value] : details)
        EXPECT_EQ(Find(view, std::string("Contents/Others/Details/Content/") + row + "/Text")->Get<Text>()->text, value)
            << row << ": tag 999 is not in the category";
    Click(Cell(view, 0)->GetSceneObject());
    Frames(20);
    EXPECT_EQ(Cell(view, 1)->selectGroup->alpha, 0) << "only the new selection shows";
    EXPECT_FALSE(Cell(view, 1)->selectGroup->interactable);
    EXPECT_EQ(Cell(view, 0)->selectGroup->alpha, 1);
}

TEST_F(GarageScreensTest, ADialogEditOfTheSelectedPlanShowsInTheDetailsAndTheUsersList) {
    server.Handle("Api/Plans/ModifyPlanItem", ApiServer::Envelope(0, ""));
    FetchPlans();
    PersonalPlansView* view = OpenPlans(10);
    Click(Cell(view, 0)->GetSceneObject());
    Frames(2);
    // The plan dialog edits the entry it is given, as the current plan, and refreshes the screen.
    PlanHelper::Info = view->selectPlanItem;
    // The values after the name match the fixture's series 1, category 11 and tag 111. The 0 is
    // the new access level, which turns the status text from 方案公开 into 方案私用.
    PlanHelper::ModifyPlanItem(
        nullptr, "C2", 1, 11, {111}, 0, [view] { view->UpdatePlanDetails(); }, nullptr);
    // The view's own selected entry changes, because the helper edits the same object that was
    // assigned to Info and not a copy.
    ASSERT_TRUE(RunUntil([&] { return view->selectPlanItem->Name == "C2"; }));
    EXPECT_EQ(Find(view, "Contents/Others/Details/Content/Name/Text")->Get<Text>()->text, "C2");
    EXPECT_EQ(Find(view, "Contents/Others/Details/Content/Status/Text")->Get<Text>()->text, "方案私用");
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"C2", "B", "A"})) << "the user's list has the edit";
}

TEST_F(GarageScreensTest, CopyPutsTheCopyFirstAndDeleteTakesThePlanOutAfterTheConfirmation) {
    // The copy comes back with its own id 4 but the same model 10, so it belongs in the open grid.
    server.Handle("Api/Plans/CopyPlan", ApiServer::Envelope(0, "", PlanJson(Plan(4, 10, "B (Clone)"))));
    server.Handle("Api/Plans/DeletePlan", ApiServer::Envelope(0, ""));
    FetchPlans();
    PersonalPlansView* view = OpenPlans(10);
    Click(Cell(view, 1)->GetSceneObject());
    Frames(2);
    Click(Find(view, "Contents/Others/Details/Tools/Copy")->GetSceneObject());
    // The list grows from three to four when the reply is handled; the frames after that give the
    // grid time to rebuild.
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Plans()->size() == 4; }));
    Frames(2);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"B (Clone)", "C", "B", "A"}));
    EXPECT_EQ(view->plansData[0]->Name, "B (Clone)") << "the grid was rebuilt with the copy first";
    EXPECT_EQ(view->plansData[3]->Name, PersonalPlansView::kPlaceholderName);

    // The copy pushed the others down by one, so cell 2 now holds the original B, which was in
    // cell 1 before.
    Click(Cell(view, 2)->GetSceneObject());
    Frames(2);
    Click(Find(view, "Contents/Others/Details/Tools/Del")->GetSceneObject());
    Frames(2);
    // The dialog is searched from the canvas down. Its right button is the one that confirms, and
    // the delete request waits for it.
    MessageBoxView* box = canvas_->GetInChildren<MessageBoxView>();
    ASSERT_TRUE(box);
    Click(box->GetTransform()->Find("Card/Buttons/Right")->GetSceneObject());
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Plans()->size() == 3; }));
    Frames(2);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"B (Clone)", "C", "A"}));
    // With its plan gone the selection has to be empty too, or the details would go on showing a
    // deleted plan.
    EXPECT_FALSE(view->selectPlanItem);
    EXPECT_FALSE(Find(view, "Contents/Others/Details")->GetSceneObject()->ActiveSelf());
}

TEST_F(GarageScreensTest, ACellRefilledBeforeItsPictureArrivesDoesNotShowThatPicture) {
    FetchPlans();
    PersonalPlansView* view = OpenPlans(10);
    PersonalPlansViewCallBack* cell = Cell(view, 0);
    // The two calls follow each other without a frame in between, so the picture asked for by the
    // first cannot be applied before the second refills the cell.
    cell->ScrollCellIndex(0);
    cell->ScrollCellIndex(5);  // a placeholder now, while the cover of plan C is on its way
    Frames(30);
    // The cover of cell 1 is waited for so that the check does not pass merely because no picture
    // has been delivered yet.
    ASSERT_TRUE(RunUntil([&] { return Cell(view, 1)->maintPic->texture != nullptr; }));
    EXPECT_EQ(cell->maintPic->texture, nullptr);
    EXPECT_EQ(cell->mainPicGroup->alpha, 0);
}

TEST_F(GarageScreensTest, AModelWithoutCodeIsNotLookedUpAndStartsNoCustomisation) {
    FetchPlans();
    Models::CarStyle uncoded = Style(99, "");  // not in the catalogue; model 13 also has no code
    PersonalPlansView* view = UIManager::Show<PersonalPlansView>(uncoded);
    Frames(2);
    EXPECT_FALSE(view->carItem.Style) << "an empty code matches no catalogue model";
    // With no catalogue model behind the screen there is no car to load, so the click must not
    // bring up the loading view.
    Click(Find(view, "Contents/Others/RetrofitMode")->GetSceneObject());
    Frames(2);
    EXPECT_FALSE(UIManager::GetView<CarLoadingView>());
}

TEST_F(GarageScreensTest, TheGarageListsOwnAndPlanCarsThenFollowedOnesAndUnfollowsAfterTheConfirmation) {
    server.Handle("Api/CarStyle/UnFollow", ApiServer::Envelope(0, ""));
    GarageView* garage = UIManager::Show<GarageView>();
    // Three entries are cars 12 and 10 and the add tile. Car 12 is both owned and named by plan A
    // but is listed once. The plans are not fetched by the test itself, so their reply has to
    // arrive first.
    ASSERT_TRUE(RunUntil([&] { return garage->garageData.size() == 3; }));
    Frames(20);
    EXPECT_EQ(garage->garageData[0].Style->Id, 12) << "own cars first";
    EXPECT_EQ(garage->garageData[1].Style->Id, 10) << "then the cars of plans";
    EXPECT_FALSE(garage->garageData[2].Style) << "the add tile";
    Transform* cells = Find(garage, "Content/Garage/Content");
    EXPECT_TRUE(cells->Find("12"));
    EXPECT_EQ(cells->Find("12/Content/Details")->Get<CanvasGroup>()->alpha, 1);

    Click(Find(garage, "TopMenu/LeftJustify/Subscription")->GetSceneObject());
    Frames(20);
    // The followed car 11 and the add tile.
    ASSERT_EQ(garage->subscriptionData.size(), 2u);
    Transform* followed = Find(garage, "Content/Subscription/ScrollRect/Content");
    // Switches the list into editing, which shows the delete button on the cars; the button's own
    // text changes to 完成.
    Click(Find(garage, "Content/Subscription/ExclusiveOptions/ItemEditor")->GetSceneObject());
    Frames(20);
    EXPECT_EQ(Find(garage, "Content/Subscription/ExclusiveOptions/ItemEditor/Text")->Get<Text>()->text, "完成");
    EXPECT_EQ(followed->Find("11/Del")->Get<CanvasGroup>()->alpha, 1);
    // Cars are named by their style id, the add tile by its index, hence "1" for the tile next to
    // "11".
    EXPECT_EQ(followed->Find("1/Del")->Get<CanvasGroup>()->alpha, 0) << "the add tile has no delete button";
    Click(followed->Find("11/Del")->GetSceneObject());
    Frames(2);
    MessageBoxView* box = canvas_->GetInChildren<MessageBoxView>();
    ASSERT_TRUE(box);
    Click(box->GetTransform()->Find("Card/Buttons/Right")->GetSceneObject());
    // The cell is switched off rather than destroyed, so it can still be found by its name after
    // the car is gone.
    ASSERT_TRUE(RunUntil([&] { return !followed->Find("11")->GetSceneObject()->ActiveSelf(); }));
    EXPECT_TRUE(GarageHelper::UserProfile()->FollowingCars->empty());

    // A garage car opens its plans and comes first next time.
    Click(Find(garage, "TopMenu/LeftJustify/Garage")->GetSceneObject());
    Frames(20);
    Click(cells->Find("10/Content")->GetSceneObject());
    Frames(2);
    PersonalPlansView* plans = UIManager::GetView<PersonalPlansView>();
    ASSERT_TRUE(plans);
    EXPECT_EQ(plans->carStyle.Id, 10);
    // Car 12 led the list before; opening the plans of car 10 moved that one to the front.
    EXPECT_EQ(GarageHelper::GetOwnedCarItems()[0].Style->Id, 10);
}

TEST(RankingViewTest, TheCountdownBorrowsFromTheLargerUnitsAndEndsAfterItsLastSecond) {
    using Countdown = RankingView::Countdown;
    struct Case {
        Countdown from, next;
        bool running;
    };
    // One day steps to 23:59:59, borrowing through all the units. All zeros is still a valid
    // state; the step after it leaves seconds at -1 and returns false.
    const Case cases[] = {
        {{0, 0, 1, 0}, {0, 0, 0, 59}, true},  {{1, 0, 0, 0}, {0, 23, 59, 59}, true},
        {{0, 2, 0, 0}, {0, 1, 59, 59}, true}, {{0, 0, 0, 5}, {0, 0, 0, 4}, true},
        {{0, 0, 0, 0}, {0, 0, 0, -1}, false},
    };
    // The case is copied because Step changes the countdown it is called on.
    for (auto c : cases) {
        EXPECT_EQ(c.from.Step(), c.running);
        EXPECT_EQ(std::vector<int>({c.from.days, c.from.hours, c.from.minutes, c.from.seconds}),
                  std::vector<int>({c.next.days, c.next.hours, c.next.minutes, c.next.seconds}));
    }
    // 93784 seconds are 86400 + 2 * 3600 + 3 * 60 + 4, so 1 day, 2 hours, 3 minutes and 4 seconds.
    Countdown left = Countdown::Between(1000, 1000 + 93'784);
    EXPECT_EQ(std::vector<int>({left.days, left.hours, left.minutes, left.seconds}), std::vector<int>({1, 2, 3, 4}));
    int ticks = 0;
    while (left.Step()) ++ticks;
    EXPECT_EQ(ticks, 93'784) << "all zeros after that many ticks, ended on the next";
    // An end 61 seconds in the past must not look like time left; the checks fix just the signs of
    // the units and not their split.
    const Countdown past = Countdown::Between(1000, 1000 - 61);
    EXPECT_LT(past.seconds, 0);
    EXPECT_LE(past.minutes, 0);
}

TEST(RankingViewTest, BarsFillByTheHighestCountAndStayEmptyWithoutVotes) {
    struct Case {
        std::vector<int> counts;
        std::vector<float> fills;
    };
    // Fills are shares of the highest count: 90 of 120 gives 0.75. Twelve counts of 5 give nine
    // full bars, as there are no more than nine. When the highest count is 0 the list is empty, so
    // nothing is divided by zero.
    const Case cases[] = {
        {{120, 90, 30}, {1, 0.75f, 0.25f}},
        {std::vector<int>(12, 5), std::vector<float>(9, 1)},
        {{0, 0}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(RankingView::Fills(c.counts), c.fills) << c.counts.size();
    struct Time {
        const char* text;
        bool reads;
    };
    // Dashes, slashes and a T between date and time are all read, and the seconds may be left out.
    const Time times[] = {{"2027-06-30 20:00:00", true},
                          {"2027/06/30 20:00:00", true},
                          {"2027-06-30T20:00:00", true},
                          {"2027-06-30 20:00", true},
                          {"soon", false},
                          {"", false}};
    for (const auto& t : times) EXPECT_EQ(RankingView::ParseLocalTime(t.text).has_value(), t.reads) << t.text;
    // Left-out seconds count as 0, so the two times are 10 seconds apart. Comparing a difference
    // keeps the time zone of the machine out of the test.
    EXPECT_EQ(*RankingView::ParseLocalTime("2027-06-30 20:00:10") - *RankingView::ParseLocalTime("2027-06-30 20:00"),
              10);
}

TEST_F(GarageScreensTest, TheRankingScreenShowsTheRankedModelsAndAnEmptyHistogramWithoutVotes) {
    struct Case {
        const char* name;
        std::optional<Models::VotingRanking> ranking;
        float firstFill;
        int rows;
    };
    Models::VotingRanking none;
    // A date far ahead, so that the countdown cannot read as all zeros while the ranking is there.
    none.countdown = "2099-01-01 00:00:00";
    none.counts = {0, 0};
    none.rankings = {{"S 概念版", "t/11.png", 0}, {"R 概念版", "t/12.png", 0}};
    // Takes over the date and the rows and changes the counts to 8 and 2, which fill the first two
    // bars to 1 and 0.25.
    Models::VotingRanking some = none;
    some.counts = {8, 2};
    some.rankings[0].leading = 6;
    const Case cases[] = {{"no ranking", std::nullopt, 0, 0}, {"no votes", none, 0, 2}, {"votes", some, 1, 2}};
    for (const auto& c : cases) {
        Models::GarageOverview overview;
        overview.VotingRanking = c.ranking;
        // The overview is replaced before the screen is shown, so that it opens with this case's
        // ranking.
        GarageHelper::UpdateGarageOverview(overview);
        RankingView* view = UIManager::Show<RankingView>();
        Frames(2);
        Transform* page = Find(view, "VoteRankPage");
        EXPECT_EQ(page->Find("Histogram/Content")->GetChild(0)->GetSceneObject()->Get<Image>()->fillAmount, c.firstFill)
            << c.name;
        // A quarter of the first bar fits both cases: 2 of 8 votes is 0.25, and without votes both
        // bars are 0.
        EXPECT_EQ(page->Find("Histogram/Content")->GetChild(1)->GetSceneObject()->Get<Image>()->fillAmount,
                  c.ranking ? c.firstFill / 4 : 0)
            << c.name;
        Transform* rows = page->Find("Scroll View/Viewport/Content");
        // The first child is not a ranking row, so it is taken off the count and the rows are read
        // from index 1.
        EXPECT_EQ(rows->ChildCount() - 1, c.rows) << c.name;
        if (c.rows > 0) {
            EXPECT_EQ(rows->GetChild(1)->Find<Text>("Name")->text, "S 概念版");
            EXPECT_EQ(rows->GetChild(1)->Find<Text>("Leading")->text,
                      "领先下一排名票数" + std::to_string(c.ranking->rankings[0].leading));
        }
        const std::string countdown = page->Find<Text>("CountDown")->text;
        // rfind with position 0 looks at the start of the text and nowhere else, so this is a
        // prefix test.
        EXPECT_EQ(countdown.rfind("产能释放倒计时 ", 0), 0u) << countdown;
        // Holds in both directions: all zeros without a ranking, and anything else when there is
        // one.
        EXPECT_EQ(countdown == "产能释放倒计时 0天 0时 0分 0秒", !c.ranking) << countdown;
        // Leaves the screen so that the next case shows it again with new data.
        UIManager::Return();
        Frames(2);
    }
}

TEST_F(GarageScreensTest, AVoteShowsItsOutcomeAndASuccessfulOneDisablesTheButton) {
    Models::GarageOverview overview;
    overview.VotingRules.Rules = "每天一票";
    GarageHelper::UpdateGarageOverview(overview);
    // Code 1 stands for a refused vote here and code 0 for an accepted one. The screen shows the
    // message without its closing exclamation mark.
    server.Handle("Api/CarStyle/Vote", ApiServer::Envelope(1, "今天已投票！"));
    const Models::CarStyle unpublished = *ConfigHelper::GetCarById(11)->Style;
    // The voting screen is added to the current view, so a view has to be open first.
    UIManager::Show<VehiclesView>(unpublished);
    VotingView* voting = UIManager::AddToCurrentView<VotingView>(unpublished);
    ASSERT_TRUE(voting);
    Frames(20);
    Transform* page = Find(voting, "OrdinaryVotingPage");
    EXPECT_EQ(page->Get<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(page->Find<Text>("Tips")->text, "每天一票");
    Click(page->Find("Buttons/OrdinaryVoting")->GetSceneObject());
    ASSERT_TRUE(RunUntil([&] { return Find(voting, "VotingStatusTipsPage/Failure")->Get<CanvasGroup>()->alpha == 1; }));
    EXPECT_EQ(Find(voting, "VotingStatusTipsPage/Failure/Text")->Get<Text>()->text, "今天已投票");
    // The page takes no input while the outcome is shown. Waiting for it to become interactable
    // again lets the second click through.
    ASSERT_TRUE(RunUntil([&] { return page->Get<CanvasGroup>()->interactable; }));
    EXPECT_TRUE(page->Find<Button>("Buttons/OrdinaryVoting")->interactable) << "a refused vote leaves the button";

    // Replaces the reply for the same address, so the second vote succeeds without leaving the
    // screen.
    server.Handle("Api/CarStyle/Vote", ApiServer::Envelope(0, "投票成功！"));
    Click(page->Find("Buttons/OrdinaryVoting")->GetSceneObject());
    ASSERT_TRUE(RunUntil([&] { return !page->Find<Button>("Buttons/OrdinaryVoting")->interactable; }));
    EXPECT_EQ(page->Find<Text>("Buttons/OrdinaryVoting/Text")->text, "今天已投票");
    EXPECT_EQ(Find(voting, "VotingStatusTipsPage/Success")->Get<CanvasGroup>()->alpha, 0);

    // A certified owner gets the owner page.
    GarageHelper::UpdateUserProfile(std::make_shared<Models::UserProfile>());
    // The certified id is that of the model being voted on. The voting screen is then added anew,
    // and the owner page shows in place of the ordinary one.
    GarageHelper::AddCertifiedCar(11);
    VotingView* owner = UIManager::AddToCurrentView<VotingView>(unpublished);
    Frames(20);
    EXPECT_EQ(Find(owner, "CarOwnerVotingPage")->Get<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(Find(owner, "OrdinaryVotingPage")->Get<CanvasGroup>()->alpha, 0);
}

}  // namespace
