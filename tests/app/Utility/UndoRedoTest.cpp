/*
 * Checks UndoRedo with steps that write to a log, comparing the logged calls and the two counts
 * after undo, redo and clear. Keyframe steps play the part of edits and the others that of
 * selections. An undo takes back the newest step and goes on until the next one to take back is a
 * keyframe; a redo replays up to and including the next keyframe. The last test leaves the history
 * out and calls the steps directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Utility/Step.h"
#include "Utility/UndoRedo.h"
#include "support/EngineFixture.h"

namespace {

class UndoRedoTest : public testing_support::EngineFixture {
protected:
    // A step that logs "<name>+" when replayed and "<name>-" when taken back.
    void Add(const std::string& name, bool keyframe) {
        history.AddStep(std::make_unique<Step<std::string>>(
            name, [this](const std::string& v) { log.push_back(v + "+"); },
            [this](const std::string& v) { log.push_back(v + "-"); }, keyframe));
    }
    void Record(const std::vector<std::pair<std::string, bool>>& steps) {
        for (const auto& [name, keyframe] : steps) Add(name, keyframe);
    }
    // Empties the log while reading it, so each expectation covers just the calls made since the
    // previous one.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    // A step moves from one count to the other on undo and back on redo, so their sum stays the
    // same until a step is added or the history cleared.
    void ExpectCounts(int historyCount, int forwardCount) const {
        EXPECT_EQ(history.HistoryCount(), historyCount);
        EXPECT_EQ(history.ForwardCount(), forwardCount);
    }

    UndoRedo history;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(UndoRedoTest, UndoTakesBackAnEditWithTheSelectionsBeforeItAndRedoReplaysThem) {
    Record({{"K1", true}, {"S1", false}, {"S2", false}, {"K2", true}});
    EXPECT_EQ(TakeLog(), Log{}) << "recording replays nothing";

    history.StepRollback();
    // K2 goes first, then the selections before it, newest first. The undo stops in front of K1,
    // which leaves one step done and three to redo.
    EXPECT_EQ(TakeLog(), (Log{"K2-", "S2-", "S1-"}));
    ExpectCounts(1, 3);
    history.StepRollback();
    EXPECT_EQ(TakeLog(), Log{"K1-"});
    ExpectCounts(0, 4);
    // An undo on an empty history calls nothing.
    history.StepRollback();
    EXPECT_EQ(TakeLog(), Log{});

    history.StepForward();
    EXPECT_EQ(TakeLog(), Log{"K1+"});
    ExpectCounts(1, 3);
    history.StepForward();
    // Redo runs in recorded order and ends with the edit, so the selections are in place before K2
    // is replayed.
    EXPECT_EQ(TakeLog(), (Log{"S1+", "S2+", "K2+"}));
    ExpectCounts(4, 0);
    history.StepForward();
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(UndoRedoTest, SelectionsAfterTheLastEditUndoAlone) {
    // S1 is the newest step and K1 the next, so the undo ends after one step and the edit stays in
    // place.
    Record({{"K1", true}, {"S1", false}});
    history.StepRollback();
    EXPECT_EQ(TakeLog(), Log{"S1-"});
    ExpectCounts(1, 1);
    history.StepForward();
    EXPECT_EQ(TakeLog(), Log{"S1+"});
    ExpectCounts(2, 0);
}

TEST_F(UndoRedoTest, AcceptedStepsEndTheRedoChainAndSelectionsOnAnEmptyHistoryAreDropped) {
    // One undo takes back K2 and S1 and leaves K1; adding N then gives 2 steps and no redo. Two
    // undos leave nothing done and 3 to redo: an edit is taken in and clears those 3, while a
    // selection is refused and the 3 stay.
    struct Case {
        const char* name;
        int undos;  // of the history K1, S1, K2
        bool keyframe;
        int historyCount, forwardCount;
    } cases[] = {
        {"edit after a partial undo", 1, true, 2, 0},
        {"selection after a partial undo", 1, false, 2, 0},
        {"edit after undoing everything", 2, true, 1, 0},
        {"selection after undoing everything", 2, false, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one history, so each starts by emptying it.
        history.Clear();
        Record({{"K1", true}, {"S1", false}, {"K2", true}});
        for (int i = 0; i < c.undos; ++i) history.StepRollback();
        Add("N", c.keyframe);
        ExpectCounts(c.historyCount, c.forwardCount);
    }

    UndoRedo fresh;
    // The same refusal without an undo beforehand: a history that has had no steps takes no
    // selection.
    fresh.AddStep(std::make_unique<Step<int>>(
        1, 2, [](const int&) {}, false));
    EXPECT_EQ(fresh.HistoryCount(), 0);
}

TEST_F(UndoRedoTest, ClearDropsEveryStepWithoutCallingIt) {
    Record({{"K1", true}, {"S1", false}, {"K2", true}});
    // Leaves steps on both sides, one done and two undone, so Clear has to empty both.
    history.StepRollback();
    TakeLog();
    history.Clear();
    ExpectCounts(0, 0);
    history.StepForward();
    history.StepRollback();
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(UndoRedoTest, StepsOfBothFormsPassTheirValuesToTheRightAction) {
    std::vector<std::string> calls;
    // The returned lambda takes any number of values, so it fits steps with one value and with
    // two; the fold appends each after a space, as in "product 10 20". It holds calls by
    // reference, which works because calls is declared before the steps and outlives them.
    const auto logAs = [&calls](std::string tag) {
        return [&calls, tag](const auto&... values) {
            std::string call = tag;
            ((call += " " + std::to_string(values)), ...);
            calls.push_back(call);
        };
    };
    std::vector<std::unique_ptr<IStep>> steps;
    // With one action the step holds the old and the new value: Forward passes 7, Rollback passes
    // 3. With two actions it holds one value, which goes to the first on Forward and to the second
    // on Rollback.
    steps.push_back(std::make_unique<Step<int>>(3, 7, logAs("set"), true));
    // Equal old and new values still lead to a call in each direction.
    steps.push_back(std::make_unique<Step<int>>(5, 5, logAs("set"), false));
    steps.push_back(std::make_unique<Step<int>>(4, logAs("select"), logAs("deselect"), true));
    steps.push_back(std::make_unique<Step<bool>>(
        true, [&calls](const bool&) { calls.push_back("on"); }, [&calls](const bool&) { calls.push_back("off"); },
        false));
    steps.push_back(std::make_unique<Step<int, int>>(1, 2, 10, 20, logAs("product"), true));
    steps.push_back(std::make_unique<Step<int, int>>(8, 9, logAs("add"), logAs("delete"), false));

    for (auto& step : steps) {
        step->Forward();
        step->Rollback();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"set 7", "set 3", "set 5", "set 5", "select 4", "deselect 4", "on",
                                               "off", "product 10 20", "product 1 2", "add 8 9", "delete 8 9"}));
    // The flag is the last argument in each form and has to come back unchanged.
    std::vector<bool> keyframes;
    for (auto& step : steps) keyframes.push_back(step->Keyframe());
    EXPECT_EQ(keyframes, (std::vector<bool>{true, false, true, false, true, false}));
}

}  // namespace
