/*
 * Fits and colours wheel nuts hole by hole on the axle chosen by the toggles. A catalogue choice
 * arrives in ChangeProduct or ChangeColor, goes to the holes named by CurrentTarget, and is
 * written to the plan's nut records before the car is changed. Hole toggles, records and nut lists
 * share one zero-based hole index, while names on the model count from 1. A hole without a record
 * has its original nut. During undo and redo, replay_ takes the place of the toggles, so a step
 * returns to its own holes.
 */
#include "Views/Wheel/RimNutSubView.h"

#include <algorithm>

#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Models/HSBColor.h"
#include "Utility/SceneTap.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RimNutSubView)

namespace {
constexpr float kRayLength = 10;
constexpr float kSlideSeconds = 0.25f;
constexpr const char* kPage = "Nuts";

// The first catalogue nut that offers the colour, by id.
const Models::ProductContent* ProductOfColor(int colorId) {
    // A product is found from a colour id alone, so the first match in catalogue order wins when
    // an id occurs twice. An unknown id gives null, which callers have to test.
    for (const auto& brand : WheelHelper::OrEmpty(ConfigHelper::Nuts()))
        for (const auto& product : brand.Products)
            for (const auto& c : product.Colors)
                if (c.Id == colorId) return &product;
    return nullptr;
}

const Models::ProductColor* CatalogueColor(int colorId) {
    if (const Models::ProductContent* product = ProductOfColor(colorId))
        for (const auto& c : product->Colors)
            if (c.Id == colorId) return &c;
    return nullptr;
}

Color NutColor(const Models::ProductColor& color) { return static_cast<Color>(HSBColor(color.ColorValue)); }
}  // namespace

void RimNutSubView::SerializeFields(FieldVisitor& v) {
    ProductContentView::SerializeFields(v);
    v("returnBtn", returnBtn);
    v("frontPartRoot", frontPartRoot);
    v("rearPartRoot", rearPartRoot);
    v("frontWheelToggle", frontWheelToggle);
    v("rearWheelToggle", rearWheelToggle);
}

// The list is made on first access, even for a mere look, and returned by reference, so changes
// land in the plan. The wheels must exist.
RimNutSubView::NutRecords& RimNutSubView::Records(bool front) {
    auto& list = (front ? CarHelper::WheelsBehaviour->frontWheel : CarHelper::WheelsBehaviour->rearWheel)->Nuts;
    if (!list) list = std::make_shared<NutRecords>();
    return *list;
}

// Looks a hole up by its Index, not its place in the list: with records for holes 0 and 3, hole 3
// is the second entry and hole 1 gives null, or a new record at the end when create is set. A new
// record has just its Index filled in.
std::shared_ptr<Configs::NutConfig> RimNutSubView::RecordAt(NutRecords& records, int hole, bool create) {
    for (const auto& record : records)
        if (record && record->Index == hole) return record;
    if (!create) return nullptr;
    auto record = std::make_shared<Configs::NutConfig>();
    record->Index = hole;
    records.push_back(record);
    return record;
}

// A toggle's position is its hole: toggles 0 and 2 switched on give {0, 2}.
std::vector<int> RimNutSubView::Selected(const std::vector<Ref<Toggle>>& toggles) {
    std::vector<int> holes;
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i] && toggles[i]->IsOn()) holes.push_back(static_cast<int>(i));
    return holes;
}

RimNutSubView::Target RimNutSubView::CurrentTarget() const {
    // A step being replayed brings its own axle and holes, whatever the toggles show by then.
    if (replay_) return *replay_;
    const bool front = frontWheelToggle && frontWheelToggle->IsOn();
    return {front, front ? GetFrontNutIndexs() : GetRearNutIndexs()};
}

// --- start

