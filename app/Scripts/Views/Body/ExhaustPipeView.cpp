/*
 * Runs the exhaust screen: the user picks a kit, an engine style and a variant for each of four
 * pipe sections, and the matching sounds appear beside the factory ones. Awake prepares the scene
 * and widgets; Start mounts the factory pipes and then replays the plan's record through the
 * toggles. Selections meet in OnSelectExhaust, which sets currentIndex, bundleHelper and
 * currentProfile for the toggle handlers to read. Restore has to run before a new selection
 * replaces these. Position -1 stands for the factory exhaust, and an empty section code for no
 * choice.
 */
#include "Views/Body/ExhaustPipeView.h"

#include <algorithm>
#include <charconv>

#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/KitHelper.h"
#include "Helper/LightingHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Product/ProductDetailView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Localization.h"
#include "engine/Render/Light.h"
#include "engine/Render/Shader.h"
#include "engine/Tween.h"
#include "engine/UI/RawImage.h"

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Tweens;

ENGINE_REGISTER_COMPONENT(ExhaustPipeView)

namespace {
// The section index 0 to 3 runs head, front, middle, tail in these tables, in VariantOf and
// FieldOf and in the sections and variants arrays. A change of order in one has to be made in all
// of them.
constexpr const char* kSectionIds[] = {"25_1", "25_2", "25_3", "25_4"};
constexpr const char* kSectionNames[] = {"HeadSection", "FrontSection", "MidSection", "TailSection"};
constexpr const char* kWrongCode[] = {"排气管头段标识码有误，注意空格符！", "排气管前段标识码有误，注意空格符！",
                                      "排气管中段标识码有误，注意空格符！", "排气管尾段标识码有误，注意空格符！"};
constexpr const char* kRowNames[] = {"NoValve", "ValveOn", "ValveOff"};
constexpr int kSoundPage = 5;
constexpr float kSlide = 0.5f, kSlideDelay = 0.25f, kMarkerSlide = 0.25f, kWarningFade = 0.5f;
// The bottom bar's height above the safe area; it hides, with its sound blocks, below the screen.
constexpr float kBottomY = 96;

const std::string& VariantOf(const ExhaustPipeGroup& group, int section) {
    const std::string* fields[] = {&group.Header, &group.Front, &group.Middle, &group.Tail};
    return *fields[section];
}

// Hands out a reference into the record, so an assignment through it changes the record itself.
// The section must be 0 to 3.
std::optional<std::string>& FieldOf(Configs::ExhaustConfig& record, int section) {
    std::optional<std::string>* fields[] = {&record.Header, &record.Front, &record.Middle, &record.Tail};
    return *fields[section];
}

// The result indexes kRowNames and the rows of a sound block: Close gives 2, "ValveOff", Open
// gives 1, "ValveOn", and other states give 0, "NoValve".
int RowOf(ExhaustPipeValve valve) {
    return valve == ExhaustPipeValve::Close ? 2 : valve == ExhaustPipeValve::Open ? 1 : 0;
}

// UpdateHotkey later matches the titles of these pages with sound names and takes the address from
// their content.
std::vector<Models::Detail> SoundPages(const Models::CarKit& kit) {
    std::vector<Models::Detail> pages;
    std::copy_if(kit.Details.begin(), kit.Details.end(), std::back_inserter(pages),
                 [](const Models::Detail& d) { return d.Type == kSoundPage; });
    return pages;
}

// The card of a kit: its name, logo and pages; sound files are played, not paged.
ProductDetail CardOf(const Models::CarKit& kit) {
    ProductDetail card;
    card.Name = kit.Name;
    card.BrandThumb = kit.Brand;
    card.Id = kit.Id;
    card.Type = 2;
    card.Model = true;
    std::copy_if(kit.Details.begin(), kit.Details.end(), std::back_inserter(card.Details),
                 [](const Models::Detail& d) { return d.Type != kSoundPage; });
    return card;
}

std::optional<int> PositionOf(const std::string& name) {
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name has to be a number: "12" gives 12, while "12a" and an empty name give
    // nothing.
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return value;
}

// The k-th clone of a row's template: the template's place moved by k widths and a gap.
SceneObject* CloneInRow(SceneObject* item, Transform* parent, int k) {
    // With a template 200 wide, clone 2 lands (200 + 24) * 2 = 448 to its right. Clone 0 lies
    // exactly on the template, which is why the callers hide the template afterwards.
    SceneObject* clone = engine::Instantiate(item, parent);
    auto* from = dynamic_cast<engine::RectTransform*>(item->GetTransform());
    if (auto* to = dynamic_cast<engine::RectTransform*>(clone->GetTransform()); from && to)
        to->SetAnchoredPosition(from->AnchoredPosition() + engine::Vector2{(from->SizeDelta().x + 24) * k, 0});
    // The template is already hidden when a pool grows a second time, so the clone is switched on
    // explicitly.
    clone->SetActive(true);
    return clone;
}
}  // namespace

