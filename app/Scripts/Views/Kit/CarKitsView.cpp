/*
 * Runs the kit row and the part list, whose taps change the car through KitHelper, CarHelper and
 * KitFitting. Kit and material changes go through FittingStep, which saves the fitting before and
 * after and hands the pair to ToolsView as a step; replaying that step arrives in SelectKitStep.
 * Part choices and moves between the lists get lighter steps holding only an id or a flag. Tiles
 * carry their identity in their object names, an index for kits and an id for parts. allKits keeps
 * the order of CarHelper::Kits(), so KitHelper::KitIndex() indexes it directly.
 */
#include "Views/Kit/CarKitsView.h"

#include <algorithm>
#include <charconv>

#include "Common/SoundPlayer.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/KitHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/ToolsView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Localization.h"
#include "engine/SceneObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CarKitsView)

namespace {
// The x the part list's return button slides out to; EnterPartials slides it back in to 0.
constexpr float kHiddenReturnX = -110;

RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// Adds the group on first use, so an object can be faded without having one set up beforehand.
CanvasGroup* GroupOf(SceneObject* object) {
    CanvasGroup* group = object->Get<CanvasGroup>();
    return group ? group : object->Add<CanvasGroup>();
}

// A kit tile's index; -1 for the no-kit tile, whose name is no number.
int TileIndex(const SceneObject* tile) {
    const std::string& name = tile->Name();
    int index = -1;
    // The whole name has to parse: "12" gives 12, while "12a" stops early and gives -1.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    return error == std::errc() && end == name.data() + name.size() ? index : -1;
}

// A tile without a label at that path is skipped, so tile layouts may omit labels.
void SetText(Transform* parent, const char* path, const std::string& value) {
    if (auto* text = parent->Find<Text>(path, Lookup::Optional)) text->text = value;
}
}  // namespace

// bottomRect and bottomBG are not listed because Awake finds them by path.
void CarKitsView::SerializeFields(FieldVisitor& v) {
    v("returnBtn", returnBtn);
    v("template", kitTemplate);
    v("kitsViewport", kitsViewport);
    v("kitItems", kitItems);
    v("selectRect", selectRect);
    v("detailBtn", detailBtn);
    v("partialsTemplate", partialsTemplate);
    v("partialsReturnBtn", partialsReturnBtn);
    v("materialsRect", materialsRect);
}

void CarKitsView::Awake() {
    // Moves the kit root from under the body to beside it, keeping its world pose. Return puts it
    // back under the body.
    if (SceneObject* root = KitHelper::KitRoot(); root && CarHelper::CarBody)
        root->GetTransform()->SetParent(CarHelper::CarBody->GetTransform()->Parent(), KeepPose::World);
    KitHelper::loadAnimeViewSize = 200;
    bottomRect = GetTransform()->Find<RectTransform>("Bottom", Lookup::Optional);
    bottomBG = GetTransform()->Find<RectTransform>("Bottom/BG", Lookup::Optional);
}

void CarKitsView::Start() {
    if (returnBtn) returnBtn->onClick.Subscribe([this] { Return(); });
    if (detailBtn) detailBtn->onClick.Subscribe([this] { ListLevelStep(true); });
    if (partialsReturnBtn) partialsReturnBtn->onClick.Subscribe([this] { ListLevelStep(false); });
    SoundPlayer::PlayOneShot("SFX_15");
    if (bottomRect)
        Tweens::AnchorPos(bottomRect, {bottomRect->AnchoredPosition().x, UIManager::Padding().bottom + kBarHeight},
                          kFadeSeconds)
            .SetDelay(kSlideSeconds);
    // One entry is added for each kit, even one with no catalogue record, because skipping one
    // would shift the later indices away from KitHelper::KitIndex(). The placeholder gets Id -1
    // and the kit's name as its code, which is also the text its tile falls back to.
    for (const Kit& kit : CarHelper::Kits()) {
        const Models::CarKit* record = ConfigHelper::GetCarKitByCode(kit.Name);
        Models::CarKit placeholder;
        placeholder.Id = -1;
        placeholder.Code = kit.Name;
        allKits.push_back(record ? *record : placeholder);
    }
    BuildKitTiles();
    MoveFrame(KitHelper::KitIndex());
    OnSelectKit(KitHelper::KitIndex());
    if (kitItems) kitItems->OnSelectItem.Subscribe([this](SceneObject* tile) { KitItems_OnSelectItem(tile); });
}

