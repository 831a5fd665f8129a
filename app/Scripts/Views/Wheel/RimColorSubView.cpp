/*
 * Lists the colourable parts of the shown axle's rims and turns picks of part, material and colour
 * into previews or undo steps. An edit starts in BeginEdit, which snapshots the old state and
 * clones the record. Commit then pushes the step and hands the result to Apply, which undo and
 * redo also run. The part index and the drum row must stay in line with the axle's record list and
 * the material codes, so a change of axle or part ends in UpdateMatIndex. Colliders put on the rim
 * parts while the page is shown let a tap choose axle and part.
 */
#include "Views/Wheel/RimColorSubView.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ShadowHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Models/HSBColor.h"
#include "UIExtensions/ScrollRadio.h"
#include "UIExtensions/UIManager.h"
#include "Utility/CommonUtility.h"
#include "Utility/SceneTap.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RimColorSubView)

namespace {
constexpr float kRayLength = 10;
// How long the Sync button stays off after a press.
constexpr float kSyncPause = 0.5f;
constexpr float kRowSpacing = 20;

// The part number after the first "_" of a part name ("19_2" gives 2); 0 when there is none.
int PartNumber(const std::string& name) {
    // The cut is made at the first underscore, so a second one lands in the tail and makes it
    // unreadable as a number.
    const size_t cut = name.find('_');
    if (cut == std::string::npos) return 0;
    int number = 0;
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The whole tail has to be a number: "19_2" gives 2, while "19_", "19_2_x" and a number too
    // large for int give 0.
    return error == std::errc() && end == last ? number : 0;
}

// The mesh a skinned part draws, in the part's own space.
std::shared_ptr<Mesh> Baked(SceneObject* part, const SkinnedMeshRenderer& skin, const Mesh& source) {
    // Works on a copy, so the shared source mesh keeps its own vertices.
    auto mesh = std::make_shared<Mesh>(source);
    // The vertices are read as lying in the root bone's space: each goes to world space through
    // the bone and back into the part's space, where the collider sits. Without a root bone the
    // copy stays as it is.
    if (const Transform* bone = skin.rootBone.Get()) {
        std::vector<Vector3> vertices = mesh->Vertices();
        for (Vector3& v : vertices) v = part->GetTransform()->InverseTransformPoint(bone->TransformPoint(v));
        mesh->SetVertices(std::move(vertices));
        // The copied bounds still belong to the old vertices and have to be computed again.
        mesh->RecalculateBounds();
    }
    return mesh;
}
}  // namespace

void RimColorSubView::SerializeFields(FieldVisitor& v) {
    v("frontWheelToggle", frontWheelToggle);
    v("rearWheelToggle", rearWheelToggle);
    v("materials", materials);
    v("partTemplate", partTemplate);
    v("partTip", partTip);
}

// Collects the names of the active rows in list order; a row's name is its material code. DrumCode
// and UpdateMatIndex use a position in materialCodes as the drum index, so hidden rows are left
// out: rows A, hidden B and C give A at 0 and C at 1.
void RimColorSubView::Awake() {
    ScrollRect* view = materials ? materials->Get<ScrollRect>() : nullptr;
    if (!view || !view->content) return;
    for (int i = 0; i < view->content->ChildCount(); ++i)
        if (SceneObject* row = view->content->GetChild(i)->GetSceneObject(); row->ActiveSelf())
            materialCodes.push_back(row->Name());
}

void RimColorSubView::Start() {
    for (Toggle* toggle : {frontWheelToggle.Get(), rearWheelToggle.Get()})
        if (toggle)
            toggle->onValueChanged.Subscribe([this](bool on) {
                // Switching axle turns one toggle off and the other on; reacting only to "on"
                // refreshes once. The subscription outlasts a hidden page, hence the active check.
                if (on && IsActiveAndEnabled()) UpdatePartials();
            });
    if (auto* sync = GetTransform()->Find<Button>("Sync", Lookup::Optional))
        sync->onClick.Subscribe([this, button = Ref(sync)] { Sync(button.Get()); });
}