void ExhaustPipeView::SerializeFields(engine::FieldVisitor& v) {
    ViewBehaviour::SerializeFields(v);
    v("returnBtn", returnBtn);
    v("template", template_);
    v("exhaustPipeItems", exhaustPipeItems);
    v("selectRect", selectRect);
    v("warningImage", warningImage);
    v("warningText", warningText);
    v("engineStyle", engineStyle);
    v("templateColor", templateColor);
    v("viewLightIntensity", viewLightIntensity);
}

// --- creation and first show

void ExhaustPipeView::Awake() {
    KitHelper::loadAnimeViewSize = 200;
    LightingHelper::CloseAllLights();
    if (ToolsView* tools = ToolsView::Instance()) tools->EnterExhaustView(true);
    // The material has to exist before ReplaceOriginMat, which puts it on the rest of the car.
    // Without the shader it stays null and the car keeps its own materials.
    if (const engine::Shader* shader = engine::Shader::Find("Standard")) {
        templateMaterial = std::make_shared<engine::Material>(*shader);
        templateMaterial->SetColor(templateColor);
    }
    ReplaceOriginMat();
    if (CameraHelper::Main) {
        // Parented to the main camera, the light follows the view. It is no child of this screen,
        // so OnDestroy has to remove it.
        viewLight = Ref<SceneObject>(SceneObject::Create("ExhaustViewLight", CameraHelper::Main->GetTransform()));
        viewLight->Add<engine::Light>()->intensity = viewLightIntensity;
    }
    Transform* root = GetTransform();
    ExhaustPipeHelper::ExhausAudioSource = Ref<engine::AudioSource>(GetSceneObject()->Get<engine::AudioSource>());
    bottomRect = Ref<engine::RectTransform>(root->Find<engine::RectTransform>("Bottom", engine::Lookup::Optional));
    // Parked below the screen, so that Start can slide the bar in.
    if (bottomRect) bottomRect->SetAnchoredPosition({bottomRect->AnchoredPosition().x, HiddenBottomY()});
    ExhaustPipeHelper::AudioSwitch =
        Ref<engine::Toggle>(root->Find<engine::Toggle>("Bottom/AudioSwitch", engine::Lookup::Optional));
    const char* blocks[] = {"Bottom/OriginAudio", "Bottom/CurrentAudio"};
    for (int b = 0; b < 2; ++b) {
        for (int r = 0; r < 3; ++r) ExhaustPipeHelper::InitHotKey(rows[b][r], kRowNames[r], root->Find(blocks[b]));
        ShowBlockTitle(static_cast<Block>(b));
    }
    togglesListRect = Ref<engine::RectTransform>(root->Find<engine::RectTransform>("Parts", engine::Lookup::Optional));
    for (int s = 0; s < 4; ++s)
        ExhaustPipeHelper::InitExhaustPipePart(sections[s], kSectionNames[s], togglesListRect.Get());
}

