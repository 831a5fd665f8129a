// A horizontal pager: a strip of full-width pages (the children of `content`) inside this element's
// rectangle, moved by dragging, flicking, the wheel, arrow buttons or code, always settling on a
// whole page. The owning screen loads pages lazily: the pager keeps empty slots and tells it which
// page is becoming current (OnBeginSwitch); OnEndSwitch follows once the strip rests on it.
#pragma once

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "engine/UI/PointerEvents.h"

enum class Orientation { HORIZONTAL = 0, VERTICAL = 1 };

class ScrollPage : public engine::Behaviour,
                   public engine::IDragStartHandler,
                   public engine::IDragHandler,
                   public engine::IDragEndHandler,
                   public engine::IScrollHandler,
                   public engine::IClickHandler {
public:
    ENGINE_COMPONENT(ScrollPage)
    void SerializeFields(engine::FieldVisitor& v) override;

    engine::Ref<engine::RectTransform> content;
    bool activeDrag = true;  // false ignores drags; the wheel, clicks and code still work

    engine::Event<int> OnEndSwitch;
    engine::Event<int> OnBeginSwitch;
    engine::Event<engine::SceneObject*> OnSelectItem;  // an object inside a page was tapped

    // Destroys the pages, makes `count` empty slots and shows page `index` at once (raising
    // OnBeginSwitch and OnEndSwitch); with no pages the index is -1 and nothing is raised.
    void Init(Orientation orientation, int count, int index);
    engine::RectTransform* Item(int slot) const { return pages[static_cast<size_t>(slot)]; }
    // Stores the page in the slot and places it there.
    void SetItem(int slot, engine::RectTransform* page);
    int Index() const { return index; }

    // Steps to the next or previous page; at either end the strip springs back instead.
    void AutoMotion(bool forward);
    // Makes the page current, animated or at once.
    void SwitchPage(int targetIndex, bool easing);
    void InsertPage(int targetIndex, engine::RectTransform* page);
    // Destroys the current page and shows its successor (or, for the last, its predecessor).
    void DeletePage();

    void OnDragStart(engine::PointerEvent& eventData) override;
    void OnDrag(engine::PointerEvent& eventData) override;
    void OnDragEnd(engine::PointerEvent& eventData) override;
    void OnScroll(engine::PointerEvent& eventData) override;
    void OnPointerClick(engine::PointerEvent& eventData) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float PageWidth() const { return viewRect->GetRect().width; }
    engine::Vector2 LocalCursor(engine::Vector2 screenPoint) const;
    // Animates the strip to the page over 0.5 s, then raises OnEndSwitch.
    void AutoBack(int targetIndex);
    // Places the loaded pages from `first` on at their slots, animated or at once.
    void PlacePages(size_t first, bool animated) const;

    engine::Ref<engine::RectTransform> viewRect;
    std::vector<engine::Ref<engine::RectTransform>> pages;  // empty until the screen loads the page
    int index = -1;
    int count = 0;
    bool dragging = false;
    engine::Vector2 startCursor;    // the pointer at drag start, in this element's space
    engine::Vector2 startPosition;  // the content at drag start
    engine::Vector2 endPosition;    // where the content is heading during a drag
    float screenAspect = 0;         // at the last layout
    Orientation orientation = Orientation::HORIZONTAL;
    engine::Tween settle;
};