void CarKitsView::BuildKitTiles() {
    if (!kitTemplate) return;
    // The textures are loaded under this object's name and OnDestroy releases them by the same
    // name, so the object must not be renamed in between.
    const std::string group = GetSceneObject()->Name();
    UIUtility::InstantiateListTemplate(allKits, kitTemplate.Get(), false, 0, true, [&](int i, SceneObject* tile) {
        const Models::CarKit& kit = allKits[static_cast<size_t>(i)];
        // TileIndex reads this number back when the tile is tapped, so it must stay the index into
        // allKits.
        tile->SetName(std::to_string(i));
        Transform* t = tile->GetTransform();
        SetText(t, "Name", kit.Name.empty() ? kit.Code : kit.Name);
        if (auto* picture = t->Find<RawImage>("Picture", Lookup::Optional))
            WebTextureHelper::Load(kit.Brand, group, picture, {}, {});
    });
    // Room after the last tile so the frame and the detail button stay reachable at the row's end.
    if (RectTransform* row = RectOf(kitTemplate->GetTransform()->Parent())) {
        // With a template 200 wide, a row of 1000 becomes 1200.
        const float w = RectOf(kitTemplate->GetTransform())->SizeDelta().x;
        row->SetSizeDelta({row->SizeDelta().x + w, row->SizeDelta().y});
    }
    // Keeps the button after the tiles that were just created.
    if (detailBtn) detailBtn->GetTransform()->SetAsLastSibling();
}

void CarKitsView::OnDestroy() { WebTextureHelper::DestroyByGroup(GetSceneObject()->Name()); }

// --- showing and leaving

void CarKitsView::Show() {
    ViewBehaviour::Show();
    if (bottomRect)
        Tweens::AnchorPos(bottomRect, {bottomRect->AnchoredPosition().x, UIManager::Padding().bottom + kBarHeight},
                          kFadeSeconds)
            .SetDelay(kSlideSeconds);
}

// Sends the bar to y -168, the negative of its height; Show brings it back to the bottom padding
// plus 168.
void CarKitsView::Hide() {
    if (bottomRect)
        Tweens::AnchorPos(bottomRect, {bottomRect->AnchoredPosition().x, -kBarHeight}, kFadeSeconds)
            .SetDelay(kSlideSeconds);
    ViewBehaviour::Hide();
}

void CarKitsView::Return() {
    LoadAnimeHelper::Hide();
    // Undoes the reparenting done in Awake, before the base class leaves the view.
    if (SceneObject* root = KitHelper::KitRoot(); root && CarHelper::CarBody)
        root->GetTransform()->SetParent(CarHelper::CarBody->GetTransform(), KeepPose::World);
    ViewBehaviour::Return();
}

void CarKitsView::Layout(bool init) {
    // The strip is sized only on the initial layout. A bottom padding of 34 gives a height of 34
    // and a y of -17.
    if (!init || !bottomBG) return;
    const float padding = UIManager::Padding().bottom;
    bottomBG->SetSizeDelta({bottomBG->SizeDelta().x, padding});
    bottomBG->SetAnchoredPosition({bottomBG->AnchoredPosition().x, -padding * 0.5f});
}

// --- kits

void CarKitsView::PushStep(std::unique_ptr<IStep> step) {
    // Without a ToolsView the step is dropped, but the change it describes still stands.
    if (ToolsView* tools = ToolsView::Instance()) tools->AddStep(std::move(step));
}

