/*
 * Checks how a car's parts are set up for painting and how their paintings reach the cache, come
 * back on reopening and are deleted with a plan. A test calls AddPaintableComponents on the car
 * loaded in SetUp, paints straight into a part's Paintable, and reads the cached image to see what
 * was written. The plan and car live in static helpers shared with the code under test, and the
 * plan's Guid is part of each cache path. Parts that a test adds must be there before
 * AddPaintableComponents runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Helper/AssetType.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/P3dColorHelper.h"
#include "Helper/PlanHelper.h"
#include "Utility/IOHandle.h"
#include "engine/Debug.h"
#include "engine/Paint/PaintTool.h"
#include "engine/Paint/Paintable.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Shader.h"
#include "support/PaintFixture.h"

using namespace engine;

namespace {

class P3dColorHelperTest : public paint_test::PaintFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        PlanHelper::NewBlankPlan(30, 1);
        CarHelper::CarItem->Type = std::make_shared<Models::CarType>();
        CarHelper::CarItem->Type->Id = 7;
        LoadCar();
    }

    // A part of the car with that tag and a material of that shader.
    static SceneObject* AddPart(const std::string& name, const char* tag, const char* shader, bool active = true) {
        SceneObject* part = SceneObject::Create(name, CarHelper::CarBody->GetTransform());
        // Each part gets a material of its own, so a texture set on one part doesn't appear on
        // another.
        part->Add<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(*Shader::Find(shader)));
        part->SetTag(tag);
        part->SetActive(active);
        return part;
    }
    // Gives null both for a part without the component and for one whose component isn't
    // activated. Stroke uses the result unchecked, so it may be called only for parts that were
    // made paintable.
    static Paintable* PaintableOf(const std::string& id) {
        auto* paintable = Part(id)->Get<Paintable>();
        return paintable && paintable->Activated() ? paintable : nullptr;
    }
    // The cache file of the part's painting, as the asset cache names it.
    static std::string CacheFileOf(const std::string& part) {
        // The 7 is the same number as the car type's id in SetUp; the two have to be changed
        // together.
        return CacheHelper::GetCacheFilePath(CacheHelper::GetCacheName(
            AssetType::PaintTexture, -1, "/Upload/PaintTexture/" + PlanHelper::Info->Guid + "/" + part, 7));
    }
    // A stroke on a part as a brush makes one: its state kept, a dab of paint, the stroke's end.
    static void Stroke(const std::string& id, Color color) {
        Paintable* part = PaintableOf(id);
        // The order matters: the state is stored before the fill so that Undo can return to the
        // unpainted part, and the stroke's end comes last because it triggers the write.
        part->StoreState();
        part->Fill(color, 1);
        PaintTool::StrokeEnded().Invoke();
    }
    static std::optional<Rgba8> StoredTexel(const std::string& id) {
        // A file that is absent or can't be decoded gives no value, which never equals an expected
        // colour. One texel is enough, since Stroke fills the entire texture.
        const auto png = IOHandle::Read(CacheFileOf(id));
        Texture2D image(1, 1);
        if (!png || !image.LoadImage(*png)) return std::nullopt;
        return image.GetPixels32()[0];
    }
};

TEST_F(P3dColorHelperTest, BodyPartsAndNonBodyPartsThatTakePaintBecomePaintable) {
    // The first three have the same tag and shader as trim_painted yet must stay unpaintable, so
    // their names alone rule them out. trim_plain fails by its shader and hidden_body by being
    // inactive.
    AddPart("50_10", "nonbody", "CarPaint");
    AddPart("51_10", "nonbody", "CarPaint");
    AddPart("13_5", "nonbody", "CarPaint");
    AddPart("trim_plain", "nonbody", "Standard");
    AddPart("trim_painted", "nonbody", "CarPaint");
    AddPart("hidden_body", "body", "CarPaint", false);
    P3dColorHelper::AddPaintableComponents();

    const struct {
        const char* id;
        bool paintable;
    } cases[] = {
        {"body_shell", true},  {"hood_front", true},   {"mirror_left", true}, {"trim_painted", true},
        {"13_1", false},       {"13_5", false},        {"50_10", false},      {"51_10", false},
        {"trim_plain", false}, {"hidden_body", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SceneObject* part = CarHelper::CarBody->GetTransform()->Find(c.id)
                                ? CarHelper::CarBody->GetTransform()->Find(c.id)->GetSceneObject()
                                : Part(c.id);
        ASSERT_NE(part, nullptr);
        auto* paintable = part->Get<Paintable>();
        // A part that takes no paint may lack the component or carry one that isn't activated;
        // both count as not paintable.
        EXPECT_EQ(paintable && paintable->Activated(), c.paintable);
        if (!c.paintable) continue;
        EXPECT_EQ(paintable->GetTexture()->Width(), 512);
        // The material must show the very texture that is painted on, or strokes would not be
        // visible on the car.
        EXPECT_EQ(part->Get<Renderer>()->SharedMaterial()->GetTexture("_PaintTex"), paintable->GetTexture());
    }
}

TEST_F(P3dColorHelperTest, EachStrokesEndWritesThePaintingSoAKilledAppKeepsIt) {
    P3dColorHelper::AddPaintableComponents();
    // Setting up alone writes no file, so the one found next comes from the stroke.
    EXPECT_FALSE(IOHandle::Exists(CacheFileOf("body_shell")));
    Stroke("body_shell", Color::Red());
    EXPECT_EQ(StoredTexel("body_shell"), (Rgba8{255, 0, 0, 255})) << "written at the stroke's end, not at Save";

    Stroke("hood_front", Color::White());
    P3dColorHelper::Undo();
    EXPECT_EQ(StoredTexel("hood_front"), (Rgba8{0, 0, 0, 0})) << "an undo is written too";
    P3dColorHelper::Redo();
    EXPECT_EQ(StoredTexel("hood_front"), (Rgba8{255, 255, 255, 255}));
    P3dColorHelper::ClearAll();
    EXPECT_EQ(StoredTexel("body_shell"), (Rgba8{0, 0, 0, 0})) << "and clearing";
    EXPECT_FALSE(P3dColorHelper::CanUndo()) << "clearing drops the undo states";
    EXPECT_FALSE(P3dColorHelper::CanRedo());
}

TEST_F(P3dColorHelperTest, SaveRemovesTheSetUpAndReopeningShowsTheEarlierPainting) {
    P3dColorHelper::AddPaintableComponents();
    Stroke("door_rr", Color::Red());
    // Kept to compare with the material after Save, which must have swapped the painting material
    // out again.
    const auto painted = Part("door_rr")->Get<Renderer>()->SharedMaterial();
    P3dColorHelper::Save();
    Frames(1);
    EXPECT_EQ(Part("door_rr")->Get<Paintable>(), nullptr);
    EXPECT_NE(Part("door_rr")->Get<Renderer>()->SharedMaterial(), painted) << "the part's own material is back";
    PaintTool::StrokeEnded().Invoke();  // a stroke's end after Save writes nothing more

    P3dColorHelper::AddPaintableComponents();
    ASSERT_NE(PaintableOf("door_rr"), nullptr);
    // The component is new after Save, so the red can come only from the cached painting.
    // body_shell was never painted and starts out transparent.
    EXPECT_EQ(PaintableOf("door_rr")->GetTexture()->GetPixels32()[0], (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(PaintableOf("body_shell")->GetTexture()->GetPixels32()[0], (Rgba8{0, 0, 0, 0}));
}

TEST_F(P3dColorHelperTest, UnloadingANeverStoredPlanDeletesItsPaintings) {
    P3dColorHelper::UnLoad();  // nothing written yet: nothing to do
    P3dColorHelper::Save();    // nothing paintable: nothing to do
    P3dColorHelper::ClearAll();
    P3dColorHelper::AddPaintableComponents();
    Stroke("body_shell", Color::Red());
    P3dColorHelper::Save();

    // With an id of 5 the plan counts as stored and UnLoad leaves the file; with -1 it counts as
    // never stored and the file goes.
    PlanHelper::Info->Id = 5;
    P3dColorHelper::UnLoad();
    EXPECT_TRUE(IOHandle::Exists(CacheFileOf("body_shell"))) << "a stored plan keeps its paintings";
    PlanHelper::Info->Id = -1;
    P3dColorHelper::UnLoad();
    EXPECT_FALSE(IOHandle::Exists(CacheFileOf("body_shell")));
}

TEST_F(P3dColorHelperTest, ADuplicatePartNameIsLoggedAndOnlyTheFirstIsKept) {
    std::vector<std::string> errors;
    auto logged = Debug::OnLogMessage().Subscribe([&errors](const std::string& message, LogType type) {
        if (type == LogType::Error) errors.push_back(message);
    });
    SceneObject* twin = AddPart("door_rr", "body", "CarPaint");
    P3dColorHelper::AddPaintableComponents();
    // Searches the list instead of comparing all of it, so other errors logged during the set-up
    // don't matter here.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "重复部位:door_rr"), errors.end());
    ASSERT_NE(twin->Get<Paintable>(), nullptr) << "the second is paintable too";
    // Only the twin is painted. The first door_rr has no paint, so a file under the shared name
    // could come only from the twin.
    twin->Get<Paintable>()->Fill(Color::Red(), 1);
    P3dColorHelper::Write();
    EXPECT_FALSE(IOHandle::Exists(CacheFileOf("door_rr"))) << "but not saved";
}

}  // namespace
