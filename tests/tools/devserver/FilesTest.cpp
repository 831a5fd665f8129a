/*
 * Checks what the devserver hands out by plain GET, its switch for injected faults, and the
 * signature of download links. The first two run against a live server over the fixture's folders.
 * The signature test calls LinkSignature directly and needs no server, hence TEST in place of
 * TEST_F.
 */
#include <httplib.h>

#include <fstream>
#include <string>

#include "LinkSignature.h"
#include "ServerFixture.h"

namespace {

using testing_support::ServerFixture;
using DevServerFilesTest = ServerFixture;

TEST_F(DevServerFilesTest, OnlyRegularFilesInsideTheirFolderAreServedAndRefusalsNameNoServerPath) {
    // Lies in root_, next to the content folder, so it can be reached only through the link made
    // on the following line.
    std::ofstream(root_ / "outside.txt") << "not for clients";
    std::filesystem::create_symlink(root_ / "outside.txt", content_ / "assets" / "out.txt");
    // A relative target is resolved from the link's own folder, so this leads to
    // assets/pictures/a.png.
    std::filesystem::create_symlink("pictures/a.png", content_ / "assets" / "alias.png");
    Start();
    // The 300-character name exceeds the 255 bytes common file systems allow, so looking it up is
    // an error and not a plain miss; it must still end as 404.
    const struct {
        const char* what;
        std::string path;
        int status;
    } cases[] = {
        {"a file", "/assets/pictures/a.png", 200},
        {"a link to a file inside the folder", "/assets/alias.png", 200},
        {"a missing file", "/assets/pictures/none.png", 404},
        {"a folder", "/assets/pictures", 404},
        {"a link out of the folder", "/assets/out.txt", 404},
        {"a name too long for the file system", "/assets/" + std::string(300, 'a'), 404},
        {"a missing upload", "/uploads/none.png", 404},
    };
    httplib::Client client("127.0.0.1", port_);
    for (const auto& c : cases) {
        const auto reply = client.Get(c.path.c_str());
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->status, c.status) << c.what;
        if (c.status == 200)
            EXPECT_EQ(reply->body, "picture bytes") << c.what;
        else
            EXPECT_NE(reply->body, "") << c.what;
        // Headers are searched as well as the body, because a path could also slip out in one of
        // them.
        for (const auto& [name, value] : reply->headers)
            EXPECT_EQ(value.find(root_.string()), std::string::npos) << c.what << ": " << name;
        EXPECT_EQ(reply->body.find(root_.string()), std::string::npos) << c.what;
    }
}

TEST_F(DevServerFilesTest, TheFaultControlAnswersOnlyWhenFaultsAreEnabled) {
    for (const bool enabled : {false, true}) {
        devserver::Options options = Defaults();
        options.faultsEnabled = enabled;
        Start(options);
        httplib::Client client("127.0.0.1", port_);
        // The fault names only "assets/", yet has to hit pictures/a.png below it. With faults
        // disabled the request gets 404 and the download must stay untouched.
        const auto set =
            client.Post("/devserver/faults", R"({"path":"assets/","kind":"status","value":500})", "application/json");
        ASSERT_TRUE(set);
        EXPECT_EQ(set->status, enabled ? 200 : 404) << enabled;
        const auto download = client.Get("/assets/pictures/a.png");
        ASSERT_TRUE(download);
        EXPECT_EQ(download->status, enabled ? 500 : 200) << enabled;
        // Needed before the next pass: Start assigns a new thread to listening_, and assigning
        // over a running one would end the process.
        Stop();
    }
}

// Vectors computed apart from this code (Python's hmac and base64.urlsafe_b64encode).
TEST(DevServerLinkSignature, MatchesKnownVectors) {
    // Between them the signatures contain "-", "_" and a closing "=", so the plain base64 alphabet
    // or dropped padding would fail. One case has non-ASCII text in both link and key.
    const struct {
        const char *link, *key, *signature;
    } cases[] = {
        {"http://127.0.0.1:8080/cloud/bundles/series-101.bundle?e=4102444800",
         "0123456789abcdef0123456789abcdef01234567", "WTxvsc5zyxYXFqsjz8F3OTdoyJM="},
        {"http://127.0.0.1:41234/cloud/pictures/startup-1.png?e=1767225600", "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b",
         "ix9dKgclc9DDoVKsHCiC25qSYH0="},
        {"http://h/cloud/19?e=1", "k", "_x8lo0RCere_-y0GJBXWz6lL9jc="},
        {"http://h/cloud/27?e=1", "k", "5kp_d-k861L-7TPwsX-xrBmPowA="},
        {"http://h/cloud/车.png?e=1", "sk-密钥", "Hi9kSRA5z7POTXfhfK0vmZlDhpA="},
        {"", "", "-9sdGxiqbAgyS31ktx-3Y3BpDh0="},
    };
    for (const auto& c : cases) EXPECT_EQ(devserver::LinkSignature(c.link, c.key), c.signature) << c.link;
}

}  // namespace