template <class Change>
void CarKitsView::FittingStep(Change change) {
    // Taken before the change runs, since the change edits both the plan and partLooks. A change
    // that returns false must leave the car as it found it, because no step will exist to undo it.
    KitFitting before = KitFitting::Save(partLooks);
    if (!change()) return;
    PushStep(std::make_unique<Step<KitFitting>>(
        std::move(before), KitFitting::Save(partLooks),
        [view = Ref(this)](const KitFitting& fitting) {
            // The step can outlive the view, so it holds a Ref and does nothing once the view is
            // gone.
            if (view) view->SelectKitStep(fitting);
        },
        true));
}

void CarKitsView::MoveFrame(int kitIndex) {
    if (!selectRect) return;
    // The no-kit tile takes the first slot, hence the + 1: with a frame 200 wide, index -1 goes to
    // 0, index 0 to 200 and index 2 to 600.
    Tweens::AnchorPosX(selectRect, selectRect->SizeDelta().x * static_cast<float>(kitIndex + 1), kSlideSeconds);
}

void CarKitsView::KitItems_OnSelectItem(SceneObject* tile) {
    if (!tile) return;
    const int index = TileIndex(tile);
    if (index >= static_cast<int>(allKits.size())) return;
    if (index >= 0) {
        const Models::CarKit& kit = allKits[static_cast<size_t>(index)];
        // Returns before SelectKit, so the frame stays on the kit it was on and no fit is
        // requested.
        if (kit.Bundle.empty()) {
            // The full-screen gallery of a kit's details is not part of this build: the toast stands for it.
            EventHelper::ErrorHandle(-1, "该套件暂无模型及描述信息！");
            return;
        }
        SelectKit(index, Ref(tile->GetTransform()));
        return;
    }
    // Makes any running Fit outdated, so if it fails it won't pull the frame off the no-kit tile.
    ++fitRequest_;
    KitHelper::AbortedDownloadBundle();
    // The car already has no kit, so there is nothing to record. The frame still has to move,
    // since an aborted selection may have left it on another tile.
    if (KitHelper::KitIndex() == -1) {
        MoveFrame(-1);
        return;
    }
    FittingStep([this] {
        // Cleared inside the change, so the snapshot FittingStep took just before still holds the
        // old looks.
        partLooks.clear();
        if (const auto& plan = CarHelper::Config()) {
            if (plan->Optionals) plan->Optionals->clear();
            if (plan->LightOptionals) plan->LightOptionals->clear();
        }
        KitHelper::SwitchKit(-1, nullptr);
        return true;
    });
    MoveFrame(-1);
    OnSelectKit(-1);
}

void CarKitsView::SelectKit(int kitIndex, Ref<Transform> tile) {
    // The frame moves at once, before the download; Fit moves it back if the kit can't be fitted.
    MoveFrame(kitIndex);
    // The raised number identifies this request. If request 3 fails after request 4 has started,
    // Fit sees 3 != 4 and leaves the frame to the newer one.
    StartCoroutine(Fit(kitIndex, std::move(tile), ++fitRequest_));
}

