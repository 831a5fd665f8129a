/*
 * Lets the player choose a car part, either from a list or by tapping the car, and announces the
 * choice. Start collects the part ids for the current productType, sorts them and builds one cell
 * per id, so a position in partials is also a cell position. List taps go to OnBodyItem or
 * OnGlassItem and taps on the car are found by a raycast in Update; a recognised part ends in
 * Select from either route. On the body paint screen the whole-car entry takes position 0, so
 * highlight positions there are one more than the index in partials.
 */
#include "Views/Body/PartialColorSubView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Utility/InputHelper.h"
#include "Utility/UIUtility.h"
#include "engine/Input.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Renderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PartialColorSubView)

namespace {

constexpr float kCellWidth = 455;
constexpr float kSlideSeconds = 0.25f;
constexpr float kTapPixels = 10;
constexpr float kRayLength = 50;

// The unsigned angle between two vectors in degrees; 0 when either is too short to have a direction.
float AngleBetween(Vector3 a, Vector3 b) {
    // One root over the product of both squared lengths gives the product of the two lengths, so
    // the test below treats a zero vector on either side alike.
    const float lengths = std::sqrt(Vector3::Dot(a, a) * Vector3::Dot(b, b));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine of nearly parallel vectors slightly past 1, where acos would
    // return NaN, hence the clamp.
    return std::acos(std::clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * 180.0f / 3.14159265358979f;
}

bool IsLampShell(const std::string& id) { return id == "50_10" || id == "51_10"; }

// False as well while the partial settings are not available, so list taps then select no part.
bool KnownPartial(const std::string& id) {
    const auto& settings = ConfigHelper::Partials();
    return settings &&
           std::any_of(settings->begin(), settings->end(), [&](const PartialSetting& p) { return p.Id == id; });
}

std::string NameTerm(const std::string& id) { return "Partials/" + id; }

}  // namespace

void PartialColorSubView::SerializeFields(FieldVisitor& v) {
    v("partialTemplate", partialTemplate);
    v("partialItems", partialItems);
    v("selectRect", selectRect);
    v("productType", productType);
}

// AngleBetween has no sign, so the side comes from d.x: the point (1, 0.5, 0) gives d = (1, 0, 0),
// an angle of 90 and so a yaw of -90, with pitch 90 - 90 = 0. A point exactly at (0, 0.5, 0) has
// no direction; both angles are then 0, which makes yaw 0 and pitch 90.
Vector2 PartialColorSubView::AimAngles(Vector3 point) {
    const Vector3 d = point - Vector3{0, 0.5f, 0};
    float yaw = AngleBetween(d, {0, 0, -1});
    if (d.x > 0) yaw = -yaw;
    return {yaw, 90 - AngleBetween(d, {0, 1, 0})};
}

// "9_1" is padded to " 9_1" and its space weighs 0, so it precedes "13_1". In "1_10" against
// "10_1" the second characters decide: '_' weighs 96 and '0' weighs 348. Ids of four or more
// characters are compared unpadded.
bool PartialColorSubView::SortsBefore(const std::string& x, const std::string& y) {
    const auto padded = [](const std::string& id) {
        return id.size() >= 4 ? id : std::string(4 - id.size(), ' ') + id;
    };
    // Culture order of the characters of part ids: spaces, then punctuation, digits and letters
    // (case-blind); bytes break ties.
    const auto weight = [](unsigned char c) {
        if (c == ' ') return 0;
        if (std::isdigit(c)) return 300 + c;
        if (std::isalpha(c)) return 400 + std::tolower(c);
        // At most 256, so other characters stay below the digits, which start at 348.
        return 1 + c;
    };
    const std::string a = padded(x), b = padded(y);
    const auto order = [&](unsigned char l, unsigned char r) { return weight(l) < weight(r); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), order)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), order)) return false;
    return a < b;
}

