/*
 * Moves a strip of equally wide pages so that page index shows, its content resting at minus index
 * page widths. Buttons, drags and the wheel end in AutoMotion or AutoBack, which slide the strip
 * and raise OnEndSwitch on arrival; SwitchPage can also jump. During a drag the handlers just set
 * endPosition, and LateUpdate eases the content towards it. Init must come first, since it sizes
 * the slots that SetItem fills.
 */
#include "UIExtensions/ScrollPage.h"

#include <algorithm>

#include "UIExtensions/ListItems.h"
#include "engine/Screen.h"
#include "engine/Time.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ScrollPage)

namespace {
constexpr float kSettleSeconds = 0.5f;
constexpr float kFlickPixels = 2;
constexpr float kRubberBand = 0.25f;
}  // namespace

void ScrollPage::SerializeFields(FieldVisitor& v) {
    v("content", content);
    v("activeDrag", activeDrag);
}

void ScrollPage::Awake() { viewRect = dynamic_cast<RectTransform*>(GetTransform()); }

Vector2 ScrollPage::LocalCursor(Vector2 screenPoint) const {
    return Vector2(viewRect->InverseTransformPoint(Vector3(screenPoint)));
}

void ScrollPage::Init(Orientation newOrientation, int newCount, int newIndex) {
    // A slide still running would keep moving the content after it is reset below.
    settle.Kill();
    for (const Ref<RectTransform>& page : pages)
        if (page) Object::Destroy(page->GetSceneObject());
    content->SetAnchoredPosition({0, 0});
    // The slots start out null; code that walks pages has to allow for the ones SetItem has not
    // filled.
    pages.assign(static_cast<size_t>(newCount), nullptr);
    orientation = newOrientation;
    count = newCount;
    if (count <= 0) {
        // -1 means no page; DeletePage sets it too when the last one goes.
        index = -1;
        return;
    }
    index = newIndex;
    if (index > 0)
        content->SetAnchoredPosition({-PageWidth() * static_cast<float>(index), content->AnchoredPosition().y});
    // There is no slide at the start, so both events are raised at once.
    OnBeginSwitch.Invoke(index);
    OnEndSwitch.Invoke(index);
}

// The slot must be below the count given to Init. A page already in the slot is neither destroyed
// nor moved.
void ScrollPage::SetItem(int slot, RectTransform* page) {
    pages[static_cast<size_t>(slot)] = page;
    page->SetAnchoredPosition({PageWidth() * static_cast<float>(slot), 0});
}

void ScrollPage::AutoMotion(bool forward) {
    if (count <= 0) return;
    int next = forward ? index + 1 : index - 1;
    if (next < 0 || next >= count) {
        // At either end the strip slides back to the current page; OnEndSwitch follows without an
        // OnBeginSwitch.
        AutoBack(index);
        return;
    }
    index = next;
    OnBeginSwitch.Invoke(index);
    AutoBack(index);
}

// The target is not checked against count. index is already the new page when OnBeginSwitch runs.
void ScrollPage::SwitchPage(int targetIndex, bool easing) {
    index = targetIndex;
    OnBeginSwitch.Invoke(targetIndex);
    if (easing) {
        AutoBack(targetIndex);
        return;
    }
    settle.Kill();
    content->SetAnchoredPosition({-PageWidth() * static_cast<float>(targetIndex), content->AnchoredPosition().y});
    OnEndSwitch.Invoke(targetIndex);
}

void ScrollPage::AutoBack(int targetIndex) {
    // Two slides at once would pull the content to different places.
    settle.Kill();
    // With pages 1000 wide, page 2 rests at -2000. The callback holds a Ref and tests it, because
    // this component may be destroyed before the slide ends.
    settle = Tweens::AnchorPosX(content, -PageWidth() * static_cast<float>(targetIndex), kSettleSeconds)
                 .OnComplete([self = Ref<ScrollPage>(this), targetIndex] {
                     if (self) self->OnEndSwitch.Invoke(targetIndex);
                 });
}

// Puts the pages from slot first onwards at their places, needed whenever slots shift or the page
// width changes.
void ScrollPage::PlacePages(size_t first, bool animated) const {
    for (size_t slot = first; slot < pages.size(); ++slot) {
        RectTransform* page = pages[slot];
        if (!page) continue;
        Vector2 at{PageWidth() * static_cast<float>(slot), 0};
        if (animated)
            Tweens::AnchorPos(page, at, kSettleSeconds);
        else
            page->SetAnchoredPosition(at);
    }
}

// targetIndex may run from 0 to count, where count appends. The pages behind it slide one place to
// the right; the new page keeps the position it came with.
void ScrollPage::InsertPage(int targetIndex, RectTransform* page) {
    pages.insert(pages.begin() + targetIndex, page);
    count = static_cast<int>(pages.size());
    PlacePages(static_cast<size_t>(targetIndex) + 1, true);
    SwitchPage(targetIndex, true);
}