// The colour events are followed only while the page is shown: OnDisable drops these
// subscriptions, so another page's picks don't change the rims.
void RimColorSubView::OnEnable() {
    if (!CarHelper::WheelsBehaviour) return;
    StartCoroutine(ShowParts());
    // This event carries no flag and goes to the two-argument overload, which counts the pick as
    // final. The palette event below passes its own flag, so it can also ask for a mere preview.
    subscriptions_.emplace_back(ColorHelper::OnColorChanged.Subscribe([this](Color c, Color s) { ColorChanged(c, s); }));
    subscriptions_.emplace_back(
        ColorHelper::OnMaterialChanged.Subscribe([this](const std::string& code, bool c) { MaterialChanged(code, c); }));
    subscriptions_.emplace_back(ColorHelper::OnPaletteValueChanged.Subscribe(
        [this](Color c, Color s, bool changed) { ColorChanged(c, s, changed); }));
}

// The drum and the part rows come up with the page: they are set a frame later.
Routine RimColorSubView::ShowParts() {
    co_await NextFrame{};
    // The wheels are checked again because they may have gone during the awaited frame.
    if (!CarHelper::WheelsBehaviour) co_return;
    UpdatePartials();
    // Both axles get colliders, since a tap may land on the axle that is not being edited and
    // switch to it.
    AddRimCollider(ShownRecords(true));
    AddRimCollider(ShownRecords(false));
    collidersAdded_ = true;
}

void RimColorSubView::OnDisable() {
    subscriptions_.clear();
    // The exchange clears the flag as it reads it, so colliders are removed once for each time
    // ShowParts added them.
    if (!CarHelper::WheelsBehaviour || !std::exchange(collidersAdded_, false)) return;
    RemoveRimCollider(ShownRecords(true));
    RemoveRimCollider(ShownRecords(false));
}

// The caller must have checked that the wheels exist. The returned list is a copy, but when the
// plan holds records its pointers lead to those very records, so writing through them changes the
// plan.
RimColorSubView::ColorRecords RimColorSubView::ShownRecords(bool front) {
    const Configs::WheelConfig& axle = front ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
    return axle.RimColors ? *axle.RimColors : CarHelper::WheelsBehaviour->BuildRimColors(front);
}

// Although const, this can add records to the plan through GetRimColors; code that only displays
// uses ShownRecords instead. A partIndex of -1 or past the list gives null.
RimColorSubView::ColorRecord RimColorSubView::EditedRecord() const {
    if (!CarHelper::WheelsBehaviour || partIndex < 0) return nullptr;
    const ColorRecords& records = WheelHelper::GetRimColors(Front());
    return partIndex < static_cast<int>(records.size()) ? records[static_cast<size_t>(partIndex)] : nullptr;
}

std::string RimColorSubView::DrumCode() const {
    const int index = materials ? materials->Index() : -1;
    return index >= 0 && index < static_cast<int>(materialCodes.size()) ? materialCodes[static_cast<size_t>(index)]
                                                                         : std::string();
}

// --- part list

