/*
 * Shows an advert's logo pictures page by page and then hands over to the next view. PassValue
 * collects the picture addresses and starts a coroutine, which for each page requests the logos,
 * waits, fades the slots out and moves on. The same slots serve all pages, so each page must be
 * gone before the next is loaded.
 */
#include "Views/Startup/StartupLogoView.h"

#include <algorithm>

#include "engine/Tween.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(StartupLogoView)

namespace {
constexpr int kPictureDetail = 2;
constexpr float kFadeInSeconds = 2;
constexpr float kFadeOutSeconds = 0.6f;
constexpr float kPauseSeconds = 0.8f;
}  // namespace

void StartupLogoView::SerializeFields(FieldVisitor& v) { v("logos", logos); }

void StartupLogoView::PassValue(const ViewModel& model) {
    if (const auto* scheme = std::any_cast<Models::ADScheme>(&model)) startupLogoContent = *scheme;
    remoteTextures.clear();
    for (const Models::Detail& detail : startupLogoContent.Details)
        if (detail.Type == kPictureDetail) remoteTextures.push_back(detail.Content);
    // Rounded up: 9 pictures fill one page, 10 need two, and none give zero pages.
    pageCount = (static_cast<int>(remoteTextures.size()) + kLogosPerPage - 1) / kLogosPerPage;
    currentPageNum = 0;
    StartCoroutine(DisPlayLogoDetails());
}

void StartupLogoView::RepalceLogoDetails() {
    const size_t first = static_cast<size_t>(currentPageNum) * kLogosPerPage;
    // currentPageNum stays below pageCount, so first is always inside the list and the subtraction
    // cannot wrap. With 10 pictures, page 1 starts at 9 and has a count of 1.
    const size_t count = std::min<size_t>(kLogosPerPage, remoteTextures.size() - first);
    for (size_t i = 0; i < count && i < logos.size(); ++i) {
        const Ref<RawImage> slot = logos[i];
        WebTextureHelper::Load(
            remoteTextures[first + i], GetSceneObject()->Name(),
            [slot](std::shared_ptr<Texture2D> texture, bool) {
                if (!slot || !texture) return;
                slot->texture = std::move(texture);
                Tweens::Fade(slot.Get(), 1, kFadeInSeconds).SetEase(Ease::InOutCubic);
            },
            nullptr, true, true, false);
    }
}

void StartupLogoView::OnDestroy() { WebTextureHelper::DestroyByGroup(GetSceneObject()->Name()); }

Routine StartupLogoView::DisPlayLogoDetails() {
    // An advert without pictures has no page: the start-up pages follow at once.
    while (currentPageNum < pageCount) {
        RepalceLogoDetails();
        // The wait runs from the request, not from the arrival of the logos, so a slow download
        // shortens the time a logo is seen.
        co_await WaitSeconds{static_cast<float>(startupLogoContent.Duration)};
        for (const Ref<RawImage>& logo : logos) Tweens::Fade(logo.Get(), 0, kFadeOutSeconds).SetEase(Ease::InOutQuad);
        // The pause is longer than the fade-out, so the slots are transparent before the next
        // page's textures replace the old ones.
        co_await WaitSeconds{kPauseSeconds};
        if (currentPageNum == pageCount - 1) break;
        ++currentPageNum;
    }
    if (showStartupView) showStartupView();
    UIManager::Remove(this);
}
