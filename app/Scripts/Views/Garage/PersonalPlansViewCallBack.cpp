/*
 * Fills a grid cell from a plan entry of the parent screen and reports taps back to it. Each fill
 * blanks the cell first, then requests a cover whose callback sizes and reveals the picture.
 * Set-up runs once, from whichever comes first, the engine's Start or the first fill. The cell
 * keeps just an index, so it reads the plan anew from the parent on every fill and tap.
 */
#include "Views/Garage/PersonalPlansViewCallBack.h"

#include "engine/RectTransform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "Helper/WebTextureHelper.h"
#include "Views/Garage/PersonalPlansView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PersonalPlansViewCallBack)

Vector2 PersonalPlansViewCallBack::CoverSize(Vector2 picture, Vector2 cell) {
    // A picture narrower in proportion than the cell is fitted by width: 400x300 in a 200x100 cell
    // gives 200x150. Otherwise height decides: 400x100 gives 400x100. The excess hangs over one
    // side.
    if (picture.x / picture.y < cell.x / cell.y) return {cell.x, cell.x * picture.y / picture.x};
    return {cell.y * picture.x / picture.y, cell.y};
}

void PersonalPlansViewCallBack::Start() {
    // A second run would subscribe the buttons twice and register a second refill.
    if (started) return;
    started = true;
    personalPlansView = GetInParent<PersonalPlansView>();  // the screen that holds the grid
    cacheGroupName = personalPlansView->GetSceneObject()->Name();
    const Ref<PersonalPlansViewCallBack> self = this;
    personalPlansView->RestoreLoopVerticalScrollItemCache.push_back([self] {
        if (self) self->ScrollCellIndex(self->index);
    });
    mainPicGroup = GetTransform()->Find<CanvasGroup>("MainPic");
    maintPic = GetTransform()->Find<RawImage>("MainPic/Picture");
    modeIcon = GetTransform()->Find<Image>("ModeIcon");
    selectGroup = GetTransform()->Find<CanvasGroup>("Select");
    cellSize = personalPlansView->CellSize();
    sizeRatio = cellSize.x / cellSize.y;
    GetTransform()->Find<Text>("Select/OpenPlan/Btn/Text")->text = personalPlansView->openPlanLocalized.Text();
    GetSceneObject()->Get<Button>()->onClick.Subscribe([this] { Click(); });
    GetTransform()->Find<Button>("Select/OpenPlan/Btn")->onClick.Subscribe([this] {
        if (personalPlansView) personalPlansView->OpenPlan(index);
    });
}

void PersonalPlansViewCallBack::ScrollCellIndex(int cellIndex) {
    Start();
    index = cellIndex;
    // A cover that arrives after the cell was refilled carries an older number and is dropped:
    // fill 1's picture is ignored once filled is 2.
    const int fill = ++filled;
    mainPicGroup->alpha = 0;
    maintPic->texture = nullptr;
    modeIcon->GetSceneObject()->SetActive(false);
    const Models::PlanItem* plan = personalPlansView->Entry(index);
    if (!plan || plan->Name == PersonalPlansView::kPlaceholderName) return;
    modeIcon->spriteName = plan->Type != 0 ? personalPlansView->paintIcon : personalPlansView->retrofitIcon;
    modeIcon->GetSceneObject()->SetActive(true);
    const Ref<PersonalPlansViewCallBack> self = this;
    WebTextureHelper::Load(
        plan->Thumb.empty() ? personalPlansView->carStyle.Picture : plan->Thumb, cacheGroupName,
        [self, fill](std::shared_ptr<Texture2D> texture, bool) {
            if (self && self->filled == fill) self->ResizeMainPicThumb(std::move(texture));
        },
        nullptr, true, true, false);
}

void PersonalPlansViewCallBack::ResizeMainPicThumb(std::shared_ptr<Texture2D> texture) {
    // Without a texture the group stays at the alpha 0 set by the fill.
    if (!texture) return;
    const Vector2 size =
        CoverSize({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, cellSize);
    maintPic->GetTransform()->Find<RectTransform>("")->SetSizeDelta(size);
    maintPic->texture = std::move(texture);
    mainPicGroup->alpha = 1;
}

void PersonalPlansViewCallBack::Click() {
    const Models::PlanItem* plan = personalPlansView->Entry(index);
    if (!plan || plan->Name == PersonalPlansView::kPlaceholderName) return;
    // Passes the shared entry itself, so the screen's selection and the list refer to one object.
    personalPlansView->OnSelectItem(this, selectGroup.Get(), personalPlansView->plansData[static_cast<size_t>(index)]);
}