void RimColorSubView::UpdatePartials() {
    if (!CarHelper::WheelsBehaviour) return;
    const int n = static_cast<int>(ShownRecords(Front()).size());
    partTipControl(n);
    // With an unchanged part count the rows and the chosen part are kept: going from a three-part
    // front rim to a three-part rear rim leaves the second part selected and only moves the drum.
    if (!partToggles.empty() && static_cast<int>(partToggles.size()) == n) {
        UpdateMatIndex();
        return;
    }
    Transform* list = partTemplate ? partTemplate->GetTransform()->Parent() : nullptr;
    // Child 0 stays because the template is still needed below, so it has to be the first child of
    // the list.
    if (list)
        for (int i = list->ChildCount() - 1; i >= 1; --i) Object::Destroy(list->GetChild(i)->GetSceneObject());
    // The main part comes first, then the secondary ones. Two parts give an unnumbered secondary
    // label; four parts give secondary labels 1, 2 and 3.
    std::vector<std::string> labels{m_ZhuTiLocalized.Text()};
    for (int b = 1; b < n; ++b) labels.push_back(m_FuBuLocalized.Text() + (n == 2 ? "" : std::to_string(b)));
    partToggles.clear();
    // A rim with fewer than two parts needs no choice: partToggles stays empty, part 0 is edited,
    // and OnTap relies on that emptiness.
    if (labels.size() < 2 || !list) {
        partIndex = 0;
        UpdateMatIndex();
        return;
    }
    // The row callback holds labels by reference, so it must run before this function returns.
    // Toggles are appended in row order, which makes a position in partToggles the part index.
    UIUtility::InstantiateListTemplate(labels, partTemplate.Get(), true, kRowSpacing, false,
                                       [this, &labels](int i, SceneObject* row) {
                                           if (auto* text = row->GetInChildren<Text>()) text->text = labels[static_cast<size_t>(i)];
                                           if (auto* toggle = row->Get<Toggle>()) partToggles.emplace_back(toggle);
                                       });
    for (size_t i = 0; i < partToggles.size(); ++i) {
        Toggle* toggle = partToggles[i].Get();
        // The first states are set before subscribing, so they can't reach the handler and add a
        // step.
        UIUtility::Set(toggle, i == 0);
        toggle->onValueChanged.Subscribe([this, i = static_cast<int>(i)](bool on) {
            if (!on) return;
            // The step is built before OnSelectPartial runs, while partIndex still holds the old
            // part. During a replay undoRedoStep is set and no new step is added.
            if (!undoRedoStep)
                if (ToolsView* tools = ToolsView::Instance())
                    tools->AddStep(std::make_unique<Step<int>>(
                        partIndex, i, [view = Ref(this)](const int& index) {
                            if (view) view->SelectPartial(index);
                        },
                        true));
            OnSelectPartial(i);
        });
    }
    OnSelectPartial(0);
    // The list's height offset grows by 110 a row: two labels give 140, three give 250.
    if (auto* rect = dynamic_cast<RectTransform*>(list))
        rect->SetAnchoredPosition({static_cast<float>(UIManager::Padding().left) + 200,
                                   static_cast<float>(labels.size()) * 110 - 80});
}

// One part hides the tip's container, two or three show it with a fitting size. Other counts, 0
// included, leave it as it was.
void RimColorSubView::partTipControl(int count) {
    if (!partTip) return;
    Transform* container = partTip->Parent();
    if (count == 1) {
        if (container) container->GetSceneObject()->SetActive(false);
    } else if (count == 2 || count == 3) {
        if (container) container->GetSceneObject()->SetActive(true);
        partTip->SetAnchoredPosition(count == 2 ? Vector2{35, -70} : Vector2{35, -6});
        partTip->SetSizeDelta(count == 2 ? Vector2{90, 180} : Vector2{90, 270});
    }
}

void RimColorSubView::OnSelectPartial(int index) {
    partIndex = index;
    UpdateMatIndex();
}

// Replays through the toggle, so the usual handler does the selecting. The flag covers just that
// call, and an index the present list lacks is ignored.
void RimColorSubView::SelectPartial(int index) {
    if (index < 0 || index >= static_cast<int>(partToggles.size()) || !partToggles[static_cast<size_t>(index)]) return;
    undoRedoStep = true;
    partToggles[static_cast<size_t>(index)]->SetIsOn(true);
    undoRedoStep = false;
}

void RimColorSubView::UpdateMatIndex() {
    if (!materials || !CarHelper::WheelsBehaviour) return;
    const ColorRecords records = ShownRecords(Front());
    // Row 0 is the fallback for a missing part, an empty code or one the drum doesn't list. With
    // codes A, B, C a record of C gives row 2.
    int row = 0;
    if (partIndex >= 0 && partIndex < static_cast<int>(records.size())) {
        const std::string code = records[static_cast<size_t>(partIndex)]->MatCode.value_or("");
        const auto found = std::find(materialCodes.begin(), materialCodes.end(), code);
        if (!code.empty() && found != materialCodes.end()) row = static_cast<int>(found - materialCodes.begin());
    }
    materials->SetIndex(row);
}

// --- colour and material

RimColorSubView::Paint RimColorSubView::Before(const ColorRecord& record, bool hadRecords) const {
    const Configs::WheelConfig& axle =
        Front() ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
    // Record and materials are copied, so later changes to the car can't alter what undo puts
    // back. Empty nodes and renderers without a material are skipped.
    Paint paint{.record = *record, .hadRecords = hadRecords, .rimColorId = axle.RimColorId};
    for (const auto& node : record->Partials)
        if (auto* renderer = node ? node->Get<Renderer>() : nullptr)
            if (const auto material = renderer->SharedMaterial())
                paint.looks.emplace_back(renderer, std::make_shared<Material>(*material));
    return paint;
}

