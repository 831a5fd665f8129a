/*
 * Walks the user from a light part to its sub-parts, then to the lamps of the sub-part switched
 * on, and last to a product card holding the glow colours. A tap records an undo step and makes
 * the change; the methods that undo and redo call make it again without recording. The current
 * choice is shared through LightingHelper's Partial, Optional and BrandIndex, while lamp codes and
 * colours are kept in the plan's light records. Awake has to find the rects before Start, Show or
 * Layout move them, and Return has to undo the reparenting done in Start.
 */
#include "Views/Lighting/LightingView.h"

#include <algorithm>
#include <cmath>

#include "Common/SoundPlayer.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/KitHelper.h"
#include "Helper/LightingHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Localization.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(LightingView)

namespace {
constexpr float kSlideSeconds = 0.5f, kDelaySeconds = 0.25f, kMarkerSeconds = 0.25f, kPanelFadeSeconds = 0.5f;
// With a bottom padding of 34 the bar rests at y 199 and hides at -165; the sub-part list hides at
// x -500 and rests at the left padding.
constexpr float kBottomY = 165, kSubPartsY = 425, kHiddenSubPartsX = -500;
constexpr float kSwatchSpacing = -12.5f;

RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }
RectTransform* RectOf(SceneObject* o) { return o ? RectOf(o->GetTransform()) : nullptr; }

// Adds a CanvasGroup where there is none, so that an object from any template can be faded. The
// object must not be null.
CanvasGroup* GroupOf(SceneObject* object) {
    CanvasGroup* group = object->Get<CanvasGroup>();
    return group ? group : object->Add<CanvasGroup>();
}

// These codes name no catalogue lamp: their picture comes from UI/Common, and choosing one opens
// no product card.
bool IsFactoryCode(const std::string& code) { return code == "Original" || code == "None"; }

// No plan, no record list and no matching record all give null, so callers treat them alike as
// "nothing recorded". The result is the plan's own record, not a copy: writing to it changes the
// plan.
std::shared_ptr<Configs::LightConfig> RecordOf(const std::string& id) {
    const auto plan = CarHelper::Config();
    if (!plan || !plan->LightOptionals) return nullptr;
    for (const auto& record : *plan->LightOptionals)
        if (record && record->PartialId == id) return record;
    return nullptr;
}

const LightSetting* LightOf(const std::string& id) {
    for (const LightSetting& light : LightingHelper::Lights)
        if (light.Id == id) return &light;
    return nullptr;
}

// The bytes are scaled to 0..1, so 51 becomes 0.2 and 255 becomes 1. An index outside the palette
// gives white.
Color PaletteColor(int index) {
    const auto& colors = LightingHelper::LightColors;
    if (index < 0 || index >= static_cast<int>(colors.size())) return Color::White();
    const Rgba8 c = colors[static_cast<size_t>(index)];
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// One toggle of a list on at a time: the others go off without their handlers.
void OthersOff(const std::vector<Ref<Toggle>>& toggles, int on) {
    // With notification, a sub-part toggle going off would run OnSubPartToggled, which closes the
    // lights and fades out the current lamp panel.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (static_cast<int>(i) != on && toggles[i] && toggles[i]->IsOn()) toggles[i]->SetIsOnWithoutNotify(false);
}

}  // namespace

void LightingView::SerializeFields(FieldVisitor& v) {
    v("returnBtn", returnBtn);
    v("partialTemplate", partialTemplate);
    v("subPartsTemplate", subPartsTemplate);
    v("subPartItemsTemplate", subPartItemsTemplate);
    v("partialItems", partialItems);
}

// The paths must match the child names of the view's hierarchy. The colour panel starts hidden;
// SelectBrand later moves it into the product card and shows it.
void LightingView::Awake() {
    Transform* t = GetTransform();
    colorsRect = t->Find<RectTransform>("Colors");
    bottomRect = t->Find<RectTransform>("Bottom");
    bottomBG = t->Find<RectTransform>("Bottom/BG");
    subPartsRect = t->Find<RectTransform>("SubParts");
    partialRect = t->Find<RectTransform>("Bottom/Partial");
    partialsReturnBtn = t->Find<Button>("Bottom/Return");
    colorsRect->GetSceneObject()->SetActive(false);
}

