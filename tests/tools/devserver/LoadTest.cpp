/*
 * Puts the devserver under parallel writes and then compares its database with what the clients
 * were told. Each client thread runs rounds of add, submit, rename, list and sometimes delete,
 * counting the plans that should remain. Threads only record failures; the main thread judges them
 * after joining all clients. The server is stopped before the file is examined.
 */
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Database.h"
#include "ServerFixture.h"

namespace {

using testing_support::ServerFixture;
using DevServerLoadTest = ServerFixture;

// 200 clients save, change, list and delete plans for 20 s: every call succeeds, and the file holds
// exactly what each client was told it holds.
TEST_F(DevServerLoadTest, TwoHundredClientsWritingForTwentySecondsAllSucceedAndLeaveAConsistentFile) {
    constexpr int kClients = 200;
    constexpr auto kDuration = std::chrono::seconds(20);
    Start();
    // Sized in advance and never resized, so each thread can write its own element without a lock;
    // kept works the same way.
    std::vector<std::string> tokens(kClients);
    Store();  // made once, before the threads share it
    {
        std::vector<std::thread> creating;
        for (int i = 0; i < kClients; ++i)
            creating.emplace_back(
                [&, i] { tokens[i] = SessionFor("1380100" + std::to_string(1000 + i), "load-" + std::to_string(i)); });
        // All sessions must exist before the clients start, since they read tokens without any
        // lock.
        for (std::thread& t : creating) t.join();
    }
    std::atomic<int> calls = 0;
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    std::vector<int> kept(kClients, 0);
    const auto until = std::chrono::steady_clock::now() + kDuration;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&, i] {
            // The same device name the client's session was opened with above.
            const std::string device = "load-" + std::to_string(i);
            auto call = [&](const std::string& path, const Fields& fields,
                            const std::vector<testing_support::FilePart>& files = {}) {
                const testing_support::EnvelopeReply reply = Call(path, fields, tokens[i], files, device);
                ++calls;
                // Also catches a call that got no reply, which comes back as status 0 and code
                // -99.
                if (reply.status != 200 || reply.code != 0) {
                    std::lock_guard lock(failuresMutex);
                    failures.push_back(path + " " + std::to_string(reply.status) + " " + std::to_string(reply.code) +
                                       " " + reply.tips);
                }
                return reply;
            };
            const std::vector<testing_support::FilePart> record = {
                {"plan", "plan.json", "application/json", R"({"Timestamp":"1"})"}};
            // The time is checked only between rounds. A round that has begun makes all its calls,
            // so kept never misses a plan because time ran out.
            for (int n = 0; std::chrono::steady_clock::now() < until; ++n) {
                // Unique over all clients and rounds, for example load-7-0, so no add can meet an
                // existing Guid.
                const std::string guid = device + "-" + std::to_string(n);
                const auto added = call("Api/Plans/AddPlan",
                                        {{"guid", guid},
                                         {"type", "0"},
                                         {"carid", "1011"},
                                         {"name", guid},
                                         {"timestamp", "20260101000000"},
                                         {"version", "1"}},
                                        record);
                // Without a plan there is no Id for the calls below; the failure is already
                // recorded.
                if (added.code != 0) continue;
                ++kept[i];
                const std::string id = std::to_string(added.data["Id"].get<int64_t>());
                call("Api/Plans/SubmitPlan", {{"id", id}, {"timestamp", "20260101000001"}, {"version", "1"}}, record);
                call("Api/Plans/ModifyPlanItem", {{"id", id},
                                                  {"name", guid + "-renamed"},
                                                  {"styleseriesid", "1"},
                                                  {"stylecategoryid", "11"},
                                                  {"styletagids", "111"},
                                                  {"accesslevel", "1"}});
                call("Api/Plans/GetPlans", {});
                // Deletes in rounds 2, 5, 8 and so on: after seven rounds, 0 to 6, two of the
                // seven plans are gone and five are kept. The count drops only when the server
                // confirmed the delete.
                if (n % 3 == 2 && call("Api/Plans/DeletePlan", {{"id", id}}).code == 0) --kept[i];
            }
        });
    for (std::thread& t : clients) t.join();
    Stop();

    // More than 1000 calls in all. A round makes four or five, so a server that hardly answered
    // cannot pass on an empty list of failures.
    EXPECT_GT(calls.load(), kClients * 5);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << calls.load()
                                  << " calls failed, the first: " << failures.front();
    devserver::Database file(data_ / "devserver.sqlite");
    // SQLite answers with the single row "ok" when it finds no damage.
    EXPECT_EQ(file.Query("PRAGMA integrity_check")[0].Text(0), "ok");
    for (int i = 0; i < kClients; ++i) {
        // The fixture's store has its own access to the file and keeps working after the server
        // has stopped.
        const auto account = Store().AccountByPhone("1380100" + std::to_string(1000 + i));
        ASSERT_TRUE(account);
        const std::vector<devserver::Plan> plans = Store().PlansOf(account->id);
        EXPECT_EQ(static_cast<int>(plans.size()), kept[i]) << i;
        // Every surviving plan went through the rename, so an old name here means an update was
        // confirmed but lost.
        for (const devserver::Plan& plan : plans) EXPECT_EQ(plan.name, plan.guid + "-renamed") << i;
    }
}

}  // namespace
