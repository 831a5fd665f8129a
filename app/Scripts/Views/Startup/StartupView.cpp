/*
 * Runs the introductory pages and then opens the home view. Start chooses between the entries of a
 * start-up advert and the built-in pages, and each source has its own pair of handlers for the
 * pager's switch events. In both, the begin event builds the page being entered, and the end event
 * builds the next one, updates arrows and dots, shows the Enter button on the last page and
 * unlocks the arrows. A timer checked in Update moves on by itself when the screen is left alone,
 * and leaves after the last page.
 */
#include "Views/Startup/StartupView.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI/Text.h"
#include "engine/Video/VideoPlayer.h"
#include "Helper/BundleHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(StartupView)

namespace {
constexpr float kButtonInset = 200;
constexpr float kFitSeconds = 0.2f;
constexpr float kBackdropAlpha = 0.2f;
constexpr float kFadeInSeconds = 0.5f;
constexpr float kDotSeconds = 0.25f;
constexpr float kDotDimmed = 0.5f;
constexpr float kDotPitch = 56;
constexpr float kBuiltInVideoSpeed = 0.6f;
constexpr const char* kBuiltInPages = "UI/StartupView/";

enum DetailType { kText = 1, kPicture = 2, kVideoFile = 3, kVideoStream = 6 };

// Entries of other types are dropped before the pages are counted, so they leave neither an empty
// page nor a dot.
bool IsPage(const Models::Detail& detail) {
    return detail.Type == kText || detail.Type == kPicture || detail.Type == kVideoFile || detail.Type == kVideoStream;
}
bool IsVideo(const Models::Detail& detail) { return detail.Type == kVideoFile || detail.Type == kVideoStream; }

// A fraction as a whole percentage ("P0").
std::string WholePercent(float fraction) { return std::to_string(std::lround(fraction * 100)) + "%"; }
}  // namespace

void StartupView::SerializeFields(FieldVisitor& v) {
    v("detailPage", detailPage);
    v("detailTemplate", detailTemplate);
    v("pageSizes", pageSizes);
}

void StartupView::Awake() {
    leftBtn = GetTransform()->Find<RectTransform>("Left");
    rightBtn = GetTransform()->Find<RectTransform>("Right");
    scrollPageRect = GetTransform()->Find<RectTransform>("ScrollPage");
    dotTemplate = GetTransform()->Find<SceneObject>("Dots/Template");
    left = leftBtn->Get<Button>();
    right = rightBtn->Get<Button>();
    enter = GetTransform()->Find<Button>("Enter");
    left->onClick.Subscribe([this] {
        // The lock is held from a tap until the pager reports the end of the switch, so quick taps
        // on either arrow cannot start a second motion during the first.
        if (autoMotionLock) return;
        detailPage->AutoMotion(false);
        autoMotionLock = true;
    });
    right->onClick.Subscribe([this] {
        if (autoMotionLock) return;
        detailPage->AutoMotion(true);
        autoMotionLock = true;
    });
    enter->onClick.Subscribe([this] {
        Leave();
        // Only the Enter button records that this content has been shown; leaving by the timer
        // does not. The call needs nothing from the view, which Leave has already removed.
        ConfigHelper::SetShowStartupView(ConfigHelper::StartUpContentTimestamp());
    });
}

void StartupView::Start() {
    // The pager is set up once it has woken up itself.
    startupContent = ConfigHelper::GetADContent(ADType::StartUpAD, true, 0);
    if (startupContent) {
        std::copy_if(startupContent->Details.begin(), startupContent->Details.end(), std::back_inserter(details),
                     IsPage);
        usingLocal = false;
        InitForRemote();
    } else {
        usingLocal = true;
        InitForLocal();
    }
    StartTimer();
}

void StartupView::OnDestroy() {
    textures.clear();
    // The group name is set by the first remote picture request and stays empty when there was
    // none, in which case there is nothing to free.
    if (!groupName.empty()) WebTextureHelper::DestroyByGroup(groupName);
    // The pager's handlers hold a bare pointer to this view, so their subscriptions are given up
    // together with it.
    pageSubscriptions_.clear();
}

Vector2 StartupView::PageSize() const {
    const Rect page = scrollPageRect->GetRect();
    return {page.width, page.height};
}

// Makes one dot per page, in page order, so that a page index is also an index into dots. The
// offset is counted from the middle of the row: 3 dots stand at -56, 0 and 56, and 4 at -84, -28,
// 28 and 84.
void StartupView::MakeDots(int count) {
    for (int i = 0; i < count; ++i) {
        SceneObject* dot = Instantiate(dotTemplate.Get(), dotTemplate->GetTransform()->Parent());
        dot->SetName(std::to_string(i));
        // A centred row.
        dot->GetTransform()->Find<RectTransform>("")->SetAnchoredPosition(
            {kDotPitch * (static_cast<float>(i) - static_cast<float>(count - 1) / 2), 0});
        dot->SetActive(true);
        dots.emplace_back(dot->Get<Image>());
    }
}

