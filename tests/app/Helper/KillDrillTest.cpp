/*
 * Checks that a plan's snapshot and paint textures still read whole after the process saving them
 * was killed or ran into a file-size limit. The parent saves generation 0, then a child process
 * saves newer generations over the same files, and the parent reads back what is left. The child
 * works on the parent's plan and data directory, so both sides agree on the file paths. Each
 * texture carries its generation in its length and in its bytes, and the snapshot carries it as
 * its timestamp.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "Helper/PlanHelper.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"
#include "Utility/IOHandle.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;

namespace {

constexpr int kParts = 6;
// Half of this size is the file limit used in the full-disk test, so even the shortest texture
// must stay too large for it.
constexpr size_t kTextureBase = 48 * 1024;

// Generation g of a paint texture: kTextureBase + g % 251 bytes, each g % 251, so that a file reads
// whole only when its length and every byte agree.
std::vector<uint8_t> Texture(int generation) {
    // The remainder is at most 250 and fits a byte without loss. Generation 252 gives mark 1:
    // 49153 bytes, each of value 1.
    const auto mark = static_cast<uint8_t>(generation % 251);
    return std::vector<uint8_t>(kTextureBase + mark, mark);
}

std::map<std::string, std::vector<uint8_t>> Textures(int generation) {
    std::map<std::string, std::vector<uint8_t>> textures;
    // Parts of one generation differ from each other: generation 3 gives part_0 the mark 3 and
    // part_5 the mark 8.
    for (int p = 0; p < kParts; ++p) textures["part_" + std::to_string(p)] = Texture(generation + p);
    return textures;
}

std::string PaintFile(const std::string& part) {
    // The path holds the current plan's Guid, so a plan must exist before this is called; SetUp
    // creates it.
    return PlanHelper::PaintTextureCacheFile("/Upload/PaintTexture/" + PlanHelper::Info->Guid + "/" + part);
}

// A child saving the plan's snapshot and paint textures (SIGKILL at a random moment, or a file-size
// limit) and the checks that what it left on the device reads whole.
class KillDrillTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StorageHelper::Key = "kill-drill-storage-key";
        PlanHelper::NewBlankPlan(30, 0);
        // Generation 0 has to be on the device before a child starts. The checks take a lost file
        // for a failure, so there must be an older version to fall back on from the first kill
        // onwards.
        PlanHelper::SavePaintTextures(Textures(0));
        PlanHelper::SaveSnapshot("0");
    }

    // Every stored file of the plan reads whole, old or new; nothing was set aside as unreadable.
    void ExpectEverythingReadsWhole() const {
        const auto snapshot = PlanHelper::ReadSnapshot();
        ASSERT_TRUE(snapshot) << "the snapshot is gone or unreadable";
        ASSERT_TRUE(snapshot->Timestamp);
        // Timestamps here are generation numbers written as text, such as "17", so any other
        // character means damaged content.
        EXPECT_TRUE(std::all_of(snapshot->Timestamp->begin(), snapshot->Timestamp->end(), ::isdigit))
            << *snapshot->Timestamp;
        ASSERT_TRUE(snapshot->Info && snapshot->Config && snapshot->Config->SprayPaints);
        EXPECT_EQ(snapshot->Info->Guid, PlanHelper::Info->Guid);
        EXPECT_EQ(snapshot->Config->SprayPaints->size(), static_cast<size_t>(kParts));
        // Each part is judged by itself. A kill can fall between two files, so parts of different
        // generations side by side are a valid result.
        for (int p = 0; p < kParts; ++p) {
            const std::string part = "part_" + std::to_string(p);
            const auto bytes = IOHandle::Read(PaintFile(part));
            ASSERT_TRUE(bytes) << part << " is gone";
            ASSERT_GE(bytes->size(), kTextureBase) << part << " is cut short";
            // The expected byte is worked out from the length: a file of 49157 bytes must hold
            // nothing but 5. A new file cut short, or new bytes over the start of an old one,
            // breaks that match.
            const auto mark = static_cast<uint8_t>(bytes->size() - kTextureBase);
            EXPECT_TRUE(std::all_of(bytes->begin(), bytes->end(), [mark](uint8_t b) { return b == mark; }))
                << part << " is mixed";
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir_))
            EXPECT_EQ(entry.path().string().find(".unreadable"), std::string::npos) << entry.path();
    }
};

// Runs of the drill: QUILLANE_KILL_DRILLS when set (scripts/fuzz runs many), else 30.
int Runs() {
    const char* runs = std::getenv("QUILLANE_KILL_DRILLS");
    // atoi gives 0 for text that is no number, and max lifts 0 and negative values to one run.
    return runs ? std::max(1, std::atoi(runs)) : 30;
}

TEST_F(KillDrillTest, APlanKilledAtRandomMomentsOfItsSavesReadsWholeAfterwards) {
    const unsigned seed = std::random_device{}();
    // Printed with a failure. The seed brings back the same delays, but not the same timing
    // between the two processes.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    for (int run = 0; run < Runs(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The child sends one byte through this pipe after its first complete generation, so the
        // random delay starts when saving is known to be under way.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            // The loop has no end; the child leaves it only by being killed and so never returns
            // into the test runner.
            for (int generation = 1;; ++generation) {
                PlanHelper::SavePaintTextures(Textures(generation));
                PlanHelper::SaveSnapshot(std::to_string(generation));
                if (generation == 1) (void)!write(ready[1], "r", 1);
            }
        }
        // With the parent's own write end closed, read returns 0 if the child dies before sending
        // its byte. Left open, it would make the read wait forever.
        close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the child saved nothing";
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that no write is still running when the files
        // are read, and collects its exit status.
        waitpid(child, &status, 0);
        // A child that crashed or exited by itself would also stop saving; only death by SIGKILL
        // counts as a run of the drill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ExpectEverythingReadsWhole();
        // Stops at the first failure, before the next run writes over the files that show it.
        if (HasFailure()) break;
    }
}

TEST_F(KillDrillTest, AFullDiskReportsTheFailedSaveAndKeepsThePreviousRecord) {
    const struct {
        const char* what;
        void (*save)();
    } cases[] = {
        {"paint textures", [] { PlanHelper::SavePaintTextures(Textures(7)); }},
        {"the snapshot",
         [] {
             // Makes the snapshot large, 196608 characters in this field alone against a limit of
             // 24576 bytes. The save runs in the child, so the parent's plan keeps its own version
             // text.
             PlanHelper::Data()->Version = std::string(4 * kTextureBase, 'v');
             PlanHelper::SaveSnapshot("7");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = testing_support::InChildWithFileLimit(kTextureBase / 2, true, [&c] {
            int errors = 0;
            Debug::OnLogMessage().Subscribe(
                [&errors](const std::string&, LogType type) { errors += type == LogType::Error; });
            c.save();
            // The return value becomes the child's exit code: 0 when at least one error was
            // logged, 10 when the save failed silently or did not fail.
            return errors > 0 ? 0 : 10;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "the save must return";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was not reported";
        ExpectEverythingReadsWhole();
        EXPECT_EQ(*PlanHelper::ReadSnapshot()->Timestamp, "0") << "the previous snapshot is kept";
        // Generation 0 of part_0 is 49152 zero bytes; the child tried to replace it with
        // generation 7.
        EXPECT_EQ(IOHandle::Read(PaintFile("part_0")), Texture(0)) << "the previous texture is kept";
    }
}

}  // namespace