// Runs for the first change as well as for undo and redo. It is static, so a step needs no living
// page. A paint with looks restores a saved state; one without looks applies its record.
void RimColorSubView::Apply(bool front, bool materialStep, const Paint& paint) {
    if (!CarHelper::WheelsBehaviour) return;
    Configs::WheelConfig& axle = front ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
    if (!paint.looks.empty()) {
        // The renderer gets a fresh copy of the look, so painting it later leaves the saved one
        // intact for the next undo.
        for (const auto& [renderer, look] : paint.looks)
            if (renderer) renderer->SetSharedMaterial(std::make_shared<Material>(*look));
        // If the axle held records before the edit, only the edited one is written back; otherwise
        // the whole list is dropped and the axle again counts as having none.
        if (paint.hadRecords)
            WheelHelper::UpdateColorConfigs(front, {std::make_shared<Configs::ColorConfig>(paint.record)});
        else
            axle.RimColors = nullptr;
        axle.RimColorId = paint.rimColorId;
        return;
    }
    // Called for its effect: an undo may have dropped the axle's list, and redo needs it made
    // again before the record is bound.
    WheelHelper::GetRimColors(front);
    const auto record = std::make_shared<Configs::ColorConfig>(paint.record);
    CarHelper::WheelsBehaviour->BindRimColor(front, record);
    if (materialStep) {
        if (front)
            WheelHelper::ChangeFrontRimMaterial(record);
        else
            WheelHelper::ChangeRearRimMaterial(record);
        return;
    }
    // A colour picked under another material of the drum brought that material: it comes with the colour.
    WheelHelper::ChangeMaterial(record);
    if (front)
        WheelHelper::ChangeFrontRimColor(record);
    else
        WheelHelper::ChangeRearRimColor(record);
}

void RimColorSubView::PushStep(Paint before, const ColorRecord& after, bool materialStep) const {
    ToolsView* tools = ToolsView::Instance();
    if (!tools) return;
    // The axle is fixed now, so undo and redo reach the edited one even after the toggles have
    // been switched.
    const bool front = Front();
    tools->AddStep(std::make_unique<Step<Paint>>(
        std::move(before), Paint{.record = *after},
        [front, materialStep](const Paint& paint) { Apply(front, materialStep, paint); }, true));
}

std::optional<RimColorSubView::Edit> RimColorSubView::BeginEdit() const {
    if (!CarHelper::WheelsBehaviour) return std::nullopt;
    const Configs::WheelConfig& axle =
        Front() ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
    // Must be read before EditedRecord, which makes the missing records and would turn the answer
    // into true.
    const bool hadRecords = axle.RimColors != nullptr;
    const ColorRecord record = EditedRecord();
    if (!record) return std::nullopt;
    return Edit{record, Before(record, hadRecords), ColorHelper::Clone(record)};
}

void RimColorSubView::Commit(Edit& edit, bool materialStep) const {
    // Moves the saved state into the step, so an Edit can be committed only once.
    PushStep(std::move(edit.before), edit.after, materialStep);
    Apply(Front(), materialStep, Paint{.record = *edit.after});
}

void RimColorSubView::ColorChanged(Color color, Color subColor, bool valueChanged) {
    std::optional<Edit> edit = BeginEdit();
    if (!edit) return;
    // The drum may stand on another material than the record: with A recorded and B on the drum, B
    // is shown first and then stored with the colour, so one step covers both. The edit began
    // before that preview, so its saved look still has A.
    if (const std::string code = DrumCode(); edit->record->MatCode.value_or("") != code) {
        MaterialChanged(code, false);
        edit->after->MatCode = code;
    }
    edit->after->Color = static_cast<std::string>(HSBColor(color));
    edit->after->SubColor = static_cast<std::string>(HSBColor(subColor));
    // A value still being tried goes to the car through the clone and adds no step.
    if (valueChanged)
        Commit(*edit, false);
    else
        WheelHelper::ChangeColor(edit->after);
}

