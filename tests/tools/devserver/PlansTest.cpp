/*
 * Checks that a plan's Guid stays unique, both for plans created over HTTP and for a database that
 * already holds duplicates. The first test plays two users against a running server. The second
 * writes an older database by hand and opens it with the store alone, without a server.
 */
#include <string>

#include "Database.h"
#include "ServerFixture.h"

namespace {

using testing_support::ServerFixture;

class DevServerPlansTest : public ServerFixture {
protected:
    // A new plan's fields as the plan dialog sends them, under the Guid.
    static Fields PlanFields(const std::string& guid) {
        // Everything but the Guid is fixed, so creates under one Guid differ only in who sends
        // them and to which endpoint.
        return {{"guid", guid},
                {"type", "0"},
                {"carid", "1011"},
                {"name", "街车"},
                {"timestamp", "20260101000000"},
                {"version", "1"},
                {"styleseriesid", "1"},
                {"stylecategoryid", "11"},
                {"styletagids", "111"},
                {"accesslevel", "0"}};
    }
    // A non-empty list of files also makes Call send the fields as a multipart form.
    static std::vector<testing_support::FilePart> Record() {
        return {{"plan", "plan.json", "application/json", R"({"Timestamp":"1"})"}};
    }
};

TEST_F(DevServerPlansTest, AGuidNamesOnePlanWhoeverElseCreatesWithIt) {
    Start();
    // Each user has a device of their own, so calls with the second token must also name device-2;
    // the owner's rely on the default device-1.
    const std::string owner = SessionFor("13900000011", "device-1"), other = SessionFor("13900000012", "device-2");
    const std::string guid = "4f1c2a9e-0000-4000-8000-000000000001";
    const auto first = Call("Api/Plans/AddPlan", PlanFields(guid), owner, Record());
    ASSERT_EQ(first.code, 0) << first.tips;
    const int64_t id = first.data["Id"].get<int64_t>();

    // A repeated create by the owner, as after a save cut short, gives the same plan.
    for (const char* path : {"Api/Plans/AddPlan", "Api/Plans/CreatePlan"}) {
        const auto again = Call(path, PlanFields(guid), owner, Record());
        // Stops here on a refusal, because the Id is read from the data on the next line.
        ASSERT_EQ(again.code, 0) << path << ": " << again.tips;
        EXPECT_EQ(again.data["Id"].get<int64_t>(), id) << path;
    }
    // Another user cannot take the Guid, and the owner keeps reaching the plan by it.
    for (const char* path : {"Api/Plans/AddPlan", "Api/Plans/CreatePlan"})
        EXPECT_EQ(Call(path, PlanFields(guid), other, Record(), "device-2").code, 1) << path;
    EXPECT_EQ(Call("Api/Plans/GetPrivatePlan", {{"guid", guid}, {"timestamp", ""}}, owner).code, 0);
    EXPECT_EQ(Call("Api/Plans/GetPrivatePlan", {{"guid", guid}, {"timestamp", ""}}, other, {}, "device-2").code, 1);
    // After three accepted creates by the owner and two refused ones by the other user, exactly
    // one plan may exist, and the other user's list must be empty.
    const auto plans = Call("Api/Plans/GetPlans", {}, owner);
    ASSERT_EQ(plans.data.size(), 1u) << plans.data.dump();
    EXPECT_EQ(Call("Api/Plans/GetPlans", {}, other, {}, "device-2").data.size(), 0u);
}

TEST_F(DevServerPlansTest, AFileOfTheEarlierFormKeepsTheFirstPlanOfASharedGuid) {
    // Nothing has made the data folder yet: no server runs here, and Store() is called only after
    // the old file is written.
    std::filesystem::create_directories(data_);
    {
        // The inner block closes this connection before the store opens the same file.
        devserver::Database earlier(data_ / "devserver.sqlite");
        earlier.Run(
            "CREATE TABLE accounts (id INTEGER PRIMARY KEY, phone TEXT UNIQUE NOT NULL, salt TEXT NOT NULL, hash TEXT NOT NULL, "
            "name TEXT NOT NULL DEFAULT '', avatar TEXT NOT NULL DEFAULT '', details TEXT NOT NULL DEFAULT '', "
            "gender INTEGER NOT NULL DEFAULT -1)");
        // Here guid has no UNIQUE constraint, which is what lets two plans share one. The
        // statement is spelled out so that the test keeps the old layout whatever the store
        // creates today.
        earlier.Run(
            "CREATE TABLE plans (id INTEGER PRIMARY KEY, guid TEXT NOT NULL, owner INTEGER NOT NULL, type INTEGER NOT NULL, "
            "carid INTEGER NOT NULL, name TEXT NOT NULL, timestamp TEXT NOT NULL, record TEXT NOT NULL, thumb TEXT NOT NULL DEFAULT '', "
            "styleseriesid INTEGER NOT NULL DEFAULT 0, stylecategoryid INTEGER NOT NULL DEFAULT 0, styletagids TEXT NOT NULL DEFAULT '', "
            "accesslevel INTEGER NOT NULL DEFAULT 0, usedtimes INTEGER NOT NULL DEFAULT 0)");
        earlier.Run("INSERT INTO accounts (id, phone, salt, hash) VALUES (1, 'a', '', ''), (2, 'b', '', '')");
        // No ids are given, so SQLite numbers the rows in order: "first" of account 1 gets id 1
        // and "later" of account 2 gets id 2.
        earlier.Run(
            "INSERT INTO plans (guid, owner, type, carid, name, timestamp, record) VALUES "
            "('shared', 1, 0, 1011, 'first', '1', '{}'), ('shared', 2, 0, 1011, 'later', '1', '{}')");
    }
    // The first call to Store() opens the old file, so by the time this lookup answers, the shared
    // Guid must belong to one plan.
    const std::optional<devserver::Plan> plan = Store().PlanByGuid("shared");
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->name, "first");
    // The second owner's plan must survive under a different Guid; dropping it to settle the clash
    // would fail here.
    const std::vector<devserver::Plan> later = Store().PlansOf(2);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_NE(later[0].guid, "shared");
}

}  // namespace