// Also records the settled page in detailsIndex, which Update and the next switch read. At the
// first call it is -1 and there is no dot to dim.
void StartupView::LightDot(int index) {
    if (detailsIndex != -1) Tweens::Fade(dots[static_cast<size_t>(detailsIndex)].Get(), kDotDimmed, kDotSeconds);
    Tweens::Fade(dots[static_cast<size_t>(index)].Get(), 1, kDotSeconds);
    detailsIndex = index;
}

void StartupView::InitForLocal() {
    // The list of sizes decides how many built-in pages there are, so it needs an entry for the
    // video page too, although that entry's size is not used for fitting.
    pageCount = static_cast<int>(pageSizes.size());
    MakeDots(pageCount);
    // One place per page; the first stays null because that page is a video.
    textures.assign(pageSizes.size(), nullptr);
    // Both handlers are attached before Init, so that no switch event from the first page on is
    // missed.
    pageSubscriptions_.emplace_back(
        detailPage->OnBeginSwitch.Subscribe([this](int index) { LoadPageForLocal(index); }));
    pageSubscriptions_.emplace_back(
        detailPage->OnEndSwitch.Subscribe([this](int index) { OnEndSwitchForLocal(index); }));
    detailPage->Init(Orientation::HORIZONTAL, pageCount, 0);
}

// Has no upper range check of its own: the pager passes existing pages, and OnEndSwitchForLocal
// tests index + 1 before calling.
void StartupView::LoadPageForLocal(int index) {
    if (detailPage->Item(index)) return;
    SceneObject* page = Instantiate(detailTemplate.Get(), detailTemplate->GetTransform()->Parent());
    page->SetActive(true);
    Transform* root = page->GetTransform();
    const std::string name = kBuiltInPages + std::to_string(index);
    // The first built-in page is a video clip and the others are still pictures, each found by its
    // index, such as "UI/StartupView/2".
    if (index == 0) {
        Transform* video = root->Find<Transform>("Video");
        video->GetSceneObject()->SetActive(true);
        auto* image = video->Get<RawImage>();
        Tweens::Fade(image, 1, kFadeInSeconds);
        auto* player = video->Get<VideoPlayer>();
        player->playbackSpeed = kBuiltInVideoSpeed;
        const Ref<RawImage> shown = image;
        const Ref<VideoPlayer> playing = player;
        const Ref<StartupView> self = this;
        // The texture is available only once the player is prepared, and by then the view or the
        // page may be gone.
        player->prepareCompleted.Subscribe([self, shown, playing] {
            if (!self || !shown || !playing) return;
            shown->texture = playing->GetTexture();
            SetAspectRatio(self->PageSize(), shown.Get());
        });
        player->SetClip(name);
        player->Play();
    } else {
        auto* picture = root->Find<RectTransform>("Picture");
        picture->GetSceneObject()->SetActive(true);
        auto* image = picture->Get<RawImage>();
        Tweens::Fade(image, 1, kFadeInSeconds);
        auto texture = std::make_shared<Texture2D>(1, 1);
        const auto bytes = Resources::LoadBytes(name, {".png", ".jpg"});
        if (bytes && texture->LoadImage(*bytes)) {
            texture->wrapMode = TextureWrapMode::Clamp;
            textures[static_cast<size_t>(index)] = texture;
            image->texture = texture;
        }
        // The fit uses the configured size instead of the texture's, so the page is laid out even
        // when its picture could not be loaded.
        SetAspectRatio(PageSize(), pageSizes[static_cast<size_t>(index)], picture);
    }
    detailPage->SetItem(index, root->Find<RectTransform>(""));
}

void StartupView::OnEndSwitchForLocal(int index) {
    if (index + 1 < pageCount) LoadPageForLocal(index + 1);
    UpdateArrows(index);
    LightDot(index);
    // Once shown, the button stays, also when the user goes back to an earlier page.
    if (index == pageCount - 1) enter->GetSceneObject()->SetActive(true);
    autoMotionLock = false;
}

void StartupView::InitForRemote() {
    pageSubscriptions_.emplace_back(
        detailPage->OnBeginSwitch.Subscribe([this](int index) { OnBeginSwitchForRemote(index); }));
    pageSubscriptions_.emplace_back(
        detailPage->OnEndSwitch.Subscribe([this](int index) { OnEndSwitchForRemote(index); }));
    pageCount = static_cast<int>(details.size());
    // A single page gets no dots. LightDot is then not called and detailsIndex stays -1, which
    // Update handles as well.
    if (pageCount >= 2) MakeDots(pageCount);
    detailPage->Init(Orientation::HORIZONTAL, pageCount, 0);
}

