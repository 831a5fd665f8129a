/*
 * Runs a bar of part cells in which a tapped part fades the list out and opens a panel with its
 * options, and a tapped option changes the car. KitHelper::OptionalSet is the current part for
 * almost every method and must be set before the option methods run; openedPartial_ is the part
 * the panel shows, and undo or redo can make the two differ. Factory options are applied at once,
 * while kit options go through a coroutine that waits for the bundle. Both paths take the old
 * option and colours, apply the change, then push the step. SelectBrand then brings marker,
 * product card and material list in line.
 */
#include "Views/Optional/OptionalView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/SoundPlayer.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/KitHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Product/ProductDetail.h"
#include "Views/Product/ProductDetailView.h"
#include "engine/Json.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(OptionalView)

namespace {

constexpr float kHiddenReturnX = -110;
constexpr float kMoreSize = 150, kMoreGap = 150, kMoreWidening = 300;
constexpr Vector2 kPunch{0, -40};
constexpr float kPunchSeconds = 0.25f;
constexpr int kPunchVibrato = 10;
constexpr const char* kFeedbackView = "ContactView";

// Only the first entry can be the factory one. With Brands {"Original", "K1"}, position 0 is true
// and position 1 false; with {"K1", "None"} both are false. A factory option has no kit record and
// no bundle, so callers test this before they look up a kit.
bool IsFactoryOption(const Optional& option, int position) {
    return position == 0 && !option.Brands.empty() &&
           (option.Brands.front() == "Original" || option.Brands.front() == "None");
}

RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// Adds the group on first use, so that an object laid out without one can still be faded.
CanvasGroup* GroupOf(SceneObject* object) {
    CanvasGroup* group = object->Get<CanvasGroup>();
    return group ? group : object->Add<CanvasGroup>();
}

// Hands out the pointer held in KitHelper's list, not a copy. An unknown id gives null, which
// callers store in OptionalSet as "no current part".
const Optional* FindOptional(const std::string& partialId) {
    for (const Optional* option : KitHelper::Optionals())
        if (option && option->Id == partialId) return option;
    return nullptr;
}

// The plan's record of the part; null when it has none.
std::shared_ptr<Configs::OptionalConfig> RecordOf(const std::string& partialId) {
    const auto& plan = CarHelper::Config();
    if (!plan || !plan->Optionals) return nullptr;
    for (const auto& record : *plan->Optionals)
        if (record && record->PartialId == partialId) return record;
    return nullptr;
}

// Punches the cell's anchored position out and back, vibrato swings in all, each weaker than the last.
Tween Punch(RectTransform* cell, Vector2 punch, float seconds, int vibrato) {
    const Vector2 start = cell->AnchoredPosition();
    Ref<RectTransform> target(cell);
    return Tweens::To(0.0f, 1.0f, seconds, [target, start, punch, vibrato](float t) {
        if (!target) return;
        // The sine makes one half wave per vibrato and (1 - t) shrinks it. With 10 swings and a
        // punch of -40, the first peak at t = 0.05 gives 0.95, an offset of -38; the next at t =
        // 0.15 gives -0.85, an offset of +34. At t = 1 the factor is 0, so the cell ends exactly
        // where it started.
        const float swing = std::sin(t * std::numbers::pi_v<float> * static_cast<float>(vibrato)) * (1 - t);
        target->SetAnchoredPosition({start.x + punch.x * swing, start.y + punch.y * swing});
    });
}

}  // namespace

void OptionalView::SerializeFields(FieldVisitor& v) {
    v("returnBtn", returnBtn);
    v("template", cellTemplate);
    v("partialItems", partialItems);
    v("partials", partials);
    v("optionals", optionals);
    v("partialsReturnBtn", partialsReturnBtn);
    v("materialsRect", materialsRect);
}

void OptionalView::Awake() {
    // Both bar objects may be missing from the layout; the methods that use them test for null.
    bottomRect = GetTransform()->Find<RectTransform>("Bottom", Lookup::Optional);
    bottomBG = GetTransform()->Find<RectTransform>("Bottom/BG", Lookup::Optional);
}