// The loading callback does the fitting and reports through fitted, a local of this coroutine. The
// callback's reference to it stays valid because the coroutine waits for the loading to end before
// it finishes.
Routine CarKitsView::Fit(int kitIndex, Ref<Transform> tile, int request) {
    bool fitted = false;
    auto loading = KitHelper::LoadBundle(allKits[static_cast<size_t>(kitIndex)], tile,
                                         [this, kitIndex, &fitted](std::shared_ptr<KitBundleHelper> bundle) {
                                             FittingStep([&] {
                                                 // A second snapshot besides the one FittingStep
                                                 // holds, which this lambda can't reach. It is needed
                                                 // for the rollback below.
                                                 const KitFitting before = KitFitting::Save(partLooks);
                                                 const auto& plan = CarHelper::Config();
                                                 // Emptying the lists in place doesn't touch the
                                                 // snapshots, which hold deep copies.
                                                 if (plan && plan->Optionals) plan->Optionals->clear();
                                                 if (plan && plan->LightOptionals) plan->LightOptionals->clear();
                                                 // The looks belong to the parts of the kit being
                                                 // replaced, so the new kit starts with none. They
                                                 // are kept aside in case the switch fails.
                                                 const KitFitting::Looks kept = std::exchange(partLooks, {});
                                                 fitted = KitHelper::SwitchKit(kitIndex, bundle);
                                                 // A bundle with nothing to fit: the records emptied above come back.
                                                 if (!fitted) {
                                                     partLooks = kept;
                                                     before.Restore();
                                                 }
                                                 // False makes FittingStep drop its snapshot, so a
                                                 // failed switch adds no step.
                                                 return fitted;
                                             });
                                             if (!fitted)
                                                 EventHelper::ErrorHandle(-1, "获取资源失败！");
                                             else
                                                 OnSelectKit(kitIndex);
                                         });
    co_await std::move(loading);
    // Reached with fitted still false when the switch failed or the callback never ran. The frame
    // goes back to the kit that is really on the car, unless a later tap has already placed it.
    if (!fitted && request == fitRequest_) MoveFrame(KitHelper::KitIndex());
}

void CarKitsView::SelectKitStep(const KitFitting& fitting) {
    // A download still under way would otherwise fit its kit over the state being restored.
    KitHelper::AbortedDownloadBundle();
    ++fitRequest_;
    // Read before Restore, which switches the kit, so the two indices can be compared afterwards.
    const int before = KitHelper::KitIndex();
    fitting.Restore();
    partLooks = fitting.PartLooks();
    MoveFrame(KitHelper::KitIndex());
    OnSelectKit(KitHelper::KitIndex());
    if (!partialsInstance) return;
    // Another kit brings other parts, so the tiles are rebuilt and the choice is dropped. With the
    // same kit the tiles stay; their texts are refreshed and the chosen part is selected again, so
    // its toggles show the restored material.
    if (before != KitHelper::KitIndex()) {
        BuildPartTiles();
        StepPartialSelected("");
        return;
    }
    for (const std::string& id : KitHelper::Partials()) RefreshPartTile(id);
    if (!partialId.empty()) StepPartialSelected(partialId);
}

void CarKitsView::OnSelectKit(int kitIndex) {
    if (kitIndex < 0 || kitIndex >= static_cast<int>(allKits.size())) {
        if (detailView) {
            // EnterPartials may have put the materials row inside the card. It must be taken out
            // first or it would go away with the card.
            if (materialsRect) materialsRect->SetParent(GetTransform(), KeepPose::Local);
            UIManager::Remove(detailView.Get());
        }
        detailView = nullptr;
        if (detailBtn) detailBtn->GetSceneObject()->SetActive(false);
        return;
    }
    const ProductDetail model(allKits[static_cast<size_t>(kitIndex)], true);
    // An open card takes the new kit's data in place; a card is created only when none is open.
    if (detailView) {
        detailView->PassValue(model);
    } else {
        if (detailBtn) detailBtn->GetSceneObject()->SetActive(true);
        detailView = UIManager::AddToCurrentView<ProductDetailView>(model);
        if (detailView) detailView->GetTransform()->SetAsFirstSibling();
    }
    // Half a width past the frame's own target: for index 0 and a frame 200 wide, the frame goes
    // to 200 and the button to 300.
    if (detailBtn && selectRect)
        Tweens::AnchorPosX(RectOf(detailBtn->GetTransform()),
                           (static_cast<float>(kitIndex) + 1.5f) * selectRect->SizeDelta().x, kSlideSeconds);
}

// --- the part list