void LightingView::Start() {
    if (returnBtn) returnBtn->onClick.Subscribe([this] { Return(); });
    // While the screen is open the kit hangs beside the car body instead of under it, with its
    // world pose kept. Return puts it back.
    if (SceneObject* kitRoot = KitHelper::KitRoot(); kitRoot && CarHelper::CarBody) {
        kitRootParent_ = CarHelper::CarBody->GetTransform()->Parent();
        kitRoot->GetTransform()->SetParent(kitRootParent_.Get(), KeepPose::World);
    }
    KitHelper::loadAnimeViewSize = 200;
    SoundPlayer::PlayOneShot("SFX_15");
    SlideBottom(static_cast<float>(UIManager::Padding().bottom) + kBottomY, kDelaySeconds);

    const std::vector<::Optional>& parts = CarHelper::LightOptionals();
    UIUtility::InstantiateListTemplate(parts, partialTemplate.Get(), false, 0, true, [&](int i, SceneObject* item) {
        const ::Optional& part = parts[static_cast<size_t>(i)];
        // The item's name carries the part id, which OnPartialSelected reads back to find the
        // part.
        item->SetName(part.Id);
        if (auto* text = item->GetInChildren<Text>(Inactive::Included))
            text->text = Localization::Get("Lights/" + part.Id);
    });
    if (partialItems) partialItems->OnSelectItem.Subscribe([this](SceneObject* item) { OnPartialSelected(item); });
    partialsReturnBtn->onClick.Subscribe([this] { ReturnFromSubParts(); });
    subParts.clear();
    colorToggles.clear();
    LightingHelper::OpenAllLights();
}

// The group is the scene object's name, the same string InitOptionalBrands passes when it loads
// the lamp pictures, so the two must stay equal for the pictures to be released.
void LightingView::OnDestroy() { WebTextureHelper::DestroyByGroup(GetSceneObject()->Name()); }

// --- layout and lifecycle

float LightingView::SubPartsShownX() const { return static_cast<float>(UIManager::Padding().left); }

void LightingView::SlideSubParts(float x, float delay) {
    Transition(Tweens::AnchorPosX(subPartsRect.Get(), x, kSlideSeconds)).SetDelay(delay);
}

// Only y moves; x is taken from where the bar stands when the call is made. `done` is attached as
// the slide's completion action.
void LightingView::SlideBottom(float y, float delay, std::function<void()> done) {
    const Vector2 from = bottomRect->AnchoredPosition();
    Tween& slide = Transition(Tweens::AnchorPos(bottomRect.Get(), {from.x, y}, kSlideSeconds)).SetDelay(delay);
    if (done) slide.OnComplete(std::move(done));
}

void LightingView::Layout(bool init) {
    const RectOffset& padding = UIManager::Padding();
    // The strip under the bar fills the bottom padding: with a padding of 40 it is 40 high and
    // centred at y -20, and the sub-part list sits at y 465.
    if (init) {
        bottomBG->SetSizeDelta({bottomBG->SizeDelta().x, static_cast<float>(padding.bottom)});
        bottomBG->SetAnchoredPosition({bottomBG->AnchoredPosition().x, -static_cast<float>(padding.bottom) / 2});
        subPartsRect->SetAnchoredPosition({subPartsRect->AnchoredPosition().x, padding.bottom + kSubPartsY});
    }
    // A list on show is put back on the left padding at each layout, since the padding may have
    // changed; a hidden one gets its x when it slides in.
    if (subPartsRect->GetSceneObject()->ActiveSelf())
        subPartsRect->SetAnchoredPosition({SubPartsShownX(), subPartsRect->AnchoredPosition().y});
}

void LightingView::Show() {
    ViewBehaviour::Show();
    if (subPartsRect->GetSceneObject()->ActiveSelf()) SlideSubParts(SubPartsShownX(), kDelaySeconds);
    SlideBottom(static_cast<float>(UIManager::Padding().bottom) + kBottomY, kDelaySeconds);
}

void LightingView::Hide() {
    if (subPartsRect->GetSceneObject()->ActiveSelf()) SlideSubParts(kHiddenSubPartsX, kDelaySeconds);
    // The base class hides the view only after the delay and the slide, 0.75 s in all, so that the
    // bar is seen leaving. The Ref covers a view destroyed in the meantime.
    SlideBottom(-kBottomY, kDelaySeconds, [view = Ref(this)] {
        if (view) view->ViewBehaviour::Hide();
    });
}

