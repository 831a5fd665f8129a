/*
 * Runs DecalHelper on a generated car, from loading a plan's decal layers to editing, removing and
 * restoring them. Init puts the records in the car's config and drives DecalHelper::Init until it
 * ends, after which the tests act on the static lists Decals and DecalBehaviours. Layer i owns
 * slots 2 * i and 2 * i + 1, the second being its twin and empty when the layer has none. Edits
 * apply to the layer picked with SelectDecal, which takes a slot and not a layer. Rebuilds may
 * spread over frames, so meshes are compared once the builder is idle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Common/GlowMask.h"
#include "Configs/PlanConfig.h"
#include "Helper/BaseAssetHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/DecalBuilder.h"
#include "Helper/DecalHelper.h"
#include "Helper/LightingHelper.h"
#include "Web/Models/GenericContent.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "support/LetteringAssets.h"
#include "support/TestServer.h"
#include "support/WheelModelFixture.h"

using namespace engine;
using testing_support::Reply;
using Record = std::shared_ptr<Configs::DecalConfig>;

namespace {

Record Layer(int id, std::string guid, bool symmetry = false, bool mirror = false) {
    return lettering_test::DecalLayer(id, std::move(guid), symmetry, mirror);
}

// The generated car with decal 1 (a picture on a loopback server) and decal 2 (a picture address
// that is gone) in the catalogue, and decal-family materials in the base assets; no decal 99.
class DecalLayersTest : public wheel_test::WheelModelFixture {
protected:
    void BeforeStart() override {
        Store(lettering_test::DecalCatalogue(pictures.BaseUrl(), {{1, "/one.png"}, {2, "/gone.png"}}),
              "genericcontent");
    }
    void SetUp() override {
        WheelModelFixture::SetUp();
        // Of the two catalogue paths this one alone gets a handler, so the download for decal 2
        // fails.
        pictures.Handle("GET", "/one.png",
                        Reply{.body = lettering_test::Png({255, 0, 0, 255}), .contentType = "image/png"});
        lettering_test::InstallDecalMaterials(bundleKey_);
        // The placeholder picture; its width of 8 is how a test recognises it on a layer.
        WritePng("UI/Common/NonImage.png", 8, 8);
        Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        BaseAssetHelper::Load(nullptr);
        WheelModelFixture::TearDown();
    }
    void Init(std::vector<Record> records) {
        CarHelper::Config()->Decals = std::make_shared<std::vector<Record>>(std::move(records));
        bool ended = false;
        // The flag is passed as a parameter and not captured: a lambda's captures live in the
        // lambda object, a temporary that is gone after this statement, while a coroutine keeps
        // its parameters in its own frame. The reference stays valid because this function waits
        // below.
        CoroutineHelper::StartCoroutine([](bool& end) -> Routine {
            co_await DecalHelper::Init();
            end = true;
        }(ended));
        ASSERT_TRUE(RunUntil([&] { return ended; })) << "Init ends";
    }
    // The slot must hold a decal, as it is dereferenced without a check.
    static int Queue(int slot) {
        return DecalHelper::DecalBehaviours[static_cast<size_t>(slot)]
            ->Get<Renderer>()
            ->SharedMaterial()
            ->GetRenderQueue();
    }
    // An x of -1 means that the picture is drawn flipped left to right.
    static Vector2 Flip(int slot) {
        return DecalHelper::DecalBehaviours[static_cast<size_t>(slot)]
            ->Get<Renderer>()
            ->SharedMaterial()
            ->MainTextureScale();
    }

    testing_support::TestServer pictures;
    std::vector<std::string> errors;
};

TEST_F(DecalLayersTest, APlanBuildsTwoSlotsPerLayerWithQueuesInListOrder) {
    auto stale = Layer(1, "aaaaaaaa");
    // A stored queue that does not fit the layer's place in the list; queues are expected to
    // follow the list order instead.
    stale->RenderQueue = 7;
    Init({stale, Layer(99, "bbbbbbbb", true), Layer(2, "cccccccc")});

    const auto& slots = DecalHelper::DecalBehaviours;
    ASSERT_EQ(slots.size(), 6u);
    // Only the middle layer is symmetric, so slots 1 and 5 stay empty. The unknown decal 99 and
    // the failing decal 2 still get their slots.
    const std::vector<bool> filled = {true, false, true, true, true, false};
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(static_cast<bool>(slots[i]), filled[i]) << "slot " << i;
    EXPECT_EQ(slots[0]->GetSceneObject()->Name(), "aaaaaaaa");
    EXPECT_EQ(slots[3]->GetSceneObject()->Name(), "bbbbbbbb");
    // Queues count up from 1 by layer, so the base is one below that of layer 0, and layer 1 gets
    // base + 2 for both of its slots.
    const int base = Queue(0) - 1;
    EXPECT_EQ(Queue(2), base + 2);
    EXPECT_EQ(Queue(3), base + 2) << "the twin shares its layer's queue";
    EXPECT_EQ(Queue(4), base + 3);
    EXPECT_EQ(slots[0]->texture->name, "1");

    // Layer 99 fills two slots, yet the unknown id is logged once.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "贴花资源不存在！ID=99"), 1);
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE("an unknown decal and one whose picture fails keep their layers with the placeholder");
        ASSERT_TRUE((*DecalHelper::Decals)[i]->Texture);
        EXPECT_EQ((*DecalHelper::Decals)[i]->Texture->Width(), 8);
    }
    EXPECT_EQ(DecalHelper::Decals->size(), 3u);
}

TEST_F(DecalLayersTest, ATwinIsTheMirrorImageFacingOutOfTheSurfaceAndFlippedUnlessMirrored) {
    struct Case {
        Vector3 forward, twinForward;
        bool mirror;
        Vector2 twinScale;
    };
    // The twin's forward is mirrored in x and then reversed, so that x is kept while y and z
    // change sign. (-1, 0, 0) becomes (1, 0, 0) and then (-1, 0, 0) again; (0, -1, 0) is untouched
    // by the mirror and ends as (0, 1, 0).
    const Case cases[] = {
        {{-1, 0, 0}, {-1, 0, 0}, false, {-1, 1}},
        {{0, -1, 0}, {0, 1, 0}, true, {1, 1}},
    };
    std::vector<Record> records;
    for (const Case& c : cases) {
        records.push_back(Layer(1, "twin", true, c.mirror));
        records.back()->Forward = c.forward;
    }
    Init(records);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Decal& twin = *DecalHelper::DecalBehaviours[2 * i + 1];
        // The twin sits across the plane x = 0: its x is negative and y and z are the layer's.
        EXPECT_NEAR(Vector3::Distance(twin.targetPosition, {-0.3f, 0.8f, 1.2f}), 0, 1e-5);
        EXPECT_NEAR(Vector3::Distance(twin.targetForward, cases[i].twinForward), 0, 1e-5);
        EXPECT_EQ(Flip(static_cast<int>(2 * i + 1)), cases[i].twinScale);
        EXPECT_EQ(Flip(static_cast<int>(2 * i)), (Vector2{1, 1}));
    }
}

TEST_F(DecalLayersTest, TheDecalDumpIsADeveloperAidThatReleaseBuildsNeverWrite) {
    struct Case {
        bool debugBuild, keyHeld, written;
    };
    // Both conditions are needed: the key without a debug build and a debug build without the key
    // write nothing.
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(std::string(c.debugBuild ? "debug" : "release") + (c.keyHeld ? ", key held" : ""));
        const auto dump = Application::DataFolder() / "decals.txt";
        // A dump left by the case before would make the check below pass or fail for the wrong
        // reason.
        std::filesystem::remove(dump);
        Application::SetDebugBuild(c.debugBuild);
        if (c.keyHeld) Input::PressKey(Key::RightControl);
        // Lets the key press reach the input state before Init runs.
        Frames(1);
        Init({Layer(1, "dump")});
        Input::ReleaseKey(Key::RightControl);
        // The release needs a frame too, or the key could still count as held in the next case.
        Frames(1);
        EXPECT_EQ(std::filesystem::exists(dump), c.written);
        DecalHelper::Clear();
    }
    // The flag is static state, so it is set back whatever the last case left in it.
    Application::SetDebugBuild(true);
}

TEST_F(DecalLayersTest, RemovingTheSelectedLayerTakesBothSlotsAndResumingBringsItBack) {
    Init({Layer(1, "first"), Layer(1, "second", true), Layer(1, "third")});
    int deselected = 0;
    DecalHelper::OnDeSelected = [&] { ++deselected; };
    // Slot 3 is the twin of layer 1, since 3 / 2 = 1, so selecting a twin selects its layer.
    DecalHelper::SelectDecal(3);
    ASSERT_EQ(DecalHelper::Index(), 1);
    // A shared pointer of our own keeps the record alive after the list drops it, ready to be
    // resumed.
    const Record removed = (*DecalHelper::Decals)[1];
    // These references turn false once their decals are destroyed, which shows that both slots
    // were really taken down and not just dropped from the list.
    const Ref<Decal> decal = DecalHelper::DecalBehaviours[2], twin = DecalHelper::DecalBehaviours[3];
    DecalHelper::RemoveDecal();

    EXPECT_EQ(deselected, 1);
    EXPECT_EQ(DecalHelper::HitIndex, -1);
    EXPECT_FALSE(decal);
    EXPECT_FALSE(twin);
    ASSERT_EQ(DecalHelper::Decals->size(), 2u);
    EXPECT_EQ(DecalHelper::DecalBehaviours.size(), 4u);
    EXPECT_EQ(*(*DecalHelper::Decals)[1]->Guid, "third");

    DecalHelper::ResumDecals({removed});
    // The restored layer goes to the end of the list, not to its old place, so it takes slots 4
    // and 5. It is not selected again.
    ASSERT_EQ(DecalHelper::DecalBehaviours.size(), 6u);
    EXPECT_TRUE(DecalHelper::DecalBehaviours[5]) << "the twin comes back";
    EXPECT_EQ(*DecalHelper::Decals->back()->Guid, "second");
    EXPECT_EQ(DecalHelper::HitIndex, -1);
}

// What undoing must restore: the plan's records and every slot's decal as built.
std::string Snapshot() {
    std::string out = json::ToJson(*DecalHelper::Decals);
    for (const auto& decal : DecalHelper::DecalBehaviours) {
        // An empty slot leaves a mark as well, so a twin that appears or vanishes changes the
        // text.
        if (!decal) {
            out += "|none";
            continue;
        }
        const auto& t = decal->targetPosition;
        const auto& f = decal->targetForward;
        out += "|" + decal->GetSceneObject()->Name();
        // Rounding to four decimals hides the float noise of moving a decal there and back. The
        // queue and the vertex count are included so that a wrong order or a different cut shows
        // too.
        for (float v : {t.x, t.y, t.z, f.x, f.y, f.z, decal->size.x, decal->size.y, decal->rotateAngle, decal->color.r,
                        static_cast<float>(decal->Get<Renderer>()->SharedMaterial()->GetRenderQueue()),
                        static_cast<float>(decal->mesh->Vertices().size())})
            out += " " + std::to_string(std::round(v * 1e4f) / 1e4f + 0.0f);  // + 0: no "-0"
    }
    return out + "|selected " + std::to_string(DecalHelper::HitIndex);
}

TEST_F(DecalLayersTest, EveryEditUndoneByItsOwnOperationRestoresPlanAndDecalsAndRedoesExactly) {
    Init({Layer(1, "lower"), Layer(1, "upper", true)});
    Configs::DecalConfig moved;
    moved.Position = Vector3{0.1f, 0.5f, -0.4f};
    moved.Forward = Vector3{0, -1, 0};
    struct Edit {
        const char* name;
        std::function<void()> forward, back;
    };
    const auto& records = *DecalHelper::Decals;
    // A copy and not a reference, because the edits change the record itself and undoing needs the
    // old values.
    const Configs::DecalConfig before = *records[1];
    // Each pair undoes an edit through the public operation that leads back. The symmetry toggle
    // is its own inverse here: the symmetric layer loses its twin and then gets it again.
    const Edit edits[] = {
        {"move", [&] { DecalHelper::MoveDecal(moved); }, [&] { DecalHelper::MoveDecal(before); }},
        {"scale",
         [] {
             DecalHelper::ScaleDecal({0.8f, 0.3f, 0.5f});
         },
         [&] { DecalHelper::ScaleDecal(before.Size); }},
        {"rotate", [] { DecalHelper::RotateDecal(40); }, [&] { DecalHelper::RotateDecal(before.Angle); }},
        {"recolour",
         [] {
             DecalHelper::ChangeColor({0, 0, 1, 1}, {1, 0, 0, 1});
         },
         [&] { DecalHelper::ChangeColor(static_cast<Color>(before.Color), static_cast<Color>(before.SubColor)); }},
        {"reorder", [] { DecalHelper::MoveDown(); }, [] { DecalHelper::MoveUp(); }},
        {"symmetry", [] { DecalHelper::SetSymmetry(false); }, [] { DecalHelper::SetSymmetry(false); }},
        // From a symmetric layer the mirror toggle leads on to no twin: the symmetry toggle is its undo.
        {"mirror", [] { DecalHelper::SetMirror(false); }, [] { DecalHelper::SetSymmetry(false); }},
        {"part limit", [] { DecalHelper::EnablePartDecal(); }, [] { DecalHelper::DisablePartDecal(); }},
    };
    // Builds that wait spread over frames, and a request for a decal still being built is dropped.
    const auto run = [this](const std::function<void()>& step) {
        step();
        // Both conditions matter: the flag covers the build in progress and the queue those still
        // to start. A snapshot taken sooner could count the vertices of an old mesh.
        ASSERT_TRUE(RunUntil([] { return !DecalBuilder::building && DecalBuilder::waitingDecals.empty(); }));
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Selected afresh for each edit, as the selected slot is part of the snapshot.
        DecalHelper::SelectDecal(2);
        const std::string original = Snapshot();
        run(edit.forward);
        const std::string changed = Snapshot();
        // Guards against an edit that does nothing, for which the undo check would hold trivially.
        EXPECT_NE(changed, original);
        run(edit.back);
        EXPECT_EQ(Snapshot(), original);
        run(edit.forward);
        EXPECT_EQ(Snapshot(), changed);
        // Undone a second time so that the next edit starts from the original plan.
        run(edit.back);
    }
}

TEST_F(DecalLayersTest, TheTwinTogglesStepThroughNoneSymmetricAndMirrored) {
    struct Case {
        bool symmetry, mirror, mirrorToggle;  // the mode before, and which toggle runs
        bool toSymmetry, toMirror;
    };
    // The first row runs the symmetry toggle: none to symmetric, symmetric to none, mirrored to
    // symmetric. The second runs the mirror toggle: none and symmetric both to mirrored, mirrored
    // to none. A mirrored layer has both flags set.
    const Case cases[] = {
        {false, false, false, true, false}, {true, false, false, false, false}, {true, true, false, true, false},
        {false, false, true, true, true},   {true, false, true, true, true},    {true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.symmetry << c.mirror << (c.mirrorToggle ? " mirror" : " symmetry"));
        Init({Layer(1, "layer", c.symmetry, c.mirror)});
        DecalHelper::SelectDecal(0);
        if (c.mirrorToggle)
            DecalHelper::SetMirror(true);
        else
            DecalHelper::SetSymmetry(true);
        const auto& record = *DecalHelper::Decals->front();
        EXPECT_EQ(record.Symmetry, c.toSymmetry);
        EXPECT_EQ(record.Mirror, c.toMirror);
        // An ASSERT, because Flip below dereferences the twin's slot.
        ASSERT_EQ(static_cast<bool>(DecalHelper::DecalBehaviours[1]), c.toSymmetry);
        if (c.toSymmetry) {
            EXPECT_EQ(Flip(1), (Vector2{c.toMirror ? 1.0f : -1.0f, 1}));
        }
        DecalHelper::Clear();
    }
}

// A "glow" layer's decals carry a glow mask in their picture's shape and tint, twins included, and
// the decal glow reason follows whether any layer glows.
TEST_F(DecalLayersTest, GlowLayersCarryShapedMasksInTheirColourAndHoldTheDecalReason) {
    // Gives null both for an empty slot and for a decal without a mask.
    const auto slotGlow = [](int slot) -> const GlowMask* {
        const Decal* decal = DecalHelper::DecalBehaviours[static_cast<size_t>(slot)].Get();
        return decal ? decal->GetSceneObject()->Get<GlowMask>() : nullptr;
    };
    // The reason is one bit among others in a shared mask, so it is tested alone.
    const auto decalReason = [] { return (LightingHelper::glowType & static_cast<int>(GlowType::Decal)) != 0; };
    auto glowing = Layer(1, "glowing", true);
    glowing->Material = "glow";
    Init({glowing, Layer(1, "plain")});
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        const GlowMask* mask = slotGlow(slot);
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(mask->entries.front().shaped);
        EXPECT_EQ(mask->entries.front().glowColor, (Color{1, 0, 0, 1}));
        const auto* renderer = DecalHelper::DecalBehaviours[static_cast<size_t>(slot)]->Get<Renderer>();
        EXPECT_TRUE(renderer->glowShaped);
        EXPECT_GT(renderer->glowColor.a, 0);
    }
    EXPECT_EQ(slotGlow(2), nullptr);
    EXPECT_TRUE(decalReason());

    struct Step {
        const char* what;
        int slot;
        std::function<void()> edit;
        bool layerGlows, reason;
    };
    // The steps build on each other. Layer 0 stops glowing in the second, which clears the reason
    // as no other layer glows; layer 1 then sets it again, gains a twin that must glow too, and
    // ends plain.
    const Step steps[] = {
        {"recoloured", 0, [] { DecalHelper::ChangeColor({0, 0, 1, 1}, {1, 1, 1, 1}); }, true, true},
        {"to a plain material", 0, [] { DecalHelper::ChangeMaterial("tangguo"); }, false, false},
        {"the other layer made to glow", 2, [] { DecalHelper::ChangeMaterial("glow"); }, true, true},
        {"its twin added", 2, [] { DecalHelper::SetSymmetry(true); }, true, true},
        {"back to plain", 2, [] { DecalHelper::ChangeMaterial("plain"); }, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        DecalHelper::SelectDecal(step.slot);
        step.edit();
        const auto& record = *(*DecalHelper::Decals)[static_cast<size_t>(step.slot / 2)];
        for (int slot : {step.slot, step.slot + 1}) {
            // Layer 1 has no twin until the fourth step, so its second slot may be empty.
            if (!DecalHelper::DecalBehaviours[static_cast<size_t>(slot)]) continue;
            const GlowMask* mask = slotGlow(slot);
            ASSERT_EQ(mask != nullptr, step.layerGlows) << "slot " << slot;
            if (mask) {
                // The mask must follow the record's current colour; after the first step that is
                // blue, so a mask left at the old red would fail.
                const Color tint = mask->entries.front().glowColor, colour = static_cast<Color>(record.Color);
                EXPECT_NEAR(tint.r, colour.r, 1e-4f) << "slot " << slot;
                EXPECT_NEAR(tint.b, colour.b, 1e-4f) << "slot " << slot;
            }
        }
        EXPECT_EQ(decalReason(), step.reason);
    }
    EXPECT_EQ(slotGlow(0), nullptr);
    EXPECT_FALSE(DecalHelper::DecalBehaviours[0]->Get<Renderer>()->glowShaped);
}

TEST_F(DecalLayersTest, TurningSymmetryOffOnTheSelectedTwinKeepsTheTwinsSideAsTheLayersDecal) {
    Init({Layer(1, "layer", true)});
    const Ref<Decal> decal = DecalHelper::DecalBehaviours[0], twin = DecalHelper::DecalBehaviours[1];
    // Slot 1 is the twin, so its side is the one to keep when the pair is split.
    DecalHelper::SelectDecal(1);
    DecalHelper::SetSymmetry(false, false);

    EXPECT_FALSE(decal);
    // The same object has moved from slot 1 to slot 0, and the selection follows it; the decal
    // that was there is destroyed.
    EXPECT_EQ(DecalHelper::DecalBehaviours[0], twin.Get());
    EXPECT_FALSE(DecalHelper::DecalBehaviours[1]);
    EXPECT_EQ(DecalHelper::HitIndex, 0);
    const auto& record = *DecalHelper::Decals->front();
    // The record takes over the twin's place, with x = -0.3.
    EXPECT_NEAR(Vector3::Distance(record.Position, {-0.3f, 0.8f, 1.2f}), 0, 1e-5);
    // A twin faces out of the surface and a layer's own decal into it, so the twin's (-1, 0, 0) is
    // stored as (1, 0, 0).
    EXPECT_NEAR(Vector3::Distance(record.Forward, {1, 0, 0}), 0, 1e-5) << "reversed to face into the surface";
    // The twin was drawn with an x scale of -1; as the layer's own decal it loses that flip.
    EXPECT_EQ(Flip(0), (Vector2{1, 1}));
}

}  // namespace
