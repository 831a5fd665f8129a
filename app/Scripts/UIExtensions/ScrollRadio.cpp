/*
 * Snaps a scrolled column of rows to a whole row and highlights that row. Everything turns on
 * _targetPos, the content height of the chosen row: dragging, wheel, clicks and SetIndex set it
 * along with index, and CenterEffect repaints the rows. After a drag, a wheel turn or a click,
 * Update glides the content there and raises OnCenter with true on arrival. CollectRows must have
 * run since the rows last changed, because the highlight and the click lookup work on the lists it
 * fills.
 */
#include "UIExtensions/ScrollRadio.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ScrollRadio)

namespace {
// An integer, so that target heights are exact multiples and can be compared with != when deciding
// whether the row changed.
constexpr int kRowPitch = 80;
constexpr float kRowHeight = 60;
constexpr float kSettled = 0.01f;
constexpr float kHighlightSeconds = 0.25f;

Rgba8 White(float alpha) { return Rgba8::FromColor({1, 1, 1, alpha}); }

RectTransform* RectOf(SceneObject* object) { return dynamic_cast<RectTransform*>(object->GetTransform()); }

// The row's transform must be a RectTransform; the cast's result is used unchecked.
void PlaceRow(SceneObject* row, float y) {
    RectTransform* rect = RectOf(row);
    rect->SetAnchoredPosition({0, y});
    rect->SetSizeDelta({0, kRowHeight});
}
}  // namespace

void ScrollRadio::SerializeFields(FieldVisitor& v) {
    v("template", template_);
    v("centerSpeed", centerSpeed);
}

void ScrollRadio::Awake() {
    _scrollView = Get<ScrollRect>();
    if (_scrollView) _container = _scrollView->content;
}

void ScrollRadio::SetContentY(float y) { _container->SetAnchoredPosition({_container->AnchoredPosition().x, y}); }

// The two lists are paired by position, so each row needs one Outline and one Gradient in the same
// order. The outlines alone set the row count.
void ScrollRadio::CollectRows() {
    outlines.clear();
    gradients.clear();
    for (Outline* outline : _container->GetAllInChildren<Outline>()) outlines.emplace_back(outline);
    for (Gradient* gradient : _container->GetAllInChildren<Gradient>()) gradients.emplace_back(gradient);
    childCount = static_cast<int>(outlines.size());
}

// Leaves the collected lists as they are; Start or UpdateData picks the new rows up.
void ScrollRadio::FillData(const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (size_t i = 0; i < pairs.size(); ++i) {
        SceneObject* row = Instantiate(template_.Get(), template_->GetTransform()->Parent());
        row->SetActive(true);
        PlaceRow(row, -kRowPitch * static_cast<float>(i) - 150);
        row->SetName(pairs[i].first);
        if (auto* text = row->GetInChildren<Text>()) text->text = pairs[i].second;
    }
}

// Shown rows close up without gaps in the content's child order, not that of items: with children
// a, b, c from the third on and items {c, a}, a lands at -230 and c at -310.
void ScrollRadio::UpdateData(const std::vector<std::string>& items, int newIndex) {
    int shown = 0;
    for (int i = 2; i < _container->ChildCount(); ++i) {
        SceneObject* child = _container->GetChild(i)->GetSceneObject();
        bool show = std::find(items.begin(), items.end(), child->Name()) != items.end();
        child->SetActive(show);
        if (show) PlaceRow(child, -kRowPitch * static_cast<float>(shown++) - 230);
    }
    // Has to follow the SetActive calls and precede SetIndex, whose highlight runs over the
    // collected rows.
    CollectRows();
    SetIndex(newIndex);
}

// The value is not clamped, so it must be a row that exists. Row 3 puts the content at 240.
void ScrollRadio::SetIndex(int value) {
    index = lastIndex = value;
    _targetPos = value * kRowPitch;
    SetContentY(static_cast<float>(_targetPos));
    CenterEffect(index);
}

// Compares with the old _targetPos and leaves storing the result to the caller. A height of 125
// gives 1.56, hence row 2 and 160; 40 gives row 0 and 120 gives row 2. With no rows the upper
// bound stays 0, keeping the clamp's range valid.
int ScrollRadio::FindClosestPos(float y) {
    // Halves go to the even neighbour.
    int r = std::clamp(static_cast<int>(std::nearbyint(y / kRowPitch)), 0, std::max(childCount - 1, 0));
    if (_targetPos != r * kRowPitch) {
        index = r;
        CenterEffect(r);
    }
    return r * kRowPitch;
}

// --- events