void CarKitsView::ListLevelStep(bool toParts) {
    // Taps are ignored while a list transition runs, so no step is recorded for them either.
    if (!TransitionsSettled()) return;
    // The flag means "the part list is open". Entering the parts stores false before and true
    // after, so undo calls ReturnToKits and redo calls EnterPartials.
    PushStep(std::make_unique<Step<bool>>(
        !toParts, toParts,
        [view = Ref(this)](const bool& parts) {
            if (!view) return;
            parts ? view->EnterPartials() : view->ReturnToKits();
        },
        true));
    toParts ? EnterPartials() : ReturnToKits();
}

bool CarKitsView::TransitionsSettled() { return transitions_.Settled(); }

// Tweens started through here count towards TransitionsSettled. The returned reference lets
// callers chain OnComplete onto the registered tween.
Tween& CarKitsView::Transition(Tween tween) { return transitions_.Add(std::move(tween)); }

void CarKitsView::EnterPartials() {
    // The materials row is shown inside the product card while the parts are open; ReturnToKits
    // takes it back.
    if (detailView && materialsRect) {
        materialsRect->SetParent(detailView->GetTransform(), KeepPose::Local);
        detailView->other = materialsRect->GetSceneObject();
    }
    if (kitsViewport) {
        // The completion handler captures its own Ref instead of the view, so it can check whether
        // the viewport still exists when the fade ends.
        Ref<SceneObject> viewport = kitsViewport;
        Transition(Tweens::Fade(GroupOf(kitsViewport.Get()), 0, kFadeSeconds)).OnComplete([viewport] {
            if (viewport) viewport->SetActive(false);
        });
    }
    if (partialsReturnBtn) {
        partialsReturnBtn->GetSceneObject()->SetActive(true);
        Transition(Tweens::AnchorPosX(RectOf(partialsReturnBtn->GetTransform()), 0, kSlideSeconds));
    }
    // A kit without parts still hides the kit row and shows the return button; only the list
    // itself is left out.
    if (KitHelper::Partials().empty() || !partialsTemplate) return;
    if (partialsInstance) Object::Destroy(partialsInstance.Get());
    partialsInstance = Instantiate(partialsTemplate.Get(), partialsTemplate->GetTransform()->Parent());
    partialsInstance->SetActive(true);
    CanvasGroup* group = GroupOf(partialsInstance.Get());
    // Starts invisible, so the fade to 1 has something to show.
    group->alpha = 0;
    Transition(Tweens::Fade(group, 1, kFadeSeconds));
    if (auto* list = partialsInstance->GetInChildren<ListItems>(Inactive::Included))
        list->OnSelectItem.Subscribe([this](SceneObject* tile) {
            if (!tile) return;
            // Both ids are copied before OnPartialSelected overwrites partialId. The step keeps
            // ids rather than tiles because the tiles are destroyed and rebuilt.
            const std::string old = partialId, chosen = tile->Name();
            PushStep(std::make_unique<Step<std::string>>(
                old, chosen,
                [view = Ref(this)](const std::string& id) {
                    if (view) view->StepPartialSelected(id);
                },
                true));
            OnPartialSelected(tile);
        });
    BuildPartTiles();
    if (partialsReturnBtn) partialsReturnBtn->GetTransform()->SetAsLastSibling();
}

void CarKitsView::BuildPartTiles() {
    if (!partialsInstance) return;
    Transform* content = partialsInstance->GetTransform()->Find("Viewport/Content");
    if (!content) return;
    // Runs backwards because each DestroyNow shortens the child list. The removal is immediate, so
    // PartTile can't find an old tile with the same name as a new one.
    for (int i = content->ChildCount() - 1; i >= 0; --i) {
        SceneObject* child = content->GetChild(i)->GetSceneObject();
        if (child->Name() != "Template" && child->Name() != "Select") Object::DestroyNow(child);
    }
    partialSelectRect = content->Find<RectTransform>("Select", Lookup::Optional);
    if (partialSelectRect) partialSelectRect->GetSceneObject()->SetActive(false);
    SceneObject* cellTemplate = content->Find("Template")->GetSceneObject();
    const std::vector<std::string>& parts = KitHelper::Partials();
    UIUtility::InstantiateListTemplate(parts, cellTemplate, false, 0, true, [&](int i, SceneObject* tile) {
        // The name comes first: RefreshPartTile finds the tile through its name.
        tile->SetName(parts[static_cast<size_t>(i)]);
        RefreshPartTile(parts[static_cast<size_t>(i)]);
    });
}

