/*
 * Turns taps, tool buttons and colour events into edits of the shared layer list in DecalHelper
 * and records them as undo steps in ToolsView. Edits of an existing layer go through OnLayer,
 * which finds the layer by guid, selects it, runs the change and has the open screen redraw. Layer
 * i owns slots 2i (main decal) and 2i+1 (twin) in DecalBehaviours and child i+1 among the list
 * rows, since child 0 is the template. Selection comes back through the OnSelected and
 * OnDeSelected callbacks, which are set while the screen is enabled. Start creates the layer list
 * if it is missing, before anything reads it.
 */
#include "Views/Decal/DecalView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/DecalBuilder.h"
#include "Helper/DecalHelper.h"
#include "Helper/WebTextureHelper.h"
#include "Models/HSBColor.h"
#include "UIExtensions/UIManager.h"
#include "Utility/GuidUtility.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Camera.h"
#include "engine/Localization.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(DecalView)

namespace {
// Duration shared by the panel slides and the ring fade, so they move in step.
constexpr float kSeconds = 0.25f;
constexpr float kRowGap = 24;
// Length of the placement ray in AddDecal. A car further from the camera than this takes no new
// decal.
constexpr float kPlaceDistance = 50;
constexpr Color kToolOn{0.05882353f, 0.7254902f, 1, 1};
constexpr const char* kTrunkPart = "17_1";
const HSBColor kWhite{0, 0, 1, 1};

void AddStep(std::unique_ptr<IStep> step) {
    // Without a tools bar the step is dropped, while the edit itself still stands because callers
    // apply it on their own.
    if (ToolsView* bar = ToolsView::Instance()) bar->AddStep(std::move(step));
}

// A step over one layer: forward and rollback run with the layer's guid.
void LayerStep(const std::string& guid, std::function<void(const std::string&)> redo,
               std::function<void(const std::string&)> undo, bool keyframe = true) {
    // The guid is the step's value, handed to both functions at replay. They must find the layer
    // through it and not through a stored index, because other steps may have reordered the list
    // in between.
    AddStep(std::make_unique<Step<std::string>>(guid, std::move(redo), std::move(undo), keyframe));
}

// Gives null for an object with a plain Transform. Callers use the result unchecked, so it is
// meant for UI objects.
RectTransform* RectOf(SceneObject* object) { return dynamic_cast<RectTransform*>(object->GetTransform()); }

float AngleBetween(Vector3 a, Vector3 b) {
    // One root over the product of both squared lengths gives |a| * |b|. A zero vector has no
    // direction, so the angle is then reported as 0 instead of dividing by zero.
    const float lengths = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (lengths <= 0) return 0;
    // Rounding can push the cosine slightly past 1 for parallel vectors, where acos would return
    // NaN; the clamp prevents that. For (1,0,0) and (0,0,-1) the dot product is 0 and the result
    // 90 degrees.
    return std::acos(std::clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
}

// Part ids padded with blanks on the left to four characters compare as the list orders them.
std::string SortKey(const std::string& id) { return id.size() >= 4 ? id : std::string(4 - id.size(), ' ') + id; }

// Counts the whole list, with no exception for the layer being edited. Callers must therefore have
// removed or replaced that layer first, or it would keep its own pictures alive.
bool UsedByAnotherLayer(int id) {
    return std::any_of(DecalHelper::Decals->begin(), DecalHelper::Decals->end(),
                       [id](const auto& record) { return record->Id == id; });
}

// Releases a catalogue decal's downloaded pictures once no layer shows it.
void ReleaseUnused(int id) {
    // Layers with the same catalogue id share the downloaded pictures, so one remaining user is
    // enough to keep them.
    if (UsedByAnotherLayer(id)) return;
    if (const Models::CarDecal* decal = DecalHelper::GetDecalById(id)) {
        WebTextureHelper::Destroy(decal->Thumb);
        WebTextureHelper::Destroy(decal->Texture);
    }
}
}  // namespace

// The tool buttons are absent here because Awake finds them by name under tools.
void DecalView::SerializeFields(FieldVisitor& v) {
    v("returnBtn", returnBtn);
    v("tools", tools);
    v("decals", decals);
    v("decalLayerTemplate", decalLayerTemplate);
    v("decalItems", decalItems);
    v("countText", countText);
    v("decalContents", decalContents);
    v("colorPanel", colorPanel);
    v("colorGroup", colorGroup);
    v("colorReturnBtn", colorReturnBtn);
    v("circleRect", circleRect);
    v("rotateRect", rotateRect);
    v("scaleRect", scaleRect);
    v("vscaleRect", vscaleRect);
}

// Copying a Record copies only the pointer to its part list, so the step and the live layer would
// share one list and later changes would leak into the undo state. The list gets its own copy; the
// textures stay shared. A null list stays null, which means the decal is not limited to parts.
std::shared_ptr<DecalView::Record> DecalView::Snapshot(const Record& record) {
    auto copy = std::make_shared<Record>(record);
    if (record.AffectObjects)
        copy->AffectObjects = std::make_shared<std::vector<std::optional<std::string>>>(*record.AffectObjects);
    return copy;
}

Vector2 DecalView::AngleTowards(Vector3 position) {
    // Directions are taken from a point half a unit above the origin, not from the origin itself.
    const Vector3 d = position - Vector3{0, 0.5f, 0};
    float yaw = AngleBetween(d, {0, 0, -1});
    // The angle between two vectors has no sign, so the side is taken from x. Position (-1, 0.5,
    // 0) gives d = (-1, 0, 0) and the result (90, 0), the first entry of views; the mirrored point
    // at x = 1 gives (-90, 0).
    if (d.x > 0) yaw = -yaw;
    // The angle from straight up becomes a height above the horizon: a point directly overhead is
    // 0 from up and gives pitch 90, a level one is 90 from up and gives 0.
    return {yaw, 90 - AngleBetween(d, {0, 1, 0})};
}

// --- the screen

void DecalView::Awake() {
    // Lookups are optional, so a layout without one of these buttons leaves a null reference. Code
    // that uses the buttons has to test for it.
    const auto find = [this](const char* name) {
        return tools ? tools->Find<Button>(name, Lookup::Optional) : nullptr;
    };
    symmetry = find("Symmetry");
    mirror = find("Mirror");
    partial = find("Partial");
    clear = find("Clear");
    deleteButton = find("Delete");
    view = find("View");
    supportDecalsTarget = GetTransform()->Find<SceneObject>("SupportDecals", Lookup::Optional);
}

void DecalView::Start() {
    DecalBuilder::UpdateValidObjects();
    // The list outlives this screen. It is created only when absent, so layers from an earlier
    // visit or a loaded design are kept.
    if (!DecalHelper::Decals) DecalHelper::Decals = std::make_shared<Records>();
    const auto bind = [](const Ref<Button>& button, std::function<void()> action) {
        if (button) button->onClick.Subscribe(std::move(action));
    };
    bind(returnBtn, [this] { Return(); });
    bind(colorReturnBtn, [this] { CloseColorPanel(); });
    bind(symmetry, [this] { SetSymmetry(); });
    bind(mirror, [this] { SetMirror(); });
    bind(partial, [this] { SwitchPartial(); });
    bind(clear, [this] { ClearAll(); });
    bind(deleteButton, [this] { DeleteDecal(); });
    bind(view, [this] { NextView(); });
    // Must precede the OnDeSelectDecal call below, which goes through the toggles built here to
    // switch them off and hide them.
    BuildPartList();

    // The root hangs under the car body, so decals follow the body's transform. It is reused when
    // it already exists; without a body none is created.
    if (!DecalHelper::decalRoot)
        if (SceneObject* body = CarHelper::CarBody.Get())
            DecalHelper::decalRoot = SceneObject::Create("decals", body->GetTransform());
    // Return switches these colliders off when the screen is left, so a root that is reused needs
    // them on again.
    if (DecalHelper::decalRoot)
        for (Collider* collider : DecalHelper::decalRoot->GetAllInChildren<Collider>(Inactive::Included))
            collider->SetEnabled(true);
    // AddDecal casts its ray against the Shell layer alone. This child gives the trunk part a
    // collider on that layer with the trunk's own mesh, so that decals can be placed there too.
    if (SceneObject* trunk = CarHelper::GetPartialById(kTrunkPart)) {
        trunkShell = SceneObject::Create("shell", trunk->GetTransform());
        trunkShell->SetLayer(Layers::ByName("Shell"));
        if (const MeshSource* source = trunk->Get<MeshSource>())
            trunkShell->Add<MeshCollider>()->SetSharedMesh(source->sharedMesh);
    }
    if (decalItems) decalItems->OnSelectItem.Subscribe([this](SceneObject* row) { DecalSelected(row); });
    // A tab change closes the colour panel, whatever the decal selection is at that moment.
    if (auto* tabs = Get<TabControl>())
        tabs->OnValueChanged.Subscribe([this](Transform*, Transform*) { CloseColorPanel(); });
    if (colorReturnBtn) colorReturnBtn->GetSceneObject()->SetActive(false);
    if (colorGroup) {
        colorGroup->alpha = 0;
        colorGroup->GetSceneObject()->SetActive(false);
    }
    if (circleRect) circleRect->GetSceneObject()->SetActive(false);
    // Puts tools, ring and part list into the state without a selection; SyncRows then fills the
    // rows for layers that already exist.
    OnDeSelectDecal();
    SyncRows();
}

// Everything attached here is undone in OnDisable. A new listener needs to go into subscriptions_,
// or it would keep calling a disabled view.
void DecalView::OnEnable() {
    subscriptions_.emplace_back(
        ColorHelper::OnColorChanged.Subscribe([this](Color c, Color s) { ColorChanged(c, s, true); }));
    subscriptions_.emplace_back(ColorHelper::OnPaletteValueChanged.Subscribe(
        [this](Color c, Color s, bool valueChanged) { ColorChanged(c, s, valueChanged); }));
    subscriptions_.emplace_back(ColorHelper::OnMaterialChanged.Subscribe(
        [this](const std::string& code, bool valueChanged) { MaterialChanged(code, valueChanged); }));
    subscriptions_.emplace_back(DecalHelper::OnAffectPartialChanged.Subscribe([this] { UpdatePartials(); }));
    // These are single function slots, not events: assigning one replaces the previous owner's
    // callback.
    DecalHelper::OnSelected = [this](Decal* decal, int index) { OnSelectDecal(decal, index); };
    DecalHelper::OnDeSelected = [this] { OnDeSelectDecal(); };
    DecalHelper::Editing = true;
    // The slots can hold null, as a layer without a twin leaves its second slot empty, hence the
    // test before touching the collider.
    for (const auto& decal : DecalHelper::DecalBehaviours)
        if (decal && decal->meshCollider) decal->meshCollider->SetEnabled(true);
}

void DecalView::OnDisable() {
    subscriptions_.clear();
    // The callbacks capture this view, so they must not stay set once it is disabled.
    DecalHelper::OnSelected = nullptr;
    DecalHelper::OnDeSelected = nullptr;
    DecalHelper::Editing = false;
    for (const auto& decal : DecalHelper::DecalBehaviours)
        if (decal && decal->meshCollider) decal->meshCollider->SetEnabled(false);
}

void DecalView::OnDestroy() {
    // Covers a view that is destroyed without Return having run. The shell is a child of the trunk
    // and not of this view, so it would otherwise stay on the car.
    if (trunkShell) Object::Destroy(trunkShell.Get());
}

void DecalView::Show() { TabControl::ShowView(*this, Get<TabControl>()); }

void DecalView::Hide() { TabControl::HideView(*this, Get<TabControl>()); }

void DecalView::Layout(bool init) {
    const RectOffset& padding = UIManager::Padding();
    // Set on the first layout only; later calls leave the panel where it is. With a bottom padding
    // of 34 it sits at y = 254.
    if (init && colorPanel) colorPanel->SetAnchoredPosition({0, static_cast<float>(padding.bottom) + 220});
    // The same x that HideOrShow slides back to. Changing one without the other would make the
    // list jump after a catalogue page closes.
    if (decals) decals->SetAnchoredPosition({static_cast<float>(padding.left) + 170, decals->AnchoredPosition().y});
}

void DecalView::Return() {
    // The shell goes at once and not at the end of the frame, so no later ray in this frame can
    // hit it.
    if (trunkShell) Object::DestroyNow(trunkShell.Get());
    if (DecalHelper::decalRoot)
        for (Collider* collider : DecalHelper::decalRoot->GetAllInChildren<Collider>(Inactive::Included))
            collider->SetEnabled(false);
    // The selection is dropped before the base class leaves the screen, while this view is still
    // there to take down its ring and panels.
    DecalHelper::DeSelectDecal();
    ViewBehaviour::Return();
}

void DecalView::HideOrShow(bool show) {
    const float left = static_cast<float>(UIManager::Padding().left);
    // The list slides sideways past the left edge, while the tools and the return button flip the
    // sign of their y to leave over the top. The x of those two and the y of the list are left
    // alone.
    if (decals) Tweens::AnchorPosX(decals.Get(), show ? left + 170 : -136, kSeconds);
    if (tools) Tweens::AnchorPos(tools.Get(), {tools->AnchoredPosition().x, show ? -112.0f : 112.0f}, kSeconds);
    if (ToolsView* bar = ToolsView::Instance()) bar->HideOrShow(show, true);
    if (returnBtn) {
        auto* rect = RectOf(returnBtn->GetSceneObject());
        Tweens::AnchorPos(rect, {rect->AnchoredPosition().x, show ? -84.0f : 84.0f}, kSeconds);
    }
}

void DecalView::OpenColorPanel() { colorSlide_.Open(colorReturnBtn.Get(), colorGroup.Get(), decalContents.Get()); }

void DecalView::CloseColorPanel() { colorSlide_.Close(colorReturnBtn, colorGroup, decalContents.Get()); }

// --- rows

DecalView* DecalView::Open() { return UIManager::GetView<DecalView>(); }

void DecalView::Refresh() {
    if (DecalView* editor = Open()) editor->SyncRows();
}

std::string DecalView::SelectedGuid() {
    const int index = DecalHelper::Index();
    // A record without a guid gives the same result as no selection, and callers such as the part
    // toggles then do nothing.
    return index < 0 ? std::string() : (*DecalHelper::Decals)[static_cast<size_t>(index)]->Guid.value_or("");
}

// Rows are matched to layers by position and reused, so a reorder only rewrites what existing rows
// show. It can be called repeatedly, and is, after edits, on selection and when a thumbnail
// arrives.
void DecalView::SyncRows() {
    if (!decalLayerTemplate || !DecalHelper::Decals) return;
    Transform* rows = decalLayerTemplate->GetTransform()->Parent();
    const Records& records = *DecalHelper::Decals;
    // The extra one is the template at child 0, which is never removed or shown as a layer: three
    // layers need four children. Removal is immediate because ChildCount is the loop condition and
    // must drop within the loop.
    while (rows->ChildCount() > static_cast<int>(records.size()) + 1)
        Object::DestroyNow(rows->GetChild(rows->ChildCount() - 1)->GetSceneObject());
    while (rows->ChildCount() < static_cast<int>(records.size()) + 1) {
        // Handlers are attached only when a row is created. Reused rows keep theirs, so
        // subscribing on each sync would make one tap move a layer several times.
        SceneObject* row = Instantiate(decalLayerTemplate.Get(), rows);
        row->SetActive(true);
        // The first row is the lowest layer, so moving a row up the list means moving its decal
        // down in the stack, and the other way round. The handlers act on the selected layer, not
        // on the row they sit in.
        if (auto* up = row->GetTransform()->Find<Button>("Panel/Up", Lookup::Optional))
            up->onClick.Subscribe([this] { MoveDownDecal(); });
        if (auto* down = row->GetTransform()->Find<Button>("Panel/Down", Lookup::Optional))
            down->onClick.Subscribe([this] { MoveUpDecal(); });
    }
    layerTexs.clear();
    const float height = RectOf(decalLayerTemplate.Get())->SizeDelta().y;
    const int selected = DecalHelper::Index();
    for (size_t i = 0; i < records.size(); ++i) {
        Transform* row = rows->GetChild(static_cast<int>(i) + 1);
        row->GetSceneObject()->SetName(std::to_string(i + 1));
        // With a template height of 100 the step is 124, so the third row lies at y = -248 and
        // three rows make the content 372 high.
        RectOf(row->GetSceneObject())->SetAnchoredPosition({0, -static_cast<float>(i) * (height + kRowGap)});
        auto* image = row->GetSceneObject()->Get<RawImage>();
        const auto& record = records[i];
        // A thumbnail may be set before this call returns, which is why the record is tested again
        // for the texture below. Until one is there, the placeholder is shown.
        if (!record->Thumb) RequestThumb(record);
        image->texture = record->Thumb ? record->Thumb : WebTextureHelper::NonImage();
        Color tint = record->Color;
        // A nearly transparent layer would be invisible in the list, so the row shows its colour
        // at full opacity.
        tint.a = 1;
        image->color = tint;
        if (row->ChildCount() > 0) row->GetChild(0)->GetSceneObject()->SetActive(static_cast<int>(i) == selected);
        layerTexs.emplace_back(image);
    }
    if (auto* content = dynamic_cast<RectTransform*>(rows))
        content->SetSizeDelta({content->SizeDelta().x, static_cast<float>(records.size()) * (height + kRowGap)});
    if (countText) countText->text = std::to_string(records.size()) + "/" + std::to_string(DecalHelper::LayerMax);
}

void DecalView::RequestThumb(const std::shared_ptr<Record>& record) {
    const std::string guid = record->Guid.value_or("");
    // SyncRows asks again on each pass while the thumbnail is missing. The guid is entered before
    // loading starts, so those repeated passes do not begin further downloads.
    if (thumbsRequested_.contains(guid)) return;
    thumbsRequested_.insert(guid);
    const Models::CarDecal* decal = DecalHelper::GetDecalById(record->Id);
    if (!decal) {
        // An id that is not in the catalogue gets the placeholder as its thumbnail, which also
        // stops later syncs from asking.
        record->Thumb = WebTextureHelper::NonImage();
        return;
    }
    WebTextureHelper::Load(
        decal->Thumb, "DecalThumb",
        [view = Ref<DecalView>(this), weak = std::weak_ptr<Record>(record)](std::shared_ptr<Texture2D> texture, bool) {
            auto live = weak.lock();
            if (!live) return;
            live->Thumb = texture ? texture : WebTextureHelper::NonImage();
            if (view) view->SyncRows();
        },
        {}, true, false, false);
}

// --- selection

void DecalView::OnSelectDecal(Decal* decal, int) {
    // A fade-out from an earlier deselection may still be running, and its completion would hide
    // the ring that is being shown now.
    ringFade_.Kill();
    decalTarget = decal;
    SyncRows();
    if (circleRect) {
        circleRect->GetSceneObject()->SetActive(true);
        if (auto* group = circleRect->GetSceneObject()->Get<CanvasGroup>())
            ringFade_ = Tweens::Fade(group, 1, kSeconds);
    }
    EnableSelectionTools(true);
    // Shapes are the decals with a colour to choose. Pictures are set to white when they replace
    // another decal, so the panel is closed for them.
    if (decal && decal->isShape)
        OpenColorPanel();
    else
        CloseColorPanel();
    ShowPartList();
    UpdateToolStatus();
}

// Also called from Start with nothing selected, so each step has to work on an already cleared
// screen.
void DecalView::OnDeSelectDecal() {
    decalTarget = nullptr;
    lastPress = nullptr;
    if (decalLayerTemplate) {
        Transform* rows = decalLayerTemplate->GetTransform()->Parent();
        // Starts at 1 to skip the template. The first child of a row is its selection mark, which
        // SyncRows switches on for the selected layer.
        for (int i = 1; i < rows->ChildCount(); ++i)
            if (rows->GetChild(i)->ChildCount() > 0) rows->GetChild(i)->GetChild(0)->GetSceneObject()->SetActive(false);
    }
    EnableSelectionTools(false);
    ringFade_.Kill();
    // A ring that is already hidden needs no fade. Otherwise it stays active until the fade has
    // ended, as deactivating it now would cut the fade off.
    if (circleRect && circleRect->GetSceneObject()->ActiveSelf()) {
        if (auto* group = circleRect->GetSceneObject()->Get<CanvasGroup>())
            ringFade_ = Tweens::Fade(group, 0, kSeconds).OnComplete([ring = circleRect] {
                if (ring) ring->GetSceneObject()->SetActive(false);
            });
    }
    CloseColorPanel();
    for (const auto& toggle : supportDecals) {
        UIUtility::Set(toggle.Get(), false);
        toggle->GetSceneObject()->SetActive(false);
    }
    if (supportDecalsTarget) supportDecalsTarget->SetActive(false);
    for (const auto& button : {symmetry, mirror})
        if (button)
            if (auto* image = button->GetSceneObject()->Get<Graphic>()) image->color = Color::White();
}

void DecalView::EnableSelectionTools(bool on) {
    for (const auto& button : {mirror, symmetry, partial, deleteButton}) {
        if (!button) continue;
        button->interactable = on;
        // The label is dimmed through its own group, so the button's icon colour stays free for
        // UpdateToolStatus.
        if (auto* group = button->GetTransform()->Find<CanvasGroup>("Text")) group->alpha = on ? 1 : 0.4f;
    }
}

// Mirror is a variant of symmetry, so at most one of the two buttons is lit: Symmetry alone lights
// the first, Symmetry with Mirror lights the second, and without Symmetry both stay white.
void DecalView::UpdateToolStatus() {
    const int index = DecalHelper::Index();
    const bool on = index >= 0 && (*DecalHelper::Decals)[static_cast<size_t>(index)]->Symmetry;
    const bool mirrored = on && (*DecalHelper::Decals)[static_cast<size_t>(index)]->Mirror;
    const auto tint = [](const Ref<Button>& button, bool lit) {
        if (!button) return;
        if (auto* image = button->GetSceneObject()->Get<Graphic>()) image->color = lit ? kToolOn : Color::White();
    };
    tint(symmetry, on && !mirrored);
    tint(mirror, mirrored);
}

void DecalView::DecalSelected(SceneObject* tapped) {
    if (!decalLayerTemplate || !tapped) return;
    const Transform* rows = decalLayerTemplate->GetTransform()->Parent();
    Transform* row = tapped->GetTransform();
    // The tap may land on something nested inside a row, so this climbs until the parent is the
    // row container. Reaching the top without finding it means the tap was outside the list.
    while (row && row->Parent() != rows) {
        if (row->GetSceneObject()->Name() == "Panel") return;  // the row's own Up and Down buttons
        row = row->Parent();
    }
    // Child 0 is the template and no layer, so sibling index 3 stands for layer 2.
    if (!row || row->GetSiblingIndex() < 1) return;
    const int index = row->GetSiblingIndex() - 1;
    if (index >= static_cast<int>(DecalHelper::Decals->size())) return;
    const std::string guid = (*DecalHelper::Decals)[static_cast<size_t>(index)]->Guid.value_or("");
    SelectLayer(guid, false);
    LayerStep(
        guid, [](const std::string& g) { SelectLayer(g, false); }, [](const std::string&) { DeselectLayer(); }, false);
    // The camera turn is not part of the step: undo and redo change the selection and leave the
    // view angle alone.
    CameraHelper::Angle(AngleTowards((*DecalHelper::Decals)[static_cast<size_t>(index)]->Position));
}

void DecalView::DeselectStep() {
    if (DecalHelper::HitIndex == -1) return;
    const std::string guid = SelectedGuid();
    // Both values must be read before the selection is dropped. The lowest bit tells main from
    // twin: HitIndex 5 is the twin of layer 2, and undo selects that same twin again.
    const bool twin = (DecalHelper::HitIndex & 1) == 1;
    DeselectLayer();
    LayerStep(
        guid, [](const std::string&) { DeselectLayer(); }, [twin](const std::string& g) { SelectLayer(g, twin); },
        false);
}

// --- part limits

void DecalView::BuildPartList() {
    supportDecals.clear();
    partIds_.clear();
    auto* cellTemplate = GetTransform()->Find<SceneObject>("SupportDecals/PartialList/Template", Lookup::Optional);
    // Returns with empty lists when the layout has no part list or no car is loaded; the loops
    // over supportDecals then do nothing.
    if (!cellTemplate || !CarHelper::Car) return;
    const int painter = Layers::ByName("Painter");
    for (const MeshRenderer* renderer : CarHelper::Car->GetAllInChildren<MeshRenderer>(Inactive::Included))
        if (renderer->GetSceneObject()->Layer() == painter) partIds_.push_back(renderer->GetSceneObject()->Name());
    // Renderers come in hierarchy order. Padding makes "9" sort before "10", which a plain string
    // comparison would reverse.
    std::sort(partIds_.begin(), partIds_.end(),
              [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
    UIUtility::InstantiateListTemplate(partIds_, cellTemplate, true, 10, false, [this](int i, SceneObject* cell) {
        const std::string id = partIds_[static_cast<size_t>(i)];
        // The part id becomes the cell's name, and the other part functions match on that name.
        // They cannot match by position, as a cell without a Toggle is left out of supportDecals.
        cell->SetName(id);
        if (auto* label = cell->GetInChildren<Text>(Inactive::Included))
            label->text = Localization::Get("Partials/" + id);
        cell->SetActive(false);
        auto* toggle = cell->Get<Toggle>();
        if (!toggle) return;
        supportDecals.emplace_back(toggle);
        toggle->onValueChanged.Subscribe([id](bool on) {
            const std::string guid = SelectedGuid();
            // Without a selected layer a changed toggle has nothing to limit and must not leave a
            // step behind.
            if (guid.empty()) return;
            LimitPart(guid, id, on);
            LayerStep(
                guid, [id, on](const std::string& g) { LimitPart(g, id, on); },
                [id, on](const std::string& g) { LimitPart(g, id, !on); });
        });
    });
}

void DecalView::ShowPartList() {
    Decal* decal = decalTarget.Get();
    const bool limited = decal && decal->partials;
    if (supportDecalsTarget) supportDecalsTarget->SetActive(limited);
    for (const auto& toggle : supportDecals) {
        const std::string& id = toggle->GetSceneObject()->Name();
        const auto named = [&id](const Ref<SceneObject>& part) { return part && part->Name() == id; };
        // Two lists are compared: affectedObjects holds the parts the decal reaches and decides
        // which toggles are visible, while partials holds the parts it is limited to and decides
        // which are on. Testing limited first also keeps a null decal from being read.
        const bool touched =
            limited && std::any_of(decal->affectedObjects.begin(), decal->affectedObjects.end(), named);
        toggle->GetSceneObject()->SetActive(touched);
        UIUtility::Set(toggle.Get(), limited && std::any_of(decal->partials->begin(), decal->partials->end(), named));
    }
}

void DecalView::UpdatePartials() {
    Decal* decal = decalTarget.Get();
    const int index = DecalHelper::Index();
    if (!decal || !decal->partials || index < 0) return;
    Record& record = *(*DecalHelper::Decals)[static_cast<size_t>(index)];
    // Builds a new list instead of editing the old one. A part that the decal no longer touches
    // drops out even if its toggle is still on. With no toggle on the list is empty but not null,
    // so the layer still counts as limited.
    record.AffectObjects = std::make_shared<std::vector<std::optional<std::string>>>();
    for (const auto& toggle : supportDecals) {
        const std::string& id = toggle->GetSceneObject()->Name();
        const bool touched = std::any_of(decal->affectedObjects.begin(), decal->affectedObjects.end(),
                                         [&id](const Ref<SceneObject>& part) { return part && part->Name() == id; });
        toggle->GetSceneObject()->SetActive(touched);
        if (touched && toggle->IsOn()) record.AffectObjects->push_back(id);
    }
}

// --- tools

void DecalView::AddDecal(int id, std::shared_ptr<Texture2D> icon, std::shared_ptr<Texture2D> decalTex, bool isShape,
                         float width) {
    // No selection means placing a new decal; with one, the pick replaces the selected decal's
    // picture further down.
    if (DecalHelper::Index() == -1) {
        // layerTexs has one entry per layer after a sync, so its size serves as the layer count
        // against the limit.
        if (!CameraHelper::Main || layerTexs.size() >= static_cast<size_t>(DecalHelper::LayerMax)) return;
        // With the camera's Mirror flag set, the ray goes through three quarters of the width
        // instead of the middle: x = 1440 on a screen 1920 wide.
        const float x = (CameraHelper::Mirror ? 0.75f : 0.5f) * static_cast<float>(Screen::Width());
        const Vector3 point{x, 0.5f * static_cast<float>(Screen::Height()), 0};
        RaycastHit hit;
        if (!Physics::Raycast(CameraHelper::Main->ScreenPointToRay(point), hit, kPlaceDistance,
                              Layers::Mask({"Shell"})))
            return;
        Record record;
        record.Id = id;
        record.Guid = GuidUtility::Guid();
        record.Color = kWhite;
        record.SubColor = HSBColor(0, 0, 0, 0);
        record.Position = hit.point;
        // The surface normal points out of the body, so its opposite makes the decal face into the
        // surface it is projected on.
        record.Forward = -hit.normal;
        record.Angle = 0;
        // The catalogue width is scaled by a thousandth: 500 gives a decal of 0.5 along each axis.
        record.Size = Vector3::One() * (width * 0.001f);
        record.IsShape = isShape;
        record.Material = "gaoguang";
        // One above the last layer draws the new decal on top of the others: after a last value of
        // 4 it gets 5, and the first decal gets 0.
        record.RenderQueue = DecalHelper::Decals->empty() ? 0 : DecalHelper::Decals->back()->RenderQueue + 1;
        record.Thumb = std::move(icon);
        record.Texture = std::move(decalTex);
        const int index = static_cast<int>(DecalHelper::Decals->size());
        AddLayer(record, index);
        // Redo adds the layer with the same guid and index, so later steps that name this guid
        // still find it.
        const auto kept = Snapshot(record);
        LayerStep(
            *record.Guid, [kept, index](const std::string&) { AddLayer(*kept, index); },
            [](const std::string& g) { RemoveLayer(g); });
        return;
    }
    const Record& selected = *(*DecalHelper::Decals)[static_cast<size_t>(DecalHelper::Index())];
    const std::string guid = selected.Guid.value_or("");
    // The old look is copied out before ReplaceLayer runs, because selected refers to the live
    // record. Only the fields that make up the look are taken; the placement is not part of this
    // step.
    auto before = std::make_shared<Record>();
    before->Id = selected.Id;
    before->IsShape = selected.IsShape;
    before->Texture = selected.Texture;
    before->Thumb = selected.Thumb;
    before->Color = selected.Color;
    before->SubColor = selected.SubColor;
    before->Material = selected.Material;
    // Starting from the old look lets a new shape keep the colours and material of the decal it
    // replaces. A picture resets the main colour and material below, or it would be tinted by the
    // earlier choice.
    auto after = std::make_shared<Record>(*before);
    after->Id = id;
    after->Guid = GuidUtility::Guid();
    after->IsShape = isShape;
    after->Texture = std::move(decalTex);
    after->Thumb = std::move(icon);
    if (!isShape) {
        after->Color = kWhite;
        after->Material = "gaoguang";
    }
    ReplaceLayer(guid, *after);
    LayerStep(
        guid, [after](const std::string& g) { ReplaceLayer(g, *after); },
        [before](const std::string& g) { ReplaceLayer(g, *before); });
    ReleaseUnused(before->Id);
}

void DecalView::DeleteDecal() {
    const int index = DecalHelper::Index();
    if (index < 0) return;
    // The snapshot must be taken before the removal; it and the index are what undo uses to put
    // the layer back in its old place.
    const auto kept = Snapshot(*(*DecalHelper::Decals)[static_cast<size_t>(index)]);
    const std::string guid = kept->Guid.value_or("");
    RemoveLayer(guid);
    LayerStep(
        guid, [](const std::string& g) { RemoveLayer(g); },
        [kept, index](const std::string&) { AddLayer(*kept, index); });
}

void DecalView::ClearAll() {
    // Recorded as a step of its own ahead of the clearing. Undo runs backwards, so the layers
    // return first and the selection can then find its layer again.
    DeselectStep();
    auto kept = std::make_shared<Records>();
    // Full copies and not the shared pointers, so what undo restores does not depend on what
    // happens to the live records.
    for (const auto& record : *DecalHelper::Decals) kept->push_back(Snapshot(*record));
    ClearLayers();
    AddStep(std::make_unique<Step<std::string>>(
        std::string(), [](const std::string&) { ClearLayers(); }, [kept](const std::string&) { ResumeLayers(*kept); },
        true));
}

void DecalView::MoveUpDecal() {
    const int index = DecalHelper::Index();
    // The top layer has nowhere to go, and no step is recorded for it: of three layers, index 2
    // returns here.
    if (index < 0 || index >= static_cast<int>(DecalHelper::Decals->size()) - 1) return;
    const std::string guid = SelectedGuid();
    MoveLayer(guid, 1);
    LayerStep(
        guid, [](const std::string& g) { MoveLayer(g, 1); }, [](const std::string& g) { MoveLayer(g, -1); });
}

void DecalView::MoveDownDecal() {
    if (DecalHelper::Index() <= 0) return;
    const std::string guid = SelectedGuid();
    MoveLayer(guid, -1);
    LayerStep(
        guid, [](const std::string& g) { MoveLayer(g, -1); }, [](const std::string& g) { MoveLayer(g, 1); });
}

void DecalView::SetSymmetry() {
    const int index = DecalHelper::Index();
    if (index < 0) return;
    const Record& record = *(*DecalHelper::Decals)[static_cast<size_t>(index)];
    // Copied as values because record refers to the live layer, which TwinLayer changes.
    const bool wasOn = record.Symmetry, wasMirrored = record.Mirror;
    const std::string guid = SelectedGuid();
    TwinLayer(guid, false);
    // The step keeps both modes: toggling once more would not bring a mirrored twin back.
    LayerStep(
        guid, [](const std::string& g) { TwinLayer(g, false); },
        [wasOn, wasMirrored](const std::string& g) {
            OnLayer(g, [=] { DecalHelper::SetSymmetry(wasOn, wasMirrored); });
        });
    UpdateToolStatus();
}

void DecalView::SetMirror() {
    const int index = DecalHelper::Index();
    if (index < 0) return;
    const Record& record = *(*DecalHelper::Decals)[static_cast<size_t>(index)];
    const bool wasOn = record.Symmetry, wasMirrored = record.Mirror;
    const std::string guid = SelectedGuid();
    TwinLayer(guid, true);
    LayerStep(
        guid, [](const std::string& g) { TwinLayer(g, true); },
        [wasOn, wasMirrored](const std::string& g) {
            OnLayer(g, [=] { DecalHelper::SetSymmetry(wasOn, wasMirrored); });
        });
    UpdateToolStatus();
}

void DecalView::SwitchPartial() {
    const int index = DecalHelper::Index();
    if (index < 0) return;
    // The wanted state is fixed now and stored in the step, so redo sets that state instead of
    // flipping whatever it finds.
    const bool limit = !(*DecalHelper::Decals)[static_cast<size_t>(index)]->AffectObjects;
    const std::string guid = SelectedGuid();
    LimitLayer(guid, limit);
    LayerStep(
        guid, [limit](const std::string& g) { LimitLayer(g, limit); },
        [limit](const std::string& g) { LimitLayer(g, !limit); });
}

void DecalView::NextView() {
    // The index keeps counting up and is wrapped on use: with five views the sixth press shows the
    // first again.
    CameraHelper::Angle(views[static_cast<size_t>(viewIndex % static_cast<int>(views.size()))]);
    ++viewIndex;
}

void DecalView::ColorChanged(Color color, Color subColor, bool valueChanged) {
    const int index = DecalHelper::Index();
    if (index < 0) return;
    const Record& record = *(*DecalHelper::Decals)[static_cast<size_t>(index)];
    // Taken before ColorLayer below overwrites the record, as undo needs the earlier colours. With
    // valueChanged false the colour is applied without a step.
    const Color oldColor = record.Color, oldSub = record.SubColor;
    const std::string guid = SelectedGuid();
    if (valueChanged)
        LayerStep(
            guid, [=](const std::string& g) { ColorLayer(g, color, subColor); },
            [=](const std::string& g) { ColorLayer(g, oldColor, oldSub); });
    ColorLayer(guid, color, subColor);
}

void DecalView::MaterialChanged(const std::string& code, bool valueChanged) {
    const int index = DecalHelper::Index();
    if (index < 0) return;
    // Copied before MaterialLayer changes it; a record without a material is kept as an empty
    // code.
    const std::string old = (*DecalHelper::Decals)[static_cast<size_t>(index)]->Material.value_or("");
    const std::string guid = SelectedGuid();
    if (valueChanged)
        LayerStep(
            guid, [code](const std::string& g) { MaterialLayer(g, code); },
            [old](const std::string& g) { MaterialLayer(g, old); });
    MaterialLayer(guid, code);
}

// --- the edits

void DecalView::OnLayer(const std::string& guid, const std::function<void()>& change) {
    const int index = DecalHelper::IndexOfGuid(guid);
    if (index < 0) return;
    // DecalHelper's edit calls act on the selection, so the layer has to be selected first. If its
    // twin is already selected the index matches and the twin stays selected; otherwise the main
    // decal in slot 2 * index is taken.
    if (DecalHelper::Index() != index) DecalHelper::SelectDecal(2 * index);
    change();
    // Undo can run after the editor was left. The selection was then needed only for the change
    // and must not remain on a screen without handles.
    if (!Open()) DecalHelper::DeSelectDecal();
    Refresh();
    if (DecalView* editor = Open()) {
        // Read again after the change, since it may have altered the twin mode, the part limits or
        // the selection itself.
        editor->UpdateToolStatus();
        editor->ShowPartList();
    }
}

void DecalView::AddLayer(const Record& record, int index) {
    DecalHelper::AddDecal(record, index);
    if (!Open()) DecalHelper::DeSelectDecal();
    Refresh();
}

void DecalView::RemoveLayer(const std::string& guid) {
    const int index = DecalHelper::IndexOfGuid(guid);
    if (index < 0) return;
    // The id is read first because the record is gone after the removal, and ReleaseUnused has to
    // run last so that it no longer counts this layer.
    const int id = (*DecalHelper::Decals)[static_cast<size_t>(index)]->Id;
    OnLayer(guid, [] { DecalHelper::RemoveDecal(); });
    ReleaseUnused(id);
}

void DecalView::ReplaceLayer(const std::string& guid, const Record& picture) {
    // The record is captured by reference, which works because OnLayer runs the change before it
    // returns.
    OnLayer(guid, [&picture] { DecalHelper::ReplaceDecal(picture); });
}

void DecalView::ClearLayers() {
    // The selection is dropped while its layer still exists, so the deselect callback does not
    // meet an emptied list.
    DecalHelper::DeSelectDecal();
    DecalHelper::Clear();
    Refresh();
}

void DecalView::ResumeLayers(const Records& records) {
    DecalHelper::ResumDecals(records);
    Refresh();
}

void DecalView::MoveLayer(const std::string& guid, int offset) {
    OnLayer(guid, [offset] {
        // The index is read inside the change, after OnLayer has selected the layer. The range is
        // tested here as well as in the buttons, because a replay can meet a list of another
        // length.
        const int target = DecalHelper::Index() + offset;
        if (target >= 0 && target < static_cast<int>(DecalHelper::Decals->size())) DecalHelper::Move(offset);
    });
}

void DecalView::ColorLayer(const std::string& guid, Color color, Color subColor) {
    OnLayer(guid, [=] { DecalHelper::ChangeColor(color, subColor); });
}

void DecalView::MaterialLayer(const std::string& guid, const std::string& code) {
    OnLayer(guid, [&code] { DecalHelper::ChangeMaterial(code); });
}

void DecalView::TwinLayer(const std::string& guid, bool mirrorTwin) {
    // Both branches switch a mode relative to the current one. That is why the undo steps of the
    // callers restore the stored modes and do not call this again.
    OnLayer(guid, [mirrorTwin] {
        if (mirrorTwin)
            DecalHelper::SetMirror(false);
        else
            DecalHelper::SetSymmetry(false);
    });
}

void DecalView::LimitLayer(const std::string& guid, bool limited) {
    OnLayer(guid, [limited] {
        if (limited)
            DecalHelper::EnablePartDecal();
        else
            DecalHelper::DisablePartDecal();
    });
}

void DecalView::LimitPart(const std::string& guid, const std::string& part, bool on) {
    OnLayer(guid, [&part, on] {
        // Parts are looked up on the main decal in the even slot, even when the twin is the one
        // selected.
        const Decal* decal = DecalHelper::DecalBehaviours[static_cast<size_t>(2 * DecalHelper::Index())].Get();
        if (!decal) return;
        for (const auto& touched : decal->affectedObjects) {
            // The step stores the part's name and not the object, so it is matched against the
            // parts the decal touches at replay. A part that is no longer touched leaves the layer
            // unchanged.
            if (!touched || touched->Name() != part) continue;
            if (on)
                DecalHelper::AddDecalPart(touched.Get());
            else
                DecalHelper::RemoveDecalPart(touched.Get());
            // Leaves right after the call, since adding or removing a part may change the list
            // being walked.
            return;
        }
    });
}

void DecalView::PoseLayer(const std::string& guid, const Record& pose) {
    OnLayer(guid, [&pose] {
        // The collider update follows the move so that it works from the new pose; RotateLayer and
        // ScaleLayer keep the same order.
        DecalHelper::MoveDecal(pose);
        DecalHelper::UpdateDecalCollider();
    });
}

void DecalView::RotateLayer(const std::string& guid, float angle) {
    OnLayer(guid, [angle] {
        DecalHelper::RotateDecal(angle);
        DecalHelper::UpdateDecalCollider();
    });
}

void DecalView::ScaleLayer(const std::string& guid, Vector3 size) {
    OnLayer(guid, [size] {
        DecalHelper::ScaleDecal(size);
        DecalHelper::UpdateDecalCollider();
    });
}

void DecalView::SelectLayer(const std::string& guid, bool twin) {
    const int index = DecalHelper::IndexOfGuid(guid);
    // Replaying a selection step has no effect once the editor is closed or the layer is gone.
    if (index < 0 || !Open()) return;
    const int slot = 2 * index + (twin ? 1 : 0);
    // Layer 3 with twin set means slot 7. If that twin does not exist the slot is null and the
    // current selection stays as it is.
    if (DecalHelper::DecalBehaviours[static_cast<size_t>(slot)]) DecalHelper::SelectDecal(slot);
}

void DecalView::DeselectLayer() { DecalHelper::DeSelectDecal(); }
