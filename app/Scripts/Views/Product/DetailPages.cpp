/*
 * Picks the details that can be shown as pages and keeps a row of page dots for them. MakeDots
 * rebuilds the row, and LightDot then moves the highlight by fading the old dot and the new one,
 * with the lit number kept by the caller.
 */
#include "Views/Product/DetailPages.h"

#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Tween.h"

using namespace engine;

namespace DetailPages {

namespace {
constexpr float kDotSeconds = 0.25f, kDimAlpha = 0.5f;
}

bool IsVideo(const Models::Detail& detail) { return detail.Type == kVideoFile || detail.Type == kVideoStream; }

// Keeps the order of the details and drops those of other types, so page numbers count the result,
// not the input.
std::vector<Models::Detail> Paged(const std::vector<Models::Detail>& details) {
    std::vector<Models::Detail> paged;
    for (const auto& entry : details)
        if (entry.Type == kText || entry.Type == kPicture || IsVideo(entry)) paged.push_back(entry);
    return paged;
}

void MakeDots(std::vector<Ref<Image>>& dots, SceneObject* dotTemplate, int pages) {
    for (auto& dot : dots)
        if (dot) Object::Destroy(dot->GetSceneObject());
    dots.clear();
    if (pages < 2 || !dotTemplate) return;
    auto* templateRect = dynamic_cast<RectTransform*>(dotTemplate->GetTransform());
    // Centres the row on the template: three dots stand at -kDotSpacing, 0 and +kDotSpacing from
    // its x.
    const float x0 = templateRect->AnchoredPosition().x - (pages * kDotSpacing - kDotSpacing) / 2;
    for (int i = 0; i < pages; ++i) {
        SceneObject* dot = Instantiate(dotTemplate, templateRect->Parent());
        dot->SetActive(true);
        dynamic_cast<RectTransform*>(dot->GetTransform())->SetAnchoredPosition({x0 + i * kDotSpacing, 0});
        dots.emplace_back(dot->Get<Image>());
    }
}

void LightDot(const std::vector<Ref<Image>>& dots, int& lit, int index) {
    if (dots.empty()) return;
    const int count = static_cast<int>(dots.size());
    // The range check covers -1 and a number left from a longer row.
    if (lit >= 0 && lit < count && dots[static_cast<size_t>(lit)])
        Tweens::Fade(dots[static_cast<size_t>(lit)], kDimAlpha, kDotSeconds);
    if (index >= 0 && index < count && dots[static_cast<size_t>(index)])
        Tweens::Fade(dots[static_cast<size_t>(index)], 1, kDotSeconds);
    lit = index;
}

}  // namespace DetailPages
