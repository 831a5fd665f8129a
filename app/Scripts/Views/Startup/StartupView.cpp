#include "Views/Startup/StartupView.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "Helper/ConfigHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(StartupView)

namespace {
constexpr float kButtonInset = 200;
constexpr float kFitSeconds = 0.2f;
constexpr float kBackdropAlpha = 0.2f;
constexpr float kBackdropFade = 0.5f;

enum DetailType { kText = 1, kPicture = 2, kVideoFile = 3, kVideoStream = 6 };

bool IsPage(const Models::Detail& detail) {
    return detail.Type == kText || detail.Type == kPicture || detail.Type == kVideoFile || detail.Type == kVideoStream;
}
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
    startupContent = ConfigHelper::GetADContent(ADType::StartUpAD, true, 0);
    if (startupContent) {
        std::copy_if(startupContent->Details.begin(), startupContent->Details.end(), std::back_inserter(details), IsPage);
        usingLocal = false;
        InitForRemote();
    } else {
        usingLocal = true;
        InitForLocal();
    }
    StartTimer();
}

void StartupView::OnDestroy() {
    if (!groupName.empty()) WebTextureHelper::DestroyByGroup(groupName);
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
    UpdateArrows(index);
    detailsIndex = index;
    if (index == pageCount - 1) enter->sceneObject()->SetActive(true);
    autoMotionLock = false;
}

void StartupView::InitForRemote() {
    beginToken_ = detailPage->OnBeginSwitch.Subscribe([this](int index) { LoadPageForRemote(index); });
    endToken_ = detailPage->OnEndSwitch.Subscribe([this](int index) { OnEndSwitchForRemote(index); });
    pageCount = static_cast<int>(details.size());
    detailPage->Init(Orientation::HORIZONTAL, pageCount, 0);
}

void StartupView::LoadPageForRemote(int index) {
    if (index >= pageCount || detailPage->Item(index)) return;
    const Models::Detail& detail = details[static_cast<size_t>(index)];
    SceneObject* page = Instantiate(detailTemplate.Get(), detailTemplate->transform()->Parent());
    page->SetName(std::to_string(index + 1));
    Transform* root = page->transform();
    root->Find("Title")->Get<Text>()->text = detail.Title;
    auto* picture = static_cast<RectTransform*>(root->Find("Picture"));
    if (detail.Type == kPicture) {
        picture->sceneObject()->SetActive(true);
        root->Find("Placeholder")->sceneObject()->SetActive(true);
        const std::string group = sceneObject()->Name();
        const Ref<RectTransform> fitted = picture;
        const Ref<StartupView> self = this;
        groupName = group;  // from the first request, so that closing early frees it too
        WebTextureHelper::Load(
            detail.Content, group, picture->Get<RawImage>(),
            [self, fitted] {
                if (!self) return;
                const Ref<RawImage> image = fitted ? fitted->Get<RawImage>() : nullptr;
                if (image && image->texture)
                    self->SetAspectRatio({static_cast<float>(image->texture->width()), static_cast<float>(image->texture->height())}, fitted.Get());
            },
            nullptr);
    } else if (detail.Type == kText) {
        picture->SetAnchorMin({0, 0});
        picture->SetAnchorMax({1, 1});
        picture->SetSizeDelta({0, 0});
        picture->sceneObject()->SetActive(true);
        Tweens::Fade(picture->Get<RawImage>(), kBackdropAlpha, kBackdropFade);
        Transform* content = root->Find("Content");
        content->sceneObject()->SetActive(true);
        content->Get<Text>()->text = detail.Content;
    }
    page->SetActive(true);
    detailPage->SetItem(index, static_cast<RectTransform*>(root));
}

void StartupView::OnEndSwitchForRemote(int index) {
    LoadPageForRemote(index + 1);
    UpdateArrows(index);
    if (pageCount >= 2) detailsIndex = index;  // one page shows no dots and lights none
    if (index == pageCount - 1) enter->sceneObject()->SetActive(true);
    autoMotionLock = false;
}

void StartupView::UpdateArrows(int index) {
    left->interactable = index > 0;
    right->interactable = index < pageCount - 1;
}

void StartupView::SetAspectRatio(Vector2 target, RectTransform* image) const {
    const Rect page = static_cast<RectTransform*>(detailPage->transform())->rect();
    const bool fullHeight = page.width / page.height >= target.x / target.y;
    const Vector2 anchorMin = fullHeight ? Vector2{0.5f, 0} : Vector2{0, 0.5f};
    const Vector2 anchorMax = fullHeight ? Vector2{0.5f, 1} : Vector2{1, 0.5f};
    const Vector2 size = fullHeight ? Vector2{page.height * target.x / target.y, 0} : Vector2{0, page.width * target.y / target.x};
    const Ref<RectTransform> rect = image;
    const Vector2 fromMin = image->AnchorMin(), fromMax = image->AnchorMax(), fromSize = image->SizeDelta();
    Tweens::To(0.0f, 1.0f, kFitSeconds, [=](float t) {
        if (!rect) return;
        rect->SetAnchorMin(Vector2::Lerp(fromMin, anchorMin, t));
        rect->SetAnchorMax(Vector2::Lerp(fromMax, anchorMax, t));
        rect->SetSizeDelta(Vector2::Lerp(fromSize, size, t));
    }).SetTarget(image);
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
