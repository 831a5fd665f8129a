/*
 * Checks the text of a behaviour record and that an engine reset empties the shared list of
 * records.
 */
#include <gtest/gtest.h>

#include "Utility/BehaviourRecord.h"
#include "engine/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using BehaviourRecordTest = testing_support::EngineFixture;

// The text is the action's name, a colon and the description unchanged. A value without a name,
// such as 7, appears as its number.
TEST_F(BehaviourRecordTest, TextIsTheActionNameAndDescription) {
    const struct {
        BehaviourAction action;
        const char* text;
    } cases[] = {
        {BehaviourAction::车身改色, "车身改色:部位 1、主色 RGBA(1.000, 0.000, 0.000, 1.000)"},
        {BehaviourAction::车窗改色, "车窗改色:部位 1、主色 RGBA(1.000, 0.000, 0.000, 1.000)"},
        {BehaviourAction::灯壳改色, "灯壳改色:部位 1、主色 RGBA(1.000, 0.000, 0.000, 1.000)"},
        {BehaviourAction::贴花, "贴花:部位 1、主色 RGBA(1.000, 0.000, 0.000, 1.000)"},
        {static_cast<BehaviourAction>(7), "7:部位 1、主色 RGBA(1.000, 0.000, 0.000, 1.000)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BehaviourRecord(c.action, "部位 1、主色 RGBA(1.000, 0.000, 0.000, 1.000)").ToString(), c.text);
}

TEST_F(BehaviourRecordTest, RecordsAreEmptyInEachRun) {
    // The list is static, so without the reset a record from one run would show up in the next.
    BehaviourRecord::Records.emplace_back(BehaviourAction::贴花, "decal");
    Engine::Reset();
    EXPECT_TRUE(BehaviourRecord::Records.empty());
}

}  // namespace