void RimNutSubView::Start() {
    loadAnimeViewSize = 200;
    assetType = AssetType::Nut;
    if (auto* tabs = GetInParent<TabControl>())
        tabs->OnValueChanged.Subscribe([this](Transform* previous, Transform* selected) { TabChanged(previous, selected); });
    frontWheelSelected = frontWheelToggle && frontWheelToggle->IsOn();
    // The catalogue is set before the base Start, so it is in place when the base sets up the
    // panel.
    contents = WheelHelper::OrEmpty(ConfigHelper::Nuts());
    ProductContentView::Start();
    // The three buttons are optional; a template without one of them simply has no such action.
    for (const auto& [path, action] : {std::pair<const char*, void (RimNutSubView::*)()>{"Reset", &RimNutSubView::Reset},
                                       {"All", &RimNutSubView::SelectAll},
                                       {"Sync", &RimNutSubView::Sync}})
        if (auto* button = GetTransform()->Find<Button>(path, Lookup::Optional))
            button->onClick.Subscribe([this, action] { (this->*action)(); });
    if (!CarHelper::WheelsBehaviour) return;
    // The first toggle states are set before the flash handlers are attached, so opening the panel
    // flashes no nut. These calls also fill the toggle lists that the loop below walks.
    InitNutHoleToggles(true);
    InitNutHoleToggles(false);
    for (const bool front : {true, false}) {
        const auto& toggles = front ? frontPartToggles : rearPartToggles;
        for (size_t i = 0; i < toggles.size(); ++i)
            toggles[i]->onValueChanged.Subscribe([this, front, i](bool) { Flash(front, static_cast<int>(i)); });
    }
    InitProductDetailView();
    for (const bool front : {true, false})
        if (Toggle* toggle = (front ? frontWheelToggle : rearWheelToggle).Get())
            toggle->onValueChanged.Subscribe([this, front](bool on) {
                // Only the toggle going on counts, so one switch of axle gives one step.
                if (on && IsActiveAndEnabled()) AxleChosen(front);
            });
}

void RimNutSubView::InitNutHoleToggles(bool front) {
    const auto& wheels = CarHelper::WheelsBehaviour->wheels;
    // One wheel stands for its axle: wheel 0 for the front, wheel 2 for the rear.
    const size_t wheel = front ? 0 : 2;
    Transform* root = (front ? frontPartRoot : rearPartRoot).Get();
    auto& toggles = front ? frontPartToggles : rearPartToggles;
    if (wheel >= wheels.size() || !wheels[wheel] || !root) return;
    // Counts up until a hole name is missing on the model or the cells run out: five holes and
    // eight cells activate five cells. The position in toggles equals the hole index as long as
    // each of these cells carries a Toggle.
    for (int n = 1;; ++n) {
        if (!wheels[wheel]->GetTransform()->Find<SceneObject>("lunquan/" + WheelsBehaviour::NutHoleName(n), Lookup::Optional))
            break;
        if (n - 1 >= root->ChildCount()) break;
        SceneObject* cell = root->GetChild(n - 1)->GetSceneObject();
        cell->SetActive(true);
        if (auto* toggle = cell->Get<Toggle>()) toggles.emplace_back(toggle);
    }
    const NutRecords& records = Records(front);
    // With no records the holes all have the original nut, so they start out selected together.
    if (records.empty()) {
        for (const auto& toggle : toggles) UIUtility::Set(toggle.Get(), true);
        return;
    }
    std::shared_ptr<Configs::NutConfig> reference;
    for (size_t i = 0; i < toggles.size(); ++i) {
        const auto record = RecordAt(const_cast<NutRecords&>(records), static_cast<int>(i), false);
        if (!record) continue;
        // The first recorded hole sets the pattern, and only recorded holes with the same product
        // and colour come on. If holes 0 and 1 have product 7 in colour 1 and hole 2 has product
        // 9, toggles 0 and 1 are on and 2 is off. Holes without a record keep their toggle state.
        if (!reference) reference = record;
        UIUtility::Set(toggles[i].Get(), record->Id == reference->Id && record->ColorId == reference->ColorId);
    }
}

void RimNutSubView::OnEnable() {
    if (frontWheelToggle) ShowHoleRoots(frontWheelToggle->IsOn());
}

// Shows the hole cells of one axle and hides the other's, so the two sets are not on screen
// together.
void RimNutSubView::ShowHoleRoots(bool front) {
    if (frontPartRoot) frontPartRoot->GetSceneObject()->SetActive(front);
    if (rearPartRoot) rearPartRoot->GetSceneObject()->SetActive(!front);
}

// --- the card

void RimNutSubView::InitProductDetailView() {
    if (!CarHelper::WheelsBehaviour) return;
    const bool front = frontWheelToggle && frontWheelToggle->IsOn();
    ShowHoleRoots(front);
    const std::vector<int> holes = front ? GetFrontNutIndexs() : GetRearNutIndexs();
    // The lowest selected hole speaks for the selection: with holes 1 and 3 chosen, the card shows
    // the nut of hole 1. No selection or no record gives the card 0, 0.
    const auto record = holes.empty() ? nullptr : RecordAt(Records(front), holes.front(), false);
    if (record)
        ProductContentView::InitProductDetailView(record->Id, record->ColorId);
    else
        ProductContentView::InitProductDetailView(0, 0);
}

