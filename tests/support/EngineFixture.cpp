/*
 * Gives each test an engine started afresh over folders of its own, and on request builds the
 * app's scene and drives it with keys and clicks. SetUp makes the folders and Restart points the
 * engine at them; a test may call Restart again to start over on the same files. SceneFixture sets
 * the device on top, and BuildScene fills vantor_ and canvas_, which Views and BuildPixelScene
 * rely on.
 */
#include "support/EngineFixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Render/Texture.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "support/PointerSteps.h"

using namespace engine;

namespace testing_support {

void EngineFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep tests run in parallel processes out of each
    // other's folders.
    root_ = std::filesystem::temp_directory_path() / "quillane-tests" /
            (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(getpid()));
    // A run that was killed never reached TearDown, and its process id can come round again.
    std::filesystem::remove_all(root_);
    dataDir_ = root_ / "data";
    cacheDir_ = root_ / "cache";
    fixtureResources_ = root_ / "resources";
    for (const auto& dir : {dataDir_, cacheDir_, fixtureResources_}) std::filesystem::create_directories(dir);
    Restart();
}

// Changes the engine only: vantor_ and canvas_ keep their old values until BuildScene assigns them
// again.
void EngineFixture::Restart() const {
    Engine::Reset();
    Time::SetClock(std::make_unique<SteppedClock>(kStep));
    Application::SetFolders(dataDir_, cacheDir_, QUILLANE_RESOURCES_DIR);
    Resources::AddFolder(fixtureResources_);
    Application::SetMachineIdFile(root_ / "machine-id");  // none unless a test writes it
}

void EngineFixture::TearDown() {
    Engine::Reset();
    // With an error code a failed removal does not throw, so leftovers do not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void EngineFixture::WriteResource(std::string_view name, std::string_view json) const {
    std::filesystem::path path = fixtureResources_ / (std::string(name) + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
}

void EngineFixture::WritePng(const std::string& path, int width, int height) const {
    std::filesystem::create_directories((fixtureResources_ / path).parent_path());
    const std::vector<uint8_t> png = Texture2D(width, height).EncodeToPNG();
    std::ofstream(fixtureResources_ / path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void EngineFixture::Frames(int count) { Engine::RunFrames(count); }

void EngineFixture::PressKeys(Key modifier, Key key) {
    Input::PressKey(modifier);
    Input::PressKey(key);
    Engine::Tick();
    // Released first, so that the key is never held without its modifier.
    Input::ReleaseKey(key);
    Input::ReleaseKey(modifier);
    Engine::Tick();
}

void SceneFixture::SetUp() {
    EngineFixture::SetUp();
    Screen::SetDevice(Device(2560, 1440, {0, 0, 2560, 1440}));
}

DeviceProfile SceneFixture::Device(int width, int height, Rect safeArea) {
    DeviceProfile d;
    d.width = width;
    d.height = height;
    d.safeArea = safeArea;
    d.orientation = ScreenOrientation::LandscapeLeft;
    return d;
}

void SceneFixture::BuildScene() {
    vantor_ = SceneObject::Create("Vantor");
    SceneObject::Create("Main Camera", vantor_->GetTransform())->Add<Camera>();

    canvas_ = SceneObject::Create("UICanvas", nullptr, true);
    canvas_->SetLayer(Layers::ByName("UI"));
    auto* scaler = canvas_->Add<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::WholeReference;
    // The 2560x1440 device gives 2560/3640 ≈ 0.7033 and 1440/2048 ≈ 0.7031, so either axis makes a
    // canvas unit about 0.70 pixels.
    scaler->SetReferenceResolution({3640, 2048});
    canvas_->Add<Canvas>();
    for (const char* layer : {"Views", "TopViews"}) {
        auto* rect =
            static_cast<RectTransform*>(SceneObject::Create(layer, canvas_->GetTransform(), true)->GetTransform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
    }
    SceneObject::Create("UICamera", canvas_->GetTransform())->Add<Camera>();
    SceneObject::Create("EventSystem")->Add<EventSystem>();
}

Vector2 SceneFixture::CentreOf(const SceneObject* element) {
    Vector3 corners[4];
    static_cast<RectTransform*>(element->GetTransform())->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the pivot is:
    // (100, 200) and (300, 260) give (200, 230).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

void SceneFixture::BuildPixelScene() {
    BuildScene();
    auto* scaler = canvas_->Get<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1;
    Engine::Tick();
}

Transform* SceneFixture::Views() const { return canvas_->GetTransform()->Find("Views"); }

void SceneFixture::Click(const SceneObject* target) {
    ASSERT_NE(target, nullptr);
    // CentreOf casts without a check, so a plain Transform has to be stopped here; the ASSERT
    // leaves Click only, and the calling test goes on.
    ASSERT_NE(dynamic_cast<RectTransform*>(target->GetTransform()), nullptr);
    Press(CentreOf(target));
    Release();
}

}  // namespace testing_support