void LightingView::Return() {
    // The card goes first because it holds the colour panel, which belongs to this view. The kit
    // then returns under the car body before the base class leaves the screen.
    RemoveCard();
    LightingHelper::CloseAllLights();
    if (SceneObject* kitRoot = KitHelper::KitRoot(); kitRoot && CarHelper::CarBody)
        kitRoot->GetTransform()->SetParent(CarHelper::CarBody->GetTransform(), KeepPose::World);
    ViewBehaviour::Return();
}

// --- transitions

Tween& LightingView::Transition(Tween tween) {
    // Finished tweens are dropped here so the list does not grow. The returned reference points
    // into the vector and holds only until the next Transition or Busy call, so SetDelay and
    // OnComplete have to be chained at once.
    std::erase_if(transitions_, [](const Tween& t) { return !t.IsActive(); });
    return transitions_.emplace_back(std::move(tween));
}

// While the screen's own slides and fades run, a level-changing tap completes every running tween at
// once, without their completion actions, and does nothing else. Endless tweens elsewhere (the tool
// bar's hints) do not hold taps back.
bool LightingView::Busy() {
    const bool running =
        std::any_of(transitions_.begin(), transitions_.end(), [](const Tween& t) { return t.IsActive(); });
    // Emptied in both cases: the tweens are either over or about to be completed. A second tap
    // straight after the first therefore goes through.
    transitions_.clear();
    if (running) Tweens::CompleteAllSilently();
    return running;
}

// --- steps

void LightingView::PushStep(int from, int to, void (LightingView::*action)(int)) {
    // Without a tool bar nothing is recorded, yet the caller still makes its change. The step
    // holds a Ref, so running it after the screen is gone does nothing.
    ToolsView* tools = ToolsView::Instance();
    if (!tools) return;
    Ref<LightingView> view(this);
    tools->AddStep(std::make_unique<Step<int>>(
        from, to,
        [view, action](const int& index) {
            if (view) (view.Get()->*action)(index);
        },
        true));
}

// A lamp step goes back to the lamp with the colour it wore (the sub-part's recorded colour, the
// light's default without a record) and forward to the new lamp in its default colour.
void LightingView::PushLampStep(int index) {
    ToolsView* tools = ToolsView::Instance();
    if (!tools || !LightingHelper::Optional) return;
    // Must run before the lamp changes, because BrandIndex and the record still describe the old
    // one. Going from lamp 1 in colour 3 to lamp 2 stores (1, 3) to go back and (2, -1) to go
    // forward.
    const auto record = RecordOf(LightingHelper::Optional->Id);
    Ref<LightingView> view(this);
    tools->AddStep(std::make_unique<Step<int, int>>(
        LightingHelper::BrandIndex, record ? record->Color : -1, index, -1,
        [view](const int& brand, const int& color) {
            if (view) view->ChangeOptionalStep(brand, color);
        },
        true));
}

// Opening a part and returning from it are each other's reverse, so both use the same two actions
// in swapped order. The step keeps the part's pointer, so the list the part lives in must outlast
// the history.
void LightingView::PushPartialStep(const ::Optional* part, bool opening) {
    ToolsView* tools = ToolsView::Instance();
    if (!tools) return;
    Ref<LightingView> view(this);
    auto select = [view](const ::Optional* const& p) {
        if (view) view->SelectPartial(p);
    };
    auto back = [view](const ::Optional* const& p) {
        if (view) view->ReturnPartial(p);
    };
    if (opening)
        tools->AddStep(std::make_unique<Step<const ::Optional*>>(part, select, back, true));
    else
        tools->AddStep(std::make_unique<Step<const ::Optional*>>(part, back, select, true));
}

// A toggle already on is first put off silently, so that switching it on counts as a change and
// runs its handler. Calls nest: a sub-part's handler can build swatches, which come through here
// too and lower the flag early. Handlers therefore have to test undoRedoStep before they do
// anything else that switches toggles.
void LightingView::SwitchOnQuietly(Toggle* toggle) {
    if (!toggle) return;
    undoRedoStep = true;
    if (toggle->IsOn()) toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(true);
    undoRedoStep = false;
}

// --- light parts