// Makes the tapped hole's axle current, selects the holes that match it and shows its nut on the
// card.
void RimNutSubView::ActiveDetailView(Toggle* axleToggle, const NutRecords& records,
                                     const std::vector<Ref<Toggle>>& toggles, int index) {
    UIUtility::Set(axleToggle, true);
    const bool front = axleToggle == frontWheelToggle.Get();
    if (Toggle* other = (front ? rearWheelToggle : frontWheelToggle).Get()) UIUtility::Set(other, false);
    auto& list = const_cast<NutRecords&>(records);
    const auto hit = RecordAt(list, index, false);
    for (size_t i = 0; i < toggles.size(); ++i) {
        const auto record = RecordAt(list, static_cast<int>(i), false);
        // A tapped hole without a record matches the other unrecorded holes, so the original nuts
        // are selected as a group; otherwise product and colour both have to agree.
        const bool same = hit ? record && record->Id == hit->Id && record->ColorId == hit->ColorId : !record;
        UIUtility::Set(toggles[i].Get(), same);
    }
    if (hit)
        ProductContentView::InitProductDetailView(hit->Id, hit->ColorId);
    else
        ProductContentView::InitProductDetailView(0, 0);
}

void RimNutSubView::TabChanged(Transform* previous, Transform* selected) {
    const bool front = frontWheelToggle && frontWheelToggle->IsOn();
    if (selected && selected->GetSceneObject()->Name() == kPage) {
        // frontWheelSelected keeps the axle from when the page was last left. The card is set up
        // again only if the axle has changed since.
        if (front != frontWheelSelected) InitProductDetailView();
        if (detailView) detailView->GetSceneObject()->SetActive(true);
    }
    if (previous && previous->GetSceneObject()->Name() == kPage) {
        frontWheelSelected = front;
        if (detailView) detailView->GetSceneObject()->SetActive(false);
    }
}

void RimNutSubView::HideOrShowBrand(bool show) {
    ProductContentView::HideOrShowBrand(show);
    // Only the height moves, between 84 and -84; the horizontal place is kept.
    if (returnBtn)
        if (auto* rect = dynamic_cast<RectTransform*>(returnBtn->GetTransform()))
            Tweens::AnchorPos(rect, {rect->AnchoredPosition().x, show ? -84.0f : 84.0f}, kSlideSeconds);
    // The toggles' parent is moved rather than the toggle itself, so what sits beside it slides
    // along.
    if (frontWheelToggle)
        if (auto* rect = dynamic_cast<RectTransform*>(frontWheelToggle->GetTransform()->Parent()))
            Tweens::AnchorPos(rect, {rect->AnchoredPosition().x, show ? -90.0f : 90.0f}, kSlideSeconds);
}

// --- choices

void RimNutSubView::ChangeProduct(const std::shared_ptr<const Template>& model, const Models::ProductContent* product) {
    if (!CarHelper::WheelsBehaviour) return;
    const Target target = CurrentTarget();
    NutRecords& records = Records(target.front);
    // No product means going back to the original nut.
    if (!product) {
        ResetToOriginal(records, target.holes, target.front);
        return;
    }
    for (const int hole : target.holes) {
        const auto record = RecordAt(records, hole, true);
        record->NutPrefab = model;
        record->Id = product->Id;
        // A colour belongs to a product, so the colour of the previous nut is dropped; 0 stands
        // for none chosen.
        record->ColorId = 0;
    }
    // The two flags name the front and the rear axle, and exactly one of them is true.
    WheelHelper::ChangeRimNut(model, target.front, !target.front, target.holes);
}