void OptionalView::Start() {
    if (returnBtn) returnBtn->onClick.Subscribe([this] { Return(); });
    SoundPlayer::PlayOneShot("SFX_15");
    SlideBarIn();
    if (partialItems) partialItems->OnSelectItem.Subscribe([this](SceneObject* cell) { OnPartialSelected(cell); });
    if (partialsReturnBtn) partialsReturnBtn->onClick.Subscribe([this] { ReturnToPartials(); });
    // The world pose is kept, so changing the parent doesn't move the kit on screen.
    if (SceneObject* root = KitHelper::KitRoot(); root && CarHelper::CarBody)
        root->GetTransform()->SetParent(CarHelper::CarBody->GetTransform()->Parent(), KeepPose::World);
    KitHelper::loadAnimeViewSize = kOverlaySize;
    optionalObjs.clear();
    UpdateOptionals();
}

// Return calls this and OnDestroy calls it again; the second call only sets the parent it already
// has.
void OptionalView::PutKitRootBack() {
    if (SceneObject* root = KitHelper::KitRoot(); root && CarHelper::CarBody)
        root->GetTransform()->SetParent(CarHelper::CarBody->GetTransform(), KeepPose::World);
}

void OptionalView::OnDestroy() {
    // Also when the screen goes without its Return (the car or the app closing).
    PutKitRootBack();
    KitHelper::AbortedDownloadBundle();
    // FillOptionCells loads its pictures under this object's name as the group, so the name must
    // not change while the screen lives, or the pictures would not be found here.
    WebTextureHelper::DestroyByGroup(GetSceneObject()->Name());
}

// --- showing and leaving

void OptionalView::Show() {
    ViewBehaviour::Show();
    SlideBarIn();
}

void OptionalView::SlideBarIn() {
    if (!bottomRect) return;
    // The bar's resting place sits above the bottom padding: a padding of 34 gives 34 + 165 = 199.
    const float shownY = static_cast<float>(UIManager::Padding().bottom) + kBarHeight;
    Tweens::AnchorPos(bottomRect, {bottomRect->AnchoredPosition().x, shownY}, kFadeSeconds).SetDelay(kSlideSeconds);
}

void OptionalView::Hide() {
    if (!bottomRect) {
        ViewBehaviour::Hide();
        return;
    }
    // The base Hide waits for the slide, 0.25 s of delay and 0.5 s of movement, because hiding at
    // once would cut the animation off. Without a bar there is nothing to wait for and it runs
    // directly.
    Tweens::AnchorPos(bottomRect, {bottomRect->AnchoredPosition().x, -kBarHeight}, kFadeSeconds)
        .SetDelay(kSlideSeconds)
        .OnComplete([view = Ref(this)] {
            if (view) view->ViewBehaviour::Hide();
        });
}

void OptionalView::Return() {
    PutKitRootBack();
    // Before the base Return, so that the material list is back under this screen when the card
    // goes.
    RemoveCard();
    ViewBehaviour::Return();
}

void OptionalView::Layout(bool init) {
    if (!init || !bottomBG) return;
    const float bottom = static_cast<float>(UIManager::Padding().bottom);
    // Fills the strip of the bottom padding: a padding of 34 gives a height of 34 centred at y =
    // -17.
    bottomBG->SetSizeDelta({bottomBG->SizeDelta().x, bottom});
    bottomBG->SetAnchoredPosition({bottomBG->AnchoredPosition().x, -bottom / 2});
}

// --- the part list