void LightingView::OnPartialSelected(SceneObject* item) {
    if (!item) return;
    if (Busy()) return;
    KitHelper::FocusOnPartial(item->Name());
    Ref<LightingView> view(this);
    // The id is copied because the completion action runs after the punch, when the item may no
    // longer exist.
    const std::string id = item->Name();
    Transition(UIUtility::PunchAnchorPos(RectOf(item), {0, -40}, 0.25f, 10)).OnComplete([view, id] {
        if (!view) return;
        // The address of the list's own entry is passed on, since both the step and
        // LightingHelper::Partial keep it beyond this call.
        for (const ::Optional& part : CarHelper::LightOptionals()) {
            if (part.Id != id) continue;
            view->PushPartialStep(&part, true);
            view->SelectPartial(&part);
            return;
        }
    });
}

void LightingView::SelectPartial(const ::Optional* part) {
    LightingHelper::CloseAllLights();
    subPartsRect->GetSceneObject()->SetActive(true);
    SlideSubParts(SubPartsShownX(), 0);
    LightingHelper::Partial = part;
    // With no current sub-part, UpdateSubPartials falls back to the first one of the newly opened
    // part.
    LightingHelper::Optional = nullptr;
    UpdateSubPartials();
    Ref<SceneObject> list = partialRect->GetSceneObject();
    Transition(Tweens::Fade(GroupOf(list.Get()), 0, kPanelFadeSeconds)).OnComplete([list] {
        if (list) list->SetActive(false);
    });
    partialsReturnBtn->GetSceneObject()->SetActive(true);
    Transition(Tweens::AnchorPosX(RectOf(partialsReturnBtn->GetSceneObject()), 0, kMarkerSeconds));
}

void LightingView::ReturnFromSubParts() {
    if (Busy()) return;
    // Leaving from a later sub-part first switches the first one on with recording active. From
    // sub-part 2 this pushes a step 2 to 0 and then the return step, so one undo reopens the part
    // on its first sub-part and the next goes to sub-part 2.
    if (subPart != 0 && !subParts.empty() && subParts.front()) {
        if (subParts.front()->IsOn()) subParts.front()->SetIsOnWithoutNotify(false);
        subParts.front()->SetIsOn(true);
    }
    PushPartialStep(LightingHelper::Partial, false);
    ReturnPartial(LightingHelper::Partial);
}

// The part is not needed to close the list; the parameter gives the method the signature a partial
// step calls. It pushes no step itself, as undo and redo run it too.
void LightingView::ReturnPartial(const ::Optional*) {
    SceneObject* list = partialRect->GetSceneObject();
    list->SetActive(true);
    Transition(Tweens::Fade(GroupOf(list), 1, kPanelFadeSeconds));
    Ref<LightingView> view(this);
    // The toggles are destroyed once the list is off the screen, so that it does not empty while
    // still visible.
    Transition(Tweens::AnchorPosX(subPartsRect.Get(), kHiddenSubPartsX, kSlideSeconds)).OnComplete([view] {
        if (!view) return;
        for (auto& toggle : view->subParts)
            if (toggle) Object::Destroy(toggle->GetSceneObject());
        view->subParts.clear();
        view->subPart = -1;
        view->subPartsRect->GetSceneObject()->SetActive(false);
    });
    DestroySubPartItems(brandsInstance.Get());
    // Cleared at once although the panel is still fading, so that the next sub-part chosen builds
    // a panel of its own.
    brandsInstance = nullptr;
    partialsReturnBtn->GetSceneObject()->SetActive(false);
    LightingHelper::OpenAllLights();
    RemoveCard();
}

// --- sub-parts

