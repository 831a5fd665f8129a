/*
 * Checks how ParseCommandLine turns an argument list and a resources folder into a CommandLine,
 * which holds an outcome, a problem text and the settings. Two tests walk tables whose rows are
 * parsed independently and traced by their arguments, and a third parses one long line. Refusal
 * texts are compared whole, so a change of wording in the parser has to be made here too. The
 * paths and addresses are plain strings that the tests themselves never open.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Program/CommandLine.h"

using program::CommandLine;
using program::ParseCommandLine;

namespace {

// The defaults let a row stop at its last interesting member. A member left out of an accepted row
// is still an expectation: no problem text, no frame count, no fixed step.
struct LineCase {
    std::vector<std::string> args;
    CommandLine::Outcome outcome;
    std::string problem = "";
    std::optional<long> frames = std::nullopt;
    std::optional<double> fixedStep = std::nullopt;
};

TEST(CommandLineTest, NumbersMustBeWholeAndMeaningful) {
    using O = CommandLine::Outcome;
    // A number has to use up its whole text, so "5x" fails although it starts with a digit. The
    // twenty-digit count is above 9223372036854775807, the most a 64-bit long holds, and must be
    // refused, not clamped. "inf" and "nan" are texts the standard conversions accept, so they
    // need a check of their own. The last rows tie options together: a screenshot alone sets 60
    // frames, a script beside it leaves them unset.
    const LineCase cases[] = {
        {{}, O::Run},
        {{"--frames", "120"}, O::Run, "", 120},
        {{"--fixed-step", "0.05", "--frames", "3"}, O::Run, "", 3, 0.05},
        {{"--fixed-step", "1e-2"}, O::Run, "", std::nullopt, 0.01},
        {{"--frames", "5x"}, O::Refused, "--frames needs a whole number above 0, not \"5x\""},
        {{"--frames", "0"}, O::Refused, "--frames needs a whole number above 0, not \"0\""},
        {{"--frames", "-4"}, O::Refused, "--frames needs a whole number above 0, not \"-4\""},
        {{"--frames", "2.5"}, O::Refused, "--frames needs a whole number above 0, not \"2.5\""},
        {{"--frames", " 7"}, O::Refused, "--frames needs a whole number above 0, not \" 7\""},
        {{"--frames", "99999999999999999999"},
         O::Refused,
         "--frames needs a whole number above 0, not \"99999999999999999999\""},
        {{"--frames", ""}, O::Refused, "--frames needs a whole number above 0, not \"\""},
        {{"--fixed-step", "abc"}, O::Refused, "--fixed-step needs a number of seconds above 0, not \"abc\""},
        {{"--fixed-step", "0.1s"}, O::Refused, "--fixed-step needs a number of seconds above 0, not \"0.1s\""},
        {{"--fixed-step", "-0.1"}, O::Refused, "--fixed-step needs a number of seconds above 0, not \"-0.1\""},
        {{"--fixed-step", "inf"}, O::Refused, "--fixed-step needs a number of seconds above 0, not \"inf\""},
        {{"--fixed-step", "nan"}, O::Refused, "--fixed-step needs a number of seconds above 0, not \"nan\""},
        {{"--frames"}, O::Refused, "--frames needs a value"},
        {{"--frame", "3"}, O::Refused, "unknown option --frame"},
        {{"--screenshot", "a.png", "--headless"}, O::Refused, "--screenshot needs rendering; leave out --headless"},
        {{"--screenshot", "a.png"}, O::Run, "", 60},
        {{"--screenshot", "a.png", "--script", "s.txt"}, O::Run, "", std::nullopt},
        {{"--frames", "9", "--help"}, O::Help, "", 9},
    };
    for (const LineCase& c : cases) {
        std::string shown;
        // The brackets keep blanks and empty arguments visible: the row with " 7" is traced as
        // [--frames][ 7], the one with an empty value as [--frames][].
        for (const std::string& arg : c.args) shown += "[" + arg + "]";
        SCOPED_TRACE(shown);
        const CommandLine line = ParseCommandLine(c.args, "/res");
        EXPECT_EQ(line.outcome, c.outcome);
        // Accepted rows expect an empty text here, so a message left behind by a successful parse
        // fails too.
        EXPECT_EQ(line.problem, c.problem);
        // Settings of a refused line are not compared. Help rows do go on: the last one expects
        // the 9 frames given before --help.
        if (c.outcome == O::Refused) continue;
        EXPECT_EQ(line.settings.frames, c.frames);
        // Exact comparison of doubles works because the text and the literal round to the same
        // value, as "1e-2" and 0.01 do.
        EXPECT_EQ(line.settings.fixedStep, c.fixedStep);
    }
}

// The window's size, which offscreen frames take as well: two whole numbers around an "x", each
// side within the largest a frame may have.
TEST(CommandLineTest, AWindowSizeIsTwoWholeSidesWithinTheLargest) {
    using program::WindowSize;
    // Ends in a space because the quoted value is appended for each row.
    const std::string problem = "--window-size needs WIDTHxHEIGHT, whole numbers from 1 to 8192, not ";
    // 8192x1 sits on both limits at once, while 8193 and 0 lie one step outside them. "800x600x2"
    // checks that nothing may follow the second number, "800X600" that the separator is a small x.
    const struct {
        std::vector<std::string> args;
        std::optional<WindowSize> size;  // none: refused with the problem
    } cases[] = {
        {{}, WindowSize{1280, 720}},
        {{"--window-size", "1024x768"}, WindowSize{1024, 768}},
        {{"--window-size", "720x1280", "--screenshot", "a.png"}, WindowSize{720, 1280}},
        {{"--window-size", "8192x1"}, WindowSize{8192, 1}},
        {{"--window-size", "8193x600"}, std::nullopt},
        {{"--window-size", "800x0"}, std::nullopt},
        {{"--window-size", "-800x600"}, std::nullopt},
        {{"--window-size", "800"}, std::nullopt},
        {{"--window-size", "800x"}, std::nullopt},
        {{"--window-size", "x600"}, std::nullopt},
        {{"--window-size", "800X600"}, std::nullopt},
        {{"--window-size", "800x600x2"}, std::nullopt},
        {{"--window-size", "800 x 600"}, std::nullopt},
        {{"--window-size", "800.5x600"}, std::nullopt},
        {{"--window-size", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        // A row has to keep the size at index 1, with other options after it, since the expected
        // refusal quotes this value. The row without arguments gets an empty text, which only its
        // trace uses.
        const std::string value = c.args.size() > 1 ? c.args[1] : "";
        SCOPED_TRACE(value);
        const CommandLine line = ParseCommandLine(c.args, "/res");
        // The continue also keeps the dereference of c.size below away from an empty optional.
        if (!c.size) {
            EXPECT_EQ(line.outcome, CommandLine::Outcome::Refused);
            EXPECT_EQ(line.problem, problem + "\"" + value + "\"");
            continue;
        }
        EXPECT_EQ(line.outcome, CommandLine::Outcome::Run);
        EXPECT_EQ(line.settings.windowSize, *c.size);
    }
    // A missing value has its own message, unlike the empty value in the table, which is quoted as
    // "".
    EXPECT_EQ(ParseCommandLine({"--window-size"}, "/res").problem, "--window-size needs a value");
}

TEST(CommandLineTest, FoldersServersAndScriptAreTakenAsGiven) {
    const CommandLine line =
        ParseCommandLine({"--data-dir", "/tmp/d", "--cache-dir", "/tmp/c", "--server", "http://127.0.0.1:9/",
                          "--mall-server", "http://127.0.0.1:9/mall/", "--script", "first run.txt", "--headless"},
                         "/res");
    // Stops here on a refusal, so that one wrong option is not buried under a failure for each
    // setting.
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run);
    EXPECT_EQ(line.settings.dataDir, "/tmp/d");
    EXPECT_EQ(line.settings.cacheDir, "/tmp/c");
    // Comes from the second parameter of ParseCommandLine, not from an option.
    EXPECT_EQ(line.settings.resourcesDir, "/res");
    EXPECT_EQ(line.settings.server, "http://127.0.0.1:9/");
    EXPECT_EQ(line.settings.mallServer, "http://127.0.0.1:9/mall/");
    // The blank survives because the arguments arrive already split.
    EXPECT_EQ(line.settings.script, "first run.txt");
    EXPECT_TRUE(line.settings.headless);
}

}  // namespace