// The order matters: the ids must be complete and sorted before the cells are made from them,
// because the highlight is placed by index.
void PartialColorSubView::Start() {
    myCamera = CameraHelper::Main;
    partials.clear();
    if (Transform* text = GetTransform()->Find("Partial/Text")) partialText = text->Get<Text>();
    switch (productType) {
        case AssetType::LampShell:
            for (const char* id : {"50_10", "51_10"})
                if (SceneObject* part = CarHelper::GetPartialById(id)) Add(part);
            ShowName("50_10");
            break;
        case AssetType::WindowGlass:
            for (SceneObject* part : CarHelper::GetTaggedPartials("nonbody"))
                if (part->Name().starts_with("13_")) Add(part);
            ShowName("13_1");
            break;
        default:
            if (Transform* close = GetTransform()->Find("Partial/Close")) {
                partialClose = close->GetSceneObject();
                // Hidden while the whole car is the choice; choosing a part shows it again.
                partialClose->SetActive(false);
                if (Transform* button = close->Find("CloseBtn"))
                    if (auto* closeBtn = button->Get<Button>())
                        closeBtn->onClick.Subscribe([this] {
                            if (!partialItems) return;
                            // Closing acts exactly like tapping the whole-car entry, so highlight,
                            // text and event stay in step.
                            if (Transform* whole = partialItems->GetTransform()->Find("WholeCar"))
                                OnBodyItem(whole->GetSceneObject());
                        });
            }
            if (partialText) partialText->text = m_WholeCar.Text();
            for (SceneObject* part : CarHelper::GetTaggedPartials("body")) Add(part);
            for (SceneObject* part : CarHelper::GetTaggedPartials("nonbody"))
                if (!part->Name().starts_with("13_") && !IsLampShell(part->Name())) Add(part);
            break;
    }
    std::stable_sort(partials.begin(), partials.end(), SortsBefore);
    if (partialTemplate) {
        UIUtility::InstantiateListTemplate(partials, partialTemplate.Get(), false, 0, false,
                                           [this](int i, SceneObject* cell) {
                                               // The cell carries the part id as its object name;
                                               // the tap handlers identify the chosen part by that
                                               // name alone.
                                               cell->SetName(partials[i]);
                                               if (auto* label = cell->GetInChildren<Text>(Inactive::Included))
                                                   label->text = Localization::Get(NameTerm(partials[i]));
                                           });
        auto* list = partialTemplate->GetTransform()->Parent()->Find<RectTransform>("");
        // Wide enough for one cell more than there are parts: 20 parts give 21 * 455 = 9555. The
        // height is kept.
        list->SetSizeDelta({(static_cast<float>(partials.size()) + 1) * kCellWidth, list->SizeDelta().y});
    }
    if (partialItems)
        partialItems->OnSelectItem.Subscribe([this](SceneObject* item) {
            // A tap may land on a cell's label: the entry is the list's direct child.
            while (item && item->GetTransform()->Parent() &&
                   item->GetTransform()->Parent() != partialItems->GetTransform())
                item = item->GetTransform()->Parent()->GetSceneObject();
            if (!item) return;
            if (productType == AssetType::WindowGlass || productType == AssetType::LampShell)
                OnGlassItem(item);
            else
                OnBodyItem(item);
        });
}

// The raycast in Update can only hit parts that have a collider, so one is added where it is
// missing; a part that already has one keeps it.
void PartialColorSubView::Add(SceneObject* part) {
    partials.push_back(part->Name());
    if (!part->Get<MeshCollider>()) part->Add<MeshCollider>();
}

void PartialColorSubView::ShowName(const std::string& partialId) {
    m_PartialsLocalized.Term = NameTerm(partialId);
    if (partialText) partialText->text = m_PartialsLocalized.Text();
}

// Position counts cells from the left, in widths of the highlight itself. The index is recorded
// even when there is no highlight to slide.
void PartialColorSubView::MoveHighlight(int position) {
    index = position;
    if (selectRect)
        Tweens::AnchorPosX(selectRect.Get(), selectRect->SizeDelta().x * static_cast<float>(index), kSlideSeconds);
}

void PartialColorSubView::OnBodyItem(SceneObject* item) {
    const std::string& name = item->Name();
    const auto found = std::find(partials.begin(), partials.end(), name);
    // Part number 2 in partials goes to cell 3, behind the whole-car entry. A name that is not
    // listed, "WholeCar" among them, falls to cell 0.
    MoveHighlight(found == partials.end() ? 0 : static_cast<int>(found - partials.begin()) + 1);
    if (KnownPartial(name)) {
        SceneObject* part = CarHelper::GetPartialById(name);
        if (!part) return;
        Select(name, part, part->GetTransform()->Position());
        ShowName(name);
        if (partialClose) partialClose->SetActive(true);
    } else if (name == "WholeCar") {
        // The whole car is announced as "body" directly rather than through Select, so the camera
        // stays where it is and nothing flashes.
        ColorHelper::OnPartialsChanged.Invoke("body");
        if (partialText) partialText->text = m_WholeCar.Text();
        if (partialClose) partialClose->SetActive(false);
    }
}