SceneObject* CarKitsView::PartTile(const std::string& id) const {
    // Null when the list is closed or no part is chosen, which callers treat as nothing to show.
    if (!partialsInstance || id.empty()) return nullptr;
    Transform* tile = partialsInstance->GetTransform()->Find("Viewport/Content/" + id);
    return tile ? tile->GetSceneObject() : nullptr;
}

void CarKitsView::RefreshPartTile(const std::string& id) {
    SceneObject* tile = PartTile(id);
    if (!tile) return;
    SetText(tile->GetTransform(), "Name", Localization::Get("Partials/" + id));
    const std::string code = MaterialOf(id);
    // Body colour takes precedence, since a part's recorded material code stays in the plan while
    // it keeps the body colour.
    SetText(tile->GetTransform(), "Text",
            BodyColoured(id) ? Localization::Get("CS/CarKitsView/车身同色") : MaterialName(code));
}

std::string CarKitsView::MaterialOf(const std::string& id) const {
    const auto& plan = CarHelper::Config();
    if (!plan || !plan->Kit || !plan->Kit->Partials) return "";
    // Returns the code of the first record for the part. Empty means there is no plan, kit or
    // record, or a record without a code.
    for (const auto& record : *plan->Kit->Partials)
        if (record && record->PartialId == id) return record->MatCode.value_or("");
    return "";
}

bool CarKitsView::BodyColoured(const std::string& id) const {
    const auto look = partLooks.find(id);
    // A part with no entry counts as not body coloured here, although KitFitting::Restore tells a
    // missing entry from a false one.
    return look != partLooks.end() && look->second;
}

// A code missing from the standard materials is shown as it is.
std::string CarKitsView::MaterialName(const std::string& code) const {
    for (const StandardKitMaterial& material : KitHelper::StandardKitMaterials)
        if (material.Code == code) return material.Name;
    return code;
}

void CarKitsView::ReturnToKits() {
    // Checked here as well as in ListLevelStep because an undo step calls this method directly.
    if (!TransitionsSettled()) return;
    if (kitsViewport) {
        // Activated before the fade, since EnterPartials switched it off at the end of its own.
        kitsViewport->SetActive(true);
        Transition(Tweens::Fade(GroupOf(kitsViewport.Get()), 1, kFadeSeconds));
    }
    if (partialsReturnBtn) {
        Ref<SceneObject> button = partialsReturnBtn->GetSceneObject();
        Transition(Tweens::AnchorPosX(RectOf(button->GetTransform()), kHiddenReturnX, kSlideSeconds))
            .OnComplete([button] {
                if (button) button->SetActive(false);
            });
    }
    if (partialsInstance) {
        Ref<SceneObject> list = partialsInstance;
        Transition(Tweens::Fade(GroupOf(list.Get()), 0, kFadeSeconds)).OnComplete([list] {
            if (list) Object::Destroy(list.Get());
        });
        // Let go at once while the old list is still fading under its own Ref, so PartTile and
        // SelectKitStep already treat the part list as closed.
        partialsInstance = nullptr;
    }
    if (materialsRect) materialsRect->SetParent(GetTransform(), KeepPose::Local);
    if (detailView) detailView->other = nullptr;
    ClearMaterials();
    if (keepColor) keepColor->GetSceneObject()->SetActive(false);
    keepColor = nullptr;
    partialId.clear();
}

