/*
 * Starts the Main component in a built scene and checks its bring-up, its back key, its handling
 * of quit requests and the layout on a notched screen. Back key and platform quit lead to the same
 * confirmation dialog, and the application quits only through that dialog's left button. The tests
 * find the dialog by searching below the UI root.
 */
#include <gtest/gtest.h>

#include "Common/Main.h"
#include "Helper/CameraHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Web/App2WebView.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MainTest : public testing_support::SceneFixture {
protected:
    Main* StartApp() {
        // The scene comes first, because Main looks up its cameras and UI roots there.
        BuildScene();
        return SceneObject::Create("Main")->Add<Main>();
    }
    static MessageBoxView* QuitDialog() {
        auto boxes = UIManager::Root()->GetAllInChildren<MessageBoxView>();
        return boxes.empty() ? nullptr : boxes.front();
    }
    static size_t DialogCount() { return UIManager::Root()->GetAllInChildren<MessageBoxView>().size(); }
    // Holds the key for one frame and leaves it up for another, so that a second call counts as a
    // new press.
    void PressBack() {
        Input::PressKey(Key::Escape);
        Frames(1);
        Input::ReleaseKey(Key::Escape);
        Frames(1);
    }
};

TEST_F(MainTest, BringUpSetsScreenCamerasAndLayout) {
    StartApp();
    EXPECT_EQ(GraphicsQuality::VSyncCount(), 2);
    EXPECT_TRUE(Screen::IsAutorotateAllowed(ScreenOrientation::LandscapeRight));
    EXPECT_FALSE(Screen::IsAutorotateAllowed(ScreenOrientation::Portrait));
    EXPECT_EQ(CameraHelper::Main.Get(), SceneObject::Find("/Vantor/Main Camera")->Get<Camera>());
    EXPECT_EQ(CameraHelper::UICamera.Get(), SceneObject::Find("/UICanvas/UICamera")->Get<Camera>());
    EXPECT_FALSE(UIManager::canSetUILayout) << "a device without a notch never checks the orientation";
}

TEST_F(MainTest, BackKeyAsksBeforeQuittingOnceAtATime) {
    StartApp();
    PressBack();
    MessageBoxView* dialog = QuitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTransform()->Parent(), UIManager::Root()) << "above both view layers";
    EXPECT_EQ(dialog->titleText->text, "您是否要退出应用");
    EXPECT_FALSE(dialog->midBtn->GetSceneObject()->ActiveSelf());
    PressBack();
    // The second press must not stack another dialog on the open one.
    EXPECT_EQ(DialogCount(), 1u);

    Click(dialog->rightBtn->GetSceneObject());  // cancel
    // The closed dialog leaves the tree in the next frame, so counting before it could still find
    // it.
    Frames(1);
    EXPECT_EQ(DialogCount(), 0u);
    EXPECT_FALSE(Application::IsQuitting());
    PressBack();
    ASSERT_NE(QuitDialog(), nullptr) << "cancelling forgets the dialog";
    Click(QuitDialog()->leftBtn->GetSceneObject());  // exit
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(MainTest, BackKeyIsLeftToAnOpenWebPage) {
    StartApp();
    UIManager::Show<App2WebView>(App2WebParameter{"about:blank", false, true});
    PressBack();
    EXPECT_EQ(DialogCount(), 0u);
}

// The first request is turned into the dialog, and repeating it neither quits nor opens a second
// one.
TEST_F(MainTest, PlatformQuitIsRefusedUntilConfirmed) {
    StartApp();
    Application::Quit();
    EXPECT_FALSE(Application::IsQuitting());
    ASSERT_NE(QuitDialog(), nullptr);
    Application::Quit();
    EXPECT_EQ(DialogCount(), 1u);
    Click(QuitDialog()->leftBtn->GetSceneObject());
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(MainTest, NotchedDeviceRelaysOutAfterTurning) {
    // The device must be set before the app starts, because the notch decides at bring-up whether
    // the orientation is watched at all.
    Screen::SetDevice(Device(2400, 1080, {100, 0, 2200, 1000}));
    StartApp();
    ASSERT_TRUE(UIManager::canSetUILayout);
    // A 4551.1 × 2048 canvas on a 2200 × 1000 safe area: 45 units too wide, 20 too short.
    EXPECT_EQ(UIManager::Padding(), (RectOffset{45, 0, 0, 20}));
    DeviceProfile turned = Screen::Device();
    turned.orientation = ScreenOrientation::LandscapeRight;
    Screen::SetDevice(turned);
    Frames(1);
    // The notch is now on the other side: the 45 units move from left to right while the bottom
    // keeps its 20.
    EXPECT_EQ(UIManager::Padding(), (RectOffset{0, 45, 0, 20}));
}

}  // namespace
