#include "Views/Startup/StartupView.h"

#include "engine/Input.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "Helper/ConfigHelper.h"
#include "UIExtensions/UIManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(StartupView)

namespace {
constexpr float kButtonInset = 200;
}  // namespace

void StartupView::SerializeFields(FieldVisitor& v) {
    v("detailPage", detailPage);
    v("detailTemplate", detailTemplate);
    v("pageCount", pageCount);
}

void StartupView::Awake() {
    auto find = [this](std::string_view path) { return transform()->Find(path); };
    leftBtn = dynamic_cast<RectTransform*>(find("Left"));
    rightBtn = dynamic_cast<RectTransform*>(find("Right"));
    left = leftBtn->Get<Button>();
    right = rightBtn->Get<Button>();
    enter = find("Enter")->Get<Button>();
    left->onClick.AddListener([this] {
        if (autoMotionLock) return;
        detailPage->AutoMotion(false);
        autoMotionLock = true;
    });
    right->onClick.AddListener([this] {
        if (autoMotionLock) return;
        detailPage->AutoMotion(true);
        autoMotionLock = true;
    });
    enter->onClick.AddListener([this] {
        Leave();
        ConfigHelper::SetShowStartupView(ConfigHelper::StartUpContentTimestamp());
    });
}

void StartupView::Start() {
    // The pager is set up once it has woken up itself.
    InitForLocal();
    StartTimer();
}

void StartupView::OnDestroy() {
    if (!detailPage) return;
    detailPage->OnBeginSwitch.Unsubscribe(beginToken_);
    detailPage->OnEndSwitch.Unsubscribe(endToken_);
}

void StartupView::InitForLocal() {
    beginToken_ = detailPage->OnBeginSwitch.Subscribe([this](int index) { LoadPageForLocal(index); });
    endToken_ = detailPage->OnEndSwitch.Subscribe([this](int index) { OnEndSwitchForLocal(index); });
    detailPage->Init(Orientation::HORIZONTAL, pageCount, 0);
}

void StartupView::LoadPageForLocal(int index) {
    if (detailPage->Item(index)) return;
    SceneObject* page = Instantiate(detailTemplate.Get(), detailTemplate->transform()->Parent());
    page->SetActive(true);
    detailPage->SetItem(index, static_cast<RectTransform*>(page->transform()));
}

void StartupView::OnEndSwitchForLocal(int index) {
    if (index + 1 < pageCount) LoadPageForLocal(index + 1);
    left->interactable = index > 0;
    right->interactable = index < pageCount - 1;
    detailsIndex = index;
    if (index == pageCount - 1) enter->sceneObject()->SetActive(true);
    autoMotionLock = false;
}

void StartupView::StartTimer() {
    currentTime = Time::time();
    timing = true;
}

void StartupView::StopTimer() { timing = false; }

void StartupView::Update() {
    if (Input::GetMouseButtonDown(0)) StopTimer();
    if (Input::GetMouseButtonUp(0)) StartTimer();
    if (!timing || Time::time() - currentTime <= intervalTime) return;

    currentTime = Time::time();
    const int target = pageCount > 0 ? (detailsIndex + 1) % pageCount : detailsIndex + 1;
    if (target != 0)
        detailPage->SwitchPage(target, true);
    else
        Leave();
}

void StartupView::Leave() {
    StopTimer();
    if (showHomeView) showHomeView();
    UIManager::Remove(this);
}

void StartupView::Layout(bool) {
    const RectOffset& padding = UIManager::Padding();
    leftBtn->SetAnchoredPosition({static_cast<float>(padding.left) + kButtonInset, 0});
    rightBtn->SetAnchoredPosition({-(static_cast<float>(padding.right) + kButtonInset), 0});
}
