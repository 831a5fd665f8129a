#include "Common/Main.h"

#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "Helper/CameraHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/QualityHelper.h"
#include "Helper/UpgradeUpdateHelper.h"
#include "Helper/UserHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Startup/ProtocolView.h"
#include "Views/Startup/UpgradeUpdateView.h"
#include "Views/Web/App2WebView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/StorageHelper.h"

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
    SceneObject* object = SceneObject::Find(path);
    return object ? object->Get<Camera>() : nullptr;
}

// Goes on in this frame when ready holds, else in the first frame in which it does.
Routine Until(bool (*ready)()) {
    if (ready()) co_return;
    const WaitUntil holds{ready};
    co_await holds;
}

// The enterprise content; a failure that leaves the car list missing, which the start-up waits
// for, offers the retry dialog.
void SyncEnterpriseContent() {
    ConfigHelper::SyncEnterpriseContent(UserHelper::EntAlias, [](bool success) {
        if (success || ConfigHelper::IsReady()) return;
        MessageBoxView::Display(ConfigHelper::networkAnomalyLocalized.Text(), ConfigHelper::confirmLocalized.Text(), "",
                                "", [] { SyncEnterpriseContent(); });
    });
}

void RecordUsageTime() { ConfigHelper::SetUsageTime(std::to_string(static_cast<long long>(Time::RealTime()))); }
}  // namespace

void Main::Awake() {
    quitHookToken = Application::AddWantsToQuit([this] { return WantsToQuit(); });
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    Screen::SetAutorotate(ScreenOrientation::LandscapeLeft, true);
    Screen::SetAutorotate(ScreenOrientation::LandscapeRight, true);
    Screen::SetAutorotate(ScreenOrientation::Portrait, false);
    Screen::SetAutorotate(ScreenOrientation::PortraitUpsideDown, false);
    GraphicsQuality::SetVSyncCount(2);
    ConfigHelper::Init();
    ProtocolView::openAgreementPolicy = ConfigHelper::OpenAgreementPolicy;
    CameraHelper::Main = CameraAt("/Vantor/Main Camera");
    CameraHelper::UICamera = CameraAt("/UICanvas/UICamera");
    UIManager::CheckSafeArea();
    if (ConfigHelper::NewInstall() != ConfigHelper::Version()) ConfigHelper::SetNewInstall(ConfigHelper::Version());
}

void Main::Start() {
    // After every object of the first scene is made, before the start-up routine.
    QualityHelper::Init();
    StartCoroutine(StartUp());
}

void Main::Bind(const std::string& deviceId) const {
    APIHelper::Init(Address, MallAddress, StorageHelper::Key, deviceId);
    APIHelper::SetLocationAddress(ConfigHelper::AppSetting().LocationAddress);
}

Routine Main::StartUp() {
    if (CameraHelper::Main) CameraHelper::Main->GetSceneObject()->SetActive(true);
    const std::string accepted = ConfigHelper::Protocol();
    if (accepted.empty() || accepted != ConfigHelper::Version()) {
        Bind(ConfigHelper::TempDeviceId());
        const Ref<ProtocolView> agreement = UIManager::Show<ProtocolView>();
        const WaitWhile shown{[&agreement] { return static_cast<bool>(agreement); }};
        co_await shown;
    }
    Bind(ConfigHelper::DeviceId());
    if (!Application::IsDebugBuild()) Debug::SetLogEnabled(false);
    const ::AppSetting& setting = ConfigHelper::AppSetting();
    if (!setting.NoLogin) UserHelper::Init();

    if (setting.EntAlias.empty()) {
        ConfigHelper::SyncWebConfig(true);
        Routine ready = Until(ConfigHelper::IsReady);
        co_await std::move(ready);
        if (UpgradeUpdateHelper::CheckUpgradeUpdate()) {
            if (auto* prompt = UIManager::Show<UpgradeUpdateView>())
                prompt->startupLogoView = [] { UIManager::StartupLogoView(); };
        } else {
            UIManager::StartupLogoView();
        }
    } else if (setting.NoLogin) {
        ConfigHelper::SyncWebConfig(true);
        UIManager::ShowHomeView();
        Routine ready = Until(ConfigHelper::IsReady);
        co_await std::move(ready);
    } else {
        ConfigHelper::SyncWebConfig(false);
        const bool enterpriseUser = !UserHelper::EntAlias.empty();
        const std::string& screen = enterpriseUser ? setting.HomeView : setting.LoginView;
        if (!screen.empty()) UIManager::Add(screen);
        Routine generic = Until(ConfigHelper::GenericContentReady);
        co_await std::move(generic);
        if (enterpriseUser) {
            SyncEnterpriseContent();
            Routine ready = Until(ConfigHelper::IsReady);
            co_await std::move(ready);
        }
    }
    ConfigHelper::PreDownloadStartUpContent();
}

void Main::Update() {
    if (Input::GetKeyUp(Key::Escape) && !UIManager::GetView<App2WebView>()) QuitApplication(false);
    if (UIManager::canSetUILayout) UIManager::SetUILayout();
}

void Main::OnApplicationPause(bool paused) {
    if (paused) RecordUsageTime();
}

void Main::OnApplicationQuit() { RecordUsageTime(); }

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
        quitMessageBox = MessageBoxView::Display(
            exitApplicationLocalized.Text(), exitLocalized.Text(), "", cancelLocalized.Text(), [this] { Exit(); },
            nullptr, [this] { quitMessageBox = nullptr; });
    } catch (const std::exception&) {
        quitMessageBox = nullptr;
    }
    if (!quitMessageBox) {
        Exit();
        return;
    }
    quitMessageBox->GetTransform()->SetParent(UIManager::Root(), KeepPose::Local);
}
