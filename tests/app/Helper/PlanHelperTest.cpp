/*
 * Exercises the plan helper from above, through a started app scene, real storage and a server
 * whose replies the tests script. A typical test makes a plan current with NewBlankPlan or
 * SavedPlan, starts an operation, presses buttons of the message box, then pumps frames until a
 * reply has landed. It then compares the requests received, the stored plan copies, the snapshot
 * and the static state of PlanHelper. That static state outlives a single operation, so table
 * tests call Restart and SetUp before each row, and LogIn comes after SetUp where a session is
 * needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "engine/Application.h"
#include "engine/Crypto.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Xxtea.h"
#include "Helper/AssetType.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/DecalHelper.h"
#include "Helper/P3dColorHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "support/ContentFixture.h"
#include "Utility/IOHandle.h"
#include "Utility/Md5Hash.h"
#include "Utility/PathHelper.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/APIRequest.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::ReceivedRequest;

namespace {

// LogIn hands the same value to the client and to the server, so that what a request carries and
// what the server expects agree.
constexpr const char* kToken = "tok-plan-1";
// Envelope code the tests answer with to play an expired session. It equals the Id of a plan that
// was never saved by number only; the two are unrelated.
constexpr int kUnAuthCode = -1;

// Base of the plan tests. The helpers below let a test count requests from its own start, read
// stored copies directly and drive the dialogs. Since table tests run SetUp several times on one
// fixture object, anything added here that gathers data must be reset in SetUp, as firstCall_ and
// endings_ are.
class PlanHelperTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Start();
        auto item = std::make_shared<Models::CarItem>();
        item->Style = std::make_shared<Models::CarStyle>();
        // Shows up again as the start of the name offered for a new plan, such as "ABC2026-01-01
        // 12:00".
        item->Style->Code = "ABC";
        CarHelper::CarItem = item;
        // Taken after Start, so requests sent while starting up do not count. With 3 calls already
        // recorded it becomes 3, and CallsTo and CallCount look at index 3 onwards.
        firstCall_ = server.Calls().size();
        endings_.clear();
        // Records the order of overlay ends as well as their result: {true, false} means a failed
        // end followed by a successful one. The handler refers to the fixture, which therefore has
        // to outlive the subscription.
        EventHelper::OnEndWaitingEvent.Subscribe(
            [this](bool failed, const std::string&) { endings_.push_back(failed); });
    }
    // Sets the user's id, the client's token and the server's token together. Tests that continue
    // after a login dialog call this before running the dialog's Success callback, because that
    // callback resumes the interrupted operation.
    void LogIn() {
        UserHelper::OpenId = "open-1";
        APIHelper::SetAccessToken(kToken);
        server.SetToken(kToken);
    }
    // Yields null when no box is open, which tests use to check that a dialog has gone. Right
    // after an operation starts, a frame has to run before the box is looked for.
    MessageBoxView* Box() const { return canvas_->GetInChildren<MessageBoxView>(); }
    // Opened over the current view, or at the scene root when there is none.
    static LoginView* Login() {
        SceneObject* view = SceneObject::Find("LoginView(Clone)");
        return view ? view->Get<LoginView>() : nullptr;
    }
    // Presses a shown button of the open message box and lets the box close.
    void Press(Ref<Button> MessageBoxView::*button) {
        MessageBoxView* box = Box();
        // A failed ASSERT leaves this function only, not the calling test. It does keep the lines
        // below from going through a null box; the test itself goes on and is reported as failed.
        ASSERT_TRUE(box);
        ASSERT_TRUE(((*box).*button)->GetSceneObject()->ActiveSelf());
        Click(((*box).*button)->GetSceneObject());
        Frames(1);
    }
    // The calls of this test, or of this case of a table.
    std::vector<ReceivedRequest> CallsTo(const std::string& path) const {
        std::vector<ReceivedRequest> found;
        const auto calls = server.Calls();
        // Starts at the baseline, so a table row sees its own requests and not those of the rows
        // before it.
        for (size_t i = firstCall_; i < calls.size(); ++i)
            if (const auto& call = calls[i]; call.request.path == "/" + path) {
                // Looking up calls is also a check: a matching request that the server refused
                // fails the test even if the caller only wanted the count.
                EXPECT_EQ(call.refusal, "");
                found.push_back(call.request);
            }
        return found;
    }
    // Reads the copy from storage rather than from PlanHelper, so it shows what would survive a
    // restart. Plan 9 is looked up as "planconfig9"; the result is empty when nothing readable is
    // there.
    static std::optional<Configs::PlanConfig> Stored(int id) {
        return StorageHelper::Read<Configs::PlanConfig>("planconfig" + std::to_string(id), true);
    }
    // Makes a plan with a server Id current without any request, since LoadPlan is given its
    // content. The content is blank and no stored copy is written, so a later Stored(id) with a
    // value proves that the operation under test wrote it. The name matters to the SaveAs tests,
    // which expect it with a suffix.
    void SavedPlan(int id) {
        auto item = std::make_shared<Models::PlanItem>();
        item->Id = id;
        item->Guid = "guid-" + std::to_string(id);
        item->Name = "方案一";
        auto config = std::make_shared<Configs::PlanConfig>();
        PlanHelper::LoadPlan(item, config, [](bool) {});
    }
    size_t CallCount() const { return server.Calls().size() - firstCall_; }
    // The upload text of a plan with only a timestamp and a version.
    static std::string BarePlanJson(const std::string& timestamp, const std::string& version) {
        // Compared as text with the uploaded plan, so member order, the explicit nulls and the
        // numeric 0 of ShockId all count. A member added to the plan record has to be added here
        // in the same position.
        return R"({"Timestamp":")" + timestamp + R"(","Version":")" + version +
               R"(","Kit":null,"Optionals":null,"InteriorKit":null,"InteriorOptionals":null,"LightOptionals":null,)"
               R"("ExhaustConfig":null,"BodyColor":null,"PartialsColor":null,"GlassColor":null,"InteriorColor":null,)"
               R"("Decals":null,"SprayPaints":null,"ShockId":0,"FrontWheel":null,"RearWheel":null})";
    }
    // Gives the path behind a storage name: the data folder followed by the MD5 hash of the name.
    // Tests use it to plant raw bytes where a record is expected and to look for the file set
    // aside next to it.
    static std::string FileOf(const std::string& name) {
        return PathHelper::PersistentDataFilePath() + Md5Hash::GetMd5Hash(name);
    }
    // Overlay ends as their failed flags.
    std::vector<bool> endings_;
    // A stored copy of the plan with that timestamp and the Version "stored".
    void StoreCopy(int id, const char* timestamp) const {
        // The Version acts as a marker. Replies use other texts such as "server" or "new", so the
        // Version of the resulting plan tells which source won.
        Configs::PlanConfig stored;
        stored.Timestamp = timestamp;
        stored.Version = "stored";
        Store(stored, "planconfig" + std::to_string(id));
    }

    // Index into the server's full call list, not a count of the test's own calls.
    size_t firstCall_ = 0;
};

// A first save asks for a name, sends AddPlan and then takes over the Id from the reply. One
// timestamp has to run through the request, the uploaded plan text, the plan in hand, the stored
// copy and the snapshot; a second stamp taken on the way would make them disagree.
TEST_F(PlanHelperTest, SavingANewPlanAddsItAndKeepsTheCopyAndTheSnapshot) {
    LogIn();
    Application::SetVersion("2.4.1");
    server.Handle("Api/Plans/AddPlan", ApiServer::Envelope(0, "", R"({"Id":77})"));
    PlanHelper::NewBlankPlan(30, 1);
    const std::string guid = PlanHelper::Info->Guid;
    PlanHelper::Save();
    Frames(1);
    ASSERT_TRUE(Box());
    EXPECT_TRUE(std::regex_match(Box()->inputField->Text(), std::regex(R"(ABC\d{4}-\d\d-\d\d \d\d:\d\d)")))
        << Box()->inputField->Text();
    // A plain save has no middle button. SaveAndExit shows it, as the choice to leave without
    // saving.
    EXPECT_FALSE(Box()->midBtn->GetSceneObject()->ActiveSelf());
    Box()->inputField->SetText("我的方案");
    Press(&MessageBoxView::leftBtn);
    // The reply arrives during later frames, so the test waits for the new Id before it looks at
    // anything else.
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Info->Id == 77; }));

    const auto calls = CallsTo("Api/Plans/AddPlan");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Field("guid"), guid);
    EXPECT_EQ(calls[0].Field("name"), "我的方案");
    EXPECT_EQ(calls[0].Field("type"), "1");
    EXPECT_EQ(calls[0].Field("carid"), "30");
    // The form field is "2" while the application version set above, 2.4.1, travels inside the
    // plan text. The two must not be swapped.
    EXPECT_EQ(calls[0].Field("version"), "2");
    const std::string timestamp = calls[0].Field("timestamp");
    EXPECT_TRUE(std::regex_match(timestamp, std::regex(R"(\d{14})"))) << timestamp;
    EXPECT_EQ(timestamp, *PlanHelper::Data()->Timestamp);
    EXPECT_EQ(calls[0].Field("plan"), BarePlanJson(timestamp, "2.4.1"));
    // Stored under the Id from the reply. Before the reply the plan had Id -1 and so no name of
    // its own to be stored under.
    const auto stored = Stored(77);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Timestamp, PlanHelper::Data()->Timestamp);
    const auto snapshot = PlanHelper::ReadSnapshot();
    ASSERT_TRUE(snapshot && snapshot->Info);
    EXPECT_EQ(snapshot->Timestamp, PlanHelper::Data()->Timestamp);
    EXPECT_EQ(snapshot->Info->Id, 77);
}

// A save of a new plan whose answer never arrived (the app was ended after the server kept it): the
// plan reopened from its snapshot on the next start is created again under the same Guid, which the
// server knows, not under a new one.
TEST_F(PlanHelperTest, ANewPlanReopenedFromItsSnapshotIsCreatedAgainUnderItsOwnGuid) {
    LogIn();
    // A refusal leaves the client where a lost answer would: the request went out, yet the plan
    // still has Id -1.
    server.Handle("Api/Plans/AddPlan", ApiServer::Envelope(6, "服务器错误！"));
    PlanHelper::NewBlankPlan(30, 0);
    const std::string guid = PlanHelper::Info->Guid;
    // A value that differs from the default 0, so the last check can tell restored content from a
    // blank plan.
    PlanHelper::Data()->ShockId = 3;
    PlanHelper::SaveSnapshot();
    PlanHelper::Save();
    Frames(1);
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([this] { return CallsTo("Api/Plans/AddPlan").size() == 1; }));
    EXPECT_EQ(PlanHelper::Info->Id, -1);

    // SetUp is not used here because it would move firstCall_. With the old baseline kept, the
    // requests before and after the restart are counted together, giving 2, and calls[1] is the
    // repeated one.
    Restart();
    BuildScene();
    Start();
    LogIn();
    server.Handle("Api/Plans/AddPlan", ApiServer::Envelope(0, "", R"({"Id":77})"));
    const auto snapshot = PlanHelper::ReadSnapshot();
    ASSERT_TRUE(snapshot && snapshot->Info);
    // The snapshot's own item goes in, with Id -1 and its old Guid. The Id makes the next save an
    // AddPlan again, and the Guid lets the server recognise the plan.
    PlanHelper::LoadPlan(snapshot->Info, snapshot->Config, [](bool) {});
    PlanHelper::Save();
    Frames(1);
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Info->Id == 77; }));
    const auto calls = CallsTo("Api/Plans/AddPlan");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].Field("guid"), guid);
    EXPECT_EQ(PlanHelper::Data()->ShockId, 3);
}

TEST_F(PlanHelperTest, ANewPlanGoesToTheFrontOfALoadedList) {
    LogIn();
    server.Handle("Api/Plans/GetPlans", ApiServer::Envelope(0, "", R"([{"Id":5,"Name":"旧"}])"));
    server.Handle("Api/Plans/AddPlan", ApiServer::Envelope(0, "", R"({"Id":78})"));
    std::optional<HTTPStatus> listed;
    PlanHelper::GetPlans([&listed](HTTPStatus status) { listed = status; });
    ASSERT_TRUE(RunUntil([&] { return listed.has_value(); }));
    // The flag is still false after a finished fetch, so the callback is the sign that the list
    // has arrived.
    EXPECT_FALSE(PlanHelper::PlansReady);
    int added = 0;
    // Counts notifications; one successful save must give exactly one.
    PlanHelper::OnAddPlan = [&added] { ++added; };
    PlanHelper::NewBlankPlan(30, 0);
    PlanHelper::Save();
    Frames(1);
    Box()->inputField->SetText("新");
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Info->Id == 78; }));
    // One fetched plan plus the new one. The entry is put in locally from the saved plan, without
    // fetching the list again, and its ModifyTime is the timestamp of the save.
    ASSERT_EQ(PlanHelper::Plans()->size(), 2u);
    const Models::PlanItem& front = PlanHelper::Plans()->front();
    EXPECT_EQ(front.Id, 78);
    EXPECT_EQ(front.Name, "新");
    EXPECT_EQ(front.Guid, PlanHelper::Info->Guid);
    EXPECT_EQ(front.ModifyTime, *PlanHelper::Data()->Timestamp);
    EXPECT_EQ(added, 1);
}

TEST_F(PlanHelperTest, GetPlansDoesNothingOnceTheListIsFetched) {
    LogIn();
    server.Handle("Api/Plans/GetPlans", ApiServer::Envelope(0, "", "[]"));
    int answers = 0;
    PlanHelper::GetPlans([&answers](HTTPStatus) { ++answers; });
    ASSERT_TRUE(RunUntil([&] { return answers == 1; }));
    // Once the list is there, the second call neither sends a request nor runs its callback. A
    // caller that needs an answer cannot wait for this one.
    PlanHelper::GetPlans([&answers](HTTPStatus) { ++answers; });
    // Gives a wrongly sent request or a late callback time to show up before the counts are
    // checked.
    Frames(5);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(CallsTo("Api/Plans/GetPlans").size(), 1u);
}

// LoadPlan sends the timestamp of its stored copy, and the server answers null when that copy is
// current or the whole plan when it has a newer one. A newer plan replaces the stored copy. After
// a failed fetch the callback gets false and no content is current, although the stored copy
// remains on the device.
TEST_F(PlanHelperTest, LoadingAPlanUsesTheStoredCopyOnlyWhenItIsCurrent) {
    struct Case {
        const char* name;
        std::string reply;
        int code;
        bool answer;
        std::string version;  // of the current plan after the load; empty: no plan
        std::string stored;   // version of "planconfig9" afterwards
    };
    const Case cases[] = {
        {"stored copy current", "null", 0, true, "stored", "stored"},
        {"newer plan on the server", R"({"Timestamp":"20270101000000","Version":"server"})", 0, true, "server",
         "server"},
        {"failed fetch", "null", 1, false, "", "stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart comes first and SetUp then starts the app again and moves the call baseline,
        // which is why each row can expect exactly one request.
        Restart();
        SetUp();
        LogIn();
        StoreCopy(9, "20260101120000");
        server.Handle("Api/Plans/GetPrivatePlan", ApiServer::Envelope(c.code, c.code ? "失败" : "", c.reply));
        auto item = std::make_shared<Models::PlanItem>();
        item->Id = 9;
        item->Guid = "guid-9";
        std::optional<bool> answer;
        PlanHelper::LoadPlan(item, nullptr, [&answer](bool ok) { answer = ok; });
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.answer);
        const auto calls = CallsTo("Api/Plans/GetPrivatePlan");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Field("guid"), "guid-9");
        EXPECT_EQ(calls[0].Field("timestamp"), "20260101120000");
        // The item becomes current even when its content could not be fetched, so Info being set
        // does not imply that Data is.
        EXPECT_EQ(PlanHelper::Info, item);
        // Maps both a missing plan and a plan without a Version to the empty text.
        EXPECT_EQ(PlanHelper::Data() ? PlanHelper::Data()->Version.value_or("") : "", c.version);
        EXPECT_EQ(Stored(9)->Version, c.stored);
    }
}

// With content supplied, LoadPlan answers before it returns, so no frames are run here. The record
// itself is adopted and not copied: later changes through the caller's pointer are changes to the
// current plan.
TEST_F(PlanHelperTest, AGivenRecordIsMadeCurrentWithoutAFetch) {
    auto item = std::make_shared<Models::PlanItem>();
    item->Id = 4;
    auto config = std::make_shared<Configs::PlanConfig>();
    config->Timestamp = "20260505050505";
    bool answer = false;
    PlanHelper::LoadPlan(item, config, [&answer](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(PlanHelper::Data(), config);
    EXPECT_EQ(CallCount(), 0u);
    // Passing no timestamp still yields a snapshot with one, 14 characters long like the others.
    PlanHelper::SaveSnapshot(std::nullopt);
    const auto snapshot = PlanHelper::ReadSnapshot();
    ASSERT_TRUE(snapshot && snapshot->Timestamp);
    EXPECT_EQ(snapshot->Timestamp->size(), 14u);
    PlanHelper::DeleteSnapshot();
    EXPECT_FALSE(PlanHelper::ReadSnapshot());
}

// Combines two replies: the detail supplies the Id and the car, the other the plan content. The
// content is stored under the case's Id 12, while the plan made from it is a new one with Id -1
// and a Guid of its own, so saving it cannot touch the case.
TEST_F(PlanHelperTest, APublicCaseStartsANewPlanWithItsContent) {
    server.Handle("Api/Plans/GetPublicPlanCaseDetail",
                  ApiServer::Envelope(0, "", R"({"Id":12,"Guid":"case-12","CarId":31})"));
    server.Handle("Api/Plans/GetPublicPlanCase",
                  ApiServer::Envelope(0, "", R"({"Timestamp":"20250101000000","Version":"1.0.0"})"));
    std::optional<bool> answer;
    PlanHelper::CreatePlanByPublicCase("case-12", [&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    EXPECT_EQ(CallsTo("Api/Plans/GetPublicPlanCase").at(0).Field("guid"), "case-12");
    EXPECT_EQ(PlanHelper::Info->Id, -1);
    EXPECT_EQ(PlanHelper::Info->CarId, 31);
    EXPECT_EQ(PlanHelper::Info->Type, 0);
    // The length of a GUID in text form, 32 hex digits and 4 hyphens. The case's own "case-12"
    // would be 7 characters long.
    EXPECT_EQ(PlanHelper::Info->Guid.size(), 36u);
    EXPECT_EQ(PlanHelper::Data()->Version, "1.0.0");
    EXPECT_EQ(PlanHelper::Data()->Timestamp, "20250101000000");
    ASSERT_TRUE(Stored(12));
    EXPECT_EQ(Stored(12)->Version, "1.0.0");
    EXPECT_EQ(PlanHelper::FeedbackPlanId(), 0);
}

// Keeps the order of the items, so comparing the result checks order as well as content.
std::vector<int> Ids(const std::vector<Models::PublicPlanItem>& items) {
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item.Id);
    return ids;
}

// The unfiltered list is kept and answers later unfiltered requests, while a filtered one goes to
// the server and does not replace it. Series -1 counts as unfiltered even with categories given.
// The steps build on one another, so their order matters.
TEST_F(PlanHelperTest, PublicPlansOfTheCarAreKeptUnfilteredAndFetchedFilteredUntilUnLoad) {
    server.Handle("Api/Plans/GetPublicPlanItems",
                  ApiServer::Envelope(0, "", R"({"Count":2,"Items":[{"Id":1},{"Id":2}]})"));
    PlanHelper::NewBlankPlan(30, 1);
    struct Step {
        const char* name;
        // The value -2 exists in this table only and picks the overload without filters; it is not
        // passed to PlanHelper.
        int series;  // -2: the unfiltered form
        std::vector<int> categories;
        const char* reply;  // null: no request expected
        std::vector<std::pair<const char*, const char*>> fields;
        std::vector<int> answer;
        bool unloadFirst = false;
    };
    // Car 30 and type 1 come from NewBlankPlan(30, 1), not from the caller of GetPublicPlans. No
    // series is sent as -1 and no categories as an empty text.
    const std::vector<std::pair<const char*, const char*>> unfiltered = {
        {"carid", "30"},  {"type", "1"},      {"styleseriesid", "-1"}, {"stylecategoryids", ""},
        {"curpage", "1"}, {"pagesize", "50"}, {"version", "2"},        {"entalias", ""}};
    const Step steps[] = {
        {"first unfiltered", -2, {}, R"({"Count":2,"Items":[{"Id":1},{"Id":2}]})", unfiltered, {1, 2}},
        {"unfiltered again, kept", -2, {}, nullptr, {}, {1, 2}},
        {"all series with categories, kept", -1, {4, 5}, nullptr, {}, {1, 2}},
        {"a series and categories",
         3,
         {4, 5},
         R"({"Count":1,"Items":[{"Id":9}]})",
         {{"styleseriesid", "3"}, {"stylecategoryids", "4_5"}},
         {9}},
        {"unfiltered after a filtered one, still kept", -2, {}, nullptr, {}, {1, 2}},
        {"after UnLoad", -2, {}, R"({"Count":1,"Items":[{"Id":7}]})", unfiltered, {7}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // UnLoad drops the current plan along with the kept list, and the request takes its car
        // from the plan, so a new plan is needed before asking again.
        if (step.unloadFirst) {
            PlanHelper::UnLoad();
            PlanHelper::NewBlankPlan(30, 1);
        }
        if (step.reply) server.Handle("Api/Plans/GetPublicPlanItems", ApiServer::Envelope(0, "", step.reply));
        // Counted before the call so that a step can require one more request or none. The first
        // step goes from 0 to 1; the second stays at 1 because the kept list answers it.
        const size_t before = CallsTo("Api/Plans/GetPublicPlanItems").size();
        std::optional<std::vector<int>> answer;
        const auto plans = [&answer](std::vector<Models::PublicPlanItem> items) { answer = Ids(items); };
        if (step.series == -2)
            PlanHelper::GetPublicPlans(plans);
        else
            PlanHelper::GetPublicPlans(step.series, step.categories, plans);
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, step.answer);
        const auto calls = CallsTo("Api/Plans/GetPublicPlanItems");
        ASSERT_EQ(calls.size(), before + (step.reply ? 1 : 0));
        for (const auto& [field, value] : step.fields) EXPECT_EQ(calls.back().Field(field), value) << field;
    }

    // Without a current plan there is no car: nothing is asked and the list is empty.
    PlanHelper::UnLoad();
    std::optional<std::vector<int>> none;
    PlanHelper::GetPublicPlans(2, {}, [&none](std::vector<Models::PublicPlanItem> items) { none = Ids(items); });
    // Checked without running a frame, so the callback has to come at once. An optional that was
    // never set differs from an empty vector, so a missing callback fails too.
    EXPECT_EQ(none, std::vector<int>{});
    // The steps with a reply sent one request each, the first, the fourth and the last; the call
    // without a plan added none.
    EXPECT_EQ(CallsTo("Api/Plans/GetPublicPlanItems").size(), 3u);
    PlanHelper::NewBlankPlan(30, 1);

    server.Handle("Api/Plans/GetPublicPlanItems", ApiServer::Envelope(5, "失败"));
    bool called = false;
    PlanHelper::GetPublicPlans(2, {}, [&called](std::vector<Models::PublicPlanItem>) { called = true; });
    ASSERT_TRUE(RunUntil([&] { return CallsTo("Api/Plans/GetPublicPlanItems").size() == 4; }));
    // The request was seen above, but its refusal still has to be processed. These frames let a
    // wrong callback happen before its absence is checked.
    Frames(5);
    EXPECT_FALSE(called) << "a failed fetch does not call back";
}

// Loads the same content twice and edits the first answer in between. Public plans are kept in
// memory after a success, so the second load needs no request; public cases are asked for again. A
// failure is not kept, so it is retried. Unlike GetPublicPlans, a failed load does call back, with
// a null record.
TEST_F(PlanHelperTest, PublicPlanContentIsFetchedAgainstTheStoredCopyKeptAndHandedOutAsOwnRecords) {
    struct Case {
        const char* name;
        bool publicCase;
        const char* reply;  // the plan in the reply; "null": the stored copy is current
        int code;
        std::optional<std::string> answer;  // the answered record's Version; none: no record
        // 1 when the second load is answered from memory, 2 when it goes to the server again.
        int fetchesForTwoLoads;
    };
    const Case cases[] = {
        {"plan, sent whole", false, R"({"Timestamp":"20250202000000","Version":"new"})", 0, "new", 1},
        {"plan, stored copy current", false, "null", 0, "stored", 1},
        {"plan, failed", false, "null", 5, std::nullopt, 2},
        {"case, sent whole", true, R"({"Timestamp":"20250202000000","Version":"new"})", 0, "new", 2},
        {"case, stored copy current", true, "null", 0, "stored", 2},
        {"case, failed", true, "null", 5, std::nullopt, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        StoreCopy(61, "20240101000000");
        const std::string path = c.publicCase ? "Api/Plans/GetPublicPlanCase" : "Api/Plans/GetPublicPlan";
        server.Handle(path, ApiServer::Envelope(c.code, "", c.reply));
        std::vector<std::shared_ptr<Configs::PlanConfig>> answers;
        const auto load = [&] {
            const auto success = [&answers](std::shared_ptr<Configs::PlanConfig> plan) {
                answers.push_back(std::move(plan));
            };
            if (c.publicCase)
                PlanHelper::LoadPublicPlanCase(61, "pub-61", success);
            else
                PlanHelper::LoadPublicPlan(61, "pub-61", success);
        };
        load();
        ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
        // If the kept record itself were handed out, this edit would turn up in the second answer
        // or in the stored copy.
        if (answers[0]) answers[0]->Version = "edited by the caller";
        load();
        ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));

        const auto calls = CallsTo(path);
        ASSERT_EQ(calls.size(), static_cast<size_t>(c.fetchesForTwoLoads));
        EXPECT_EQ(calls[0].Field("guid"), "pub-61");
        // The first request carries the timestamp of the copy stored above. A plan sent whole then
        // replaces that copy, so a later request may carry a different one.
        EXPECT_EQ(calls[0].Field("timestamp"), "20240101000000");
        ASSERT_EQ(answers[1] != nullptr, c.answer.has_value());
        if (c.answer) {
            EXPECT_EQ(answers[1]->Version, *c.answer) << "a record of its own each time";
            // Separate objects, not merely equal ones. After a failure both answers are null, so
            // this is checked only where a record is expected.
            EXPECT_NE(answers[0], answers[1]);
            EXPECT_EQ(Stored(61)->Version, *c.answer) << "the stored copy";
        }
    }
}

// Within one load and the next, UnLoad has to empty the memory of public plans. If it did not, the
// second load would be answered from there and the count would stay at 1.
TEST_F(PlanHelperTest, UnLoadForgetsTheKeptPublicPlans) {
    server.Handle("Api/Plans/GetPublicPlan", ApiServer::Envelope(0, "", R"({"Version":"v"})"));
    int answers = 0;
    for (int load = 0; load < 2; ++load) {
        PlanHelper::LoadPublicPlan(62, "pub-62", [&answers](std::shared_ptr<Configs::PlanConfig>) { ++answers; });
        ASSERT_TRUE(RunUntil([&] { return answers == load + 1; }));
        PlanHelper::UnLoad();
    }
    EXPECT_EQ(CallsTo("Api/Plans/GetPublicPlan").size(), 2u);
}

// One row for either way of sending metadata, with the one callback it must end in and the overlay
// ends that go with it.
struct MetadataCase {
    const char* name;
    bool create;  // CreatePlan, else ModifyPlanItem with metadata
    bool loggedIn;
    int code;
    const char* outcome;        // "success", "failure", "unAuth"
    std::vector<bool> endings;  // failed flags of the waiting overlay's ends
};

class PlanMetadataTest : public PlanHelperTest, public ::testing::WithParamInterface<MetadataCase> {};

// Runs the same name, series, category, tags and access level through CreatePlan or
// ModifyPlanItem. These values may reach the current plan only with a successful reply; after a
// refusal, an expired session or no login, Info must look as it did before.
TEST_P(PlanMetadataTest, MetadataGoesUpAndTheAnswerReachesInfoOnlyOnSuccess) {
    const MetadataCase& c = GetParam();
    if (c.loggedIn) LogIn();
    int plansLoaded = 0;
    server.Handle("Api/Plans/GetPlans", ApiServer::Envelope(0, "", R"([{"Id":5}])"));
    // The list needs a session, so it is loaded for logged-in rows only. With one plan in it, the
    // later check can tell an added entry, 2, from none, 1.
    if (c.loggedIn) {
        PlanHelper::GetPlans([&plansLoaded](HTTPStatus) { ++plansLoaded; });
        ASSERT_TRUE(RunUntil([&] { return plansLoaded == 1; }));
    }
    const char* path = c.create ? "Api/Plans/CreatePlan" : "Api/Plans/ModifyPlanItem";
    server.Handle(path,
                  ApiServer::Envelope(c.code, "提示",
                                      c.create ? R"({"Id":88,"Guid":"g-88","Name":"新名","AccessLevel":1})" : "null"));
    std::vector<bool> endings;
    EventHelper::OnEndWaitingEvent.Subscribe(
        [&endings](bool failed, const std::string&) { endings.push_back(failed); });
    if (c.create) {
        PlanHelper::NewBlankPlan(30, 0);
    } else {
        SavedPlan(45);
    }
    std::vector<std::string> outcomes;
    const auto unAuth = [&outcomes] { outcomes.push_back("unAuth"); };
    const auto success = [&outcomes] { outcomes.push_back("success"); };
    const auto failure = [&outcomes] { outcomes.push_back("failure"); };
    Texture2D cover(4, 4);
    if (c.create)
        PlanHelper::CreatePlan(unAuth, "新名", 3, 4, {7, 8}, 1, &cover, success, failure);
    else
        PlanHelper::ModifyPlanItem(unAuth, "新名", 3, 4, {7, 8}, 1, success, failure);
    ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }));
    // Runs on after the first callback so that a second one would still be recorded. The
    // comparison below then demands exactly one outcome.
    Frames(3);
    EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
    EXPECT_EQ(endings, c.endings);

    const auto calls = CallsTo(path);
    ASSERT_EQ(calls.size(), c.loggedIn ? 1u : 0u);
    if (c.loggedIn) {
        const ReceivedRequest& sent = calls[0];
        // Tag ids travel as one text joined by underscores: {7, 8} becomes "7_8".
        for (const auto& [field, value] : std::vector<std::pair<const char*, const char*>>{{"name", "新名"},
                                                                                           {"styleseriesid", "3"},
                                                                                           {"stylecategoryid", "4"},
                                                                                           {"styletagids", "7_8"},
                                                                                           {"accesslevel", "1"}})
            EXPECT_EQ(sent.Field(field), value) << field;
        if (c.create) {
            EXPECT_EQ(sent.Field("version"), "2");
            EXPECT_EQ(sent.Field("timestamp"), *PlanHelper::Data()->Timestamp);
            const auto picture =
                std::find_if(sent.fields.begin(), sent.fields.end(), [](const auto& f) { return f.name == "picture"; });
            ASSERT_NE(picture, sent.fields.end());
            EXPECT_EQ(picture->contentType, "image/jpeg");
        } else {
            EXPECT_EQ(sent.Field("id"), "45");
        }
    }
    const bool succeeded = std::string(c.outcome) == "success";
    if (c.create) {
        // The reply's 88 replaces the -1 of a blank plan; without a success the plan still counts
        // as new and a later save creates it.
        EXPECT_EQ(PlanHelper::Info->Id, succeeded ? 88 : -1);
        // The copy is written under the new Id, so it cannot exist before a successful reply.
        EXPECT_EQ(Stored(88).has_value(), succeeded);
        if (c.loggedIn) {
            EXPECT_EQ(PlanHelper::Plans()->size(), succeeded ? 2u : 1u);
        }
        if (succeeded) {
            EXPECT_EQ(PlanHelper::Plans()->front().Id, 88);
            ASSERT_TRUE(PlanHelper::ReadSnapshot());
            EXPECT_EQ(PlanHelper::ReadSnapshot()->Info->Id, 88);
        }
    } else {
        // The values on the right are those of SavedPlan and the defaults of its item, which have
        // to be intact after a failure.
        EXPECT_EQ(PlanHelper::Info->Name, succeeded ? "新名" : "方案一");
        EXPECT_EQ(PlanHelper::Info->StyleTagIds, succeeded ? std::vector<int>({7, 8}) : std::vector<int>{});
        EXPECT_EQ(PlanHelper::Info->AccessLevel, succeeded ? 1 : 0);
        EXPECT_EQ(PlanHelper::Info->StyleSeriesId, succeeded ? 3 : 0);
    }
}

// The two logged-out rows differ: creating ends a waiting overlay as failed, while modifying ends
// none. Neither sends a request, so their reply code 0 is never used.
INSTANTIATE_TEST_SUITE_P(
    Uploads, PlanMetadataTest,
    ::testing::Values(MetadataCase{"CreateSucceeds", true, true, 0, "success", {false}},
                      MetadataCase{"CreateRefused", true, true, 6, "failure", {true}},
                      MetadataCase{"CreateSessionExpired", true, true, kUnAuthCode, "unAuth", {true}},
                      MetadataCase{"CreateLoggedOut", true, false, 0, "unAuth", {true}},
                      MetadataCase{"ModifySucceeds", false, true, 0, "success", {false}},
                      MetadataCase{"ModifyRefused", false, true, 6, "failure", {true}},
                      MetadataCase{"ModifySessionExpired", false, true, kUnAuthCode, "unAuth", {true}},
                      MetadataCase{"ModifyLoggedOut", false, false, 0, "unAuth", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanHelperTest, AnExpiredSessionOnSavingANewPlanOpensTheLoginAndSavesAgainAfterIt) {
    server.Handle("Api/Plans/AddPlan", ApiServer::Envelope(kUnAuthCode, "请登录"));
    PlanHelper::NewBlankPlan(30, 0);
    PlanHelper::Save();
    Frames(1);
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([this] { return Login() != nullptr; }));
    EXPECT_EQ(PlanHelper::Info->Id, -1);
    EXPECT_FALSE(Box());

    // Success holds the interrupted operation. Running it starts the save from the beginning, and
    // as the plan still has Id -1, the name is asked for again.
    ASSERT_TRUE(Login()->Success);
    Login()->Success();
    Frames(1);
    ASSERT_TRUE(Box()) << "the save runs again and asks for the name";
}

// A plan that has an Id is saved without the name box. Logged out, the content still goes into the
// stored copy and the snapshot before the login opens, so nothing is lost if the user turns the
// login down.
TEST_F(PlanHelperTest, SavingASavedPlanWhileLoggedOutKeepsItLocallyAndUploadsAfterTheLogin) {
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
    SavedPlan(40);
    PlanHelper::Data()->Version = "edited";
    PlanHelper::Save();
    Frames(1);
    // No request may go out before the login; the edit exists on the device alone until then.
    EXPECT_EQ(CallCount(), 0u);
    ASSERT_TRUE(Stored(40));
    EXPECT_EQ(Stored(40)->Version, "edited");
    EXPECT_EQ(PlanHelper::ReadSnapshot()->Timestamp, PlanHelper::Data()->Timestamp);
    ASSERT_TRUE(Login());
    ASSERT_TRUE(Login()->Success);

    // The session has to be in place first, because Success starts the upload that uses its token.
    LogIn();
    Login()->Success();
    ASSERT_TRUE(RunUntil([this] { return CallsTo("Api/Plans/SubmitPlan").size() == 1; }));
    const auto submit = CallsTo("Api/Plans/SubmitPlan")[0];
    EXPECT_EQ(submit.Field("id"), "40");
    EXPECT_EQ(submit.Field("version"), "2");
    const std::string timestamp = submit.Field("timestamp");
    EXPECT_EQ(timestamp, *PlanHelper::Data()->Timestamp);
    EXPECT_EQ(submit.Field("plan"), BarePlanJson(timestamp, "edited"));
}

// The exit callback waits for the whole chain: choose to save, log in, upload. Running it when the
// login opens would leave the editor before the plan is on the server.
TEST_F(PlanHelperTest, LeavingASavedPlanWhileLoggedOutExitsAfterTheLoginAndTheUpload) {
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
    SavedPlan(41);
    int exits = 0;
    PlanHelper::SaveAndExit([&exits] { ++exits; });
    Frames(1);
    EXPECT_TRUE(Box()->midBtn->GetSceneObject()->ActiveSelf());
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(Login());
    EXPECT_EQ(exits, 0);

    LogIn();
    Login()->Success();
    ASSERT_TRUE(RunUntil([&] { return exits == 1; }));
    EXPECT_EQ(CallsTo("Api/Plans/SubmitPlan").size(), 1u);
}

// The middle button leaves without saving and so runs the exit callback; the right one cancels and
// does not. Both hold for new and saved plans, and neither may send a request.
TEST_F(PlanHelperTest, LeavingWithoutSavingOrCancellingUploadsNothing) {
    struct Case {
        const char* name;
        bool saved;
        // A pointer to a member, since the box does not exist yet when the table is built; Press
        // applies it to the box that is open.
        Ref<Button> MessageBoxView::*button;
        int exits;
    };
    const Case cases[] = {
        {"new plan, do not save", false, &MessageBoxView::midBtn, 1},
        {"new plan, cancel", false, &MessageBoxView::rightBtn, 0},
        {"saved plan, do not save", true, &MessageBoxView::midBtn, 1},
        {"saved plan, cancel", true, &MessageBoxView::rightBtn, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        LogIn();
        if (c.saved) {
            SavedPlan(42);
        } else {
            PlanHelper::NewBlankPlan(30, 0);
        }
        int exits = 0;
        PlanHelper::SaveAndExit([&exits] { ++exits; });
        Frames(1);
        Press(c.button);
        Frames(2);
        EXPECT_EQ(exits, c.exits);
        EXPECT_EQ(CallCount(), 0u);
    }
}

// The box comes up twice. The first confirmation finds no session and opens the login; after it
// the save starts over, so the name has to be confirmed again before AddPlan goes out and the exit
// callback runs.
TEST_F(PlanHelperTest, LeavingANewPlanWhileLoggedOutOpensTheLoginBeforeAnyUpload) {
    server.Handle("Api/Plans/AddPlan", ApiServer::Envelope(0, "", R"({"Id":80})"));
    PlanHelper::NewBlankPlan(30, 0);
    int exits = 0;
    PlanHelper::SaveAndExit([&exits] { ++exits; });
    Frames(1);
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(Login());
    EXPECT_EQ(CallCount(), 0u);

    LogIn();
    Login()->Success();
    Frames(1);
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([&] { return exits == 1; }));
    EXPECT_EQ(PlanHelper::Info->Id, 80);
    EXPECT_TRUE(Stored(80));
    EXPECT_FALSE(PlanHelper::ReadSnapshot()) << "leaving stores no snapshot";
}

TEST_F(PlanHelperTest, SaveAsOffersTheNameWithTheCopySuffixAndMakesTheCopyCurrent) {
    LogIn();
    server.Handle("Api/Plans/CopyPlan",
                  ApiServer::Envelope(0, "", R"({"Id":90,"Guid":"copy-90","Name":"方案一副本"})"));
    SavedPlan(43);
    // Holds on to the item of the source plan. It must still have Id 43 at the end, which shows
    // that the copy gets an item of its own instead of overwriting this one.
    const auto source = PlanHelper::Info;
    PlanHelper::SaveAs();
    Frames(1);
    // The name of the current plan, "方案一", with the suffix "副本" added.
    EXPECT_EQ(Box()->inputField->Text(), "方案一副本");
    Press(&MessageBoxView::leftBtn);
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Info->Id == 90; }));
    const auto copy = CallsTo("Api/Plans/CopyPlan").at(0);
    EXPECT_EQ(copy.Field("id"), "43");
    EXPECT_EQ(copy.Field("name"), "方案一副本");
    EXPECT_EQ(source->Id, 43);
    EXPECT_TRUE(Stored(90));
    // The snapshot moves on to the copy, so a reopened session continues with the copy and not
    // with the source.
    const auto snapshot = PlanHelper::ReadSnapshot();
    ASSERT_TRUE(snapshot && snapshot->Info);
    EXPECT_EQ(snapshot->Info->Guid, "copy-90");
    EXPECT_EQ(snapshot->Timestamp, PlanHelper::Data()->Timestamp);
}

// The cover is sent first, and SubmitPlan follows only if it was accepted. The waiting overlay
// ends once for the whole operation, as failed when the cover did not get through.
TEST_F(PlanHelperTest, ACoverGoesUpBeforeTheContentAndAFailedOneStopsTheUpload) {
    struct Case {
        const char* name;
        int coverCode;
        // Used for the number of content uploads and for the number of success callbacks, which
        // have to go together.
        int submits;
        std::string thumb;
        std::vector<bool> endings;  // failed flags of the waiting overlay's ends
        int unAuths;
    };
    const Case cases[] = {
        {"cover accepted", 0, 1, "/covers/44.jpg", {false}, 0},
        {"cover refused", 1, 0, "", {true}, 0},
        {"session expired", kUnAuthCode, 0, "", {true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        LogIn();
        // The reply names a picture even in the refused rows, so Thumb staying empty shows that
        // the code was checked before the data was used.
        server.Handle("Api/Plans/ApplyPlanCover",
                      ApiServer::Envelope(c.coverCode, "封面", R"({"Picture":"/covers/44.jpg"})"));
        server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
        std::vector<bool> endings;
        EventHelper::OnEndWaitingEvent.Subscribe(
            [&endings](bool failed, const std::string&) { endings.push_back(failed); });
        SavedPlan(44);
        Texture2D cover(4, 4);
        int unAuths = 0, successes = 0;
        PlanHelper::ModifyPlanItem([&unAuths] { ++unAuths; }, &cover, [&successes] { ++successes; });
        ASSERT_TRUE(RunUntil([&] { return !endings.empty(); }));
        Frames(2);
        const auto covers = CallsTo("Api/Plans/ApplyPlanCover");
        ASSERT_EQ(covers.size(), 1u);
        EXPECT_EQ(covers[0].Field("planid"), "44");
        const auto picture = std::find_if(covers[0].fields.begin(), covers[0].fields.end(),
                                          [](const auto& f) { return f.name == "picture"; });
        ASSERT_NE(picture, covers[0].fields.end());
        EXPECT_EQ(picture->fileName, "*.jpg");
        EXPECT_EQ(picture->contentType, "image/jpeg");
        // A JPEG stream begins with the bytes FF D8, so the texture was really encoded and not
        // just labelled as a JPEG.
        EXPECT_EQ(picture->value.substr(0, 2), "\xFF\xD8");
        EXPECT_EQ(CallsTo("Api/Plans/SubmitPlan").size(), static_cast<size_t>(c.submits));
        EXPECT_EQ(successes, c.submits);
        EXPECT_EQ(PlanHelper::Info->Thumb, c.thumb);
        EXPECT_EQ(endings, c.endings);
        EXPECT_EQ(unAuths, c.unAuths);
    }
}

// Saving the same texture name twice must overwrite the cached file and leave one entry in the
// plan. The bytes end as {4, 5}, not {1, 2, 3}, and SprayPaints keeps size 1.
TEST_F(PlanHelperTest, PaintTexturesGoToTheImageCacheAndIntoThePlanOnce) {
    PlanHelper::NewBlankPlan(30, 1);
    // The path contains the plan's Guid, so "door_l" of one plan and "door_l" of another get
    // different cache names.
    const std::string path = "/Upload/PaintTexture/" + PlanHelper::Info->Guid + "/door_l";
    const std::string file = CacheHelper::GetCacheFilePath(CacheHelper::GetCacheName(AssetType::Picture, -1, path, -1));
    PlanHelper::SavePaintTextures({{"door_l", {1, 2, 3}}});
    PlanHelper::SavePaintTextures({{"door_l", {4, 5}}});
    EXPECT_EQ(IOHandle::Read(file), std::vector<uint8_t>({4, 5}));
    ASSERT_TRUE(PlanHelper::Data()->SprayPaints);
    ASSERT_EQ(PlanHelper::Data()->SprayPaints->size(), 1u);
    const auto& paint = *PlanHelper::Data()->SprayPaints->front();
    EXPECT_EQ(paint.Id, "door_l");
    EXPECT_EQ(paint.Path, path);
    EXPECT_TRUE(paint.Local);

    // Setting the Id turns the blank plan into a saved one for the cleanup. The saved state is
    // tried first because the cleanup with Id -1 deletes the file for good.
    PlanHelper::Info->Id = 5;
    P3dColorHelper::UnLoad();
    EXPECT_TRUE(IOHandle::Exists(file)) << "a saved plan keeps its textures";
    PlanHelper::Info->Id = -1;
    P3dColorHelper::UnLoad();
    EXPECT_FALSE(IOHandle::Exists(file));
}

TEST_F(PlanHelperTest, UnLoadForgetsTheCurrentPlanButNotItsStoredSnapshot) {
    PlanHelper::RecommendPlanId = 12;
    PlanHelper::NewBlankPlan(30, 0);
    PlanHelper::SaveSnapshot("20260101000000");
    // Keeps the old record alive until the last check. Were it freed, a new record could get the
    // same address and the pointers would compare equal.
    const auto unloaded = PlanHelper::Data();
    PlanHelper::UnLoad();
    EXPECT_FALSE(PlanHelper::Info);
    EXPECT_FALSE(PlanHelper::Data());
    // This value is not part of the current plan's state and survives UnLoad.
    EXPECT_EQ(PlanHelper::RecommendPlanId, 12);
    const auto snapshot = PlanHelper::ReadSnapshot();
    ASSERT_TRUE(snapshot) << "the next start offers the unsaved state";
    EXPECT_EQ(snapshot->Timestamp, "20260101000000");

    // The next plan has a snapshot of its own, not the forgotten one.
    PlanHelper::NewBlankPlan(31, 0);
    PlanHelper::SaveSnapshot("20260202000000");
    EXPECT_EQ(PlanHelper::ReadSnapshot()->Info->CarId, 31);
    EXPECT_NE(PlanHelper::Data(), unloaded);
}

// Unlike a plain logged-out save, here the request goes out and the server turns it down. The
// first overlay ends as failed, the login opens, and its Success sends the same plan again.
TEST_F(PlanHelperTest, ASubmitAnsweredWithAnExpiredSessionOpensTheLoginAndSubmitsAgainAfterIt) {
    UserHelper::Init();
    LogIn();
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(kUnAuthCode, "请登录"));
    SavedPlan(47);
    PlanHelper::Save();
    ASSERT_TRUE(RunUntil([] { return Login() != nullptr; }));
    EXPECT_EQ(CallsTo("Api/Plans/SubmitPlan").size(), 1u);
    EXPECT_EQ(UserHelper::OpenId, "") << "the expiry ended the session";
    EXPECT_EQ(endings_, std::vector<bool>{true});

    // Replaced before Success runs, since that call starts the second submit and the old reply
    // would open the login once more.
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
    LogIn();
    Login()->Success();
    // Waits for the second overlay end, which marks the repeated submit as finished.
    ASSERT_TRUE(RunUntil([this] { return endings_.size() == 2; }));
    EXPECT_EQ(endings_, (std::vector<bool>{true, false}));
    const auto submits = CallsTo("Api/Plans/SubmitPlan");
    ASSERT_EQ(submits.size(), 2u);
    EXPECT_EQ(submits[1].Field("id"), "47");
    EXPECT_EQ(submits[1].Field("timestamp"), *PlanHelper::Data()->Timestamp);
}

// Preparing a save records the body's pose and refreshes the decal records from the scene only when
// the body moved or turned; OnPreprocessSave runs before that check.
TEST_F(PlanHelperTest, ASaveRefreshesTheDecalsOnlyWhenTheBodyMovedOrTurned) {
    const struct {
        const char* name;
        Vector3 position;
        Vector3 angles;
        bool refreshed;
    } cases[] = {
        {"unmoved", {0, 0, 0}, {0, 0, 0}, false},
        {"moved within the tolerance", {0.000001f, 0, 0}, {0, 0, 0}, false},
        {"moved", {0.5f, 0, 0}, {0, 0, 0}, true},
        {"turned", {0, 0, 0}, {0, 90, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        SavedPlan(46);
        SceneObject* body = SceneObject::Create("body");
        SceneObject* decal = SceneObject::Create("decal", body->GetTransform());
        decal->GetTransform()->SetLocalPosition({0, 0, 1});
        DecalHelper::Decals = std::make_shared<std::vector<std::shared_ptr<Configs::DecalConfig>>>();
        DecalHelper::Decals->push_back(std::make_shared<Configs::DecalConfig>());
        // A position that no row's pose would give the decal. If it is still there after the save,
        // the record was not refreshed.
        DecalHelper::Decals->front()->Position = IVector3(9, 9, 9);
        // The second entry is an empty Ref with no record of its own, so the refreshed rows also
        // run with such an entry in the list.
        DecalHelper::DecalBehaviours = {Ref<Decal>(decal->Add<Decal>()), Ref<Decal>()};
        // The plan and DecalHelper share one list, so a position refreshed in the helper is the
        // one written to storage.
        PlanHelper::Data()->Decals = DecalHelper::Decals;
        CarHelper::CarBody = body;
        // Moves the body from within the save. A pose check made before this hook would see an
        // unmoved body and skip the refresh.
        PlanHelper::OnPreprocessSave = [body, &c] {
            body->GetTransform()->SetPosition(c.position);
            body->GetTransform()->SetLocalEulerAngles(c.angles);
        };

        PlanHelper::ModifyPlanItem(nullptr, nullptr, nullptr);  // logged out: kept on the device only

        // A refreshed record holds the decal's place in the world. In the "moved" row that is
        // (0.5, 0, 0) plus the local (0, 0, 1), giving (0.5, 0, 1); rows without a refresh keep
        // (9, 9, 9).
        const Vector3 expected =
            c.refreshed ? body->GetTransform()->Position() + body->GetTransform()->Rotation() * Vector3(0, 0, 1)
                        : Vector3(9, 9, 9);
        const auto stored = Stored(46);
        ASSERT_TRUE(stored && stored->Decals);
        const Vector3 position = stored->Decals->front()->Position;
        EXPECT_NEAR(position.x, expected.x, 1e-4);
        EXPECT_NEAR(position.y, expected.y, 1e-4);
        EXPECT_NEAR(position.z, expected.z, 1e-4);
        // The recorded pose follows the same decision: a move within the tolerance is not recorded
        // either, and the position stays at the origin.
        EXPECT_EQ(CarHelper::BodyPosition, c.refreshed ? c.position : Vector3(0, 0, 0));
        EXPECT_NEAR(CarHelper::BodyAngle.y, c.refreshed ? c.angles.y : 0, 1e-3);
    }
}

// A success code without an entry counts as a failure, just like a refusal or an expired session.
// Afterwards the current item and content must be the same objects as before, and neither the
// list, the snapshot nor the stored copy may have changed.
TEST_F(PlanHelperTest, AFailedSaveAsChangesNothing) {
    const std::pair<const char*, testing_support::Reply> cases[] = {
        {"refused", ApiServer::Envelope(1, "失败")},
        {"no entry", ApiServer::Envelope(0, "", "null")},
        {"session expired", ApiServer::Envelope(kUnAuthCode, "请登录")},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        Restart();
        SetUp();
        LogIn();
        server.Handle("Api/Plans/GetPlans", ApiServer::Envelope(0, "", R"([{"Id":48,"Name":"方案一"}])"));
        server.Handle("Api/Plans/CopyPlan", reply);
        std::optional<HTTPStatus> listed;
        PlanHelper::GetPlans([&listed](HTTPStatus status) { listed = status; });
        ASSERT_TRUE(RunUntil([&] { return listed.has_value(); }));
        SavedPlan(48);
        const auto source = PlanHelper::Info;
        const auto plan = PlanHelper::Data();
        int added = 0;
        PlanHelper::OnAddPlan = [&added] { ++added; };
        // Emptied after the setup, so that the wait below ends with the overlay of the copy and
        // not with an earlier one.
        endings_.clear();
        PlanHelper::SaveAs();
        Frames(1);
        Press(&MessageBoxView::leftBtn);
        ASSERT_TRUE(RunUntil([this] { return !endings_.empty(); }));
        Frames(5);
        EXPECT_EQ(CallsTo("Api/Plans/CopyPlan").size(), 1u);
        EXPECT_EQ(PlanHelper::Info, source);
        EXPECT_EQ(PlanHelper::Info->Id, 48);
        EXPECT_EQ(PlanHelper::Data(), plan);
        EXPECT_EQ(PlanHelper::Plans()->size(), 1u);
        EXPECT_EQ(added, 0);
        EXPECT_FALSE(PlanHelper::ReadSnapshot());
        EXPECT_FALSE(Stored(48));
        // Holds for the expired session as well: unlike Save, SaveAs does not open the login.
        EXPECT_FALSE(Login());
    }
}

// What a user made is never deleted: an unreadable stored plan or snapshot is set aside, and a plan
// with one bad member keeps the rest.
TEST_F(PlanHelperTest, StoredPlansThatCannotBeReadAreSetAside) {
    std::vector<std::string> toasts;
    EventHelper::OnErrorEvent.Subscribe([&toasts](int, const std::string& text) { toasts.push_back(text); });
    // These bytes were never encrypted, so reading fails early. The file is renamed with
    // ".unreadable.1" rather than deleted, and the caller sees no snapshot.
    IOHandle::Save(Crypto::BytesOf("not a stored object"), FileOf("plansnapshot"));
    EXPECT_FALSE(PlanHelper::ReadSnapshot());
    EXPECT_TRUE(IOHandle::Exists(FileOf("plansnapshot") + ".unreadable.1"));

    // Properly encrypted, so decryption works and the failure comes from the content: 600 opening
    // brackets, deeply nested and never closed.
    IOHandle::Save(Crypto::BytesOf(Xxtea::EncryptToBase64(std::string(600, '['), storageKey_)), FileOf("planconfig9"));
    server.Handle("Api/Plans/GetPrivatePlan", ApiServer::Envelope(0, "", "null"));
    auto item = std::make_shared<Models::PlanItem>();
    item->Id = 9;
    std::optional<bool> answer;
    PlanHelper::LoadPlan(item, nullptr, [&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    // With its copy set aside the plan has no timestamp to offer, so the request asks without one.
    EXPECT_EQ(CallsTo("Api/Plans/GetPrivatePlan").at(0).Field("timestamp"), "");
    EXPECT_TRUE(IOHandle::Exists(FileOf("planconfig9") + ".unreadable.1"));
    EXPECT_TRUE(toasts.empty());

    // Kit is a text and ShockId a fraction here, yet Timestamp and Version must still be read. The
    // request then carries the copy's own timestamp, and the null reply makes that copy the
    // current plan.
    const std::string oneBadMember = R"({"Timestamp":"20260101120000","Version":"kept","Kit":"x","ShockId":2.5})";
    IOHandle::Save(Crypto::BytesOf(Xxtea::EncryptToBase64(oneBadMember, storageKey_)), FileOf("planconfig9"));
    answer.reset();
    PlanHelper::LoadPlan(item, nullptr, [&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(CallsTo("Api/Plans/GetPrivatePlan").at(1).Field("timestamp"), "20260101120000");
    EXPECT_EQ(PlanHelper::Data()->Version, "kept");
}

// The fault drill of the plan store: each plan-store request failing each way ends its operation in
// time with a message or a failed overlay (an expired session may open the login instead); the plan in
// hand stays as it was and every stored plan record reads afterwards.
class PlanStoreFaultDrill;

// One store request with the operation that causes it. start is a plain function pointer, so the
// lambdas given for it cannot capture and get what they need through the two parameters.
struct PlanStoreCase {
    const char* name;
    const char* path;
    const char* data;  // what a good reply carries
    // Starts the operation on a logged-in user; a callback of the operation calls answered.
    void (*start)(PlanStoreFaultDrill& test, const std::function<void()>& answered);
    // Also checked when false: for such an operation answered must still be false at the end.
    bool answers;  // the operation has a callback
};

// Makes the protected helpers public, because the start functions are lambdas outside the class
// and could not call them otherwise.
class PlanStoreFaultDrill : public PlanHelperTest, public ::testing::WithParamInterface<PlanStoreCase> {
public:
    using PlanHelperTest::Frames;
    using PlanHelperTest::Press;
    using PlanHelperTest::SavedPlan;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a row instead of its
// raw bytes.
void PrintTo(const PlanStoreCase& c, std::ostream* os) { *os << c.name; }

TEST_P(PlanStoreFaultDrill, EndsInTimeWithAMessageAndKeepsThePlanAndEveryStoredRecord) {
    const PlanStoreCase& c = GetParam();
    for (const testing_support::Fault fault : testing_support::kFaults) {
        SCOPED_TRACE(testing_support::FaultName(fault));
        Restart();
        SetUp();
        // Short, so that faults without an answer end quickly. The operation then has 300 + 1500 =
        // 1800 ms to show a message, a login or an overlay end.
        APIRequest::TimeLimit = std::chrono::milliseconds(300);
        LogIn();
        StoreCopy(9, "20260101120000");
        // Sets up what must survive the fault: the stored copy of plan 9, a new plan in hand and a
        // snapshot.
        PlanHelper::NewBlankPlan(30, 0);
        PlanHelper::SaveSnapshot("20260101120000");
        std::vector<std::string> toasts;
        EventHelper::OnErrorEvent.Subscribe([&toasts](int, const std::string& text) { toasts.push_back(text); });
        server.Handle(c.path, server.Faulty(fault, c.data));
        bool answered = false;
        const auto start = std::chrono::steady_clock::now();
        c.start(*this, [&answered] { answered = true; });
        // Read after the start, not before, because starting may itself change the current plan:
        // the CopyPlan row loads plan 48 first.
        const auto plan = PlanHelper::Data();
        const bool ended = RunUntil([&] { return !toasts.empty() || !endings_.empty() || Login() != nullptr; });
        EXPECT_TRUE(ended) << "no message, login or overlay end";
        EXPECT_LT(std::chrono::steady_clock::now() - start, APIRequest::TimeLimit + std::chrono::milliseconds(1500))
            << "beyond the time limit";
        // Keeps frames running until 300 + 200 = 500 ms after the start, past the time limit, so
        // that a late reply or a repeated request shows up in the checks below.
        RunUntil([&] {
            return std::chrono::steady_clock::now() - start > APIRequest::TimeLimit + std::chrono::milliseconds(200);
        });
        EXPECT_EQ(CallsTo(c.path).size(), 1u);
        EXPECT_TRUE(fault == testing_support::Fault::SessionExpired || !Login())
            << "the login opens for an expired session only";
        // Also true for an empty list, so operations that report by message and have no overlay
        // pass here.
        EXPECT_TRUE(std::all_of(endings_.begin(), endings_.end(), [](bool failed) { return failed; }))
            << "an overlay ends as a success";
        EXPECT_EQ(PlanHelper::Data(), plan) << "the plan in hand changed";
        const auto copy = Stored(9);
        ASSERT_TRUE(copy) << "the stored copy does not read";
        EXPECT_EQ(copy->Version, "stored");
        EXPECT_TRUE(PlanHelper::ReadSnapshot()) << "the snapshot does not read";
        EXPECT_EQ(answered, c.answers) << "the operation's callback";
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlanStoreRequests, PlanStoreFaultDrill,
    ::testing::Values(PlanStoreCase{"GetPlans", "Api/Plans/GetPlans", "[]",
                                    [](PlanStoreFaultDrill&, const std::function<void()>& answered) {
                                        // Captured by value: the parameter refers to a temporary
                                        // that is gone once start returns, while this callback
                                        // runs in a later frame.
                                        PlanHelper::GetPlans([answered](HTTPStatus) { answered(); });
                                    },
                                    true},
                      PlanStoreCase{"AddPlan", "Api/Plans/AddPlan", R"({"Id":77})",
                                    [](PlanStoreFaultDrill& drill, const std::function<void()>&) {
                                        // Works on the blank plan made by the test body. Having no
                                        // Id, it goes through the name box and so to AddPlan.
                                        PlanHelper::Save();
                                        drill.Frames(1);
                                        drill.Press(&MessageBoxView::leftBtn);
                                    },
                                    false},
                      PlanStoreCase{"CopyPlan", "Api/Plans/CopyPlan", R"({"Id":49,"Name":"方案一副本"})",
                                    [](PlanStoreFaultDrill& drill, const std::function<void()>&) {
                                        // Copying is tried on a saved plan, so this row replaces
                                        // the blank plan in hand before it begins.
                                        drill.SavedPlan(48);
                                        PlanHelper::SaveAs();
                                        drill.Frames(1);
                                        drill.Press(&MessageBoxView::leftBtn);
                                    },
                                    false},
                      PlanStoreCase{"GetPrivatePlan", "Api/Plans/GetPrivatePlan", "null",
                                    [](PlanStoreFaultDrill&, const std::function<void()>& answered) {
                                        auto item = std::make_shared<Models::PlanItem>();
                                        // The Id of the copy stored by the test body, so the
                                        // faulty reply meets an existing record that has to stay
                                        // readable.
                                        item->Id = 9;
                                        PlanHelper::LoadPlan(item, nullptr, [answered](bool) { answered(); });
                                    },
                                    true}),
    [](const ::testing::TestParamInfo<PlanStoreCase>& info) { return std::string(info.param.name); });

}  // namespace