void LightingView::UpdateSubPartials() {
    subOptionals_ = LightingHelper::UpdateOptionals();
    const std::vector<const ::Optional*>& subs = subOptionals_;
    // The old toggles go immediately, so that the new items are not laid out next to them.
    for (auto& toggle : subParts)
        if (toggle) Object::DestroyNow(toggle->GetSceneObject());
    subParts.clear();
    subPart = -1;
    UIUtility::InstantiateListTemplate(subs, subPartsTemplate.Get(), true, 0, false, [&](int i, SceneObject* item) {
        const ::Optional* sub = subs[static_cast<size_t>(i)];
        item->SetName(sub->Id);
        if (auto* text = item->GetInChildren<Text>(Inactive::Included)) text->text = sub->Name;
        auto* toggle = item->GetInChildren<Toggle>(Inactive::Included);
        subParts.emplace_back(toggle);
        // The handler keeps only the position, so subParts and subOptionals_ must stay in the same
        // order and be rebuilt together.
        if (toggle) toggle->onValueChanged.Subscribe([this, i](bool isOn) { OnSubPartToggled(i, isOn); });
    });
    if (subs.empty()) return;
    // The current sub-part is matched by pointer and stays chosen if it is still listed: third in
    // the new list gives index 2. Otherwise the first is taken.
    const auto at = std::find(subs.begin(), subs.end(), LightingHelper::Optional);
    const int index = LightingHelper::Optional && at != subs.end() ? static_cast<int>(at - subs.begin()) : 0;
    SwitchOnQuietly(subParts[static_cast<size_t>(index)].Get());
    subPart = index;
}

void LightingView::SelectSubPart(int index) {
    // The index comes from a recorded step and may not fit the present list, which is emptied or
    // rebuilt as parts and lamps change. Such an index, or -1, is ignored.
    if (index < 0 || index >= static_cast<int>(subParts.size())) return;
    SwitchOnQuietly(subParts[static_cast<size_t>(index)].Get());
}

void LightingView::OnSubPartToggled(int index, bool isOn) {
    if (isOn) {
        OthersOff(subParts, index);
        // Recorded before subPart is overwritten, since the step needs the old index to go back
        // to, and before the panel is built, since building it can lower undoRedoStep.
        if (!undoRedoStep) PushStep(subPart, index, &LightingView::SelectSubPart);
    }
    subPart = index;
    if (index < static_cast<int>(subOptionals_.size()))
        OnSelectSubPart(subOptionals_[static_cast<size_t>(index)], isOn);
}

void LightingView::OnSelectSubPart(const ::Optional* sub, bool isOn) {
    // Tapping the sub-part that is on switches it off: the lights close and its lamp panel fades,
    // with no other sub-part taking its place.
    if (!isOn) {
        LightingHelper::CloseAllLights();
        DestroySubPartItems(brandsInstance.Get());
        brandsInstance = nullptr;
        return;
    }
    // The same sub-part switched on again keeps its panel. This happens when ChangeOptionalStep
    // rebuilds the toggles, and it means that neither the lamp nor the colour is selected here in
    // that case.
    if (brandsInstance && brandsInstance->Name() == sub->Id) return;
    DestroySubPartItems(brandsInstance.Get());
    // Set before InitOptionalBrands, which reads its lamp codes and record through
    // LightingHelper::Optional.
    LightingHelper::Optional = sub;
    brandsInstance = Instantiate(subPartItemsTemplate.Get(), subPartItemsTemplate->GetTransform()->Parent());
    brandsInstance->SetName(sub->Id);
    brandsInstance->SetActive(true);
    CanvasGroup* group = GroupOf(brandsInstance.Get());
    group->alpha = 0;
    Transition(Tweens::Fade(group, 1, kPanelFadeSeconds));
    if (!sub->Brands.empty()) InitOptionalBrands();
}

void LightingView::DestroySubPartItems(SceneObject* panel) {
    if (!panel) return;
    // The marker dies with its panel; forgetting it here keeps SelectBrand from moving it during
    // the fade.
    if (selectRect && selectRect->GetTransform()->IsChildOf(panel->GetTransform())) selectRect = nullptr;
    Ref<SceneObject> doomed(panel);
    // The panel lives on for the half second of its fade. The changed name keeps it from being
    // taken for a newer panel of the same sub-part.
    panel->SetName(panel->Name() + " (leaving)");
    Transition(Tweens::Fade(GroupOf(panel), 0, kPanelFadeSeconds)).OnComplete([doomed] {
        if (doomed) Object::Destroy(doomed.Get());
    });
}

// --- lamps

const std::vector<std::string>& LightingView::Codes() const {
    // A static empty list gives the returned reference something to refer to when no sub-part is
    // chosen.
    static const std::vector<std::string> none;
    return LightingHelper::Optional ? LightingHelper::Optional->Brands : none;
}