void RimColorSubView::MaterialChanged(const std::string& code, bool valueChanged) {
    std::optional<Edit> edit = BeginEdit();
    if (!edit) return;
    edit->after->MatCode = code;
    if (valueChanged)
        Commit(*edit, true);
    else
        WheelHelper::ChangeMaterial(edit->after);
}

// --- tap on the car

void RimColorSubView::Update() {
    if (tap_.Tapped()) OnTap();
}

void RimColorSubView::OnTap() {
    WheelsBehaviour* model = CarHelper::WheelsBehaviour.get();
    Camera* camera = CameraHelper::Main.Get();
    RaycastHit hit;
    // Only the Default layer is tested, and only within kRayLength.
    if (!model || !camera ||
        !Physics::Raycast(camera->ScreenPointToRay(Input::MousePosition()), hit, kRayLength, Layers::Mask({"Default"})))
        return;
    SceneObject* part = hit.collider->GetSceneObject();
    for (size_t i = 0; i < model->wheels.size(); ++i) {
        SceneObject* wheel = model->wheels[i].Get();
        if (!wheel || !part->GetTransform()->IsChildOf(wheel->GetTransform())) continue;
        // Part numbers count from 1, partToggles from 0: part 2 is toggle 1.
        const int k = PartNumber(part->Name());
        if (k < 1) {
            Debug::Log("RimColorSubView: the tapped part " + part->Name() + " has no part number");
            return;
        }
        if (auto* renderer = part->Get<Renderer>()) ColorHelper::DoFlashing(renderer->SharedMaterial());
        // Wheels 0 and 1 are the front ones. The axle is switched before partToggles is read,
        // because its handler may rebuild that list.
        if (Toggle* axle = (i < 2 ? frontWheelToggle : rearWheelToggle).Get()) axle->SetIsOn(true);
        if (partToggles.empty()) {
            partIndex = 0;
            UpdateMatIndex();
        } else if (k <= static_cast<int>(partToggles.size()) && partToggles[static_cast<size_t>(k - 1)]) {
            partToggles[static_cast<size_t>(k - 1)]->SetIsOn(true);
        }
        return;
    }
}

// --- colliders

void RimColorSubView::AddRimCollider(const ColorRecords& records) {
    for (const ColorRecord& record : records)
        for (const auto& node : record->Partials) {
            SceneObject* part = node.Get();
            // Parts that already have a collider are passed over, so Sync can call this again
            // without doubling them.
            if (!part || part->Get<MeshCollider>()) continue;
            const auto* source = part->Get<MeshSource>();
            if (!source || !source->sharedMesh) continue;
            // A skinned part's stored vertices don't lie in the part's own space, so its collider
            // gets the baked mesh.
            if (const auto* skin = part->Get<SkinnedMeshRenderer>())
                part->Add<MeshCollider>()->SetSharedMesh(Baked(part, *skin, *source->sharedMesh));
            else if (part->Get<MeshRenderer>())
                part->Add<MeshCollider>();
        }
}

void RimColorSubView::RemoveRimCollider(const ColorRecords& records) {
    for (const ColorRecord& record : records)
        for (const auto& node : record->Partials) {
            SceneObject* part = node.Get();
            if (!part) continue;
            // A part that AddRimCollider passed over, such as one without a mesh, ends in the log.
            if (auto* collider = part->Get<MeshCollider>())
                Object::Destroy(collider);  // the baked mesh goes with the collider that holds it
            else
                Debug::Log("非预期情况！" + part->Name());
        }
}

// --- sync

void RimColorSubView::Sync(Button* button) {
    if (!button || !CarHelper::WheelsBehaviour) return;
    button->interactable = false;
    // The copy goes to the axle not being edited: with the front toggle on, the rear wheels are
    // the target.
    const bool towardsFront = !Front();
    WheelHelper::SyncWheelConfig(towardsFront);
    // The target axle may have new parts after the copy, and they need colliders to be tapped.
    AddRimCollider(ShownRecords(towardsFront));
    ShadowHelper::ReTireSurfaceShadow();
    // The button may be destroyed during the pause, so it is held by a Ref and tested before it is
    // switched on again.
    StartCoroutine(CommonUtility::DelayAction(
        [button = Ref(button)] {
            if (button) button->interactable = true;
        },
        kSyncPause));
}