void OptionalView::UpdateOptionals(const std::string&) {
    // KitHelper's list is refreshed first, since the cells below are built from it.
    KitHelper::UpdateOptionals();
    // The "More" tile is kept in the same vector, so it goes with the part cells and isn't doubled
    // by a rebuild.
    for (auto it = optionalObjs.rbegin(); it != optionalObjs.rend(); ++it)
        if (*it) Object::DestroyNow(it->Get());
    optionalObjs.clear();
    if (!cellTemplate) return;
    const auto& entries = KitHelper::Optionals();
    UIUtility::InstantiateListTemplate(entries, cellTemplate.Get(), false, 0, true, [&](int i, SceneObject* cell) {
        const Optional* option = entries[static_cast<size_t>(i)];
        // The name carries the part's id: OnPartialSelected reads it back to know which part was
        // tapped.
        cell->SetName(option->Id);
        if (auto* label = cell->GetInChildren<Text>(Inactive::Included))
            label->text = Localization::Get("Partials/" + option->Id);
        optionalObjs.emplace_back(cell);
    });
    auto* content = RectOf(cellTemplate->GetTransform()->Parent());
    // The "More" tile is placed after the last cell: five cells of width 200 put it at 5 * 200 +
    // 150 = 1150. The content grows by 300, the gap of 150 plus the tile's own 150.
    const float width = RectOf(cellTemplate->GetTransform())->SizeDelta().x;
    // The "More" tile opens the feedback form: without that screen in the build it is left out.
    if (UIManager::HasView(kFeedbackView))
        if (SceneObject* more = UIUtility::CreateMoreItem(
                content, {width * static_cast<float>(entries.size()) + kMoreGap, 0}, static_cast<int>(kMoreSize)))
            optionalObjs.emplace_back(more);
    if (content) content->SetSizeDelta({content->SizeDelta().x + kMoreWidening, content->SizeDelta().y});
}

void OptionalView::OnPartialSelected(SceneObject* cell) {
    if (!cell || !transitions_.Settled()) return;
    auto* rect = RectOf(cell->GetTransform());
    if (!rect) return;
    // The selection hangs on the punch's completion, so the list changes only after the 0.25 s
    // swing. Screen or cell may be gone by then, hence the Refs.
    transitions_.Add(Punch(rect, kPunch, kPunchSeconds, kPunchVibrato))
        .OnComplete([view = Ref(this), cell = Ref(cell)] {
            if (!view || !cell) return;
            if (cell->Name() == "More") {
                UIManager::Show(kFeedbackView, std::string("选装"));
                return;
            }
            // Read before SelectPartial replaces OptionalSet. When no part was current this is
            // empty, and the step's action ignores an empty id, so undoing the first choice leaves
            // the screen as it is.
            const std::string from = KitHelper::OptionalSet ? KitHelper::OptionalSet->Id : "";
            if (ToolsView* tools = ToolsView::Instance())
                tools->AddStep(std::make_unique<Step<std::string>>(
                    from, cell->Name(),
                    [view](const std::string& id) {
                        if (view && !id.empty()) view->SelectPartial(id);
                    },
                    false));
            view->SelectPartial(cell->Name());
        });
}

// Tries the part's own record, then, only when it has none, the record of the part named before
// the first underscore: "Door_Left" falls back to "Door". If neither gives a position, the plan's
// body kit is tried, and at last position 0. OptionalSet must not be null here; SelectPartial
// checks it before the call.
int OptionalView::PreselectedPosition(const std::string& partialId) const {
    const Optional* option = KitHelper::OptionalSet;
    int position = -1;
    if (auto record = RecordOf(partialId)) {
        position = option->BrandPosition(record->KitCode.value_or(""));
    } else if (const size_t cut = partialId.find('_'); cut != std::string::npos) {
        if (auto parent = RecordOf(partialId.substr(0, cut)))
            position = option->BrandPosition(parent->KitCode.value_or(""));
    }
    if (position < 0)
        if (const auto& plan = CarHelper::Config(); plan && plan->Kit)
            position = option->BrandPosition(plan->Kit->Code.value_or(""));
    return std::max(position, 0);
}