// Builds an advert page once, according to the type of its entry. The end handler passes index + 1
// unchecked, so the test against pageCount is needed after the last page.
void StartupView::LoadPageForRemote(int index) {
    if (index >= pageCount || detailPage->Item(index)) return;
    const Models::Detail& detail = details[static_cast<size_t>(index)];
    SceneObject* page = Instantiate(detailTemplate.Get(), detailTemplate->GetTransform()->Parent());
    page->SetName(std::to_string(index + 1));
    Transform* root = page->GetTransform();
    root->Find<Text>("Title")->text = detail.Title;
    auto* picture = root->Find<RectTransform>("Picture");
    if (detail.Type == kPicture) {
        picture->GetSceneObject()->SetActive(true);
        root->Find<SceneObject>("Placeholder")->SetActive(true);
        const std::string group = GetSceneObject()->Name();
        const Ref<RawImage> fitted = picture->Get<RawImage>();
        const Ref<StartupView> self = this;
        groupName = group;  // from the first request, so that closing early frees it too
        WebTextureHelper::Load(
            detail.Content, group, fitted.Get(),
            [self, fitted] {
                if (self && fitted && fitted->texture) SetAspectRatio(self->PageSize(), fitted.Get());
            },
            nullptr);
    } else if (IsVideo(detail)) {
        // The player gets its address only in StartRemoteVideo, when the page has settled, so
        // building a page ahead downloads no video.
        root->Find<SceneObject>("Video")->SetActive(true);
        root->Find<SceneObject>("VideoBuffer")->SetActive(true);
    } else {
        // On a text page the picture is stretched over its whole parent and faded in only
        // slightly, as a backdrop for the text.
        picture->SetAnchorMin({0, 0});
        picture->SetAnchorMax({1, 1});
        picture->SetSizeDelta({0, 0});
        picture->GetSceneObject()->SetActive(true);
        Tweens::Fade(picture->Get<RawImage>(), kBackdropAlpha, kFadeInSeconds);
        Transform* content = root->Find<Transform>("Content");
        content->GetSceneObject()->SetActive(true);
        content->Get<Text>()->text = detail.Content;
    }
    page->SetActive(true);
    detailPage->SetItem(index, root->Find<RectTransform>(""));
}

void StartupView::OnBeginSwitchForRemote(int index) {
    // During a switch detailsIndex is still the page being left, so this stops its video before
    // the new page comes in.
    if (detailsIndex != -1 && IsVideo(details[static_cast<size_t>(detailsIndex)]))
        if (RectTransform* page = detailPage->Item(detailsIndex)) {
            auto* player = page->Find<VideoPlayer>("Video");
            if (player->IsPlaying()) player->Pause();
        }
    LoadPageForRemote(index);
}

void StartupView::OnEndSwitchForRemote(int index) {
    // Building the next page now leaves time for its picture to load before the user gets there.
    LoadPageForRemote(index + 1);
    UpdateArrows(index);
    if (!dots.empty()) LightDot(index);  // one page shows no dots and lights none
    if (IsVideo(details[static_cast<size_t>(index)])) StartRemoteVideo(index);
    if (index == pageCount - 1) enter->GetSceneObject()->SetActive(true);
    autoMotionLock = false;
}

// Starts or resumes the video of a settled page. The page must already be built, since its item is
// used without a check; the begin handler has done that.
void StartupView::StartRemoteVideo(int index) {
    const Models::Detail& detail = details[static_cast<size_t>(index)];
    Transform* page = detailPage->Item(index);
    Transform* video = page->Find<Transform>("Video");
    auto* player = video->Get<VideoPlayer>();
    // An address is set on the first visit only. Later visits resume a prepared video, while one
    // still preparing is left to OnVideoPrepared.
    if (!player->Url().empty()) {
        if (player->IsPrepared()) player->Play();
        return;
    }
    player->SetUrl(detail.Content);
    const Ref<StartupView> self = this;
    const Ref<RawImage> image = video->Get<RawImage>();
    const Ref<VideoPlayer> ready = player;
    player->prepareCompleted.Subscribe([self, index, image] {
        if (self && image) self->OnVideoPrepared(index, image.Get());
    });
    // A stream can be prepared straight from its address. A video file is downloaded first, and
    // the player is then pointed at the local copy.
    if (detail.Type == kVideoStream) {
        player->Prepare();
        return;
    }
    const Ref<Text> buffer = page->Find<Text>("VideoBuffer/Text");
    const std::string caption = buffer->text;
    StartCoroutine(BundleHelper::PreDownload(
        detail.Content, ConfigHelper::DetailCacheName(*startupContent, detail),
        [buffer, caption](float fraction) {
            if (buffer) buffer->text = caption + WholePercent(fraction);
        },
        [ready](const std::string& path) {
            if (!ready) return;
            ready->SetUrl("file://" + path);
            ready->Prepare();
        },
        true));
}

