/*
 * Fills one reusable cell of a scrolling list with a brand or a car model, and opens VehiclesView
 * when the cell is clicked. ScrollCellIndex runs the one-time setup in Start, puts the cell back
 * to its placeholder look, then hands the picture addresses to LoadInto, whose callbacks finish
 * the cell later. itemType picks the branch throughout, and the stored index ties a later click or
 * cache restore to the entry on show.
 */
#include "Views/Catalogue/VehicleBrandsViewCallBack.h"

#include "engine/Debug.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Catalogue/VehicleBrandsView.h"
#include "Views/Catalogue/VehiclesView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(VehicleBrandsViewCallBack)

namespace {
constexpr float kFadeSeconds = 0.2f;

// The series name up to its first "_".
std::string DisplayName(const std::string& name) { return name.substr(0, name.find('_')); }
}  // namespace

void VehicleBrandsViewCallBack::SerializeFields(FieldVisitor& v) {
    // The enum goes through the visitor as an int and is written back afterwards, so a value the
    // visitor changes reaches itemType.
    int type = static_cast<int>(itemType);
    v("itemType", type);
    itemType = static_cast<ItemType>(type);
}

std::string VehicleBrandsViewCallBack::DetailsText(const Models::CarItem& item) {
    // An empty Type leaves the first line blank, but Style must be set. A series named "A4_2018"
    // shows as "A4"; a name without "_" is kept whole.
    return "<color=#CECECE><size=32>" + (item.Type ? DisplayName(item.Type->Name) : std::string()) +
           "</size></color>\n<color=#FFFFFF><size=48>" + item.Style->Name +
           "</size></color>\n<color=#CECECE><size=32>" + std::to_string(item.Style->Year) + "</size></color>";
}

// Compares the two width-to-height ratios to find the limiting side. In a 300x300 target, an
// 800x400 picture takes the full width and becomes 300x150, while a 400x800 one takes the full
// height and becomes 150x300. Both heights must be non-zero.
Vector2 VehicleBrandsViewCallBack::FitInside(Vector2 picture, Vector2 target) {
    if (target.x / target.y > picture.x / picture.y) return {target.y / picture.y * picture.x, target.y};
    return {target.x, target.x / picture.x * picture.y};
}

void VehicleBrandsViewCallBack::Start() {
    // ScrollCellIndex also calls Start, so the flag keeps the click handler and the restore
    // callback from being registered twice.
    if (started) return;
    started = true;
    vehicleBrandsView = UIManager::GetView<VehicleBrandsView>();
    cacheGroupName = vehicleBrandsView->GetSceneObject()->Name();
    const Ref<VehicleBrandsViewCallBack> self = this;
    // Reads the index when it runs, so a reused cell reloads the entry it shows by then; the Ref
    // skips a destroyed cell.
    vehicleBrandsView->RestoreLoopVerticalScrollItemCache.push_back([self] {
        if (self) self->ScrollCellIndex(self->index);
    });
    GetSceneObject()->Get<Button>()->onClick.Subscribe([this] { Select(); });
    placeHolder = GetTransform()->Find<CanvasGroup>("PlaceHolder");
    mainPic = GetTransform()->Find<RawImage>("MainPic");
    mainPicTarget = vehicleBrandsView->CellSizeOf(static_cast<int>(itemType));
    if (itemType != ItemType::AllBrands) {
        auto* logo = GetTransform()->Find<RectTransform>("BrandLogo");
        brandLogo = logo->Get<RawImage>();
        // Read before any load, because LoadInto resizes this same rectangle and a later reading
        // would give the fitted size instead of the box.
        brandLogoTarget = logo->SizeDelta();
        detailsGroup = GetTransform()->Find<CanvasGroup>("Details");
        detailsText = GetTransform()->Find<Text>("Details/Text");
    }
}

void VehicleBrandsViewCallBack::ScrollCellIndex(int cellIndex) {
    Start();
    index = cellIndex;
    placeHolder->alpha = 1;
    mainPic->color.a = 0;
    if (itemType == ItemType::AllBrands) {
        if (const Models::CarBrand* brand = vehicleBrandsView->Brand(index))
            LoadInto(brand->Thumb, mainPic.Get(), mainPicTarget, true);
        return;
    }
    const Models::CarItem* item = vehicleBrandsView->Model(static_cast<int>(itemType), index);
    if (!item) return;
    detailsGroup->alpha = 0;
    brandLogo->GetSceneObject()->SetActive(false);
    detailsText->text = DetailsText(*item);
    Tweens::Fade(detailsGroup.Get(), 1, kFadeSeconds);
    // Without a brand the logo simply stays inactive, as set above.
    if (item->Brand) LoadInto(item->Brand->Thumb, brandLogo.Get(), brandLogoTarget, false);
    LoadInto(item->Style->Thumb, mainPic.Get(), mainPicTarget, true);
}

void VehicleBrandsViewCallBack::LoadInto(const std::string& url, RawImage* image, Vector2 target, bool mainPicture) {
    const Ref<RawImage> shown = image;
    const Ref<CanvasGroup> holder = placeHolder;
    WebTextureHelper::Load(
        url, cacheGroupName,
        [shown, holder, target, mainPicture](std::shared_ptr<Texture2D> texture, bool) {
            // A failed load changes nothing, so the placeholder stays visible.
            if (!texture || !shown) return;
            const Vector2 size =
                FitInside({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, target);
            shown->GetTransform()->Find<RectTransform>("")->SetSizeDelta(size);
            shown->texture = std::move(texture);
            // A logo appears at once when its texture arrives; the placeholder belongs to the main
            // picture and is left alone.
            if (!mainPicture) {
                shown->color.a = 1;
                shown->GetSceneObject()->SetActive(true);
                return;
            }
            if (holder) Tweens::Fade(holder.Get(), 0, kFadeSeconds);
            Tweens::Fade(shown.Get(), 1, kFadeSeconds);
        },
        nullptr, true, true, false);
}

void VehicleBrandsViewCallBack::Select() {
    if (itemType == ItemType::AllBrands) {
        const Models::CarBrand* brand = vehicleBrandsView->Brand(index);
        if (!brand) return;
        // VehiclesView selects its first entry as soon as it opens, so a brand without series is
        // not passed on.
        if (brand->Types.empty()) {
            Debug::Log("VehicleBrandsView: brand " + std::to_string(brand->Id) + " has no series");
            return;
        }
        UIManager::Show<VehiclesView>(*brand);
        return;
    }
    if (const Models::CarItem* item = vehicleBrandsView->Model(static_cast<int>(itemType), index))
        UIManager::Show<VehiclesView>(*item->Style);
}
