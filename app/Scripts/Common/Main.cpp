#include "Common/Main.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "Helper/CameraHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Web/App2WebView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Main)

const LocalizedString Main::exitApplicationLocalized{"CS/Main/您是否要退出应用"};
const LocalizedString Main::exitLocalized{"CS/Main/退出"};
const LocalizedString Main::cancelLocalized{"CS/Main/取消"};

void Main::SerializeFields(FieldVisitor& v) {
    v("Address", Address);
    v("MallAddress", MallAddress);
}

namespace {
Camera* CameraAt(std::string_view path) {
    GameObject* object = GameObject::Find(path);
    return object ? object->GetComponent<Camera>() : nullptr;
}
}  // namespace

void Main::Awake() {
    quitHookToken = Application::AddWantsToQuit([this] { return WantsToQuit(); });
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    Screen::SetAutorotate(ScreenOrientation::LandscapeLeft, true);
    Screen::SetAutorotate(ScreenOrientation::LandscapeRight, true);
    Screen::SetAutorotate(ScreenOrientation::Portrait, false);
    Screen::SetAutorotate(ScreenOrientation::PortraitUpsideDown, false);
    QualitySettings::SetVSyncCount(2);
    CameraHelper::Main = CameraAt("/Vantor/Main Camera");
    CameraHelper::UICamera = CameraAt("/UICanvas/UICamera");
    UIManager::CheckSafeArea();
}

void Main::Update() {
    if (Input::GetKeyUp(KeyCode::Escape) && !UIManager::GetView<App2WebView>()) QuitApplication(false);
    if (UIManager::canSetUILayout) UIManager::SetUILayout();
}

void Main::OnDestroy() { Application::RemoveWantsToQuit(quitHookToken); }

bool Main::WantsToQuit() {
    bool allowed = allowQuitting;
    if (!allowed) QuitApplication(false);
    return allowed;
}

void Main::Exit() {
    allowQuitting = true;
    Application::Quit();
}

void Main::QuitApplication(bool forceQuit) {
    if (forceQuit) {
        Exit();
        return;
    }
    if (quitMessageBox) return;
    try {
        quitMessageBox = MessageBoxView::Display(exitApplicationLocalized.Text(), exitLocalized.Text(), "", cancelLocalized.Text(),
                                                 [this] { Exit(); }, nullptr, [this] { quitMessageBox = nullptr; });
    } catch (const std::exception&) {
        quitMessageBox = nullptr;
    }
    if (!quitMessageBox) {
        Exit();
        return;
    }
    quitMessageBox->transform()->SetParent(UIManager::Root(), false);
}