void OptionalView::SelectPartial(const std::string& partialId) {
    // An open panel means the part list is already out of the way, as when a step moves from part
    // to part: the old panel goes at once, without a fade. Otherwise the part list fades out and
    // the return button slides in.
    if (optionalsInstance) {
        Object::DestroyNow(optionalsInstance.Get());
    } else if (partials) {
        Ref<SceneObject> list = partials;
        transitions_.Add(Tweens::Fade(GroupOf(partials), 0, kFadeSeconds)).OnComplete([list] {
            if (list) list->SetActive(false);
        });
        if (partialsReturnBtn) {
            partialsReturnBtn->GetSceneObject()->SetActive(true);
            transitions_.Add(Tweens::AnchorPosX(RectOf(partialsReturnBtn->GetTransform()), 0, kSlideSeconds));
        }
    }
    if (!optionals) return;
    optionalsInstance = Instantiate(optionals.Get(), optionals->GetTransform()->Parent());
    optionalsInstance->SetActive(true);
    CanvasGroup* group = GroupOf(optionalsInstance);
    group->alpha = 0;
    transitions_.Add(Tweens::Fade(group, 1, kFadeSeconds));
    if (auto* list = optionalsInstance->GetInChildren<ListItems>(Inactive::Included))
        list->OnSelectItem.Subscribe([this](SceneObject* cell) { OnBrandSelected(cell); });
    // Later siblings are drawn on top, so the button is moved behind the new panel in order to
    // stay visible and tappable.
    if (partialsReturnBtn) partialsReturnBtn->GetTransform()->SetAsLastSibling();

    // Must come before the calls below: FillOptionCells and PreselectedPosition use OptionalSet
    // without a null check.
    KitHelper::OptionalSet = FindOptional(partialId);
    openedPartial_ = partialId;
    if (KitHelper::OptionalSet && !KitHelper::OptionalSet->Brands.empty()) {
        FillOptionCells();
        brandIndex = PreselectedPosition(partialId);
        SelectBrand(brandIndex);
        // brandIndex keeps the position the panel opened with, while KitHelper::BrandIndex stands
        // for the option in force. ReturnToPartials compares the two to learn whether the option
        // changed.
        KitHelper::BrandIndex = brandIndex;
    }
    KitHelper::FocusOnPartial(partialId);
}

void OptionalView::FillOptionCells() {
    Transform* content = optionalsInstance->GetTransform()->Find("Viewport/Content");
    if (!content) return;
    selectRect = content->Find<RectTransform>("Select", Lookup::Optional);
    SceneObject* optionTemplate = content->Find("Template")->GetSceneObject();
    const Optional& option = *KitHelper::OptionalSet;
    const std::string group = GetSceneObject()->Name();
    UIUtility::InstantiateListTemplate(option.Brands, optionTemplate, false, 0, true, [&](int i, SceneObject* cell) {
        const std::string& code = option.Brands[static_cast<size_t>(i)];
        // The code as name is what ties the tile to its option: OnBrandSelected turns it back into
        // a position, and InitProduct finds the tile's switch and text by the path code +
        // "/KeepColor" and code + "/Text".
        cell->SetName(code);
        Transform* t = cell->GetTransform();
        auto* picture = t->Find<RawImage>("Image", Lookup::Optional);
        auto* name = t->Find<Text>("Name", Lookup::Optional);
        if (IsFactoryOption(option, i)) {
            if (auto* placeholder = t->Find<SceneObject>("Placeholder", Lookup::Optional))
                placeholder->SetActive(false);
            // Plain white: the mark is drawn in white.
            if (picture && Resources::FindFile("UI/Common/" + code, {".png"})) {
                picture->textureName = "UI/Common/" + code;
                picture->color = Color{1, 1, 1, 1};
            }
            if (name) name->text = Localization::Get("CS/OptionalView/" + code);
            // Factory tiles stop here, since their code names no kit to look up.
            return;
        }
        const Models::CarKit* kit = ConfigHelper::GetCarKitByCode(code);
        if (picture) WebTextureHelper::Load(kit ? kit->Brand : "", group, picture, {}, {});
        // A code that has no kit record is shown as it is, so that the tile still has a caption.
        if (name) name->text = kit ? kit->Name : code;
    });
}

// --- options

void OptionalView::SelectBrand(int position) {
    const Optional* option = KitHelper::OptionalSet;
    if (!option || position < 0 || position >= static_cast<int>(option->Brands.size())) return;
    if (optionalsInstance && selectRect) {
        selectRect->GetSceneObject()->SetActive(true);
        // Tiles lie side by side from x = 0, each as wide as the marker: at a width of 180,
        // position 2 puts it at 360.
        Tweens::AnchorPosX(selectRect, selectRect->SizeDelta().x * static_cast<float>(position), kSlideSeconds);
    }
    // Must precede InitProduct, which appends to kitMaterials and adds cells; without it the
    // former option's materials would stay in the list.
    ClearMaterials();
    if (IsFactoryOption(*option, position)) {
        RemoveCard();
        return;
    }
    const Models::CarKit* kit = ConfigHelper::GetCarKitByCode(option->Brands[static_cast<size_t>(position)]);
    // Both lists are tested because ShowCard takes their first elements, and front() on an empty
    // vector is undefined.
    if (kit && !kit->KitItems.empty() && !kit->KitItems.front().Partials.empty())
        ShowCard(*kit);
    else
        RemoveCard();
    InitProduct(position);
}