void ScrollRadio::Start() {
    CollectRows();
    if (childCount == 0) return;
    // Adopts the row nearest to where the content already stands, without moving it: a height of
    // 160 set earlier gives row 2 if there are that many rows.
    index = lastIndex = std::clamp(static_cast<int>(std::nearbyint(ContentY() / kRowPitch)), 0, childCount - 1);
    _targetPos = index * kRowPitch;
    OnCenter.Invoke(index, false);
    CenterEffect(index);
}

// Cancels a glide in progress, or Update would pull against the finger. lastIndex limits the event
// to one per row entered rather than one per drag event.
void ScrollRadio::OnDrag(PointerEvent&) {
    _centering = false;
    _targetPos = FindClosestPos(ContentY());
    if (index != lastIndex) {
        lastIndex = index;
        OnCenter.Invoke(index, false);
    }
}

void ScrollRadio::BeginCentering() {
    _centering = true;
    _targetPos = FindClosestPos(ContentY());
    // Ends the scroll view's own momentum, which would otherwise compete with the glide in Update.
    if (_scrollView) _scrollView->StopMovement();
}

void ScrollRadio::OnDragEnd(PointerEvent&) { BeginCentering(); }

void ScrollRadio::OnScroll(PointerEvent&) { BeginCentering(); }

void ScrollRadio::OnPointerClick(PointerEvent& eventData) {
    // The row under the pointer: the content's child at or above the object hit.
    SceneObject* hit = eventData.pointerCurrentRaycast;
    Transform* child = hit ? hit->GetTransform() : nullptr;
    while (child && child->Parent() != _container.Get()) child = child->Parent();
    if (!child) return;
    // The row among the rows shown.
    auto row = std::find_if(outlines.begin(), outlines.end(),
                            [child](const Ref<Outline>& o) { return o && o->GetTransform()->IsChildOf(child); });
    if (row == outlines.end()) return;
    int r = static_cast<int>(row - outlines.begin());
    // A tap on the row already targeted changes nothing and raises no event.
    if (_targetPos != r * kRowPitch) {
        index = r;
        _centering = true;
        _targetPos = r * kRowPitch;
        CenterEffect(r);
    }
}

void ScrollRadio::Update() {
    if (!_centering) return;
    float y = ContentY();
    // Covers a share of the remaining distance each frame: at speed 15 and 1/60 s that is a
    // quarter, so from 0 towards 80 it goes to 20, then 35. The clamp stops a long frame from
    // overshooting.
    y += (static_cast<float>(_targetPos) - y) * Math::Clamp01(centerSpeed * Time::DeltaTime());
    SetContentY(y);
    if (std::fabs(y - static_cast<float>(_targetPos)) < kSettled) {
        // State is final before the handlers run, so they see the settled index and may start
        // another move.
        _centering = false;
        lastIndex = index;
        OnCenter.Invoke(index, true);
    }
}

void ScrollRadio::CenterEffect(int center) {
    // The previous fade must stop first, or it would go on recolouring a row that is no longer the
    // centre.
    tweener.Kill();
    for (int i = 0; i < childCount; ++i) {
        Outline* outline = outlines[static_cast<size_t>(i)];
        Gradient* gradient = i < static_cast<int>(gradients.size()) ? gradients[static_cast<size_t>(i)].Get() : nullptr;
        if (!outline) continue;
        if (i == center) {
            outline->SetEnabled(true);
            Color from = outline->effectColor;
            // The tween holds Refs and tests them on each step, since the row may be destroyed
            // during the fade.
            Ref<Outline> o(outline);
            Ref<Gradient> g(gradient);
            tweener = Tweens::To(0.0f, 1.0f, kHighlightSeconds,
                                 [o, g, from](float t) {
                                     Color c = Color::Lerp(from, Color::White(), t);
                                     if (o) o->effectColor = c;
                                     if (g) g->topColor = g->bottomColor = Rgba8::FromColor(c);
                                 })
                          .SetTarget(outline)
                          .OnComplete([self = Ref<ScrollRadio>(this)] {
                              if (self) self->tweener = {};
                          });
            continue;
        }
        outline->SetEnabled(false);
        outline->effectColor = Color::White();
        if (!gradient) continue;
        int d = i - center;
        float top = 0, bottom = 0;
        // With row 3 at the centre, rows 2 and 4 are half opaque, row 1 only at its bottom edge
        // and row 5 only at its top edge, each fading to clear on the far side; rows further out
        // are clear.
        if (d == -1 || d == 1) top = bottom = 0.5f;
        if (d == -2) bottom = 0.5f;
        if (d == 2) top = 0.5f;
        gradient->topColor = White(top);
        gradient->bottomColor = White(bottom);
    }
}