void ExhaustPipeView::Start() {
    // The factory profile comes first because FactoryVariant reads it, and the mounting below,
    // Restore and the factory sounds all depend on that.
    if (const auto found = KitHelper::Bundles.find("Exhaust_Original"); found != KitHelper::Bundles.end()) {
        originalBundleHelper = found->second;
        originProfile = originalBundleHelper ? originalBundleHelper->ExhaustProfile() : nullptr;
    }
    for (int s = 0; s < 4; ++s) KitHelper::ChangeExhaust(kSectionIds[s], FactoryVariant(s), originalBundleHelper);
    KitHelper::FocusOnPartial(kSectionIds[3]);  // the tail pipes face the user
    // UpdateHotkey shows a sound only if it finds its page, so the factory pages must be stored
    // before the factory block is filled at the end of Start.
    if (const Models::CarKit* original = CarHelper::ExhaustOriginal()) audiosDetail[Factory] = SoundPages(*original);
    if (returnBtn) returnBtn->onClick.Subscribe([this] { Return(); });
    if (bottomRect) SlideBottom(true);

    const auto pipes = CarHelper::ExhaustPipes();
    // The logos are loaded under this name and OnDestroy releases them by it, so the scene object
    // must not be renamed in between.
    const std::string group = GetSceneObject()->Name();
    if (template_)
        UIUtility::InstantiateListTemplate(pipes, template_.Get(), false, 0, true, [&](int i, SceneObject* cell) {
            // The name carries the list position, which OnSelectItem parses back after a tap.
            cell->SetName(std::to_string(i));
            const Models::CarKit& kit = pipes[static_cast<size_t>(i)];
            if (auto* name = cell->GetTransform()->Find<engine::Text>("Name", engine::Lookup::Optional))
                name->text = kit.Name;
            if (auto* logo = cell->GetTransform()->Find<engine::RawImage>("Picture", engine::Lookup::Optional))
                WebTextureHelper::Load(kit.Brand, group, logo, {}, {});
        });
    if (selectRect) selectRect->GetTransform()->SetAsLastSibling();  // the marker over the cells

    const auto& plan = CarHelper::Config();
    if (plan && plan->ExhaustConfig) {
        const auto record = plan->ExhaustConfig;
        const auto kit =
            std::find_if(pipes.begin(), pipes.end(), [&](const Models::CarKit& k) { return k.Id == record->Id; });
        // A recorded kit that is no longer in the list gives -1, and the factory exhaust is shown
        // in its place.
        const int position = kit == pipes.end() ? -1 : static_cast<int>(kit - pipes.begin());
        MoveMarker(position);
        // Has to precede the restoring below, since it fills the engine options and the section
        // toggles that the recorded values are looked up in.
        OnSelectExhaust(position, position < 0 ? originalBundleHelper : KitHelper::LoadBundle(*kit));
        // OnSelectExhaust has just reset the style to the profile's first one, so the recorded
        // style is put back after it.
        currentEngineStyle = record->Engine.value_or("");
        for (size_t i = 0; i < optionDatas.size(); ++i)
            if (optionDatas[i] == currentEngineStyle && engineOptions[i]) {
                // While the flag is set, OnEngineStyle only stores the style; it neither refreshes
                // sounds nor writes to the plan.
                choosing = true;
                engineOptions[i]->SetIsOn(true);
                choosing = false;
            }
        // Switching a toggle on goes through OnSectionToggle, so a recorded variant is mounted,
        // sounded and checked against the groups just as if it had been tapped. Codes the kit does
        // not offer are passed over.
        for (int s = 0; s < 4; ++s) {
            const std::optional<std::string>& code = FieldOf(*record, s);
            if (!code || code->empty()) continue;
            if (const auto toggle = sections[s].togglesDict.find(*code); toggle != sections[s].togglesDict.end())
                toggle->second->SetIsOn(true);
        }
    } else {
        MoveMarker(-1);
        OnSelectExhaust(-1, originalBundleHelper);
        currentEngineStyle = optionDatas.empty() ? "" : optionDatas.front();
    }
    // Done last, because the factory sounds depend on the engine style settled above.
    if (originProfile) {
        UpdateHotkey(ExhaustPipeHelper::GetExhaustPipeAudios(*originProfile, currentEngineStyle, FactoryVariant(0),
                                                             FactoryVariant(1), FactoryVariant(2), FactoryVariant(3)),
                     Factory);
    }
    if (exhaustPipeItems) exhaustPipeItems->OnSelectItem.Subscribe([this](SceneObject* cell) { OnSelectItem(cell); });
    if (ExhaustPipeHelper::AudioSwitch)
        ExhaustPipeHelper::AudioSwitch->onValueChanged.Subscribe([this](bool isOn) { OnAudioSwitch(isOn); });
}

// --- the exhaust list

void ExhaustPipeView::OnSelectItem(SceneObject* cell) {
    if (!cell) return;
    // A tap on a cell's part reports that part: the cell is the list content's child.
    while (cell->GetTransform()->Parent() && cell->GetTransform()->Parent() != exhaustPipeItems->GetTransform())
        cell = cell->GetTransform()->Parent()->GetSceneObject();
    const auto pipes = CarHelper::ExhaustPipes();
    const std::optional<int> position = PositionOf(cell->Name());
    // A name that is no number, or one outside the list, falls through to the factory exhaust.
    // With 8 pipes "7" is accepted, while "8" and "-1" are not.
    if (position && *position != -1 && *position >= 0 && *position < static_cast<int>(pipes.size())) {
        const Models::CarKit& kit = pipes[static_cast<size_t>(*position)];
        // A kit without a bundle has no model to mount, so it only shows its card; the marker, the
        // mounted exhaust and the undo history stay as they are.
        if (!kit.Bundle.empty()) {
            SelectExhaust(*position, cell);
        } else if (kit.Details.empty() || !UIManager::AddToUIRoot("ProductDisplayView", ViewModel(CardOf(kit)))) {
            // Without pages, or in a build without the gallery screen, the toast says so.
            EventHelper::InfoTipsHandle("该排气暂无模型及描述信息！");
        }
        return;
    }
    // A download still running could otherwise mount its kit after the user has gone back to the
    // factory exhaust.
    KitHelper::AbortedDownloadBundle();
    // Read before the switch, because SelectExhaustStep overwrites currentIndex.
    const int from = currentIndex;
    SelectExhaustStep(-1);
    PushStep(from, -1);
}

void ExhaustPipeView::SelectExhaust(int position, SceneObject* cell) {
    MoveMarker(position);
    const Models::CarKit kit = CarHelper::ExhaustPipes()[static_cast<size_t>(position)];
    // The screen may close while the bundle loads, so the callback holds a Ref and tests it. Only
    // the marker moves at once; the car changes in the callback.
    Ref<ExhaustPipeView> view(this);
    StartCoroutine(KitHelper::LoadBundle(
        kit, Ref<Transform>(cell->GetTransform()), [view, position](std::shared_ptr<KitBundleHelper> bundle) {
            if (!view) return;
            // Taken when the load ends, not at the tap, so that undo returns to the exhaust that
            // was mounted at that moment.
            const int from = view->currentIndex;
            // Must come before OnSelectExhaust: switching the old toggles off runs their handlers,
            // which read the old kit's variants and profile.
            view->Restore();
            view->OnSelectExhaust(position, bundle);
            const ExhaustPipeProfile* profile = bundle ? bundle->ExhaustProfile() : nullptr;
            ExhaustPipeHelper::SwitchExhaust(position,
                                             profile && !profile->Engines.empty() ? profile->Engines.front() : "");
            // Recorded once the exhaust is on the car: a download that fails leaves no step.
            view->PushStep(from, position);
        }));
}