// Needs a current part and a kit whose first item has at least one partial. A card that is already
// up only gets new values, so the material list moves into it once, when it is created.
void OptionalView::ShowCard(const Models::CarKit& kit) {
    const Models::Partial& part = kit.KitItems.front().Partials.front();
    ProductDetail model;
    model.Name = KitHelper::OptionalSet->Name;
    model.BrandThumb = kit.Brand;
    model.Price = part.Price;
    model.Details = part.Details;
    model.Id = part.Id;
    model.Type = 2;
    if (detailView) {
        detailView->PassValue(model);
        return;
    }
    auto* card = UIManager::AddToCurrentView<ProductDetailView>(model);
    detailView = card;
    if (!card || !materialsRect) return;
    materialsRect->SetParent(card->GetTransform(), KeepPose::Local);
    card->other = materialsRect->GetSceneObject();
}

void OptionalView::RemoveCard() {
    if (!detailView) return;
    // The list must leave the card first, or it would be destroyed along with it and be missing
    // for the next kit.
    if (materialsRect) materialsRect->SetParent(GetTransform(), KeepPose::Local);
    UIManager::Remove(detailView.Get());
    detailView = nullptr;
}

void OptionalView::OnBrandSelected(SceneObject* cell) {
    // Undo and redo may have left another part current: a tap is about the panel's part.
    KitHelper::OptionalSet = FindOptional(openedPartial_);
    const Optional* option = KitHelper::OptionalSet;
    if (!cell || !option) return;
    const int position = option->BrandPosition(cell->Name());
    // A name that isn't among the part's options gives a negative position and ends here, so the
    // code below can index Brands freely.
    if (position < 0) return;
    if (IsFactoryOption(*option, position)) {
        KitHelper::AbortedDownloadBundle();
        // Old position and old colours are taken before the change, which overwrites both; taken
        // afterwards, undo would lead back to the new state.
        const int from = KitHelper::BrandIndex;
        const std::string colours = PlanColours();
        ChangeOptionalStep(position);
        PushOptionStep(option->Id, from, colours, position);
        return;
    }
    StartCoroutine(ChangeOptional(position, Ref(cell)));
}

// The position must be within the part's options. The cell comes as a Ref by value and the part id
// is copied, because the coroutine and its callback outlive the caller, and by then the tile may
// be destroyed or another part current.
Routine OptionalView::ChangeOptional(int position, Ref<SceneObject> cell) {
    const Optional* option = KitHelper::OptionalSet;
    if (!option) co_return;
    const Models::CarKit* kit = ConfigHelper::GetCarKitByCode(option->Brands[static_cast<size_t>(position)]);
    Models::CarKit record = kit ? *kit : Models::CarKit{};
    const std::string partialId = option->Id;
    // The step goes in once the piece is on: a failed download leaves the car, the plan and the history.
    auto loading =
        KitHelper::LoadBundle(std::move(record), cell ? Ref<Transform>(cell->GetTransform()) : Ref<Transform>(),
                              [view = Ref(this), partialId, position](std::shared_ptr<KitBundleHelper> bundle) {
                                  // If the user has moved on to another part while the bundle
                                  // loaded, the result is dropped: the position would mean a
                                  // different option there.
                                  if (!view || !KitHelper::OptionalSet || KitHelper::OptionalSet->Id != partialId)
                                      return;
                                  const int from = KitHelper::BrandIndex;
                                  const std::string colours = PlanColours();
                                  // The order matters: the step reads the new colours from the
                                  // plan, so the piece must be on by then, and SelectBrand comes
                                  // last because it lists materials from the loaded bundle.
                                  KitHelper::ChangeOptional(position, bundle);
                                  view->PushOptionStep(partialId, from, colours, position);
                                  view->SelectBrand(position);
                              });
    co_await std::move(loading);
}

