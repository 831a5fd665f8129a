/*
 * Edits the lettering layers of one axle at a time: adding, replacing, deleting, colouring and
 * selecting them, with undo steps. The layers and the selected index are shared state in
 * TireWordHelper; layerTexs holds the list rows and must keep the same length and order, with a
 * null entry for a layer that has no row. Selection goes through the helper, whose events come
 * back to OnSelectDecal and OnDeSelectDecal to update frame, ring, camera and colour panel. Edits
 * act on the selected layer, so steps for selecting, editing and switching axles depend on being
 * replayed in order.
 */
#include "Views/Wheel/TireWordSubView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/DecalHelper.h"
#include "Helper/TireHelper.h"
#include "Helper/TireWordHelper.h"
#include "Helper/WebTextureHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Render/Texture.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TireWordSubView)

namespace {
constexpr float kSeconds = 0.25f;
constexpr float kRowGap = 24;
constexpr const char* kThumbGroup = "TireWordThumb";
const HSBColor kWhite{0, 0, 1, 1};

// Without a tool bar the step is dropped, while the edit itself still takes place.
void AddStep(std::unique_ptr<IStep> step) {
    if (ToolsView* bar = ToolsView::Instance()) bar->AddStep(std::move(step));
}

RectTransform* RectOf(const Component* c) { return dynamic_cast<RectTransform*>(c->GetTransform()); }
RectTransform* RectOf(const SceneObject* o) { return dynamic_cast<RectTransform*>(o->GetTransform()); }

// Guards the indexing of the layer list by the helper's Index, which is -1 when nothing is
// selected and could also lie past the end of a shorter list.
bool HasSelection() {
    return TireWordHelper::TireWords && TireWordHelper::Index >= 0 &&
           TireWordHelper::Index < static_cast<int>(TireWordHelper::TireWords->size());
}

// Gives the origin when the model or the wheel is missing, so callers need no check of their own.
Vector3 WheelPosition(int wheel) {
    const auto& model = CarHelper::WheelsBehaviour;
    if (!model || wheel >= static_cast<int>(model->tires.size()) || !model->tires[static_cast<size_t>(wheel)])
        return {};
    return model->tires[static_cast<size_t>(wheel)]->GetTransform()->Position();
}

// Wheels 0 and 1 are the front axle, 2 and 3 the rear, so firstWheel is 0 or 2.
Vector3 AxleCentre(int firstWheel) { return (WheelPosition(firstWheel) + WheelPosition(firstWheel + 1)) * 0.5f; }

// Alpha is forced to 1 so that a transparent lettering colour doesn't make its list row vanish.
void Tint(RawImage* image, Color color) {
    if (!image) return;
    color.a = 1;
    image->color = color;
}

std::shared_ptr<Texture2D> NonImageIcon() {
    const auto bytes = Resources::LoadBytes("UI/Common/NonImageIcon", {".png"});
    auto texture = std::make_shared<Texture2D>(2, 2);
    return bytes && texture->LoadImage(*bytes) ? texture : nullptr;
}

// The selection frame is the row's first child, which the row template has to provide.
void ShowFrame(RawImage* row, bool on) {
    if (row && row->GetTransform()->ChildCount() > 0) row->GetTransform()->GetChild(0)->GetSceneObject()->SetActive(on);
}
}  // namespace

void TireWordSubView::SerializeFields(FieldVisitor& v) {
    v("returnBtn", returnBtn);
    v("decals", decals);
    v("tools", tools);
    v("colorReturnBtn", colorReturnBtn);
    v("colorGroup", colorGroup);
    v("decalContents", decalContents);
    v("decalLayerTemplate", decalLayerTemplate);
    v("decalItems", decalItems);
    v("countText", countText);
    v("frontWheelToggle", frontWheelToggle);
    v("rearWheelToggle", rearWheelToggle);
    v("circleRect", circleRect);
    v("syncBtn", syncBtn);
}