// Child 0 is the template that ShowMaterials clones, so the loop stops at 1: of four children, 3,
// 2 and 1 are destroyed in that order.
void CarKitsView::ClearMaterials() {
    materialToggles.clear();
    if (materialsRect)
        for (int i = materialsRect->ChildCount() - 1; i >= 1; --i) {
            SceneObject* tile = materialsRect->GetChild(i)->GetSceneObject();
            // Taken out of its group first, so the group no longer holds a toggle that is about to
            // be destroyed.
            if (auto* toggle = tile->Get<Toggle>()) toggle->SetGroup(nullptr);
            Object::DestroyNow(tile);
        }
    kitMaterialsIndex = -1;
}

void CarKitsView::OnPartialSelected(SceneObject* tile) {
    partialId = tile->Name();
    const std::vector<std::string>& parts = KitHelper::Partials();
    const auto at = std::find(parts.begin(), parts.end(), partialId);
    // A part that isn't in the list puts the frame on the first tile.
    const int k = at == parts.end() ? 0 : static_cast<int>(at - parts.begin());
    kitMaterials.clear();
    if (KitHelper::KitIndex() >= 0) {
        const auto bundle = KitHelper::Bundles.find(allKits[static_cast<size_t>(KitHelper::KitIndex())].Code);
        const KitProfile* profile =
            bundle == KitHelper::Bundles.end() || !bundle->second ? nullptr : bundle->second->Profile();
        // Keeps the materials with at least one part key that begins with the chosen id: for
        // "hood", both "hood" and "hood_1" match.
        if (profile)
            for (const KitMaterial& material : profile->Materials)
                if (std::any_of(material.Parts.begin(), material.Parts.end(),
                                [&](const KeyValuePair& p) { return p.Key.starts_with(partialId); }))
                    kitMaterials.push_back(material);
    }
    if (partialSelectRect) {
        partialSelectRect->GetSceneObject()->SetActive(true);
        // There is no leading extra tile here, so the position is used as it is: tile 2 at a width
        // of 200 goes to 400.
        Tweens::AnchorPosX(partialSelectRect, partialSelectRect->SizeDelta().x * static_cast<float>(k), kSlideSeconds);
    }
    if (keepColor) {
        // partialId already names the new part, so the old tile's toggle must lose its handler
        // before it could act on the wrong part.
        keepColor->onValueChanged.Clear();
        keepColor->GetSceneObject()->SetActive(false);
    }
    keepColor = nullptr;
    ClearMaterials();
    // With no materials the part stays selected, but it gets no toggle, no materials row and no
    // camera focus.
    if (kitMaterials.empty()) return;
    keepColor = tile->GetTransform()->Find<Toggle>("KeepColor", Lookup::Optional);
    if (keepColor) {
        keepColor->GetSceneObject()->SetActive(true);
        // Set before subscribing, so showing the stored state can't run KeepColor and record a
        // step.
        UIUtility::Set(keepColor.Get(), BodyColoured(partialId));
        keepColor->onValueChanged.Subscribe([this](bool on) { KeepColor(on); });
    }
    ShowMaterials();
    KitHelper::FocusOnPartial(partialId);
}