// Undo applies from and redo applies to, both through SelectExhaustStep, which pushes no step of
// its own, so replaying does not grow the history.
void ExhaustPipeView::PushStep(int from, int to) {
    ToolsView* tools = ToolsView::Instance();
    if (!tools) return;
    Ref<ExhaustPipeView> view(this);
    tools->AddStep(std::make_unique<Step<int>>(
        from, to,
        [view](const int& position) {
            if (view) view->SelectExhaustStep(position);
        },
        true));
}

void ExhaustPipeView::SelectExhaustStep(int position) {
    MoveMarker(position);
    Restore();
    const auto pipes = CarHelper::ExhaustPipes();
    // Positions outside the list, -1 among them, lead to the factory exhaust and its bundle.
    const bool kit = position >= 0 && position < static_cast<int>(pipes.size());
    OnSelectExhaust(kit ? position : -1,
                    kit ? KitHelper::LoadBundle(pipes[static_cast<size_t>(position)]) : originalBundleHelper);
    // Follows OnSelectExhaust, which sets currentProfile. For the factory exhaust the profile is
    // null and the engine goes out empty.
    ExhaustPipeHelper::SwitchExhaust(
        position, currentProfile && !currentProfile->Engines.empty() ? currentProfile->Engines.front() : "");
}

void ExhaustPipeView::Restore() {
    for (int s = 0; s < 4; ++s) KitHelper::ChangeExhaust(kSectionIds[s], FactoryVariant(s), originalBundleHelper);
    for (int s : {1, 0, 2, 3}) {
        // Each toggle going off reaches OnSectionToggle, which empties the section's code and, if
        // the plan has an exhaust record, the matching field there.
        for (const auto& toggle : sections[s].togglesList)
            if (toggle && toggle->IsOn()) toggle->SetIsOn(false);
        if (sections[s].root) sections[s].root->SetActive(false);
    }
    ExhaustPipeHelper::StopAudioSource();
    if (warningText) Tweens::Fade(warningText.Get(), 0, kWarningFade);
    if (warningImage) {
        Tweens::Fade(warningImage.Get(), 0, kWarningFade);
        // ShowWarning switches the image on again before it fades.
        warningImage->GetSceneObject()->SetActive(false);
    }
}

void ExhaustPipeView::OnSelectExhaust(int position, const std::shared_ptr<KitBundleHelper>& bundle) {
    // Set ahead of everything else, because the toggle and engine handlers work from the bundle
    // and index stored here.
    bundleHelper = bundle;
    currentIndex = position;
    if (position == -1) {
        RemoveCard();
        if (togglesListRect) togglesListRect->GetSceneObject()->SetActive(false);
        currentProfile = nullptr;
        if (originProfile) UpdateEngineStyle(originProfile);
        return;
    }
    // Stays null until the card is up. If the card cannot be created, the early return leaves no
    // profile, so the handlers do not go on with the previous kit's sounds and groups.
    currentProfile = nullptr;
    const Models::CarKit kit = CarHelper::ExhaustPipes()[static_cast<size_t>(position)];
    // The kit's items and sound pages must be in place before the toggles and sound rows are built
    // from them.
    sectionsDetail = kit.KitItems;
    audiosDetail[Current] = SoundPages(kit);
    const ProductDetail card = CardOf(kit);
    // An open card is refilled instead of rebuilt, so moving from kit to kit keeps one card; going
    // back to the factory exhaust removes it.
    if (detailView)
        detailView->PassValue(ViewModel(card));
    else
        detailView = Ref<ProductDetailView>(UIManager::AddToCurrentView<ProductDetailView>(ViewModel(card)));
    if (!detailView) return;
    detailView->GetTransform()->SetAsFirstSibling();
    if (togglesListRect) {
        // The section panel folds and unfolds with the card.
        togglesListRect->SetParent(detailView->GetTransform(), engine::KeepPose::Local);
        togglesListRect->GetSceneObject()->SetActive(true);
        detailView->other = Ref<SceneObject>(togglesListRect->GetSceneObject());
    }
    // A missing bundle, or one without a profile, leaves the card up but refreshes neither the
    // section toggles nor the engine styles.
    currentProfile = bundle ? bundle->ExhaustProfile() : nullptr;
    if (currentProfile) {
        UpdatePartToggleData();
        UpdateEngineStyle(currentProfile);
    }
}

// --- engine styles