// Angle of the pointer around c in degrees, measured from the positive y axis and growing towards
// negative x. An offset of (-1, 0) gives 90, (0, -1) gives 360 - 180 = 180 and (1, 0) gives 360 -
// 90 = 270. Straight up gives 360 rather than 0, and so does a pointer on the centre itself.
float TireWordSubView::AngleAround(Vector2 c, Vector2 pointer) {
    const Vector2 d = pointer - c;
    const float lengths = std::sqrt(d.x * d.x + d.y * d.y);
    float a = 0;
    // Avoids dividing by a zero length; the clamp keeps rounding from pushing the ratio outside
    // the range acos accepts.
    if (lengths >= 1e-15f)
        a = std::acos(std::clamp(d.y / lengths, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
    return d.x < 0 ? a : 360 - a;
}

// --- the screen

void TireWordSubView::Awake() {
    if (!tools) return;
    // A button that the tool bar lacks stays null, and bind in Start then skips it.
    for (auto [button, name] : {std::pair{&clear, "Clear"}, {&deleteButton, "Delete"}, {&view, "View"}})
        *button = tools->Find<Button>(name, Lookup::Optional);
}

void TireWordSubView::Start() {
    const auto bind = [](const Ref<Button>& button, std::function<void()> action) {
        if (button) button->onClick.Subscribe(std::move(action));
    };
    bind(colorReturnBtn, [this] { CloseColorPanel(); });
    bind(syncBtn, [this] { TireWordHelper::SyncTireWord(!Front()); });
    bind(clear, [this] { ClearAll(); });
    bind(deleteButton, [this] { DeleteDecal(); });
    bind(view, [this] { NextView(); });
    if (decalItems) decalItems->OnSelectItem.Subscribe([this](SceneObject* row) { DecalSelected(row); });
    // Changing the tab on the parent screen closes the colour panel, so it doesn't stay open over
    // another tab's content.
    if (Transform* host = GetTransform()->Parent())
        if (auto* tabs = host->GetSceneObject()->GetInChildren<TabControl>(Inactive::Included))
            tabs->OnValueChanged.Subscribe([this](Transform*, Transform*) { CloseColorPanel(); });
    if (frontWheelToggle)
        frontWheelToggle->onValueChanged.Subscribe([this](bool on) { AxleToggled(true, on); });
    if (rearWheelToggle)
        rearWheelToggle->onValueChanged.Subscribe([this](bool on) { AxleToggled(false, on); });
}

// Puts the screen into its unselected state, loads the axle's layers and listens to the colour and
// selection events. The subscriptions last until OnDisable, so a hidden screen doesn't react to
// colours picked elsewhere.
void TireWordSubView::OnEnable() {
    if (colorReturnBtn) colorReturnBtn->GetSceneObject()->SetActive(false);
    if (colorGroup) {
        colorGroup->alpha = 0;
        colorGroup->GetSceneObject()->SetActive(false);
    }
    if (circleRect) circleRect->GetSceneObject()->SetActive(false);
    if (deleteButton) deleteButton->interactable = false;
    SwitchWheel();
    subscriptions_.emplace_back(
        ColorHelper::OnColorChanged.Subscribe([this](Color c, Color s) { ColorChanged(c, s, true); }));
    subscriptions_.emplace_back(ColorHelper::OnPaletteValueChanged.Subscribe(
        [this](Color c, Color s, bool valueChanged) { ColorChanged(c, s, valueChanged); }));
    subscriptions_.emplace_back(ColorHelper::OnMaterialChanged.Subscribe(
        [this](const std::string& code, bool valueChanged) { MaterialChanged(code, valueChanged); }));
    subscriptions_.emplace_back(TireWordHelper::OnSelected.Subscribe([this](int index) { OnSelectDecal(index); }));
    subscriptions_.emplace_back(TireWordHelper::OnDeSelected.Subscribe([this](int) { OnDeSelectDecal(); }));
}

void TireWordSubView::OnDisable() {
    // Deselecting comes before the subscriptions are dropped, so that OnDeSelected can still reach
    // OnDeSelectDecal and reset the row, ring and panel.
    if (TireWordHelper::Index != -1) TireWordHelper::DeSelectDecal(TireWordHelper::Index);
    subscriptions_.clear();
    hitCircle = turning_ = false;
}

void TireWordSubView::Show() { TabControl::ShowView(*this, Get<TabControl>()); }

void TireWordSubView::Hide() { TabControl::HideView(*this, Get<TabControl>()); }

void TireWordSubView::HideOrShow(bool show) {
    if (ToolsView* bar = ToolsView::Instance()) bar->HideOrShow(show, true);
    // Slides along y alone by reading the present x back into the target.
    const auto moveY = [](RectTransform* rect, float y) {
        if (rect) Tweens::AnchorPos(rect, {rect->AnchoredPosition().x, y}, kSeconds);
    };
    if (returnBtn) moveY(RectOf(returnBtn.Get()), show ? -84.0f : 84.0f);
    if (frontWheelToggle) moveY(dynamic_cast<RectTransform*>(frontWheelToggle->GetTransform()->Parent()), show ? -90.0f : 90.0f);
    if (decals) Tweens::AnchorPosX(decals.Get(), show ? static_cast<float>(UIManager::Padding().left) + 170 : -136, kSeconds);
    moveY(tools.Get(), show ? -240.0f : 112.0f);
}

void TireWordSubView::OpenColorPanel() { colorSlide_.Open(colorReturnBtn.Get(), colorGroup.Get(), decalContents.Get()); }

void TireWordSubView::CloseColorPanel() { colorSlide_.Close(colorReturnBtn, colorGroup, decalContents.Get()); }

// --- rows

void TireWordSubView::SwitchWheel() {
    TireWordHelper::SwitchWheel(Front());
    for (const auto& row : layerTexs)
        if (row) Object::DestroyNow(row->GetSceneObject());
    layerImage = nullptr;
    // One null entry for each layer first, so that a layer that InitLayer skips still keeps its
    // index.
    layerTexs.assign(TireWordHelper::TireWords ? TireWordHelper::TireWords->size() : 0, nullptr);
    for (size_t i = 0; i < layerTexs.size(); ++i) InitLayer(i);
    PlaceRows();
    UpdateCount();
}

// A layer whose decal left the catalogue keeps no row. Its thumbnail arrives later into its row,
// which already sits at the layer's place.
void TireWordSubView::InitLayer(size_t index) {
    const auto& record = (*TireWordHelper::TireWords)[index];
    const Models::CarDecal* decal = DecalHelper::GetDecalById(record->Id);
    if (!decal) return;
    RawImage* row = NewRow(*record);
    layerTexs[index] = row;
    // A thumbnail kept from an earlier load is already on the row, so nothing is fetched.
    if (record->Thumb) return;
    // The download may outlive both the row and the layer, so the callback holds the row by Ref
    // and the record weakly and tests them separately. Storing the picture in the record spares
    // the next SwitchWheel a reload, even if this row is gone by then.
    WebTextureHelper::Load(
        decal->Thumb, kThumbGroup,
        [row = Ref<RawImage>(row), weak = std::weak_ptr<Record>(record)](std::shared_ptr<Texture2D> texture, bool) {
            if (!texture) texture = NonImageIcon();
            if (auto live = weak.lock()) live->Thumb = texture;
            if (row) row->texture = texture;
        },
        {}, true, false, false);
}

// Copies the template beside itself and fills the copy from the record. Without a template the
// result is null, which the rest of the code accepts as a layer without a row. The template has to
// carry a RawImage.
RawImage* TireWordSubView::NewRow(const Record& record) {
    if (!decalLayerTemplate) return nullptr;
    SceneObject* row = Instantiate(decalLayerTemplate.Get(), decalLayerTemplate->GetTransform()->Parent());
    row->SetActive(true);
    auto* image = row->Get<RawImage>();
    image->texture = record.Thumb;
    Tint(image, record.Color);
    ShowFrame(image, false);
    return image;
}

// Rows top down in layer order: row position minus one is the layer's index among the rows.
void TireWordSubView::PlaceRows() {
    if (!decalLayerTemplate) return;
    const float height = RectOf(decalLayerTemplate.Get())->SizeDelta().y;
    int shown = 0;
    for (const auto& row : layerTexs) {
        if (!row) continue;
        // Sibling place 0 is left to the template, so the first shown row gets place 1.
        row->GetTransform()->SetSiblingIndex(shown + 1);
        // Rows without an image leave no gap. With a height of 96 and the gap of 24, the third
        // shown row lies at y = -240 and the content becomes 360 high.
        RectOf(row.Get())->SetAnchoredPosition({0, -static_cast<float>(shown) * (height + kRowGap)});
        ++shown;
    }
    if (auto* content = dynamic_cast<RectTransform*>(decalLayerTemplate->GetTransform()->Parent()))
        content->SetSizeDelta({content->SizeDelta().x, static_cast<float>(shown) * (height + kRowGap)});
}

// Counts layers, not rows, so a layer without a row is included, just as it takes up a place under
// the limit.
void TireWordSubView::UpdateCount() {
    const size_t count = TireWordHelper::TireWords ? TireWordHelper::TireWords->size() : 0;
    if (countText) countText->text = std::to_string(count) + "/" + std::to_string(TireWordHelper::LayerMax);
}

// --- selection

void TireWordSubView::DecalSelected(SceneObject* tapped) {
    if (!tapped) return;
    const RawImage* image = tapped->Get<RawImage>();
    const auto found = std::find_if(layerTexs.begin(), layerTexs.end(),
                                    [image](const Ref<RawImage>& row) { return row.Get() == image; });
    // The test for a null image matters because null would match the empty entry of a layer
    // without a row.
    if (!image || found == layerTexs.end()) return;
    const int index = static_cast<int>(found - layerTexs.begin());
    TireWordHelper::SelectDecal(index);
    // The first action redoes and the second undoes. Both go through the helper, so the events
    // update the screen as they do for a tap.
    AddStep(std::make_unique<Step<int>>(
        index, [](const int& i) { TireWordHelper::SelectDecal(i); },
        [](const int& i) { TireWordHelper::DeSelectDecal(i); }, false));
}

// Handles the helper's selection event. The guard tests the helper's Index while the lines below
// use the argument, so the two have to agree when the event is raised.
void TireWordSubView::OnSelectDecal(int index) {
    colorSlide_.Kill();
    if (!HasSelection()) return;
    tireWordTarget = (*TireWordHelper::TireWords)[static_cast<size_t>(index)];
    // The old row's frame goes off before layerImage moves on to the new row, which may be null
    // for a layer without one.
    ShowFrame(layerImage.Get(), false);
    layerImage = index < static_cast<int>(layerTexs.size()) ? layerTexs[static_cast<size_t>(index)] : nullptr;
    Tint(layerImage.Get(), tireWordTarget->Color);
    ShowFrame(layerImage.Get(), true);
    if (circleRect) {
        // Stops a fade-out still running from the last deselection, whose completion would hide
        // the ring again.
        ringFade_.Kill();
        circleRect->GetSceneObject()->SetActive(true);
        if (auto* ring = circleRect->GetSceneObject()->Get<Graphic>()) ringFade_ = Tweens::Fade(ring, 1, kSeconds);
    }
    if (deleteButton) deleteButton->interactable = true;
    OpenColorPanel();
    FrameAxle(Front());
    UpdatePoint();
}

void TireWordSubView::OnDeSelectDecal() {
    tireWordTarget = nullptr;
    ShowFrame(layerImage.Get(), false);
    layerImage = nullptr;
    if (deleteButton) deleteButton->interactable = false;
    ringFade_.Kill();
    // The ring is deactivated only after it has faded out; the callback holds its own Ref because
    // the ring may be destroyed before then.
    if (circleRect && circleRect->GetSceneObject()->ActiveSelf())
        if (auto* ring = circleRect->GetSceneObject()->Get<Graphic>())
            ringFade_ = Tweens::Fade(ring, 0, kSeconds).OnComplete([circle = circleRect] {
                if (circle) circle->GetSceneObject()->SetActive(false);
            });
    CloseColorPanel();
}

void TireWordSubView::DeselectStep() {
    if (TireWordHelper::Index == -1) return;
    // Copied before deselecting, as the step needs the index that the helper then gives up.
    const int index = TireWordHelper::Index;
    TireWordHelper::DeSelectDecal(index);
    AddStep(std::make_unique<Step<int>>(
        index, [](const int& i) { TireWordHelper::DeSelectDecal(i); },
        [](const int& i) { TireWordHelper::SelectDecal(i); }, false));
}

// Turns the camera to the first view and centres it midway between the axle's two wheels.
void TireWordSubView::FrameAxle(bool front) {
    CameraHelper::Angle(views[0]);
    CameraHelper::CenterPoint(AxleCentre(front ? 0 : 2));
}

// Recomputes the world point of the selected lettering from its angle. Needed after a selection or
// replacement, since either can change that angle.
void TireWordSubView::UpdatePoint() {
    if (HasSelection())
        tireWordPoint = TireHelper::GetWorldPosForTireWord(FirstWheel(), (*TireWordHelper::TireWords)[static_cast<size_t>(TireWordHelper::Index)]->Angle);
}

void TireWordSubView::NextView() {
    CameraHelper::Angle(views[static_cast<size_t>(viewIndex)]);
    // Views 0 and 3 look at the front axle, 1 and 2 at the rear. The index wraps from 3 back to 0.
    CameraHelper::CenterPoint(AxleCentre(viewIndex == 0 || viewIndex == 3 ? 0 : 2));
    viewIndex = (viewIndex + 1) % 4;
}

void TireWordSubView::AxleToggled(bool front, bool on) {
    // Switching axles changes both toggles, so the one going off is ignored; otherwise the switch
    // would run and be recorded twice.
    if (!on || !GetSceneObject()->ActiveInHierarchy()) return;
    // Comes before SwitchWheel while the index still refers to the old axle's layers. Its step is
    // also recorded first, so undo returns to the old axle before it selects the layer there
    // again.
    DeselectStep();
    SwitchWheel();
    AddStep(std::make_unique<Step<bool>>(
        false, true,
        [view = Ref<TireWordSubView>(this), front](const bool& value) {
            if (view) view->SwitchAxle(front, value);
        },
        true));
}

// Sets the toggles as opposites and reloads the rows. Undoing a switch to the rear calls this with
// front = false and on = false, which turns the front toggle on.
void TireWordSubView::SwitchAxle(bool front, bool on) {
    UIUtility::Set((front ? frontWheelToggle : rearWheelToggle).Get(), on);
    UIUtility::Set((front ? rearWheelToggle : frontWheelToggle).Get(), !on);
    SwitchWheel();
}

// --- layers

void TireWordSubView::CreateDecal(int id, std::shared_ptr<Texture2D> icon, std::shared_ptr<Texture2D> texture) {
    if (!TireWordHelper::TireWords) return;
    // Wraps an edit method so that a step can call it later and does nothing if the screen is
    // gone.
    const auto act = [view = Ref<TireWordSubView>(this)](void (TireWordSubView::*edit)(const Record&)) {
        return [view, edit](const Record& record) {
            if (view) (view.Get()->*edit)(record);
        };
    };
    if (!HasSelection()) {
        // The limit is tested only for a new layer, as a replacement doesn't raise the count.
        if (TireWordHelper::Full()) {
            EventHelper::ErrorHandle(-1, "轮胎字已达上限" + std::to_string(TireWordHelper::LayerMax) + "层！");
            return;
        }
        Record record;
        record.Id = id;
        record.Angle = 0;
        record.Color = kWhite;
        record.SubColor = HSBColor(0, 0, 0, 0);
        record.Material = "yaguang";
        record.Texture = std::move(texture);
        record.Thumb = std::move(icon);
        AddDecal(record);
        AddStep(std::make_unique<Step<Record>>(record, act(&TireWordSubView::AddDecal),
                                               [view = Ref<TireWordSubView>(this)](const Record&) {
                                                   if (view) view->RemoveDecal();
                                               },
                                               true));
        return;
    }
    const Record& selected = *(*TireWordHelper::TireWords)[static_cast<size_t>(TireWordHelper::Index)];
    Record before;
    before.Id = selected.Id;
    before.Texture = selected.Texture;
    before.Thumb = selected.Thumb;
    before.Color = selected.Color;
    before.SubColor = HSBColor(0, 0, 0, 0);
    before.Material = selected.Material;
    // Undo brings the layer back where it was turned to; the new picture starts at the top.
    before.Angle = selected.Angle;
    Record after = before;
    after.Id = id;
    after.Texture = std::move(texture);
    after.Thumb = std::move(icon);
    after.Angle = 0;
    ReplaceDecal(after);
    AddStep(std::make_unique<Step<Record>>(before, after, act(&TireWordSubView::ReplaceDecal), true));
}

void TireWordSubView::AddDecal(const Record& record) {
    InsertDecal(record, TireWordHelper::TireWords ? static_cast<int>(TireWordHelper::TireWords->size()) : 0);
}

// Puts a row and its layer in at the same index, so that the two lists stay aligned. An index
// equal to the row count appends: with 3 rows, 3 is accepted and 4 is ignored. A full axle takes
// nothing.
void TireWordSubView::InsertDecal(const Record& record, int index) {
    if (!TireWordHelper::TireWords || TireWordHelper::Full() || index < 0 ||
        index > static_cast<int>(layerTexs.size()))
        return;
    // A fresh copy, so that later edits of the layer don't reach the record kept in the undo step.
    auto layer = std::make_shared<Record>(record);
    // The row goes in before the helper's layer, so that a selection event raised by Insert
    // already finds it.
    layerTexs.insert(layerTexs.begin() + index, NewRow(*layer));
    PlaceRows();
    TireWordHelper::Insert(layer, index);
    UpdateCount();
}

void TireWordSubView::ReplaceDecal(const Record& record) {
    if (!HasSelection()) return;
    auto layer = std::make_shared<Record>(record);
    if (RawImage* row = layerTexs[static_cast<size_t>(TireWordHelper::Index)].Get()) {
        row->texture = layer->Thumb;
        Tint(row, layer->Color);
    }
    TireWordHelper::Replace(layer);
    // The old record has left the list, so the target has to follow the new one; the point is
    // recomputed because the angle may differ.
    tireWordTarget = layer;
    UpdatePoint();
}

void TireWordSubView::DeleteDecal() {
    if (!HasSelection()) return;
    // Undo puts the layer back at its own place, so that the stacking is as it was.
    const int index = TireWordHelper::Index;
    // Copied by value before RemoveDecal takes the layer out of the list.
    const Record copy = *(*TireWordHelper::TireWords)[static_cast<size_t>(index)];
    RemoveDecal();
    AddStep(std::make_unique<Step<Record>>(
        copy,
        [view = Ref<TireWordSubView>(this)](const Record&) {
            if (view) view->RemoveDecal();
        },
        [view = Ref<TireWordSubView>(this), index](const Record& record) {
            if (view) view->InsertDecal(record, index);
        },
        true));
}

// Removes the selected layer together with its row. Steps that add or delete a layer call this
// too, so they rely on that layer being the selected one when they are replayed.
void TireWordSubView::RemoveDecal() {
    if (!HasSelection()) return;
    // Kept before Remove changes the helper's index; the row must be erased at the same place as
    // the layer.
    const auto index = static_cast<size_t>(TireWordHelper::Index);
    if (index < layerTexs.size()) {
        if (layerTexs[index]) Object::DestroyNow(layerTexs[index]->GetSceneObject());
        layerTexs.erase(layerTexs.begin() + static_cast<std::ptrdiff_t>(index));
    }
    layerImage = nullptr;
    TireWordHelper::Remove();
    PlaceRows();
    UpdateCount();
}

void TireWordSubView::ClearAll() {
    if (!TireWordHelper::TireWords) return;
    // Recorded as its own step ahead of the clearing, so undo first brings the layers back and
    // then selects one again.
    DeselectStep();
    Records copies;
    // Copies the records themselves, not the shared pointers, so the step doesn't depend on what
    // happens to the live layers.
    for (const auto& record : *TireWordHelper::TireWords) copies.push_back(*record);
    ClearDecals();
    AddStep(std::make_unique<Step<Records>>(
        copies,
        [view = Ref<TireWordSubView>(this)](const Records&) {
            if (view) view->ClearDecals();
        },
        [view = Ref<TireWordSubView>(this)](const Records& records) {
            if (view) view->ResumDecals(records);
        },
        true));
}

void TireWordSubView::ClearDecals() {
    for (const auto& row : layerTexs)
        if (row) Object::DestroyNow(row->GetSceneObject());
    layerTexs.clear();
    layerImage = nullptr;
    TireWordHelper::ClearAll();
    UpdateCount();
}

// Rebuilds rows and layers in their stored order. Rows are appended, so layerTexs has to be empty,
// as ClearDecals leaves it.
void TireWordSubView::ResumDecals(const Records& records) {
    TireWordHelper::Records layers;
    for (const Record& record : records) {
        // The step keeps its own records and can be undone again after the restored layers have
        // been edited.
        layers.push_back(std::make_shared<Record>(record));
        layerTexs.emplace_back(NewRow(record));
    }
    PlaceRows();
    TireWordHelper::Resume(layers);
    UpdateCount();
}

// --- colour panel

void TireWordSubView::MaterialChanged(const std::string& code, bool valueChanged) {
    if (!HasSelection()) return;
    // A change without the flag is applied but not recorded. The old material is read before
    // ChangeMaterial overwrites it.
    if (valueChanged) {
        const std::string old =
            (*TireWordHelper::TireWords)[static_cast<size_t>(TireWordHelper::Index)]->Material.value_or("");
        AddStep(std::make_unique<Step<std::string>>(
            old, code, [](const std::string& c) { TireWordHelper::ChangeMaterial(c); }, true));
    }
    TireWordHelper::ChangeMaterial(code);
}

void TireWordSubView::ColorChanged(Color color, Color subColor, bool valueChanged) {
    if (!HasSelection()) return;
    const Record& record = *(*TireWordHelper::TireWords)[static_cast<size_t>(TireWordHelper::Index)];
    // Both colours are taken from the record before the change, main colour first and secondary
    // colour second, so that one step restores the pair.
    const std::array<Color, 2> source{record.Color, record.SubColor}, destination{color, subColor};
    if (valueChanged)
        AddStep(std::make_unique<Step<std::array<Color, 2>>>(
            source, destination,
            [view = Ref<TireWordSubView>(this)](const std::array<Color, 2>& colors) {
                if (view) view->ChangeColor(colors);
            },
            true));
    ChangeColor(destination);
}

// Used by the live change and by the step alike. The row shows the main colour made opaque, while
// the helper receives both colours with their own alpha.
void TireWordSubView::ChangeColor(const std::array<Color, 2>& colors) {
    Tint(layerImage.Get(), colors[0]);
    TireWordHelper::ChangeColor(Rgba8::FromColor(colors[0]), Rgba8::FromColor(colors[1]));
}
