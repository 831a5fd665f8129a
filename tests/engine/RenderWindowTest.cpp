// The window under SDL's offscreen video driver: its size, its samples and its title.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/Window.h"
#include "RenderOffscreenFixture.h"

using namespace engine;
using namespace render_test;

namespace {

using RenderWindowTest = testing_support::EngineFixture;

TEST_F(RenderWindowTest, WindowSizeIsTheDeviceProfile) {
    // The last argument 0 keeps a driver already set in the environment, so the tests can also be
    // run on another one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The first inset, 10, moves the safe area's x to 10 and narrows it from 240 to 230. The last,
    // 20, moves its y to 20 and cuts the height from 160 to 140.
    if (!Display::Open(DisplayMode::Window, 240, 160, {10, 0, 0, 20})) GTEST_SKIP() << "no window system";
    EXPECT_EQ(Screen::Width(), 240);
    EXPECT_EQ(Screen::Height(), 160);
    EXPECT_EQ(Screen::SafeArea(), (engine::Rect{10, 20, 230, 140}));
    Engine::Tick();
    EXPECT_TRUE(Display::WriteScreenshot(root_ / "window.png"));
    Display::Close();
}

TEST_F(RenderWindowTest, TheWindowIsMultisampled) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!Display::Open(DisplayMode::Window, 160, 90)) GTEST_SKIP() << "no window system";
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -6});
    camera->backgroundColor = Color::Black();
    SceneObject* square = SceneObject::Create("Square");
    square->Add<MeshSource>()->sharedMesh = Quad({1, 1});
    square->Add<MeshRenderer>()->SetSharedMaterials({MakeMaterial("Unlit/Texture", Color::White())});
    // The slant makes the edges cut through pixels. An upright square could end exactly on pixel
    // borders and leave none partly covered, with or without multisampling.
    square->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 30));
    Engine::Tick();
    Texture2D frame(160, 90);
    frame.ReadPixels({0, 0, 160, 90}, 0, 0);
    EXPECT_GT(PartlyCovered(frame.GetPixels32()), 20);
    Display::Close();
    // Closing the window puts the null backend back in place.
    EXPECT_NE(dynamic_cast<NullRenderBackend*>(Engine::GetRenderBackend()), nullptr);
}

TEST_F(RenderWindowTest, TheWindowShowsTheTitleTheAppGives) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // There is no window yet, so the title has to be kept until Open makes one. The second
    // SetTitle below changes a live window.
    Window::SetTitle("Probe title");
    if (!Display::Open(DisplayMode::Window, 240, 160)) GTEST_SKIP() << "no window system";
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()), "Probe title");
    Window::SetTitle("Renamed");
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()), "Renamed");
    Display::Close();
}

}  // namespace