void ExhaustPipeView::UpdateEngineStyle(const ExhaustPipeProfile* profile) {
    if (!engineStyle) return;
    if (!profile || profile->Engines.empty()) {
        engineStyle->GetSceneObject()->SetActive(false);
        return;
    }
    // Stored before any toggle is touched, because OnEngineStyle looks its style up here by option
    // number.
    optionDatas = profile->Engines;
    Transform* content = engineStyle->Find("Content");
    SceneObject* item = content ? content->Find("Item")->GetSceneObject() : nullptr;
    if (!item) return;
    // The pool only grows; options beyond the profile's are hidden.
    while (engineOptions.size() < optionDatas.size()) {
        // Captured by value in the handler, so each toggle keeps its own place. With 3 options in
        // the pool, a profile of 5 styles adds options 3 and 4, and a later one of 2 styles shows
        // only 0 and 1.
        const int option = static_cast<int>(engineOptions.size());
        SceneObject* clone = CloneInRow(item, content, option);
        clone->SetName("Option" + std::to_string(option));
        auto* toggle = clone->Get<engine::Toggle>();
        if (toggle) toggle->onValueChanged.Subscribe([this, option](bool isOn) { OnEngineStyle(option, isOn); });
        engineOptions.emplace_back(toggle);
    }
    item->SetActive(false);
    // Labels and states are only partly updated during the loop, so the handlers must not refresh
    // sounds or write to the plan from here.
    choosing = true;
    for (size_t i = 0; i < engineOptions.size(); ++i) {
        if (!engineOptions[i]) continue;
        SceneObject* option = engineOptions[i]->GetSceneObject();
        option->SetActive(i < optionDatas.size());
        if (i >= optionDatas.size()) continue;
        if (auto* label = option->GetTransform()->Find<engine::Text>("Label", engine::Lookup::Optional))
            label->text = optionDatas[i];
        engineOptions[i]->SetIsOn(i == 0);
    }
    choosing = false;
    // Set directly as well, so the style is right even if option 0 has no toggle to report it.
    currentEngineStyle = optionDatas.front();
    engineStyle->GetSceneObject()->SetActive(true);
}

void ExhaustPipeView::OnEngineStyle(int option, bool isOn) {
    // The option being switched off needs no work, as the one switched on brings the new style.
    // Options beyond the list are hidden leftovers of a longer profile.
    if (!isOn || option >= static_cast<int>(optionDatas.size())) return;
    currentEngineStyle = optionDatas[static_cast<size_t>(option)];
    if (choosing) return;
    // The factory block follows the style even while a kit is mounted, so both blocks play the
    // same engine.
    if (originProfile)
        UpdateHotkey(ExhaustPipeHelper::GetExhaustPipeAudios(*originProfile, currentEngineStyle, FactoryVariant(0),
                                                             FactoryVariant(1), FactoryVariant(2), FactoryVariant(3)),
                     Factory);
    // With the factory exhaust there is no kit block to refresh, and the plan's record is left
    // alone.
    if (currentIndex == -1) return;
    if (const auto& plan = CarHelper::Config(); plan && plan->ExhaustConfig)
        plan->ExhaustConfig->Engine = currentEngineStyle;
    if (currentProfile) {
        const auto c = Codes();
        UpdateHotkey(
            ExhaustPipeHelper::GetExhaustPipeAudios(*currentProfile, currentEngineStyle, c[0], c[1], c[2], c[3]),
            Current);
    }
}

// --- sections

void ExhaustPipeView::UpdatePartToggleData() {
    // Sections missing from the new kit must not keep the old variants, since OnSectionToggle
    // reads its code from this list by position.
    for (auto& v : variants) v.clear();
    for (size_t i = 0; i < sectionsDetail.size(); ++i) {
        const Models::KitItem& item = sectionsDetail[i];
        // The code has to match exactly: "25_3" gives section 2, while "25_3 " with a trailing
        // space gives none.
        const auto* id = std::find(std::begin(kSectionIds), std::end(kSectionIds), item.MatCode);
        if (id == std::end(kSectionIds)) {
            // An unknown code names no section, so the message is chosen by the item's place in
            // the kit. There are four messages; items after the fourth are skipped without one.
            if (i < 4) engine::Debug::LogError(kWrongCode[i]);
            continue;
        }
        const int s = static_cast<int>(id - std::begin(kSectionIds));
        variants[s] = item.Partials;
        SpawnToggleItem(s, item.Partials);
        if (sections[s].root) sections[s].root->SetActive(true);
    }
}

