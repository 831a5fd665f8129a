/*
 * Fills a reusable grid cell with one plan's picture. Each ScrollCellIndex call puts the
 * placeholder back at once and starts a load; when a texture arrives for the fill still current,
 * ShowPicture sizes it and cross-fades the two groups. Awake must have found the child components
 * first, as the other methods use them unchecked.
 */
#include "Views/Plan/RecommendViewCallBack.h"

#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Plan/RecommendView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RecommendViewCallBack)

namespace {
constexpr float kFadeSeconds = 0.2f;
}

Vector2 RecommendViewCallBack::FitSize(Vector2 picture, Vector2 target) {
    // A 100 x 100 picture in a 300 x 200 target becomes 200 x 200; a 400 x 200 picture becomes 300
    // x 150.
    if (target.x / target.y > picture.x / picture.y) return {target.y * picture.x / picture.y, target.y};
    return {target.x, target.x * picture.y / picture.x};
}

void RecommendViewCallBack::Awake() {
    placeHolderCanvasGroup = GetTransform()->Find<CanvasGroup>("PlaceHolder");
    mainPicGroup = GetTransform()->Find<CanvasGroup>("MainPic");
    mainPic = GetTransform()->Find<RawImage>("MainPic");
    // The index is read at the tap, so a reused cell applies the entry it shows now.
    GetSceneObject()->Get<Button>()->onClick.Subscribe([this] {
        if (recommendView) recommendView->SelectedRecommendItem(index);
    });
}

void RecommendViewCallBack::ScrollCellIndex(int cellIndex) {
    if (!recommendView) {
        recommendView = UIManager::GetView<RecommendView>();
        if (!recommendView) return;
        const Vector2 cell = recommendView->CellSize();
        mainPicTargetWidth = cell.x;
        mainPicTargetHeight = cell.y;
    }
    index = cellIndex;
    const int fill = ++filled;
    Tweens::Kill(placeHolderCanvasGroup.Get());
    Tweens::Kill(mainPicGroup.Get());
    // Reset before the entry check, so that a cell without a plan keeps its placeholder.
    placeHolderCanvasGroup->alpha = 1;
    mainPicGroup->alpha = 0;
    const Models::PublicPlanItem* plan = recommendView->Entry(index);
    if (!plan) return;
    const Ref<RecommendViewCallBack> self = this;
    WebTextureHelper::Load(
        plan->Thumb, recommendView->Group(),
        [self, fill](std::shared_ptr<Texture2D> texture, bool) {
            // With fill 3 captured and filled already at 4, the late texture is dropped.
            if (self && self->filled == fill && texture) self->ShowPicture(std::move(texture));
        },
        nullptr, true, true, false);
}

void RecommendViewCallBack::ShowPicture(std::shared_ptr<Texture2D> texture) {
    const Vector2 size = FitSize({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                                 {mainPicTargetWidth, mainPicTargetHeight});
    dynamic_cast<RectTransform*>(mainPic->GetTransform())->SetSizeDelta(size);
    mainPic->texture = std::move(texture);
    Tweens::Fade(placeHolderCanvasGroup.Get(), 0, kFadeSeconds).SetTarget(placeHolderCanvasGroup.Get());
    Tweens::Fade(mainPicGroup.Get(), 1, kFadeSeconds).SetTarget(mainPicGroup.Get());
}