void LightingView::InitOptionalBrands() {
    const std::vector<std::string>& codes = Codes();
    Transform* content = brandsInstance->GetTransform()->Find("Viewport/Content");
    const std::string group = GetSceneObject()->Name();
    UIUtility::InstantiateListTemplate(
        codes, content->Find("Template")->GetSceneObject(), false, 0, true, [&](int i, SceneObject* item) {
            const std::string& code = codes[static_cast<size_t>(i)];
            item->SetName(code);
            auto* image = item->GetInChildren<RawImage>(Inactive::Included);
            // Factory entries show a picture named after their code, such as UI/Common/Original,
            // instead of a catalogue brand picture.
            if (IsFactoryCode(code)) {
                if (Transform* placeholder = item->GetTransform()->Find("Placeholder"))
                    placeholder->GetSceneObject()->SetActive(false);
                if (image) {
                    image->textureName = "UI/Common/" + code;
                    image->color = Color::White();
                }
            } else if (image) {
                const Models::CarKit* kit = ConfigHelper::GetLightKitByCode(code);
                WebTextureHelper::Load(kit ? kit->Brand : std::string(), group, image, {}, {});
            }
        });
    if (auto* list = brandsInstance->GetInChildren<ListItems>(Inactive::Included))
        list->OnSelectItem.Subscribe([this](SceneObject* item) { OnBrandSelected(item); });
    selectRect = content->Find<RectTransform>("Select", Lookup::Optional);

    const std::string& id = LightingHelper::Optional->Id;
    auto record = RecordOf(id);
    // A sub-part without a record of its own takes that of the id before its last underscore: 50_1
    // falls back to 50.
    if (!record && id.find('_') != std::string::npos) record = RecordOf(id.substr(0, id.rfind('_')));
    if (record) {
        // A recorded lamp that the sub-part does not offer gives a negative position, and the
        // first lamp is shown instead. Without any record it is the first lamp in its default
        // colour.
        const int index = LightingHelper::Optional->BrandPosition(record->KitCode.value_or(""));
        SelectBrand(std::max(index, 0), record->Color);
    } else {
        SelectBrand(0, -1);
    }
}

// Shows a lamp as chosen: its lights, the marker and the card. It fits no parts, but it is not
// free of side effects: for a catalogue lamp InitColors switches a swatch on, and that paints the
// light and writes its colour into the plan.
void LightingView::SelectBrand(int index, int colorId) {
    const ::Optional* sub = LightingHelper::Optional;
    if (!sub || index < 0 || index >= static_cast<int>(sub->Brands.size())) return;
    // Set before the card is built, because OnSelectColor takes the lamp code of a new record from
    // this index.
    LightingHelper::BrandIndex = index;
    std::vector<std::string> ids;
    // For sub-part 50 this opens light 50 itself, and 50_1 only if the car has that part. The ids
    // are gathered first, so the loop does not depend on what OpenLight does to the light list.
    for (const LightSetting& light : LightingHelper::Lights)
        if ((light.Id.starts_with(sub->Id) && CarHelper::GetPartialById(light.Id)) || light.Id == sub->Id)
            ids.push_back(light.Id);
    for (const std::string& id : ids) LightingHelper::OpenLight(id);
    if (selectRect) {
        selectRect->GetSceneObject()->SetActive(true);
        // The marker moves by its own width per lamp: 120 wide and index 2 gives x 240. The items
        // must therefore be as wide as the marker and have no gaps.
        Transition(Tweens::AnchorPosX(selectRect.Get(), selectRect->SizeDelta().x * static_cast<float>(index),
                                      kMarkerSeconds));
    }
    const std::string& code = sub->Brands[static_cast<size_t>(index)];
    if (IsFactoryCode(code)) {
        RemoveCard();
        return;
    }
    ProductDetail model;
    if (const Models::CarKit* kit = ConfigHelper::GetLightKitByCode(code)) {
        model.Name = kit->Name;
        model.BrandThumb = kit->Brand;
        model.Details = kit->Details;
        model.Id = kit->Id;
    } else {
        model.Name = sub->Name;
    }
    model.Type = 2;
    model.Model = true;
    // A card already open is given the new lamp; otherwise one is added to the current view.
    if (detailView)
        detailView->PassValue(model);
    else
        detailView = UIManager::AddToCurrentView<ProductDetailView>(model);
    if (!detailView) return;
    detailView->GetTransform()->SetAsFirstSibling();
    // The view's single colour panel is lent to the card. It has to come back through RemoveCard
    // before the card is removed.
    colorsRect->SetParent(detailView->GetTransform(), KeepPose::Local);
    colorsRect->GetSceneObject()->SetActive(true);
    detailView->other = colorsRect->GetSceneObject();
    InitColors(colorId);
}

