/*
 * Checks how terms turn into text for the current language, and what happens when the language or
 * the tables change. Tables, current language and subscribers are static state in Localization, so
 * the fixture resets them around each test. Get answers with a fallback when a term is missing,
 * while TryGet reports the miss. Tables come either from AddTable or from a folder of JSON files.
 */
#include "engine/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Localization;
using engine::LocalizedString;

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { Localization::Reset(); }
    void TearDown() override { Localization::Reset(); }
};

TEST_F(LocalizationTest, MissingTermsFallBackToTheirLastSegment) {
    Localization::AddTable("zh-CN", {{"CS/Main/退出", "退出游戏"}});
    // The fallback is whatever follows the last slash: the whole term if there is none, and
    // nothing for "Trailing/".
    const struct {
        const char* term;
        const char* text;
    } cases[] = {
        {"CS/Main/退出", "退出游戏"},
        {"Tips/请等待……", "请等待……"},
        {"CS/Main/Settings", "Settings"},
        {"NoFolder", "NoFolder"},
        {"Trailing/", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::Get(c.term), c.text) << c.term;
}

TEST_F(LocalizationTest, TryGetSeesOnlyTheCurrentLanguage) {
    Localization::AddTable("zh-CN", {{"CS/Main/退出", "退出"}});
    Localization::AddTable("en", {{"CS/Main/退出", "Quit"}, {"Only/English", "English"}});
    std::string text = "untouched";

    // Reset leaves zh-CN as the current language; the tests below build on that.
    EXPECT_EQ(Localization::CurrentLanguage(), "zh-CN");
    EXPECT_FALSE(Localization::TryGet("Only/English", text));
    // A miss must not overwrite the caller's string.
    EXPECT_EQ(text, "untouched");
    // This text is the last segment of the term, not the entry of the en table, as zh-CN is still
    // current.
    EXPECT_EQ(Localization::Get("Only/English"), "English");

    Localization::SetLanguage("en");
    ASSERT_TRUE(Localization::TryGet("CS/Main/退出", text));
    EXPECT_EQ(text, "Quit");
    EXPECT_TRUE(Localization::TryGet("Only/English", text));

    // A language without a table may be selected; its terms then fall back to their last segment.
    Localization::SetLanguage("fr");
    EXPECT_FALSE(Localization::TryGet("CS/Main/退出", text));
    EXPECT_EQ(Localization::Get("CS/Main/退出"), "退出");
}

TEST_F(LocalizationTest, AddTableMergesIntoAnExistingLanguage) {
    Localization::AddTable("zh-CN", {{"A/a", "1"}, {"B/b", "2"}});
    // The second table replaces B/b and leaves A/a alone.
    Localization::AddTable("zh-CN", {{"B/b", "3"}});
    EXPECT_EQ(Localization::Get("A/a"), "1");
    EXPECT_EQ(Localization::Get("B/b"), "3");
}

TEST_F(LocalizationTest, LanguageChangeNotifiesSubscribersOncePerChange) {
    std::vector<std::string> seen;
    // The callback reads the current language, so the switch must be done before subscribers are
    // told.
    const int token = Localization::SubscribeLanguageChanged([&] { seen.push_back(Localization::CurrentLanguage()); });

    // Setting the language that is already current tells nobody, so this call and the repeated
    // "en" leave no entry. The last "en" comes after unsubscribing.
    Localization::SetLanguage("zh-CN");
    Localization::SetLanguage("en");
    Localization::SetLanguage("en");
    Localization::SetLanguage("zh-CN");
    Localization::Unsubscribe(token);
    Localization::SetLanguage("en");

    EXPECT_EQ(seen, (std::vector<std::string>{"en", "zh-CN"}));
}

TEST_F(LocalizationTest, SubscribersMayUnsubscribeWhileNotified) {
    int calls = 0;
    int token = 0;
    // The token is known once the call returns, so the callback captures the variable by
    // reference. Unsubscribing from inside changes the subscriber list while a notification is
    // under way.
    token = Localization::SubscribeLanguageChanged([&] {
        ++calls;
        Localization::Unsubscribe(token);
    });
    Localization::SetLanguage("en");
    Localization::SetLanguage("zh-CN");
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, LocalizedStringFollowsTheLanguage) {
    // Holds the term and looks it up at each Text() call, so it can be created before the table is
    // added.
    static const LocalizedString kQuit{"CS/Main/退出"};
    Localization::AddTable("en", {{"CS/Main/退出", "Quit"}});
    EXPECT_EQ(kQuit.Text(), "退出");
    Localization::SetLanguage("en");
    EXPECT_EQ(kQuit.Text(), "Quit");
}

TEST_F(LocalizationTest, LoadTablesReadsEachLanguageFileAndSkipsBadOnes) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "quillane-localization-tables";
    // Clears what an interrupted earlier run may have left.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const char* text) { std::ofstream(folder / name) << text; };
    write("zh-CN.json", R"({"CS/Main/退出": "退出游戏", "Tips/请等待……": "请稍候"})");
    write("en.json", R"({"CS/Main/退出": "Quit"})");
    // The closing brace is missing. The fr file below is valid JSON but no object, and es.txt has
    // the wrong extension.
    write("de.json", R"({"CS/Main/退出": "Beenden")");
    write("fr.json", R"(["not", "a", "table"])");
    write("es.txt", R"({"CS/Main/退出": "Salir"})");

    testing::internal::CaptureStderr();
    Localization::LoadTables(folder);
    const std::string messages = testing::internal::GetCapturedStderr();
    std::filesystem::remove_all(folder);

    EXPECT_NE(messages.find("de.json"), std::string::npos) << messages;
    EXPECT_NE(messages.find("fr.json"), std::string::npos) << messages;
    EXPECT_EQ(Localization::Get("Tips/请等待……"), "请稍候");
    const struct {
        const char* language;
        // The zh-CN text differs from the last segment, so "退出" for de, fr and es shows that no
        // table was used, not even the zh-CN one.
        const char* text;
    } cases[] = {{"zh-CN", "退出游戏"}, {"en", "Quit"}, {"de", "退出"}, {"fr", "退出"}, {"es", "退出"}};
    for (const auto& c : cases) {
        Localization::SetLanguage(c.language);
        EXPECT_EQ(Localization::Get("CS/Main/退出"), c.text) << c.language;
    }
}

TEST_F(LocalizationTest, MissingFolderLoadsNothing) {
    testing::internal::CaptureStderr();
    Localization::LoadTables(std::filesystem::path(testing::TempDir()) / "quillane-no-such-folder");
    // A missing folder is no error and prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Localization::Get("CS/Main/退出"), "退出");
}

}  // namespace
