/*
 * Runs the built program as a child process and judges it from outside, by its exit status, error
 * text, running time and the files it leaves; the frame pacer is also timed in the test process
 * itself. The fixture gives a test its own folder for scripts and pictures, with the program's
 * data, cache and run folders below it. Status 0 stands for a finished run, 2 for a refused
 * command line or script and 3 for a failed step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "ProgramRun.h"
#include "Program/FramePacer.h"

using testing_support::ProgramRun;
using testing_support::RunQuillane;

namespace {

// A temporary folder per test, with data and cache folders for the program.
class ProgramRunTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time apart. Clearing the folder
    // first matters because ids are reused and a leftover data folder would change the results.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() / "quillane-tests" /
                (std::string(info->name()) + "." + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override {
        // With an error code a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ProgramRun Run(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", (root_ / "data").string(), "--cache-dir", (root_ / "cache").string()});
        return RunQuillane(args, root_ / "run");
    }
    // Gives back the full path, since the program runs in root_/run and not beside the script.
    std::string Script(const std::string& text, const char* name = "steps.txt") const {
        const auto file = root_ / name;
        std::ofstream(file) << text;
        return file.string();
    }
    std::filesystem::path root_;
};

TEST_F(ProgramRunTest, RealClockFramesArePacedAsA60HzDisplayWouldShowThem) {
    program::FramePacer pacer;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) pacer.WaitForNextFrame(1);
    // 30 frames at 60 a second take 0.5 s and the 29 gaps between them 0.483 s, so 0.45 s allows a
    // first frame without a wait but not unpaced frames.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.45);

    const ProgramRun headless = Run({"--headless", "--frames", "30"});
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_GE(headless.took.count(), 0.45) << "30 frames of a headless run on the real clock";
}

TEST_F(ProgramRunTest, JunkOptionsAndMalformedScriptsAreRefusedBeforeAnythingRuns) {
    // Both scripts are written while this table is built, before the first run, so the second
    // needs its own file name or it would overwrite the first.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless", "--frames", "5x"},
         "quillane: --frames needs a whole number above 0, not \"5x\"\nUsage: quillane [options]\n"},
        {{"--headless", "--fixed-step", "abc"},
         "quillane: --fixed-step needs a number of seconds above 0, not \"abc\"\nUsage: quillane [options]\n"},
        {{"--headless", "--window-size", "1024x0"},
         "quillane: --window-size needs WIDTHxHEIGHT, whole numbers from 1 to 8192, not \"1024x0\"\nUsage: quillane [options]\n"},
        {{"--headless", "--script", Script("wait 1\nuntil-view HomeView 1O\n")},
         "line 2: until-view needs a number of seconds above 0, not \"1O\"\n"},
        {{"--headless", "--script", Script("screenshot a.png\n", "draws.txt")},
         "the script takes screenshots, which need rendering; leave out --headless\n"},
        {{"--headless", "--script", (root_ / "missing.txt").string()}, "quillane: cannot read the script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const ProgramRun run = Run(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The cases share one root_, so a data folder made by one of them would also fail those
        // after it.
        EXPECT_FALSE(std::filesystem::exists(root_ / "data")) << "refused before the app started";
    }
}

// A screenshot is as large as the window asked for.
TEST_F(ProgramRunTest, AScreenshotTakesTheWindowSize) {
    for (const auto& [option, width, height] :
         {std::tuple{"1024x768", 1024u, 768u}, std::tuple{"1680x720", 1680u, 720u}}) {
        SCOPED_TRACE(option);
        const ProgramRun run =
            Run({"--window-size", option, "--screenshot", (root_ / "shot.png").string(), "--frames", "3"});
        ASSERT_EQ(run.status, 0) << run.err;
        // The PNG header's width and height, big-endian, after the signature and the chunk's length and type.
        std::ifstream in(root_ / "shot.png", std::ios::binary);
        // Zeros to begin with: a missing or short picture reads as width 0 and fails the
        // comparison below.
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        // For 1024 the four bytes are 0, 0, 4, 0, and 4 << 8 gives 1024.
        const auto word = [&header](int at) {
            return unsigned(header[at]) << 24 | unsigned(header[at + 1]) << 16 | unsigned(header[at + 2]) << 8 |
                   header[at + 3];
        };
        EXPECT_EQ(word(16), width);
        EXPECT_EQ(word(20), height);
    }
}

TEST_F(ProgramRunTest, AFailedStepEndsTheRunWithItsLineAndTheTopView) {
    const ProgramRun run = Run(
        {"--headless", "--script",
         Script(
             "# the agreement comes first\nuntil-view ProtocolView 30\nexpect-view HomeView\ndump-tree after.json\n")});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find("line 3: expect-view HomeView: HomeView is not on top; top view: ProtocolView\n"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(root_ / "run" / "after.json")) << "the steps after the failed one do not run";
}

}  // namespace