void CarKitsView::ShowMaterials() {
    if (!materialsRect || materialsRect->ChildCount() == 0) return;
    SceneObject* cellTemplate = materialsRect->GetChild(0)->GetSceneObject();
    const std::string current = MaterialOf(partialId);
    constexpr float kSpacing = -12.5f;
    UIUtility::InstantiateListTemplate(kitMaterials, cellTemplate, true, kSpacing, false,
                                       [&](int i, SceneObject* tile) {
                                           const KitMaterial& material = kitMaterials[static_cast<size_t>(i)];
                                           tile->SetName(material.Code);
                                           if (auto* label = tile->GetInChildren<Text>(Inactive::Included))
                                               label->text = MaterialName(material.Code);
                                           auto* toggle = tile->Get<Toggle>();
                                           // Added even when null, so positions here keep matching
                                           // those in kitMaterials.
                                           materialToggles.emplace_back(toggle);
                                           if (!toggle) return;
                                           // A body-coloured part shows no material as chosen,
                                           // even though its record still names one.
                                           if (material.Code == current && !BodyColoured(partialId)) {
                                               UIUtility::Set(toggle, true);
                                               kitMaterialsIndex = i;
                                           }
                                           // Only switching on counts. Moving from one material to
                                           // another turns one toggle off and one on, and should
                                           // make a single step.
                                           toggle->onValueChanged.Subscribe([this, i](bool on) {
                                               if (on) OnMaterialSelected(i);
                                           });
                                       });
}

void CarKitsView::StepPartialSelected(const std::string& id) {
    // An empty id, a closed list or an unknown part gives no tile and falls through to clearing
    // the selection. No step is pushed, since this runs while one is replayed.
    if (SceneObject* tile = PartTile(id)) {
        OnPartialSelected(tile);
        return;
    }
    partialId.clear();
    if (partialSelectRect) partialSelectRect->GetSceneObject()->SetActive(false);
    if (keepColor) {
        keepColor->onValueChanged.Clear();
        keepColor->GetSceneObject()->SetActive(false);
    }
    keepColor = nullptr;
    ClearMaterials();
}

void CarKitsView::OnMaterialSelected(int index) {
    if (index < 0 || index >= static_cast<int>(kitMaterials.size())) return;
    const std::string code = kitMaterials[static_cast<size_t>(index)].Code;
    FittingStep([&] {
        const auto& plan = CarHelper::Config();
        if (!plan || !plan->Kit) return false;
        // The plan may have no part records yet; the list, and below it the part's own record, are
        // made on first use.
        if (!plan->Kit->Partials)
            plan->Kit->Partials = std::make_shared<std::vector<std::shared_ptr<Configs::KitMaterialConfig>>>();
        auto& records = *plan->Kit->Partials;
        auto at =
            std::find_if(records.begin(), records.end(), [&](const auto& r) { return r && r->PartialId == partialId; });
        if (at == records.end())
            at = records.insert(records.end(), std::make_shared<Configs::KitMaterialConfig>(
                                                   Configs::KitMaterialConfig{0, partialId, std::string()}));
        (*at)->MatCode = code;
        // An explicit false, not a missing entry, is what makes KitFitting::Restore apply this
        // material again.
        partLooks[partialId] = false;
        KitFitting::ApplyKitMaterial(partialId, code);
        return true;
    });
    kitMaterialsIndex = index;
    // Choosing a material ends the body colour, so the toggle has to follow.
    if (keepColor && keepColor->IsOn()) UIUtility::Set(keepColor.Get(), false);
    RefreshPartTile(partialId);
}

void CarKitsView::KeepColor(bool keep) {
    if (kitMaterialsIndex < 0 && kitMaterials.empty()) return;
    FittingStep([&] {
        if (keep) {
            partLooks[partialId] = true;
            // Visits the part's keys in all of its materials, not just the chosen one, so a piece
            // that only another material names is restored too.
            for (const KitMaterial& material : kitMaterials)
                for (const KeyValuePair& pair : material.Parts)
                    if (pair.Key.starts_with(partialId))
                        KitHelper::RestoreColorConfig(CarHelper::GetPartialById(pair.Key));
        } else {
            partLooks[partialId] = false;
            // The material record was left alone while the body colour was on, so the earlier
            // choice can be applied again.
            KitFitting::ApplyKitMaterial(partialId, MaterialOf(partialId));
        }
        return true;
    });
    for (const auto& toggle : materialToggles)
        if (toggle) UIUtility::Set(toggle.Get(), !keep && toggle->GetSceneObject()->Name() == MaterialOf(partialId));
    RefreshPartTile(partialId);
}