void ExhaustPipeView::SpawnToggleItem(int s, const std::vector<Models::Partial>& list) {
    ExhaustPipePart& part = sections[s];
    if (list.empty()) {
        if (part.root) part.root->SetActive(false);
        return;
    }
    while (part.template_ && part.togglesList.size() < list.size()) {
        const int k = static_cast<int>(part.togglesList.size());
        SceneObject* clone = CloneInRow(part.template_.Get(), part.parent.Get(), k);
        clone->SetName("Item" + std::to_string(k));
        auto* toggle = clone->Get<engine::Toggle>();
        if (toggle) {
            toggle->SetGroup(part.toggleGroup.Get());
            // s and k are copied into the handler. k is a place in variants[s], not a variant, so
            // a reused toggle picks up the new kit's code by itself.
            toggle->onValueChanged.Subscribe([this, s, k](bool isOn) { OnSectionToggle(s, k, isOn); });
        }
        // Added even when the clone has no toggle: the loop counts this list, and togglesLabel has
        // to keep the same indexes.
        part.togglesList.emplace_back(toggle);
        part.togglesLabel.emplace_back(clone->GetTransform()->Find<engine::Text>("Label", engine::Lookup::Optional));
    }
    if (part.template_) part.template_->SetActive(false);
    // Codes of the previous kit must go, or UpdatePartToggle and Start could find a toggle that
    // now stands for another variant.
    part.togglesDict.clear();
    for (size_t k = 0; k < part.togglesList.size(); ++k) {
        if (!part.togglesList[k]) continue;
        SceneObject* toggle = part.togglesList[k]->GetSceneObject();
        toggle->SetActive(k < list.size());
        if (k >= list.size()) continue;
        if (part.togglesLabel[k]) part.togglesLabel[k]->text = list[k].Name;
        // A variant without a code stays out of the dictionary, because an empty code already
        // means that nothing is chosen.
        if (!list[k].Code.empty())
            part.togglesDict[list[k].Code] = part.togglesList[k];
        else
            engine::Debug::LogError(std::string(kSectionNames[s]) + list[k].Name + "标识码为空");
    }
    if (part.root) part.root->SetActive(true);
}

void ExhaustPipeView::OnSectionToggle(int s, int k, bool isOn) {
    ExhaustPipePart& part = sections[s];
    const auto& plan = CarHelper::Config();
    // Without a profile the empty list is passed on, and UpdatePartToggle then opens all sections.
    const std::vector<ExhaustPipeGroup> none;
    const auto& groups = currentProfile ? currentProfile->Groups : none;
    if (isOn) {
        if (k >= static_cast<int>(variants[s].size())) return;
        // The code is stored before UpdatePartToggle runs, which reads it for the sounds and for
        // the choice of toggles to open.
        part.code = variants[s][static_cast<size_t>(k)].Code;
        if (plan && plan->ExhaustConfig) FieldOf(*plan->ExhaustConfig, s) = part.code;
        UpdatePartToggle(groups);
        KitHelper::ChangeExhaust(kSectionIds[s], part.code, bundleHelper);
        return;
    }
    // On a change from one variant to another, the old toggle goes off while its neighbour is on.
    // Going on from here would put the factory piece back over the new choice.
    if (part.toggleGroup && part.toggleGroup->AnyTogglesOn()) return;
    part.code.clear();
    // Start treats an empty string like a missing value, so the section comes back unchosen.
    if (plan && plan->ExhaustConfig) FieldOf(*plan->ExhaustConfig, s) = std::string();
    UpdatePartToggle(groups);
    KitHelper::ChangeExhaust(kSectionIds[s], FactoryVariant(s), originalBundleHelper);
}

void ExhaustPipeView::UpdatePartToggle(const std::vector<ExhaustPipeGroup>& groups) {
    const auto c = Codes();
    if (currentProfile)
        UpdateHotkey(
            ExhaustPipeHelper::GetExhaustPipeAudios(*currentProfile, currentEngineStyle, c[0], c[1], c[2], c[3]),
            Current);
    std::vector<int> chosen;
    for (int s = 0; s < 4; ++s)
        if (!sections[s].code.empty()) chosen.push_back(s);
    // With no groups there are no limits on combinations, and with nothing chosen every variant is
    // still possible, so all sections open.
    if (groups.empty() || chosen.empty()) {
        for (auto& part : sections) ExhaustPipeHelper::OnEnableToggle(part);
        return;
    }
    // Closes everything first; the steps below reopen only what still fits the choice.
    for (auto& part : sections) ExhaustPipeHelper::OnDisableToggle(part);
    // A lone choice may be swapped for any other variant of its section, since no other section
    // limits it.
    if (chosen.size() == 1) ExhaustPipeHelper::OnEnableToggle(sections[chosen.front()]);
    for (const ExhaustPipeGroup& group : groups) {
        // Example with groups H1-F1-M1-T1 and H1-F2-M1-T2: if only H1 is chosen, both fit and F1,
        // F2, M1, T1 and T2 open. With H1 and F2 chosen only the second fits, leaving M1 and T2.
        if (!std::all_of(chosen.begin(), chosen.end(), [&](int s) { return VariantOf(group, s) == sections[s].code; }))
            continue;
        for (int s = 0; s < 4; ++s) {
            if (!sections[s].code.empty()) continue;
            const std::string& variant = VariantOf(group, s);
            if (const auto toggle = sections[s].togglesDict.find(variant);
                !variant.empty() && toggle != sections[s].togglesDict.end() && toggle->second)
                toggle->second->interactable = true;
        }
    }
}

