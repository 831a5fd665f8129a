/*
 * Feeds scripts as strings to Script::Parse and checks what comes back, without running a step. A
 * readable script yields its steps in order, with verb, operands and line number. A malformed one
 * yields a message, the number of the line at fault and an empty step list. Readable() is
 * therefore asserted before a test indexes into the steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Program/Script.h"

using engine::Key;
using program::Script;
using program::ScriptStep;
using program::ScriptVerb;

namespace {

// Control belongs to the one step whose key carries the prefix, so the plain Y after Ctrl+Z comes
// back with control false. The prefix is no part of the key: step 0 holds Key::Z.
TEST(ScriptTest, AKeyAfterCtrlIsPressedWithTheControlKey) {
    const Script script = Script::Parse("key Ctrl+Z\nkey Y\n");
    ASSERT_TRUE(script.Readable()) << script.error;
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].key, Key::Z);
    EXPECT_TRUE(script.steps[0].control);
    EXPECT_EQ(script.steps[1].key, Key::Y);
    EXPECT_FALSE(script.steps[1].control);
    // Three broken forms: no key after the plus, a word that is no key name (Enter is not among
    // the names the key error lists), and a blank between the plus and the key.
    for (const char* refused : {"key Ctrl+", "key Ctrl+Enter", "key Ctrl+ Z"}) EXPECT_FALSE(Script::Parse(refused).Readable()) << refused;
}

TEST(ScriptTest, EveryVerbReadsItsOperand) {
    const Script script = Script::Parse(
        "# a first start\n"
        "\n"
        "until-view ProtocolView 10        # up to 10 s\n"
        "tap UICanvas/Views/Main Menu/Confirm#2\n"
        "  type 老李 #1\t\n"
        "key Escape\r\n"
        "wait 0.5\n"
        "expect-view HomeView\n"
        "screenshot out/home page.png\n"
        "expect-stored webconfig\n"
        "dump-tree tree.json\n"
        "open-plan 我的 蓝车  # the plan's name, blanks inside kept\n"
        "tap-at 0.25 1\n"
        "drag 0 0.5 1 0.75 1.5\n"
        "pinch 0.5 0.4 0.5 2\n"
        "scroll 0.5 0.5 -3\n"
        "tap Tags/Template(Clone)[3]/Label\n"
        "type-code ../server log.txt");
    ASSERT_TRUE(script.Readable()) << script.errorLine << ": " << script.error;
    // The defaults are part of the check: a field that a row leaves out must come back unset. The
    // wait row expects 0.5 seconds, an empty argument and no key.
    struct Expected {
        int line;
        ScriptVerb verb;
        std::string argument;
        double seconds = 0;
        Key key = Key::None;
        engine::Vector2 at = {}, to = {};
        double factor = 0;
        long notches = 0;
    };
    // A # after a blank starts a comment, one inside a word does not: "Confirm#2" stays whole
    // while "老李 #1" is cut to "老李". Blanks inside a path, file or plan name survive.
    const std::vector<Expected> expected{
        {3, ScriptVerb::UntilView, "ProtocolView", 10},
        {4, ScriptVerb::Tap, "UICanvas/Views/Main Menu/Confirm#2"},
        {5, ScriptVerb::Type, "老李"},
        {6, ScriptVerb::Key, "Escape", 0, Key::Escape},
        {7, ScriptVerb::Wait, "", 0.5},
        {8, ScriptVerb::ExpectView, "HomeView"},
        {9, ScriptVerb::Screenshot, "out/home page.png"},
        {10, ScriptVerb::ExpectStored, "webconfig"},
        {11, ScriptVerb::DumpTree, "tree.json"},
        {12, ScriptVerb::OpenPlan, "我的 蓝车"},
        {13, ScriptVerb::TapAt, "", 0, Key::None, {0.25f, 1}},
        {14, ScriptVerb::Drag, "", 1.5, Key::None, {0, 0.5f}, {1, 0.75f}},
        {15, ScriptVerb::Pinch, "", 2, Key::None, {0.5f, 0.4f}, {}, 0.5},
        {16, ScriptVerb::Scroll, "", 0, Key::None, {0.5f, 0.5f}, {}, 0, -3},
        {17, ScriptVerb::Tap, "Tags/Template(Clone)[3]/Label"},
        {18, ScriptVerb::TypeCode, "../server log.txt"},
    };
    // The loop uses one index for both lists, so differing sizes have to stop the test here.
    ASSERT_EQ(script.steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ScriptStep& step = script.steps[i];
        SCOPED_TRACE(step.text);
        EXPECT_EQ(step.line, expected[i].line);
        EXPECT_EQ(step.verb, expected[i].verb);
        EXPECT_EQ(step.argument, expected[i].argument);
        EXPECT_EQ(step.seconds, expected[i].seconds);
        EXPECT_EQ(step.key, expected[i].key);
        EXPECT_EQ(step.at, expected[i].at);
        EXPECT_EQ(step.to, expected[i].to);
        EXPECT_EQ(step.factor, expected[i].factor);
        EXPECT_EQ(step.notches, expected[i].notches);
    }
    EXPECT_EQ(script.steps[0].text, "until-view ProtocolView 10") << "the step as written, without its comment";
    EXPECT_TRUE(script.Draws());
    EXPECT_FALSE(Script::Parse("wait 1\ndump-tree t.json").Draws());
}

TEST(ScriptTest, AMalformedLineIsNamedAndNothingRuns) {
    const struct {
        const char* text;
        int line;
        const char* error;
    } cases[] = {
        {"wait 1\nclick Confirm\n", 2, "unknown step \"click\""},
        {"Tap Confirm", 1, "unknown step \"Tap\""},
        {"wait 1x", 1, "wait needs a number of seconds above 0, not \"1x\""},
        {"wait -1", 1, "wait needs a number of seconds above 0, not \"-1\""},
        {"wait 0", 1, "wait needs a number of seconds above 0, not \"0\""},
        {"wait", 1, "wait takes one number of seconds"},
        {"wait 1 2", 1, "wait takes one number of seconds"},
        {"\n\nuntil-view HomeView", 3, "until-view takes a view name and a number of seconds"},
        {"until-view HomeView soon", 1, "until-view needs a number of seconds above 0, not \"soon\""},
        {"until-view HomeView nan", 1, "until-view needs a number of seconds above 0, not \"nan\""},
        {"expect-view Home View", 1, "expect-view takes one view name"},
        {"tap   # nothing", 1, "tap needs an object path"},
        {"type", 1, "type needs a text"},
        {"type-code", 1, "type-code needs a file name"},
        {"screenshot", 1, "screenshot needs a file name"},
        {"expect-stored", 1, "expect-stored needs a stored name"},
        {"open-plan  # no name", 1, "open-plan needs a plan name"},
        {"tap Tags/Template(Clone)[0]", 1, "tap: an index in [N] counts from 1, not \"[0]\""},
        {"tap Tags[x]/Label", 1, "tap: an index in [N] counts from 1, not \"[x]\""},
        {"tap-at 0.5", 1, "tap-at takes X Y"},
        {"tap-at 0.5 1.2", 1, "tap-at needs Y as a fraction of the frame from 0 to 1, not \"1.2\""},
        {"tap-at -0.1 0.5", 1, "tap-at needs X as a fraction of the frame from 0 to 1, not \"-0.1\""},
        {"tap-at nan 0.5", 1, "tap-at needs X as a fraction of the frame from 0 to 1, not \"nan\""},
        {"drag 0 0 1 1", 1, "drag takes X1 Y1 X2 Y2 SECONDS"},
        {"drag 0 0 1x 1 1", 1, "drag needs X2 as a fraction of the frame from 0 to 1, not \"1x\""},
        {"drag 0 0 1 1 0", 1, "drag needs a number of seconds above 0, not \"0\""},
        {"pinch 0.5 0.5 0 1", 1, "pinch needs a factor above 0, not \"0\""},
        {"pinch 0.5 0.5 2 1 1", 1, "pinch takes X Y FACTOR SECONDS"},
        {"scroll 0.5 0.5 0", 1, "scroll needs a whole number of notches other than 0, not \"0\""},
        {"scroll 0.5 0.5 1.5", 1, "scroll needs a whole number of notches other than 0, not \"1.5\""},
        {"key Enter", 1,
         "key takes one key name: Escape, Return, Backspace, Tab, Space, Delete, LeftArrow, RightArrow, UpArrow, DownArrow, Z or Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Script script = Script::Parse(c.text);
        EXPECT_FALSE(script.Readable());
        EXPECT_EQ(script.errorLine, c.line);
        EXPECT_EQ(script.error, c.error);
        EXPECT_TRUE(script.steps.empty());
    }
    // Text without a step is no error: an empty script is readable, and comments and blank lines
    // add nothing to the list.
    EXPECT_TRUE(Script::Parse("").Readable());
    EXPECT_TRUE(Script::Parse("# only a comment\n\n").steps.empty());
}

}  // namespace