void OptionalView::ApplyFromCache(const std::string& partialId, int position) {
    // OptionalSet changes even if the position is then rejected, so a caller that still needs the
    // former part must have saved its id.
    KitHelper::OptionalSet = FindOptional(partialId);
    const Optional* option = KitHelper::OptionalSet;
    if (!option || position < 0 || position >= static_cast<int>(option->Brands.size())) return;
    // Stays null for a factory option and for a code without a kit record, and is handed on like
    // that.
    std::shared_ptr<KitBundleHelper> bundle;
    if (!IsFactoryOption(*option, position))
        if (const Models::CarKit* kit = ConfigHelper::GetCarKitByCode(option->Brands[static_cast<size_t>(position)]))
            bundle = KitHelper::LoadBundle(*kit);
    KitHelper::ChangeOptional(position, bundle);
}

void OptionalView::ChangeOptionalStep(int position) {
    if (!KitHelper::OptionalSet) return;
    const std::string partialId = KitHelper::OptionalSet->Id;
    ApplyFromCache(partialId, position);
    // A step may concern a part whose panel isn't open; car and plan are changed then, but the
    // visible panel keeps its own marker and card.
    if (partialId == openedPartial_) SelectBrand(position);
}

// Must be called after the change, because the colours of the new end are read here. Going from
// option 0 to option 2, one end holds 0 with coloursBefore, the other 2 with the colours the plan
// has now.
void OptionalView::PushOptionStep(const std::string& partialId, int from, const std::string& coloursBefore, int to) {
    ToolsView* tools = ToolsView::Instance();
    if (!tools) return;
    // The actions reach the car and the plan also once the screen has gone. Putting a factory piece
    // back repaints it and records its paint: each end restores the part colours it had.
    tools->AddStep(std::make_unique<Step<int, std::string>>(
        from, coloursBefore, to, PlanColours(),
        [view = Ref(this), partialId](const int& position, const std::string& colours) {
            // Refreshed first, because ApplyFromCache looks the part up by id in this list. The
            // colours go in after it, so that they replace what the repaint recorded.
            KitHelper::UpdateOptionals();
            ApplyFromCache(partialId, position);
            PutPlanColours(colours);
            if (view && partialId == view->openedPartial_) view->SelectBrand(position);
        },
        true));
}

std::string OptionalView::PlanColours() {
    const auto& plan = CarHelper::Config();
    // Text makes a snapshot that later repainting can't alter, unlike a copy of the pointer.
    // Without a plan a null pointer is written out.
    return json::ToJson(plan ? plan->PartialsColor : nullptr);
}

void OptionalView::ReturnToPartials() {
    if (!transitions_.Settled()) return;
    if (partials) {
        partials->SetActive(true);
        transitions_.Add(Tweens::Fade(GroupOf(partials), 1, kFadeSeconds));
    }
    if (partialsReturnBtn) {
        Ref<SceneObject> button = partialsReturnBtn->GetSceneObject();
        transitions_.Add(Tweens::AnchorPosX(RectOf(button->GetTransform()), kHiddenReturnX, kSlideSeconds))
            .OnComplete([button] {
                if (button) button->SetActive(false);
            });
    }
    // Before the panel is let go, since the keep-colour switch sits in one of its tiles.
    ClearMaterials();
    if (optionalsInstance) {
        // The members are emptied at once and only the local Ref follows the fading panel. A part
        // chosen later thus starts as if no panel were open, and steps no longer refresh this one.
        Ref<SceneObject> panel = optionalsInstance;
        optionalsInstance = nullptr;
        selectRect = nullptr;
        openedPartial_.clear();
        transitions_.Add(Tweens::Fade(GroupOf(panel), 0, kFadeSeconds)).OnComplete([panel] {
            if (panel) Object::Destroy(panel.Get());
        });
    }
    const Optional* option = KitHelper::OptionalSet;
    // Only a part with Subs whose option differs from the one at opening calls for a new part
    // list. Opened at 0 and left at 2, the list is rebuilt; opened and left at 0, it stays. The
    // step carries empty values because both of its directions just rebuild the list.
    if (option && brandIndex != KitHelper::BrandIndex && option->Subs) {
        if (ToolsView* tools = ToolsView::Instance())
            tools->AddStep(std::make_unique<Step<std::string>>(
                "", "",
                [view = Ref(this)](const std::string&) {
                    if (view) view->UpdateOptionals();
                },
                false));
        UpdateOptionals();
    }
}
