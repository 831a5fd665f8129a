/*
 * Drives the tyre lettering from the plan's records to the material layers on the wheels. A test
 * puts records into the front and rear plan with SetPlan, runs the Init coroutine to its end,
 * picks an axle with SwitchWheel and then edits through TireWordHelper's static functions. The
 * checks compare three views of the same lettering: the plan's record lists,
 * TireWordHelper::materials for the axle being edited, and the renderer's materials on each wheel.
 * Record and layer share one index, even where a layer could not be made. TireWordHelper's state
 * is static, so the fixture resets the selection and the event subscribers around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "Helper/BaseAssetHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/TireWordHelper.h"
#include "Web/Models/GenericContent.h"
#include "support/LetteringAssets.h"
#include "support/WheelModelFixture.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "support/TestServer.h"

using namespace engine;
using testing_support::Reply;
using Record = TireWordHelper::Record;

namespace {

// Makes a fresh record on each call, so no two list entries share an object unless a test passes
// the same one twice.
Record Word(int id, float angle = 0, std::string material = "plain",
            HSBColor color = HSBColor(Rgba8{200, 40, 40, 255})) {
    auto record = std::make_shared<Configs::TireWordConfig>();
    record->Id = id;
    record->Angle = angle;
    record->Material = std::move(material);
    record->Color = color;
    return record;
}

// The generated car with lettering decals in the catalogue, decal-family materials in the base assets
// and the decal pictures on a loopback server: decal 1 and 2 have pictures, 4 points at a missing
// one, 3 has no picture address; there is no decal 99.
class TireWordTest : public wheel_test::WheelModelFixture {
protected:
    // The catalogue holds full picture addresses and so needs the server's base address; the
    // server is a member and already exists when this runs.
    void BeforeStart() override {
        Store(lettering_test::DecalCatalogue(pictures.BaseUrl(),
                                             {{1, "/one.png"}, {2, "/two.png"}, {3, ""}, {4, "/gone.png"}}),
              "genericcontent");
    }
    void SetUp() override {
        WheelModelFixture::SetUp();
        pictures.Handle("GET", "/one.png",
                        Reply{.body = lettering_test::Png({255, 0, 0, 255}), .contentType = "image/png"});
        pictures.Handle("GET", "/two.png",
                        Reply{.body = lettering_test::Png({0, 0, 255, 255}), .contentType = "image/png"});
        lettering_test::InstallDecalMaterials(bundleKey_);
        // Only errors are collected; warnings and plain messages do not count in Reports.
        Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
        // -1 stands for no selection; the index is static and would otherwise carry over from the
        // test before.
        TireWordHelper::Index = -1;
    }
    // The events are static while their handlers capture a test's local variables by reference, so
    // the handlers must be gone before another test raises an event.
    void TearDown() override {
        BaseAssetHelper::Load(nullptr);
        TireWordHelper::OnSelected.Clear();
        TireWordHelper::OnDeSelected.Clear();
        WheelModelFixture::TearDown();
    }
    // Replaces both lists as a whole. Call it before Init, which builds the layers from these
    // lists.
    void SetPlan(std::vector<Record> frontWords, std::vector<Record> rearWords) {
        CarHelper::Config()->FrontWheel->Tire->TireWords =
            std::make_shared<TireWordHelper::Records>(std::move(frontWords));
        CarHelper::Config()->RearWheel->Tire->TireWords =
            std::make_shared<TireWordHelper::Records>(std::move(rearWords));
    }
    void Init() {
        bool ended = false;
        // The flag is passed as a parameter and not captured: the closure is a temporary that dies
        // at the end of this statement, while the coroutine may still be suspended and write the
        // flag later.
        CoroutineHelper::StartCoroutine([](bool& end) -> Routine {
            co_await TireWordHelper::Init();
            end = true;
        }(ended));
        ASSERT_TRUE(RunUntil([&] { return ended; })) << "Init ends";
    }
    // Wheels 0 and 1 are the front axle, 2 and 3 the rear one. The result is a reference to the
    // renderer's list, so it is best read afresh after an edit.
    static const TireWordHelper::Layers& Shown(int wheel) {
        return CarHelper::WheelsBehaviour->tireWords[wheel]->Get<Renderer>()->SharedMaterials();
    }
    // Reads the list of the axle being edited, so the result depends on the last SwitchWheel.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& r : *TireWordHelper::TireWords) ids.push_back(r->Id);
        return ids;
    }
    // A message counts once, however often the text occurs in it.
    int Reports(const std::string& text) const {
        int n = 0;
        for (const auto& e : errors) n += e.find(text) != std::string::npos;
        return n;
    }

    testing_support::TestServer pictures;
    std::vector<std::string> errors;
};

TEST_F(TireWordTest, InitBuildsOneSlotPerRecordAndEndsWhateverThePicturesDo) {
    // Each front record is a different case: a normal decal, an unknown decal, one without a
    // picture address and one with an unknown material code. The rear record's picture is missing
    // on the server.
    SetPlan({Word(1, 90), Word(99), Word(3), Word(2, 0, "nosuchcode")}, {Word(4)});
    Init();
    // Both front wheels must show the same four slots, including the empty ones.
    for (int wheel : {0, 1}) {
        SCOPED_TRACE(wheel);
        const auto& layers = Shown(wheel);
        ASSERT_EQ(layers.size(), 4u) << "one slot per record";
        ASSERT_TRUE(layers[0]);
        EXPECT_EQ(layers[0]->MainTexture()->name, "1");
        // The angle becomes a share of a full turn: 90 / 360 = 0.25.
        EXPECT_FLOAT_EQ(layers[0]->MainTextureOffset().x, 0.25f);
        EXPECT_FALSE(layers[1]) << "decal 99 is missing: an empty slot";
        ASSERT_TRUE(layers[2]) << "no picture address: a layer without a picture";
        EXPECT_FALSE(layers[2]->MainTexture());
        EXPECT_FALSE(layers[3]) << "no such material: an empty slot";
    }
    // Reported once for the record, although two wheels show it.
    EXPECT_EQ(Reports("轮胎字资源不存在！ID=99"), 1);
    const auto& front = *CarHelper::Config()->FrontWheel->Tire->TireWords;
    ASSERT_TRUE(front[0]->Texture);
    // The downloaded picture is kept on the record itself; its red of 255 reads back as 1.0.
    EXPECT_EQ(front[0]->Texture->GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(Shown(2).size(), 1u) << "the rear's picture download failed, yet its layer is there";
    EXPECT_EQ(Shown(3).size(), 1u);
    EXPECT_EQ(Reports("not fetched"), 0) << "no download is tried for an empty address";
}

TEST_F(TireWordTest, APlanWithoutLetteringEndsAtOnceWithEmptyLayersEverywhere) {
    SetPlan({}, {});
    Init();
    for (int wheel = 0; wheel < CarHelper::WheelsBehaviour->wheelsCount; ++wheel) EXPECT_TRUE(Shown(wheel).empty());
}

// Slot 1 stays empty for decal 99 and keeps the indexes aligned. If it were left out, decal 2's
// layer would move to index 1 and an edit of record 2 would miss it.
TEST_F(TireWordTest, EditsAfterAMissingDecalTouchTheLayerOfTheirOwnRecord) {
    SetPlan({Word(1), Word(99), Word(2)}, {});
    Init();
    TireWordHelper::SwitchWheel(true);
    TireWordHelper::SelectDecal(2);
    TireWordHelper::Rotate(90);
    ASSERT_EQ(TireWordHelper::materials.size(), 3u);
    EXPECT_FLOAT_EQ(TireWordHelper::materials[2]->MainTextureOffset().x, 0.25f);
    EXPECT_EQ(TireWordHelper::materials[2]->MainTexture()->name, "2") << "decal 2's own layer";
    TireWordHelper::SelectDecal(1);
    TireWordHelper::Rotate(30);  // the empty slot: only the record changes
    EXPECT_FLOAT_EQ((*TireWordHelper::TireWords)[1]->Angle, 30);
    // Removes the selected record 1 together with its empty slot, so decal 2 moves from index 2 to
    // 1 in both lists. It also ends the selection, which is why the Replace further down has no
    // effect.
    TireWordHelper::Remove();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
    ASSERT_EQ(Shown(0).size(), 2u);
    EXPECT_EQ(Shown(0)[1]->MainTexture()->name, "2");
    TireWordHelper::Replace(Word(2));  // no selection: nothing
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
}

// For Rotate, `by` is added to `start`; for RotateTo it is the new angle and `start` has no
// influence.
struct RotateCase {
    const char* name;
    float start;
    bool to;  // RotateTo instead of Rotate
    float by;
    float angle;
};

// The angle is the remainder of a division by 360 that keeps its sign: 0 + 400 gives 40, 350 + 20
// gives 10, but 0 - 30 stays -30 and does not become 330. The offset follows the sign too, here
// -30 / 360.
TEST_F(TireWordTest, RotationKeepsTheDividendsSignAndMovesTheLayersOffset) {
    const RotateCase cases[] = {
        {"back by 30", 0, false, -30, -30},
        {"past a turn", 0, false, 400, 40},
        {"from 350 by 20", 350, false, 20, 10},
        {"to an angle", 10, true, 200, 200},
    };
    SetPlan({}, {});
    Init();
    TireWordHelper::SwitchWheel(true);
    for (const auto& c : cases) {
        // Add also selects the new record, so the rotation that follows acts on it without a call
        // to SelectDecal.
        TireWordHelper::Add(Word(1, c.start));
        c.to ? TireWordHelper::RotateTo(c.by) : TireWordHelper::Rotate(c.by);
        EXPECT_FLOAT_EQ(TireWordHelper::TireWords->back()->Angle, c.angle) << c.name;
        EXPECT_FLOAT_EQ(TireWordHelper::materials.back()->MainTextureOffset().x, c.angle / 360) << c.name;
    }
    // After this neither call may change the record, which keeps the 200 of the last row.
    TireWordHelper::DeSelectDecal(TireWordHelper::Index);
    TireWordHelper::Rotate(15);
    TireWordHelper::RotateTo(15);
    EXPECT_FLOAT_EQ(TireWordHelper::TireWords->back()->Angle, 200) << "no selection: nothing";
}

TEST_F(TireWordTest, SelectionEventsNameTheSelectedLayer) {
    std::vector<std::string> events;
    TireWordHelper::OnSelected.Subscribe([&](int i) { events.push_back("select " + std::to_string(i)); });
    TireWordHelper::OnDeSelected.Subscribe([&](int i) { events.push_back("deselect " + std::to_string(i)); });
    SetPlan({}, {});
    Init();
    TireWordHelper::SwitchWheel(false);
    // The axle is empty and nothing is selected, so this raises no event; the expected list starts
    // with Resume's.
    TireWordHelper::ClearAll();
    // Adds the records one by one and selects each in turn: "select 0", "select 1", "select 2",
    // with no deselect in between.
    TireWordHelper::Resume({Word(1), Word(2), Word(3)});
    TireWordHelper::SelectDecal(1);
    // The event names the layer that was selected, 1, and not the 5 passed in.
    TireWordHelper::DeSelectDecal(5);
    TireWordHelper::SelectDecal(0);
    // Removing the selected layer raises "deselect 0". Two records remain, so index 1 in the next
    // call is the former third record.
    TireWordHelper::Remove();
    TireWordHelper::SelectDecal(1);
    TireWordHelper::ClearAll();
    EXPECT_EQ(events, (std::vector<std::string>{"select 0", "select 1", "select 2", "select 1", "deselect 1",
                                                "select 0", "deselect 0", "select 1", "deselect 1"}));
    EXPECT_TRUE(TireWordHelper::TireWords->empty());
    EXPECT_TRUE(Shown(2).empty());
    EXPECT_TRUE(CarHelper::Config()->RearWheel->Tire->TireWords->empty()) << "edits write into the plan";
}

TEST_F(TireWordTest, CopyingAnAxleMakesSeparateRecordsAndLayers) {
    SetPlan({}, {});
    Init();
    TireWordHelper::SwitchWheel(false);
    TireWordHelper::Add(Word(1, 45));
    TireWordHelper::Add(Word(2, 90));
    // Copies the rear axle, which is being edited, to the front.
    TireWordHelper::SyncTireWord(true);
    const auto& front = *CarHelper::Config()->FrontWheel->Tire->TireWords;
    const auto& rear = *CarHelper::Config()->RearWheel->Tire->TireWords;
    ASSERT_EQ(front.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The pointers must differ while the values match; a shared record would let an edit of
        // one axle change the other.
        EXPECT_NE(front[i], rear[i]) << "separate objects";
        EXPECT_EQ(front[i]->Id, rear[i]->Id);
        EXPECT_EQ(front[i]->Angle, rear[i]->Angle);
    }
    ASSERT_EQ(Shown(0).size(), 2u);
    EXPECT_FLOAT_EQ(Shown(1)[1]->MainTextureOffset().x, 0.25f);
    EXPECT_NE(Shown(0)[0], Shown(2)[0]);
    // Acts on the rear's second record, selected by the last Add, and takes it from 90 to 100. The
    // front must keep its 90 and the offset 90 / 360 = 0.25.
    TireWordHelper::Rotate(10);
    EXPECT_EQ(front[1]->Angle, 90) << "a later edit of the rear leaves the front alone";
    EXPECT_FLOAT_EQ(Shown(0)[1]->MainTextureOffset().x, 0.25f);
}

// With `rimColorSet` false, the secondary colour must stay as it was before the change, and
// `rimColor` is not looked at.
struct ColourCase {
    const char* code;
    Rgba8 color, subColor;
    bool rimColorSet;
    Rgba8 rimColor;
};

// The material code decides how "_Rimcolor" is derived. "gaoguangjinshu" adds 50 to each channel
// and stops at 255: 210, 100, 0 becomes 255, 150, 50. "tangguo" subtracts 70 and stops at 0: 140,
// 30, 0. "bianselong_a" takes the given secondary colour, and "plain" leaves the old one in place.
TEST_F(TireWordTest, TheColourRuleSetsTheSecondaryColourByMaterialCode) {
    const ColourCase cases[] = {
        {"gaoguangjinshu", {210, 100, 0, 255}, {1, 2, 3, 255}, true, {255, 150, 50, 255}},
        {"tangguo", {210, 100, 0, 255}, {1, 2, 3, 255}, true, {140, 30, 0, 255}},
        {"bianselong_a", {210, 100, 0, 255}, {10, 20, 30, 255}, true, {10, 20, 30, 255}},
        {"plain", {210, 100, 0, 255}, {10, 20, 30, 255}, false, {}},
    };
    SetPlan({}, {});
    Init();
    TireWordHelper::SwitchWheel(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TireWordHelper::Add(Word(1, 0, c.code));
        // Read after Add, since each row brings its own new layer.
        const Color before = TireWordHelper::materials.back()->GetColor("_Rimcolor");
        TireWordHelper::ChangeColor(c.color, c.subColor);
        const Material& layer = *TireWordHelper::materials.back();
        const Color rim = layer.GetColor("_Rimcolor");
        if (c.rimColorSet) {
            EXPECT_EQ(Rgba8::FromColor(rim), c.rimColor);
        } else {
            EXPECT_EQ(rim, before);
        }
        EXPECT_EQ(Rgba8::FromColor(layer.GetColor()), c.color);
    }
}

TEST_F(TireWordTest, ChangingTheMaterialKeepsTheAngleAndRunsTheColourRule) {
    SetPlan({}, {});
    Init();
    TireWordHelper::SwitchWheel(true);
    TireWordHelper::Add(Word(1, 90, "plain", HSBColor(Rgba8{210, 100, 0, 255})));
    const auto before = TireWordHelper::materials.back();
    // No colour is passed here, so the expected 140, 30, 0 must come from the record's own 210,
    // 100, 0 less 70 per channel.
    TireWordHelper::ChangeMaterial("tangguo");
    EXPECT_EQ(TireWordHelper::TireWords->back()->Material, "tangguo");
    ASSERT_NE(TireWordHelper::materials.back(), before) << "a new layer material";
    EXPECT_FLOAT_EQ(TireWordHelper::materials.back()->MainTextureOffset().x, 0.25f);
    EXPECT_EQ(Rgba8::FromColor(TireWordHelper::materials.back()->GetColor("_Rimcolor")), (Rgba8{140, 30, 0, 255}));
    EXPECT_EQ(Shown(0).back(), TireWordHelper::materials.back());
    TireWordHelper::ChangeMaterial("nosuchcode");
    EXPECT_FALSE(Shown(1).back()) << "no material for the code: an empty slot, and nothing touches it";
    // Both edits run against an empty slot. The record still takes the rotation, 90 + 10 = 100.
    TireWordHelper::ChangeColor({1, 2, 3, 255}, {4, 5, 6, 255});
    TireWordHelper::Rotate(10);
    EXPECT_FLOAT_EQ(TireWordHelper::TireWords->back()->Angle, 100);
}

TEST_F(TireWordTest, APlanAppliedAgainAfterClearKeepsItsLettering) {
    SetPlan({Word(1)}, {Word(2)});
    Init();
    // Clear must leave the plan's lists alone, because the second Init builds its layers from the
    // same records.
    TireWordHelper::Clear();
    EXPECT_EQ(CarHelper::Config()->FrontWheel->Tire->TireWords->size(), 1u);
    Init();
    EXPECT_EQ(Shown(0).size(), 1u);
    EXPECT_EQ(Shown(3).size(), 1u);
}

}  // namespace
