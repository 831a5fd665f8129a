/*
 * Draws the car offscreen and judges a repaint by the colour of one pixel on a door. SetUp opens
 * the display, replaces the loaded car with a newly assembled one, stages the camera and stores
 * where the door falls on the screen. The test sends colours through ColorHelper's event, undoes
 * them through a tool bar and samples the same point after each step, so a change that never
 * reaches the drawn frame fails. The camera must stay where SetUp put it, since the stored point
 * is not computed again. The last frames are also written out as pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Helper/CameraHelper.h"
#include "Helper/ColorHelper.h"
#include "support/CarPicture.h"
#include "support/PaintFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Body/PartialColorSubView.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/Render/Light.h"
#include "engine/Render/Texture.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

// Gives the test a public way to step back through ToolsView's undoRedo without going through a
// button.
class UndoBar : public ToolsView {
public:
    ENGINE_COMPONENT(UndoBar)
    void Undo() { undoRedo->StepRollback(); }
};
ENGINE_REGISTER_COMPONENT(UndoBar)

class PaintPictureTest : public paint_test::PaintFixture {
protected:
    static constexpr int kWidth = 960, kHeight = 540;

    void SetUp() override {
        PaintFixture::SetUp();
        Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
        Localization::LoadTables(std::filesystem::path(QUILLANE_TEST_FIXTURES_DIR) / "../../resources/Localization");
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
        LoadCar();
        // The car again with its factory wheels, prepared and painted as the car assembly does.
        car_picture::FitFactoryWheelParts();
        // The loaded car goes inactive before its replacement is assembled, so the two are not
        // drawn in the same place. The helpers' Car and CarBody are then pointed at the new one,
        // which Prepare and Init come after.
        CarHelper::Car->SetActive(false);
        SceneObject* car = CarHelper::Assembly();
        car->GetTransform()->SetParent(vantor_->GetTransform(), KeepPose::World);
        CarHelper::Car = car;
        CarHelper::CarBody = car->GetTransform()->Find("body")->GetSceneObject();
        ColorHelper::Prepare();
        ColorHelper::Init();

        Camera* camera = SceneObject::Find("/Vantor/Main Camera")->Get<Camera>();
        CameraHelper::Main = camera;
        car_picture::Stage(camera, {4.6f, 2.1f, 5.4f}, {-0.5f, 0.5f, 0}, {0.082f, 0.09f, 0.11f, 1});
        // The UI draws over the scene, as the app's scene has it.
        SceneObject::Find("/UICanvas/UICamera")->Get<Camera>()->clearFlags = CameraClear::Depth;
        SceneObject::Find("/UICanvas/UICamera")->Get<Camera>()->depth = 1;
        bar = SceneObject::Create("ToolsView")->Add<UndoBar>();
        bar->SwitchUndoRedoSystem(false);
        ColorHelper::CurrentMaterial = "gaoguang";
        view = UIManager::Show("DIYColorView");
        Frames(2);
        // Projected only after Stage has posed the camera; with an earlier pose the point would
        // miss the door.
        door = camera->WorldToScreenPoint({0.92f, 0.62f, 0.45f});
    }
    void TearDown() override {
        Display::Close();
        PaintFixture::TearDown();
    }

    // The drawn colour of the front right door.
    Color Door() {
        // Lets a colour change that was just sent reach the drawn frame before the pixels are
        // read.
        Frames(2);
        Texture2D frame(kWidth, kHeight);
        frame.ReadPixels({0, 0, kWidth, kHeight}, 0, 0);
        return frame.GetPixel(static_cast<int>(door.x), static_cast<int>(door.y));
    }
    // Writes the last frame to the build folder and, for the docs with QUILLANE_DOCS_DIR set, to that
    // folder.
    static void Keep(const char* name, bool forDocs) {
        const auto built = std::filesystem::path(QUILLANE_TEST_BUNDLES_DIR).parent_path() / name;
        ASSERT_TRUE(Display::WriteScreenshot(built));
        if (const char* docs = std::getenv("QUILLANE_DOCS_DIR"); docs && forDocs)
            std::filesystem::copy_file(built, std::filesystem::path(docs) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // Compares channels by ratio, so shading that darkens the paint evenly does not matter. The
    // blue used below, 0.1/0.3/0.9, passes Bluish because 0.9 exceeds both 0.2 and 0.45; the white
    // 0.95/0.95/0.95 passes neither test.
    static bool Reddish(Color c) { return c.r > 2 * c.b && c.r > 2 * c.g; }
    static bool Bluish(Color c) { return c.b > 2 * c.r && c.b > 1.5f * c.g; }

    UndoBar* bar = nullptr;
    Ref<ViewBehaviour> view;
    Vector3 door;
};

TEST_F(PaintPictureTest, APickedColourRepaintsTheDrawnBodyAndUndoBringsTheFactoryPaintBack) {
    const Color factory = Door();
    EXPECT_TRUE(Reddish(factory)) << factory.r << " " << factory.g << " " << factory.b;
    ColorHelper::OnColorChanged.Invoke({0.1f, 0.3f, 0.9f, 1}, {1, 1, 1, 1});
    const Color blue = Door();
    EXPECT_TRUE(Bluish(blue)) << blue.r << " " << blue.g << " " << blue.b;
    bar->Undo();
    const Color again = Door();
    // The tolerance of 0.02 is about five steps of an 8-bit channel.
    EXPECT_NEAR(again.r, factory.r, 0.02f);
    EXPECT_NEAR(again.g, factory.g, 0.02f);
    EXPECT_NEAR(again.b, factory.b, 0.02f);

    // Two colours: the body blue, the roof picked from the list and painted white.
    bar->Undo();
    ColorHelper::OnColorChanged.Invoke({0.1f, 0.3f, 0.9f, 1}, {1, 1, 1, 1});
    auto* picker = view->Get<PartialColorSubView>();
    // From here a colour goes to the roof alone; the door check below fails if the white spreads
    // to the body.
    picker->partialItems->OnSelectItem.Invoke(picker->partialItems->GetTransform()->Find("roof_top")->GetSceneObject());
    ColorHelper::OnColorChanged.Invoke({0.95f, 0.95f, 0.95f, 1}, {1, 1, 1, 1});
    for (int i = 0; i < 40; ++i) Engine::Tick();  // past the roof's flash
    EXPECT_TRUE(Bluish(Door()));
    Keep("paint-screen.png", false);
    // The first picture shows the paint screen; with the canvas off, the second shows only the
    // scene.
    SceneObject::Find("/UICanvas")->SetActive(false);
    Frames(2);
    Keep("paint-two-colours.png", true);
}

}  // namespace