void LightingView::RemoveCard() {
    if (!detailView) return;
    // Taken back before the card is removed, or the colour panel would go with it and the next
    // lamp would have none.
    colorsRect->SetParent(GetTransform(), KeepPose::Local);
    colorsRect->GetSceneObject()->SetActive(false);
    SetOtherTip(0);
    UIManager::Remove(detailView.Get());
    detailView = nullptr;
}

void LightingView::OnBrandSelected(SceneObject* item) {
    if (!item || !LightingHelper::Optional) return;
    const int index = LightingHelper::Optional->BrandPosition(item->Name());
    // An unknown lamp or a tap on the current one changes nothing and records nothing.
    if (index < 0 || index == LightingHelper::BrandIndex) return;
    const std::string& code = Codes()[static_cast<size_t>(index)];
    // The factory lamp in first place needs no bundle, so it is fitted at once by the method undo
    // uses. The step goes in first, while the old lamp is still the recorded one.
    if (index == 0 && IsFactoryCode(code)) {
        PushLampStep(0);
        ChangeOptionalStep(0, -1);
        return;
    }
    // A lamp the catalogue does not know cannot be fitted: the tap changes nothing.
    if (!ConfigHelper::GetLightKitByCode(code)) return;
    ChangeOptional(index, item->GetTransform());
}

void LightingView::ChangeOptional(int index, Transform* item) {
    const Models::CarKit* kit = ConfigHelper::GetLightKitByCode(Codes()[static_cast<size_t>(index)]);
    if (!kit) return;
    Ref<LightingView> view(this);
    // The step goes in once the lamp's bundle is here: a failed download leaves car, plan and history.
    StartCoroutine(
        KitHelper::LoadBundle(*kit, Ref<Transform>(item), [view, index](std::shared_ptr<KitBundleHelper> bundle) {
            // The view may have been closed during the download; then nothing is fitted or
            // recorded.
            if (!view) return;
            view->PushLampStep(index);
            LightingHelper::CloseAllLights();
            LightingHelper::ChangeOptional(index, bundle);
            view->SelectBrand(index, -1);
        }));
}

// Fits a lamp for undo, redo and the return to the factory lamp. The bundle comes directly from
// LoadBundle, without a coroutine, and an unknown lamp returns before anything has changed.
void LightingView::ChangeOptionalStep(int index, int colorId) {
    const ::Optional* sub = LightingHelper::Optional;
    if (!sub || index < 0 || index >= static_cast<int>(sub->Brands.size())) return;
    const std::string& code = sub->Brands[static_cast<size_t>(index)];
    std::shared_ptr<KitBundleHelper> bundle;
    if (!(index == 0 && IsFactoryCode(code))) {
        const Models::CarKit* kit = ConfigHelper::GetLightKitByCode(code);
        if (!kit) return;
        bundle = KitHelper::LoadBundle(*kit);
    }
    LightingHelper::CloseAllLights();
    LightingHelper::ChangeOptional(index, bundle);
    // The sub-parts are listed again because they may differ with the lamp. The current panel is
    // kept in doing so, so SelectBrand has to follow to set marker, card and colour.
    UpdateSubPartials();
    SelectBrand(index, colorId);
}

// --- colours