void RimNutSubView::ChangeColor(const Models::ProductColor& color) {
    if (!CarHelper::WheelsBehaviour) return;
    const Models::ProductContent* product = ProductOfColor(color.Id);
    if (!product) return;
    const Target target = CurrentTarget();
    NutRecords& records = Records(target.front);
    // Held as a shared pointer, so it stays valid when RecordAt adds to the list below.
    std::shared_ptr<Configs::NutConfig> reference;
    for (const auto& record : records)
        if (!reference && record && record->Id == product->Id) reference = record;
    std::vector<int> painted, refitted;
    for (const int hole : target.holes) {
        auto record = RecordAt(records, hole, false);
        // Example: hole 0 has product 7, holes 0 and 1 are selected and a colour of 7 is picked.
        // Hole 0 is just painted; hole 1 takes over the model of hole 0 and is painted too.
        if (!record || record->Id != product->Id) {
            // The model comes from a hole that already carries this nut; without one the hole stays as it is.
            if (!reference) continue;
            if (!record) record = RecordAt(records, hole, true);
            record->NutPrefab = reference->NutPrefab;
            refitted.push_back(hole);
        }
        record->Id = product->Id;
        record->ColorId = color.Id;
        painted.push_back(hole);
    }
    // New nuts are fitted before painting, or the colour would go to the nuts being replaced. A
    // hole gets into refitted only when reference is set, so it can be read here.
    if (!refitted.empty()) WheelHelper::ChangeRimNut(reference->NutPrefab, target.front, !target.front, refitted);
    WheelHelper::ChangeRimNutColor(NutColor(color), target.front, !target.front, painted);
}

void RimNutSubView::PushStep(int fromProduct, int fromColor, int toProduct, int toColor, bool colorStep) {
    ToolsView* tools = ToolsView::Instance();
    if (!tools) return;
    // Axle and holes are fixed when the step is made. The replay puts them in replay_ for the
    // length of the call, so a later selection doesn't redirect undo, and clears them so that new
    // choices follow the toggles again.
    const Target target = CurrentTarget();
    tools->AddStep(std::make_unique<Step<int, int>>(
        fromProduct, fromColor, toProduct, toColor,
        [panel = Ref(this), target, colorStep](const int& product, const int& color) {
            if (!panel) return;
            panel->replay_ = target;
            if (colorStep)
                panel->ChangeColorStep(product, color);
            else
                panel->ChangeProductStep(product, color);
            panel->replay_.reset();
        },
        true));
}

// Erasing the records is what marks the holes as original; the null model then asks for the same
// on the car. Records of other holes stay.
void RimNutSubView::ResetToOriginal(NutRecords& records, const std::vector<int>& indexs, bool front) {
    std::erase_if(records, [&](const auto& record) {
        return record && std::find(indexs.begin(), indexs.end(), record->Index) != indexs.end();
    });
    WheelHelper::ChangeRimNut(nullptr, front, !front, indexs);
}

// --- axle, buttons

void RimNutSubView::AxleChosen(bool front) {
    // The step's value says whether the chosen axle is on. Choosing the front stores false to
    // true, so undo turns the front toggle off and the rear one on, then refreshes the card.
    if (ToolsView* tools = ToolsView::Instance())
        tools->AddStep(std::make_unique<Step<bool>>(
            false, true,
            [panel = Ref(this), front](const bool& value) {
                if (!panel) return;
                UIUtility::Set((front ? panel->frontWheelToggle : panel->rearWheelToggle).Get(), value);
                UIUtility::Set((front ? panel->rearWheelToggle : panel->frontWheelToggle).Get(), !value);
                panel->InitProductDetailView();
            },
            true));
    InitProductDetailView();
}

void RimNutSubView::Reset() {
    if (!CarHelper::WheelsBehaviour) return;
    const Target target = CurrentTarget();
    ResetToOriginal(Records(target.front), target.holes, target.front);
    ProductContentView::InitProductDetailView(0, 0);
}

void RimNutSubView::SelectAll() {
    const bool front = frontWheelToggle && frontWheelToggle->IsOn();
    // Toggles already on are skipped; the others go through SetIsOn, so their nuts flash as after
    // a click.
    for (const auto& toggle : front ? frontPartToggles : rearPartToggles)
        if (toggle && !toggle->IsOn()) toggle->SetIsOn(true);
}