void ScrollPage::DeletePage() {
    if (index < 0) return;
    if (RectTransform* page = pages[static_cast<size_t>(index)]) Object::Destroy(page->GetSceneObject());
    pages.erase(pages.begin() + index);
    count = static_cast<int>(pages.size());
    if (count == 0) {
        index = -1;
        return;
    }
    // Deleting the last of three pages leaves count 2 and index 2, so index steps back to 1.
    // Deleting the middle one leaves index at 1, which now names the page that followed, and that
    // page slides into the gap.
    if (index == count)
        index = count - 1;
    else
        PlacePages(static_cast<size_t>(index), true);
    SwitchPage(index, true);
}

// --- pointer

void ScrollPage::OnDragStart(PointerEvent& eventData) {
    if (eventData.button != 0 || !activeDrag || orientation != Orientation::HORIZONTAL) return;
    // The drag takes over from wherever the slide had got to, and startPosition records that
    // place.
    settle.Kill();
    startCursor = LocalCursor(eventData.position);
    startPosition = endPosition = content->AnchoredPosition();
    dragging = true;
}

void ScrollPage::OnDrag(PointerEvent& eventData) {
    if (!dragging || eventData.button != 0) return;
    float w = PageWidth();
    // The cursor is measured in the view's space, which stays still, and not in the content's,
    // which moves with the drag.
    Vector2 target = startPosition + (LocalCursor(eventData.position) - startCursor);
    // Past either end the strip gives a quarter of the pointer's overshoot at first and less and
    // less, nothing beyond a page: it moves the integral of that gain, at most an eighth of a page.
    auto resisted = [w](float overshoot) {
        float o = std::min(overshoot, w);
        // With pages 1000 wide, an overshoot of 200 moves the strip 45, and one of 1000 or more
        // moves it 125.
        return kRubberBand * (o - o * o / (2 * w));
    };
    // Page 0 rests at 0 and later pages at negative x, so three pages of 1000 end at -2000.
    float firstPage = 0, lastPage = -w * static_cast<float>(count - 1);
    float x = target.x;
    if (target.x > firstPage)
        x = firstPage + resisted(target.x - firstPage);
    else if (target.x < lastPage)
        x = lastPage - resisted(lastPage - target.x);
    endPosition = {x, content->AnchoredPosition().y};
}

void ScrollPage::OnDragEnd(PointerEvent& eventData) {
    if (!dragging || eventData.button != 0) return;
    float half = PageWidth() * 0.5f;
    // Positive when the strip was pulled left, towards the next page. It uses the drag's target,
    // not the eased position, which may still lag behind. Past half a page the distance decides;
    // below that, a last pointer movement of 2 pixels or more does.
    float m = startPosition.x - endPosition.x;
    if (m > half)
        AutoMotion(true);
    else if (m < -half)
        AutoMotion(false);
    else if (eventData.delta.x >= kFlickPixels)
        AutoMotion(false);
    else if (eventData.delta.x <= -kFlickPixels)
        AutoMotion(true);
    else
        AutoBack(index);
    // From here LateUpdate leaves the content to the slide just started.
    dragging = false;
}

void ScrollPage::OnScroll(PointerEvent& eventData) {
    // A turn during a switch is ignored: the strip must rest on the current page.
    if (!Math::Approximately(content->AnchoredPosition().x, -PageWidth() * static_cast<float>(index))) return;
    // Turning the wheel up goes back a page, turning it down goes forward.
    if (eventData.scrollDelta.y >= 1)
        AutoMotion(false);
    else if (eventData.scrollDelta.y <= -1)
        AutoMotion(true);
}

void ScrollPage::OnPointerClick(PointerEvent& eventData) {
    if (!OnSelectItem.HasSubscribers()) return;
    SceneObject* hit = ListItems::Tapped(eventData);
    // A tap that hits the view's own object is on no item and is not reported.
    if (hit && hit != GetSceneObject()) OnSelectItem.Invoke(hit);
}

// --- frame

void ScrollPage::LateUpdate() {
    float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // A new aspect can change the page width, so the pages and the strip are put in place at once,
    // without a slide. endPosition is reset too, or a drag in progress would pull the strip
    // towards a place reckoned with the old width.
    if (!Math::Approximately(aspect, screenAspect)) {
        screenAspect = aspect;
        PlacePages(0, false);
        endPosition = {-PageWidth() * static_cast<float>(index), content->AnchoredPosition().y};
        content->SetAnchoredPosition(endPosition);
    }
    Vector2 position = content->AnchoredPosition();
    // Each frame covers a share of the remaining distance: a sixth at 60 frames per second. The
    // clamp keeps a frame longer than 0.1 seconds from overshooting.
    if (dragging && position != endPosition)
        content->SetAnchoredPosition(position + (endPosition - position) * Math::Clamp01(10 * Time::DeltaTime()));
}