void LightingView::InitColors(int colorId) {
    Transform* items = colorsRect->Find("Items");
    // Child 0 is the template and stays. Going from the last child down keeps the remaining
    // indices valid while children are destroyed.
    for (int i = items->ChildCount() - 1; i >= 1; --i) Object::DestroyNow(items->GetChild(i)->GetSceneObject());
    const ::Optional* sub = LightingHelper::Optional;
    const LightSetting* light = sub ? LightOf(sub->Id) : nullptr;
    // Cleared before the early return, so that a colour step run for a light without swatches
    // finds no toggle and does nothing.
    colorToggles.clear();
    if (!light || light->Id == LightingHelper::Lens) return;
    const std::string lightId = light->Id;
    // Palette entries are indices into LightingHelper::LightColors, whereas colorIndex and the
    // toggles count positions in this list.
    const std::vector<int> palette = light->Colors;
    UIUtility::InstantiateListTemplate(
        palette, items->GetChild(0)->GetSceneObject(), true, kSwatchSpacing, true, [&](int i, SceneObject* swatch) {
            const Color color = PaletteColor(palette[static_cast<size_t>(i)]);
            swatch->SetName(std::to_string(palette[static_cast<size_t>(i)]));
            auto* toggle = swatch->Get<Toggle>();
            colorToggles.emplace_back(toggle);
            if (auto* image = swatch->Get<Image>()) image->color = color;
            if (toggle)
                toggle->onValueChanged.Subscribe(
                    [this, lightId, color, i](bool isOn) { OnColorToggled(lightId, color, i, isOn); });
        });
    if (!palette.empty()) {
        // With a palette of 0, 2 and 5, recorded colour 5 gives position 2. A colour of -1 asks
        // for the light's default, and if even that is not in the palette the first swatch is
        // taken.
        if (colorId == -1) colorId = light->DefaultColor;
        auto at = std::find(palette.begin(), palette.end(), colorId);
        // A recorded colour the light no longer offers shows as its default.
        if (at == palette.end()) at = std::find(palette.begin(), palette.end(), light->DefaultColor);
        const int index = at == palette.end() ? 0 : static_cast<int>(at - palette.begin());
        SwitchOnQuietly(colorToggles[static_cast<size_t>(index)].Get());
        colorIndex = index;
    }
    SetOtherTip(static_cast<int>(palette.size()));
}

void LightingView::SelectColor(int index) {
    if (index < 0 || index >= static_cast<int>(colorToggles.size())) return;
    SwitchOnQuietly(colorToggles[static_cast<size_t>(index)].Get());
}

void LightingView::OnColorToggled(const std::string& lightId, Color color, int index, bool isOn) {
    if (isOn) {
        OthersOff(colorToggles, index);
        // Recorded while colorIndex still holds the old swatch, which is what the step goes back
        // to.
        if (!undoRedoStep) PushStep(colorIndex, index, &LightingView::SelectColor);
    }
    colorIndex = index;
    // Tapping the swatch that is on switches it off but leaves the light's colour and record as
    // they are.
    if (!isOn) return;
    if (const LightSetting* light = LightOf(lightId)) OnSelectColor(*light, color, index);
}

void LightingView::OnSelectColor(const LightSetting& light, Color color, int index) {
    // `index` is a position in light.Colors and must be within it; the value found there is what
    // the plan stores.
    const int paletteIndex = light.Colors[static_cast<size_t>(index)];
    std::string targetId = light.Id;
    // When the plan has a lens record, the colour of light 50_1 is put on the lens instead of the
    // light's own part. Both records then get the same colour.
    if (light.Id == "50_1")
        if (const auto lens = RecordOf(std::string(LightingHelper::Lens))) {
            lens->Color = paletteIndex;
            targetId = LightingHelper::Lens;
        }
    LightingHelper::SetLightColor(CarHelper::GetPartialById(targetId), targetId, color);
    auto record = RecordOf(light.Id);
    // The first colour chosen for a light creates its record, and the record list too if the plan
    // has none. The lamp code comes from BrandIndex: index 1 stores the second code of the current
    // sub-part.
    if (!record) {
        const auto plan = CarHelper::Config();
        if (!plan) return;
        if (!plan->LightOptionals)
            plan->LightOptionals = std::make_shared<std::vector<std::shared_ptr<Configs::LightConfig>>>();
        record = plan->LightOptionals->emplace_back(std::make_shared<Configs::LightConfig>());
        const std::vector<std::string>& codes = Codes();
        const int brand = LightingHelper::BrandIndex;
        if (brand >= 0 && brand < static_cast<int>(codes.size())) record->KitCode = codes[static_cast<size_t>(brand)];
        record->PartialId = light.Id;
    }
    record->Color = paletteIndex;
}

// Does nothing without a card, so RemoveCard calls it before letting go of detailView.
void LightingView::SetOtherTip(int count) {
    if (!detailView || !detailView->otherTip) return;
    detailView->otherTip->SetActive(count > 0);
    if (count > 0 && detailView->m_otherTipView)
        detailView->m_otherTipView->localizePath = "GuidingTips/ProductDetailView_Other_Lights";
}
