/*
 * Shows one list entry in a cell and reacts to taps on it. ScrollCellIndex binds the child objects
 * if needed, blanks the cell, then shows either the add tile or the model's details and starts the
 * picture loads. Loads finish later, so each carries the number of the fill that started it and is
 * dropped if the cell has been filled again. Select looks the entry up afresh by index when the
 * tap comes.
 */
#include "Views/Garage/GarageViewCallBack.h"

#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "Helper/GarageHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Catalogue/VehicleBrandsView.h"
#include "Views/Catalogue/VehicleBrandsViewCallBack.h"
#include "Views/Catalogue/VehiclesView.h"
#include "Views/Garage/PersonalPlansView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GarageViewCallBack)

namespace {
constexpr float kFadeSeconds = 0.2f;
}  // namespace

// The enum passes through an int, and is written back afterwards so that a visitor that loads
// values can change it.
void GarageViewCallBack::SerializeFields(FieldVisitor& v) {
    int type = static_cast<int>(itemType);
    v("itemType", type);
    itemType = static_cast<GarageView::ItemType>(type);
}

// Also called by ScrollCellIndex, which may come before the engine's own call; the flag keeps
// handlers and the refill from being registered twice.
void GarageViewCallBack::Start() {
    if (started) return;
    started = true;
    garageView = GetInParent<GarageView>();  // the screen that holds the grid
    cacheGroupName = garageView->GetSceneObject()->Name();
    const Ref<GarageViewCallBack> self = this;
    // Reads index when it runs, so it repeats whichever entry the cell showed last. For a
    // destroyed cell the Ref is empty and nothing happens.
    garageView->RestoreLoopVerticalScrollItemCache.push_back([self] {
        if (self) self->ScrollCellIndex(self->index);
    });
    Transform* content = GetTransform()->Find<Transform>("Content");
    content->Get<Button>()->onClick.Subscribe([this] { Select(); });
    placeHolder = content->Find<CanvasGroup>("PlaceHolder");
    mainPicGroup = content->Find<CanvasGroup>("MainPic");
    mainPic = content->Find<RawImage>("MainPic");
    detailsGroup = content->Find<CanvasGroup>("Details");
    detailsText = content->Find<Text>("Details/Text");
    moreGroup = content->Find<CanvasGroup>("More");
    auto* logo = content->Find<RectTransform>("BrandLogo");
    brandLogo = logo->Get<RawImage>();
    // This size and mainPicTarget are taken before any picture resizes the rectangles. Read later,
    // they would give the size of the last picture instead of the box to fit into.
    brandLogoTarget = logo->SizeDelta();
    mainPicTarget = content->Find<RectTransform>("MainPic")->SizeDelta();  // above the details
    // Only followed cells look up a "Del" child; in the user's own cars delGroup stays null.
    if (itemType == GarageView::ItemType::Subscription) {
        delGroup = GetTransform()->Find<CanvasGroup>("Del");
        GetTransform()->Find<Button>("Del")->onClick.Subscribe([this] {
            if (garageView) garageView->SwitchSubscriptionSecondaryVerification(GetSceneObject());
        });
    }
}

void GarageViewCallBack::ScrollCellIndex(int cellIndex) {
    Start();
    index = cellIndex;
    // Must come before the loads below, which store this number.
    ++filled;
    const Models::CarItem* item = garageView->Item(itemType, index);
    if (itemType == GarageView::ItemType::Subscription) {
        // Ends the subscription of the previous fill, so a refilled cell does not listen twice and
        // one that becomes the add tile stops listening.
        delBtnSwitch.Reset();
        if (item && item->Style)
            delBtnSwitch =
                garageView->OnSwitchSubscriptionItemDelBtn.Subscribe([this](bool shown) { SwitchDelBtn(shown); });
    }
    // Back to the blank state first: the cell may still show the picture, logo or add tile of its
    // last entry.
    placeHolder->alpha = 1;
    mainPicGroup->alpha = 0;
    mainPic->texture = nullptr;
    detailsGroup->alpha = 0;
    moreGroup->alpha = 0;
    brandLogo->GetSceneObject()->SetActive(false);
    if (!item) return;
    if (!item->Style) {
        placeHolder->alpha = 0;
        Tweens::Fade(moreGroup.Get(), 1, kFadeSeconds);
        return;
    }
    // The unfollow confirmation reads the id back out of this name.
    GetSceneObject()->SetName(std::to_string(item->Style->Id));
    detailsText->text = VehicleBrandsViewCallBack::DetailsText(*item);
    Tweens::Fade(detailsGroup.Get(), 1, kFadeSeconds);
    if (item->Brand) LoadInto(item->Brand->Thumb, brandLogo.Get(), brandLogoTarget, false);
    LoadInto(item->Style->Thumb, mainPic.Get(), mainPicTarget, true);
}

void GarageViewCallBack::LoadInto(const std::string& url, RawImage* image, Vector2 target, bool mainPicture) {
    const Ref<GarageViewCallBack> self = this;
    const Ref<RawImage> shown = image;
    const int fill = filled;
    WebTextureHelper::Load(
        url, cacheGroupName,
        [self, shown, target, mainPicture, fill](std::shared_ptr<Texture2D> texture, bool) {
            // If fill 3 started the load and the cell is now on fill 4, 3 != 4 and the picture is
            // dropped. A failed load leaves the placeholder, or the hidden logo, as it is.
            if (!texture || !shown || !self || self->filled != fill) return;
            const Vector2 size = VehicleBrandsViewCallBack::FitInside(
                {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, target);
            shown->GetTransform()->Find<RectTransform>("")->SetSizeDelta(size);
            shown->texture = std::move(texture);
            // A logo just becomes visible; only the main picture replaces the placeholder with a
            // fade.
            if (!mainPicture) {
                shown->GetSceneObject()->SetActive(true);
                return;
            }
            Tweens::Fade(self->placeHolder.Get(), 0, kFadeSeconds);
            Tweens::Fade(self->mainPicGroup.Get(), 1, kFadeSeconds);
        },
        nullptr, true, true, false);
}

// Whether the button takes taps changes only once the fade has ended, so it cannot be pressed
// while still fading in.
void GarageViewCallBack::SwitchDelBtn(bool shown) {
    const Ref<CanvasGroup> del = delGroup;
    Tweens::Fade(del.Get(), shown ? 1.0f : 0.0f, kFadeSeconds).OnComplete([del, shown] {
        if (del) del->interactable = del->blocksRaycasts = shown;
    });
}

void GarageViewCallBack::Select() {
    const Models::CarItem* item = garageView->Item(itemType, index);
    if (!item) return;
    if (!item->Style) {
        // Held in a Ref because the garage is removed after the catalogue has been shown.
        const Ref<GarageView> garage = garageView;
        UIManager::Show<VehicleBrandsView>();
        UIManager::Remove(garage.Get());
        return;
    }
    if (itemType == GarageView::ItemType::Garage) {
        // Changes the stored order only. The garage's own list was copied at startup, so item and
        // the cell indexes stay valid.
        GarageHelper::MoveLocalGarageItemToTop(item->Style->Id);
        UIManager::Show<PersonalPlansView>(*item->Style);
    } else {
        UIManager::Show<VehiclesView>(*item->Style);
    }
}