// --- sound rows

void ExhaustPipeView::UpdateHotkey(const std::optional<std::vector<ExhaustPipeAudio>>& sounds, Block block) {
    // The rows are hidden first, so a valve state without a sound in the new selection does not
    // keep its old row.
    for (auto& row : rows[block]) ResetHotkey(row);
    ShowWarning();
    // No result leaves the block empty, and its title goes with it.
    if (!sounds) {
        ShowBlockTitle(block);
        return;
    }
    for (const ExhaustPipeAudio& sound : *sounds) {
        const auto& pages = audiosDetail[block];
        const auto page =
            std::find_if(pages.begin(), pages.end(), [&](const Models::Detail& d) { return d.Title == sound.Name; });
        // A sound without a page of the same title has no address to play, so its row stays
        // hidden.
        if (page == pages.end()) continue;
        // Two sounds with the same valve state share one row, and the later one replaces the
        // earlier.
        SetHotkeySwitch(rows[block][RowOf(sound.ValveStatus)], sound, page->Content);
    }
    ShowBlockTitle(block);
}

void ExhaustPipeView::ShowBlockTitle(Block block) {
    const auto& blockRows = rows[block];
    // Looks at the rows as they stand, so callers have to finish showing and hiding them first.
    const bool any = std::any_of(blockRows.begin(), blockRows.end(),
                                 [](const ExhaustPipeAudioHotkey& row) { return row.obj && row.obj->ActiveSelf(); });
    if (!blockRows.front().obj) return;
    // The title is found as a sibling of the first row, so rows and title must stay under the same
    // parent.
    if (Transform* title = blockRows.front().obj->GetTransform()->Parent()->Find("Title"))
        title->GetSceneObject()->SetActive(any);
}

void ExhaustPipeView::ResetHotkey(ExhaustPipeAudioHotkey& row) {
    // Hidden rows are left alone; otherwise resetting an empty block would stop a sound playing
    // from the other one.
    if (!row.obj || !row.obj->ActiveSelf()) return;
    ExhaustPipeHelper::StopAudioSource();
    if (row.audioSlider) row.audioSlider->SetValue(0);
    row.obj->SetActive(false);
}

void ExhaustPipeView::SetHotkeySwitch(ExhaustPipeAudioHotkey& row, const ExhaustPipeAudio& sound,
                                      const std::string& address) {
    row.audioUrl = address;
    row.clips = sound.Clips;
    // The buttons are fixed in number: with 4 buttons and 2 clips, buttons 2 and 3 are hidden, and
    // clips beyond the last button get none.
    for (size_t i = 0; i < row.hotkeysBtn.size(); ++i) {
        if (!row.hotkeysBtn[i]) continue;
        const bool shown = i < sound.Clips.size();
        row.hotkeysBtn[i]->GetSceneObject()->SetActive(shown);
        if (shown && row.hotkeysText[i])
            row.hotkeysText[i]->text =
                engine::Localization::Get("CS/ExhaustPipeView/" + std::string(LabelName(sound.Clips[i].Label)));
    }
    if (row.obj) row.obj->SetActive(true);
}

void ExhaustPipeView::ShowWarning() {
    if (!warningImage) return;
    // Restore leaves the image inactive, and a fade alone would not bring it back.
    if (!warningImage->GetSceneObject()->ActiveSelf()) warningImage->GetSceneObject()->SetActive(true);
    const float alpha = ExhaustPipeHelper::IsMatch ? 0.f : 1.f;
    Tweens::Fade(warningImage.Get(), alpha, kWarningFade);
    if (warningText) Tweens::Fade(warningText.Get(), alpha, kWarningFade);
}

void ExhaustPipeView::OnAudioSwitch(bool isOn) {
    if (isOn)
        ExhaustPipeHelper::CoroutineAudioSource();
    else
        ExhaustPipeHelper::PauseAudioSource();
}

// --- screen

void ExhaustPipeView::Show() {
    ViewBehaviour::Show();
    if (bottomRect) SlideBottom(true);
}

void ExhaustPipeView::Hide() {
    if (!bottomRect) {
        ViewBehaviour::Hide();
        return;
    }
    // The base Hide waits for the slide, 0.25 s of delay plus 0.5 s of movement, so the bar is
    // seen leaving. The screen may be gone by then, hence the Ref.
    SlideBottom(false).OnComplete([view = Ref<ExhaustPipeView>(this)] {
        if (view) view->ViewBehaviour::Hide();
    });
}

engine::Tween ExhaustPipeView::SlideBottom(bool in) {
    // A bottom padding of 34 puts the shown bar at y = 130. Callers must have checked bottomRect
    // first.
    const float y = in ? static_cast<float>(UIManager::Padding().bottom) + kBottomY : HiddenBottomY();
    return Tweens::AnchorPos(bottomRect.Get(), {bottomRect->AnchoredPosition().x, y}, kSlide).SetDelay(kSlideDelay);
}