void PartialColorSubView::OnGlassItem(SceneObject* item) {
    const std::string& name = item->Name();
    const auto found = std::find(partials.begin(), partials.end(), name);
    // There is no whole-car entry here, so the index is the cell. An unlisted name gives -1, which
    // slides the highlight one width left of the first cell.
    MoveHighlight(found == partials.end() ? -1 : static_cast<int>(found - partials.begin()));
    if (!KnownPartial(name) || !CarHelper::Car) return;
    // The part sits under a group named by the id up to its underscore: "13_1" is looked up as
    // "body/13/13_1".
    Transform* part = CarHelper::Car->GetTransform()->Find("body/" + name.substr(0, name.find('_')) + "/" + name);
    if (!part) return;
    Select(name, part->GetSceneObject(), part->Position());
    ShowName(name);
}

void PartialColorSubView::Update() {
    // Remembered from press to release, so that a drag begun on the UI and let go over the car
    // does not count as a tap on the car.
    if (InputHelper::MouseButtonDown()) alreadyHitUI = InputHelper::IsPointerOverUI();
    if (!InputHelper::MouseButtonUp() || alreadyHitUI || InputHelper::DragOffset() >= kTapPixels || !myCamera) return;
    if (!Physics::Raycast(myCamera->ScreenPointToRay(Input::MousePosition()), hit, kRayLength,
                          Layers::Mask({"Default", "Painter"})))
        return;
    SceneObject* part = hit.collider->GetSceneObject();
    const auto found = std::find(partials.begin(), partials.end(), part->Name());
    // Other objects and parts belonging to another product type can be hit too; they change
    // nothing.
    if (found == partials.end()) return;
    ShowName(part->Name());
    int position = static_cast<int>(found - partials.begin());
    if (productType != AssetType::WindowGlass && productType != AssetType::LampShell) {
        if (partialClose) partialClose->SetActive(true);
        // Steps over the whole-car entry, as in OnBodyItem.
        ++position;
    }
    MoveHighlight(position);
    // Bring the highlight into view when it slid outside the picker.
    if (partialItems && selectRect) {
        auto* list = partialItems->GetTransform()->Find<RectTransform>("");
        // Computed from the target cell, since the highlight itself is still sliding and its
        // current place would be out of date.
        const float x = selectRect->SizeDelta().x * static_cast<float>(position);
        // The visible part of the list is its scroll view, not the whole picker.
        auto* viewport = dynamic_cast<RectTransform*>(list->Parent());
        const float width = viewport ? viewport->GetRect().width : 0;
        // With a viewport 1000 wide, a highlight 455 wide at cell 3 and the list at 0, x is 1365
        // and lies outside; the list moves to 500 - 1365 = -865, which brings the cell's x to 500,
        // the middle.
        if (x + list->AnchoredPosition().x < 0 || x + list->AnchoredPosition().x > width)
            list->SetAnchoredPosition({width * 0.5f - x, list->AnchoredPosition().y});
    }
    // Aims at the spot that was tapped, while a choice from the list aims at the part's own
    // position.
    Select(part->Name(), part, hit.point);
}

// The common end of both ways of choosing. A part without a renderer does not flash, but the
// camera still turns and the event is still raised.
void PartialColorSubView::Select(const std::string& partialId, SceneObject* part, Vector3 point) {
    aimAngle = AimAngles(point);
    CameraHelper::Angle(aimAngle);
    if (auto* renderer = part->Get<Renderer>()) ColorHelper::DoFlashing(renderer->SharedMaterial());
    ColorHelper::OnPartialsChanged.Invoke(partialId);
}

void PartialColorSubView::OnDestroy() {
    for (const char* tag : {"body", "nonbody"})
        for (SceneObject* part : CarHelper::GetTaggedPartials(tag))
            if (auto* collider = part->Get<MeshCollider>()) Object::Destroy(collider);
}
