// A vertical drum picker on the scroll view of its object: rows 80 units apart that snap so that
// one row is centred (content height p centres row p / 80). The centred row is outlined and fully
// visible; its neighbours fade out over two rows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "UIExtensions/Gradient.h"
#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/Tween.h"
#include "engine/UI/Outline.h"
#include "engine/UI/PointerEvents.h"
#include "engine/UI/ScrollRect.h"

class ScrollRadio : public engine::Behaviour,
                    public engine::IDragHandler,
                    public engine::IDragEndHandler,
                    public engine::IScrollHandler,
                    public engine::IClickHandler {
public:
    ENGINE_COMPONENT(ScrollRadio)
    void SerializeFields(engine::FieldVisitor& v) override;

    // (centerChild, valueChanged): valueChanged is false while a drag passes over a new row and at
    // the first frame, true once the content has settled on a row.
    using OnCenterHandler = engine::Event<int, bool>;

    // The row template: the content's first child.
    engine::Ref<engine::SceneObject> template_;
    float centerSpeed = 15;
    OnCenterHandler OnCenter;

    // One row per (key, value): named key, showing value.
    void FillData(const std::vector<std::pair<std::string, std::string>>& pairs);
    // Shows the rows (from the content's third child on) whose names are in items, in order, and
    // centres row index.
    void UpdateData(const std::vector<std::string>& items, int index);
    int Index() const { return index; }
    // Centres the row at once, raising no OnCenter.
    void SetIndex(int value);

    void OnDrag(engine::PointerEvent& eventData) override;
    void OnDragEnd(engine::PointerEvent& eventData) override;
    void OnScroll(engine::PointerEvent& eventData) override;
    void OnPointerClick(engine::PointerEvent& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float ContentY() const { return _container->AnchoredPosition().y; }
    void SetContentY(float y);
    void CollectRows();
    // The content height that centres the row nearest to y; makes that row current when the
    // target changes.
    int FindClosestPos(float y);
    void BeginCentering();
    void CenterEffect(int center);

    engine::Ref<engine::ScrollRect> _scrollView;
    engine::Ref<engine::RectTransform> _container;
    int _targetPos = 0;
    bool _centering = false;
    std::vector<engine::Ref<engine::Outline>> outlines;
    std::vector<engine::Ref<Gradient>> gradients;
    int childCount = 0;
    engine::Tween tweener;
    int index = -1;
    int lastIndex = -1;
};