// A bar 300 high is parked at -396, which leaves 96 for the sound blocks that rise above it.
float ExhaustPipeView::HiddenBottomY() const { return -bottomRect->GetRect().height - kBottomY; }

void ExhaustPipeView::Return() {
    for (int s = 0; s < 4; ++s) KitHelper::ChangeExhaust(kSectionIds[s], sections[s].code, nullptr);
    if (ToolsView* tools = ToolsView::Instance()) tools->EnterExhaustView(false);
    // The card was added through UIManager and not as part of this screen, so it is removed before
    // the screen itself returns.
    RemoveCard();
    ViewBehaviour::Return();
}

void ExhaustPipeView::OnDestroy() {
    WebTextureHelper::DestroyByGroup(GetSceneObject()->Name());
    ExhaustPipeHelper::StopAudioSource();
    // These two belong to the helper and outlive the screen, so they are cleared before its
    // widgets go.
    ExhaustPipeHelper::ExhausAudioSource = nullptr;
    ExhaustPipeHelper::AudioSwitch = nullptr;
    if (templateMaterial) RestoreOriginMat();
    if (viewLight) engine::Object::Destroy(viewLight.Get());
}

void ExhaustPipeView::MoveMarker(int position) {
    if (!selectRect) return;
    // The factory exhaust has the first place: with a marker 200 wide, position -1 gives x = 0 and
    // position 2 gives x = 600.
    Tweens::AnchorPosX(selectRect.Get(), selectRect->SizeDelta().x * static_cast<float>(position + 1), kMarkerSlide);
}

void ExhaustPipeView::RemoveCard() {
    if (!detailView) return;
    // The section panel hangs under the card and has to move back to this screen first, or it
    // would be removed along with the card.
    if (togglesListRect) togglesListRect->SetParent(GetTransform(), engine::KeepPose::Local);
    UIManager::Remove(detailView.Get());
    detailView = nullptr;
}

void ExhaustPipeView::ReplaceOriginMat() {
    SceneObject* body = CarHelper::CarBody.Get();
    if (!body) return;
    if (Transform* decals = body->GetTransform()->Find("decals")) {
        decalsObj = Ref<SceneObject>(decals->GetSceneObject());
        decalsObj->SetActive(false);
    }
    const auto record = [this](Transform* child) {
        // Both lists grow together, so entry i of one belongs to entry i of the other;
        // RestoreOriginMat relies on that. Inactive renderers are included, so a part shown later
        // has the plain look too.
        for (engine::Renderer* renderer :
             child->GetSceneObject()->GetAllInChildren<engine::Renderer>(engine::Inactive::Included)) {
            recordRenderers.emplace_back(renderer);
            recordnMaterials.push_back(renderer->SharedMaterials());
        }
    };
    for (int i = 0; i < body->GetTransform()->ChildCount(); ++i) {
        Transform* child = body->GetTransform()->GetChild(i);
        const std::string& name = child->GetSceneObject()->Name();
        // The exhaust itself, "25", keeps its materials, and "kitroot" is left out because its
        // children are sorted one by one below.
        if (name != "decals" && name != "25" && name != "kitroot") record(child);
    }
    if (SceneObject* kits = KitHelper::KitRoot())
        for (int i = 0; i < kits->GetTransform()->ChildCount(); ++i) {
            Transform* child = kits->GetTransform()->GetChild(i);
            const std::string& name = child->GetSceneObject()->Name();
            // rfind with position 0 tests only the start of the name: "25_1" and "x25_1" are
            // skipped, while "125_1" is recorded.
            if (name.rfind("25_", 0) != 0 && name.rfind("x25_", 0) != 0) record(child);
        }
    if (!templateMaterial) return;
    // Runs only after the recording is complete, as it overwrites what was recorded. The slot
    // count is kept, so a renderer with 3 materials gets the template 3 times.
    for (const auto& renderer : recordRenderers)
        renderer->SetSharedMaterials(
            std::vector<std::shared_ptr<engine::Material>>(renderer->SharedMaterials().size(), templateMaterial));
}

void ExhaustPipeView::RestoreOriginMat() {
    if (decalsObj) decalsObj->SetActive(true);
    // A part may have been destroyed since it was recorded; its entry is skipped and the indexes
    // of the rest still match.
    for (size_t i = 0; i < recordRenderers.size(); ++i)
        if (recordRenderers[i]) recordRenderers[i]->SetSharedMaterials(recordnMaterials[i]);
}

std::string ExhaustPipeView::FactoryVariant(int section) const {
    // The first group of the factory profile serves as the standard set. Without a profile or
    // groups the code is empty.
    return originProfile && !originProfile->Groups.empty() ? VariantOf(originProfile->Groups.front(), section) : "";
}

std::vector<std::string> ExhaustPipeView::Codes() const {
    std::vector<std::string> codes;
    // Follows the section order, so callers can pass entries 0 to 3 as head, front, middle and
    // tail.
    for (const auto& part : sections) codes.push_back(part.code);
    return codes;
}
