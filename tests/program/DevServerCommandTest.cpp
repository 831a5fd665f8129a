/*
 * Runs the devserver both as a one-off command and as a lasting server, to check how it adds
 * accounts and how it reports a port already in use. RunDevServer returns the exit status and both
 * outputs of a finished run, while DevServerProcess keeps a server up that LoginCode can query.
 * Each test works in its own folder under the temporary directory.
 */
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "ProgramRun.h"
#include "ServerProtocol.h"
#include "engine/Json.h"

namespace {

using testing_support::DevServerProcess;
using Finished = testing_support::ProgramRun;
using testing_support::RunDevServer;

// The envelope code of a password login with the phone and password, signed without a session.
int64_t LoginCode(const DevServerProcess& server, const std::string& phone, const std::string& password) {
    server_protocol::ReceivedRequest request;
    // These fields must equal the ones posted below: the sign is computed from this copy, and a
    // mismatch would be answered as a bad signature, whatever the password.
    request.fields = {{"phone", phone}, {"password", password}, {"sms", ""}};
    // A four-digit year and five two-digit parts make 14 characters, plus the terminating null.
    // The time is UTC.
    char stamp[15];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", std::gmtime(&now));
    request.headers = {{"version", "v2"}, {"deviceid", "device-command"}, {"noncestr", "7"}, {"timestamp", stamp}};
    httplib::Headers headers(request.headers.begin(), request.headers.end());
    headers.emplace("sign", server_protocol::ExpectedSign(request, ""));
    httplib::Client client("127.0.0.1", server.Port());
    const auto reply =
        client.Post("/Api/user/Login", headers, httplib::Params{{"phone", phone}, {"password", password}, {"sms", ""}});
    // -99 stands for no usable answer: no reply, no JSON, no Code or one that is no integer. It
    // differs from the 0 and 1 the test expects, so a broken exchange cannot pass for a refused
    // login.
    if (!reply) return -99;
    const auto envelope = engine::json::Value::Parse(reply->body);
    const auto code = envelope ? envelope->Find("Code") : std::nullopt;
    return code ? code->AsInt64().value_or(-99) : -99;
}

class DevServerCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ =
            std::filesystem::temp_directory_path() / ("devserver-command-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left; a missing folder is no
        // error. The folder is not created here, so the account test starts without any data.
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(DevServerCommandTest, AnAccountIsAddedToAFreshDataFolderOnceAndKeptOnTheNextStart) {
    const std::string data = (root_ / "data").string();
    // The password goes in on standard input, not among the arguments.
    const Finished first =
        RunDevServer({"--data", data, "--add-account", "13800000000"}, "demo-password-1\n", root_ / "first");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "devserver: account 13800000000 added\n");
    const Finished second =
        RunDevServer({"--data", data, "--add-account", "13800000000"}, "another-password\n", root_ / "second");
    // An existing account counts as success, so the command can be repeated before every start.
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "devserver: account 13800000000 exists already\n");
    // Both passwords contain the word "password", so this one search covers either being echoed.
    for (const Finished* run : {&first, &second}) EXPECT_EQ(run->out.find("password"), std::string::npos);

    DevServerProcess server(root_ / "data", root_ / "server.log");
    EXPECT_EQ(LoginCode(server, "13800000000", "demo-password-1"), 0);
    EXPECT_EQ(LoginCode(server, "13800000000", "another-password"), 1) << "the second start left the account as it was";
}

TEST_F(DevServerCommandTest, ASecondServerOnAPortInUseEndsWithTheReason) {
    // Stays in scope to the end of the test, holding the port while the second server tries it.
    DevServerProcess first(root_ / "first", root_ / "first.log");
    const std::string port = std::to_string(first.Port());
    // The second server gets a data folder of its own, which leaves the port as the only thing
    // they share.
    const Finished second = RunDevServer(
        {"--content", SAMPLE_CONTENT_DIR, "--data", (root_ / "second").string(), "--port", port}, "", root_ / "run");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "devserver: cannot listen on 127.0.0.1:" + port + " (is the port in use?)\n");
    EXPECT_EQ(second.out.find("listening"), std::string::npos) << second.out;
}

}  // namespace