void RimNutSubView::Sync() {
    if (!CarHelper::WheelsBehaviour) return;
    const bool front = frontWheelToggle && frontWheelToggle->IsOn();
    const auto& source = front ? frontPartToggles : rearPartToggles;
    const auto& target = front ? rearPartToggles : frontPartToggles;
    // The loop below uses source.size() - 1, which would wrap around for an empty list, so a rim
    // without holes stops here.
    if (source.empty()) {
        EventHelper::ErrorHandle(-1, "当前轮圈没有孔位不支持同步！");
        return;
    }
    NutRecords& from = Records(front);
    NutRecords& to = Records(!front);
    to.clear();
    for (size_t i = 0; i < target.size(); ++i) {
        // Extra target holes repeat the last source hole: from five holes to six, target holes 4
        // and 5 both take source hole 4. Surplus source holes are not used.
        const int s = static_cast<int>(std::min(i, source.size() - 1));
        const int hole = static_cast<int>(i);
        if (const auto record = RecordAt(from, s, false)) {
            // Each target hole gets its own record, so editing one axle later doesn't change the
            // other.
            auto copy = std::make_shared<Configs::NutConfig>(*record);
            copy->Index = hole;
            to.push_back(copy);
            WheelHelper::ChangeRimNut(copy->NutPrefab, !front, front, {hole});
            // A colour id missing from the catalogue, as for a nut with no colour chosen, skips
            // the painting.
            if (const Models::ProductColor* color = CatalogueColor(copy->ColorId))
                WheelHelper::ChangeRimNutColor(NutColor(*color), !front, front, {hole});
        } else {
            WheelHelper::ChangeRimNut(nullptr, !front, front, {hole});
        }
        // The selection is carried over too, so both axles have matching holes selected.
        UIUtility::Set(target[i].Get(), source[static_cast<size_t>(s)] && source[static_cast<size_t>(s)]->IsOn());
    }
}

// --- tap on a nut

void RimNutSubView::Update() {
    // The base panel has work of its own each frame, which this override would otherwise cut off.
    ProductContentView::Update();
    if (tap_.Tapped()) OnTap();
}

void RimNutSubView::OnTap() {
    WheelsBehaviour* model = CarHelper::WheelsBehaviour.get();
    Camera* camera = CameraHelper::Main.Get();
    RaycastHit hit;
    if (!model || !camera ||
        !Physics::Raycast(camera->ScreenPointToRay(Input::MousePosition()), hit, kRayLength, Layers::Mask({"AddOns"})))
        return;
    SceneObject* nut = hit.collider->GetSceneObject();
    Transform* mount = nut->GetTransform()->Parent();
    // The hole number comes from the name of the nut's parent and counts from 1: number 3 is index
    // 2. A nut without a parent counts as 0 and is only logged.
    const int hole = mount ? WheelsBehaviour::NutHoleNumber(mount->GetSceneObject()->Name()) : 0;
    if (hole < 1) {
        Debug::Log("RimNutSubView: the tapped nut " + nut->Name() + " hangs under no nut hole");
        return;
    }
    const int index = hole - 1;
    if (auto* renderer = nut->Get<Renderer>()) ColorHelper::DoFlashing(renderer->SharedMaterial());
    // A nut under neither of the first two wheels is taken as a rear one.
    bool front = false;
    for (size_t i = 0; i < model->wheels.size() && i < 2; ++i)
        if (model->wheels[i] && nut->GetTransform()->IsChildOf(model->wheels[i]->GetTransform())) front = true;
    const auto& toggles = front ? frontPartToggles : rearPartToggles;
    if (index >= static_cast<int>(toggles.size())) return;
    if (Transform* cell = toggles[static_cast<size_t>(index)]->GetTransform()) {
        // The scale is set to a fixed value first, so tapping again during a running punch doesn't
        // start from a stretched cell.
        cell->SetLocalScale(Vector3{0.98f, 0.98f, 0.98f});
        Tweens::PunchScale(cell, {1, 1, 1}, 0.25f, 10, 1);
    }
    ShowHoleRoots(front);
    ActiveDetailView((front ? frontWheelToggle : rearWheelToggle).Get(), Records(front), toggles, index);
}

void RimNutSubView::Flash(bool front, int hole) const {
    WheelsBehaviour* model = CarHelper::WheelsBehaviour.get();
    if (!model) return;
    // The front covers nut lists 0 and 1, the rear those from 2 on: hole 2 at the front flashes
    // the third nut of both front wheels. Wheels with fewer holes or an empty place are skipped.
    for (size_t i = front ? 0 : 2; i < model->nuts.size() && (!front || i < 2); ++i)
        if (hole < static_cast<int>(model->nuts[i].size()) && model->nuts[i][static_cast<size_t>(hole)])
            if (auto* renderer = model->nuts[i][static_cast<size_t>(hole)]->Get<Renderer>())
                ColorHelper::DoFlashing(renderer->SharedMaterial());
}