// The user may have left the page while the video was being prepared, so it plays only if the page
// is current. The texture has to be assigned before the fit, which reads its size.
void StartupView::OnVideoPrepared(int index, RawImage* image) {
    auto* player = image->Get<VideoPlayer>();
    if (detailPage->Index() == index) player->Play();
    image->texture = player->GetTexture();
    SetAspectRatio(PageSize(), image);
    Tweens::Fade(image, 1, kFadeInSeconds);
}

void StartupView::UpdateArrows(int index) {
    left->interactable = index > 0;
    right->interactable = index < pageCount - 1;
}

// The image must already have a texture, since its size is read without a check.
void StartupView::SetAspectRatio(Vector2 page, RawImage* image) {
    const auto& texture = image->texture;
    SetAspectRatio(page, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                   image->GetTransform()->Find<RectTransform>(""));
}

// Fits the target proportions inside the page and glides there from the present layout. In a page
// of 1600 x 900, a square target takes the full height and becomes 900 wide, while a 2000 x 1000
// one takes the full width and becomes 800 high. The full side is stretched by its anchors, so its
// size offset is 0.
void StartupView::SetAspectRatio(Vector2 page, Vector2 target, RectTransform* image) {
    const bool fullHeight = page.x / page.y >= target.x / target.y;
    const Vector2 anchorMin = fullHeight ? Vector2{0.5f, 0} : Vector2{0, 0.5f};
    const Vector2 anchorMax = fullHeight ? Vector2{0.5f, 1} : Vector2{1, 0.5f};
    const Vector2 size =
        fullHeight ? Vector2{page.y * target.x / target.y, 0} : Vector2{0, page.x * target.y / target.x};
    const Ref<RectTransform> rect = image;
    // The starting values are read once, so each step blends between two fixed layouts and ends
    // exactly on the target.
    const Vector2 fromMin = image->AnchorMin(), fromMax = image->AnchorMax(), fromSize = image->SizeDelta();
    Tweens::To(0.0f, 1.0f, kFitSeconds, [=](float t) {
        if (!rect) return;
        rect->SetAnchorMin(Vector2::Lerp(fromMin, anchorMin, t));
        rect->SetAnchorMax(Vector2::Lerp(fromMax, anchorMax, t));
        rect->SetSizeDelta(Vector2::Lerp(fromSize, size, t));
    }).SetTarget(image);
}

void StartupView::StartTimer() {
    currentTime = Time::GetTime();
    timing = true;
}

void StartupView::StopTimer() { timing = false; }

void StartupView::Update() {
    // A press stops the countdown and the release starts a full interval again, so pages do not
    // move by themselves while a finger or button is down.
    if (Input::GetMouseButtonDown(0)) StopTimer();
    if (Input::GetMouseButtonUp(0)) StartTimer();
    if (!timing || Time::GetTime() - currentTime <= intervalTime) return;

    // Restarted at once, because detailsIndex changes only when the slide ends; otherwise the next
    // frame would ask for the same switch again.
    currentTime = Time::GetTime();
    // Wraps to 0 after the last page, and 0 means leave rather than start over: with 4 pages,
    // index 3 gives 4 % 4 = 0. No pages, or a single advert page whose index is still -1, also
    // give 0. The separate case avoids a division by zero.
    const int target = pageCount > 0 ? (detailsIndex + 1) % pageCount : detailsIndex + 1;
    if (target != 0)
        detailPage->SwitchPage(target, true);
    else
        Leave();
}

// The common exit for the Enter button and the timer. The timer is stopped first so that Update
// cannot leave a second time, and the home view is requested before this one is removed.
void StartupView::Leave() {
    StopTimer();
    if (showHomeView) showHomeView();
    UIManager::Remove(this);
}

// Keeps the arrows clear of the screen padding: a left padding of 40 puts the left arrow at 240.
// The right offset is negative because it runs inwards from the other side.
void StartupView::Layout(bool) {
    const RectOffset& padding = UIManager::Padding();
    leftBtn->SetAnchoredPosition({static_cast<float>(padding.left) + kButtonInset, 0});
    rightBtn->SetAnchoredPosition({-(static_cast<float>(padding.right) + kButtonInset), 0});
}
