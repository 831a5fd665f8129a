// A cell of the plan dialog's series or category drop-down: shows the name of its entry and chooses
// it when pressed.
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/UI/Text.h"

class EditPlanView;

class EditPlanViewCallBack : public engine::Behaviour {
public:
    ENGINE_COMPONENT(EditPlanViewCallBack)
    void SerializeFields(engine::FieldVisitor& v) override;

    enum class Style { Series = 0, Style = 1 };

    engine::Ref<EditPlanView> editPlanView;
    Style style = Style::Series;
    engine::Ref<engine::Text> text;
    int index = -1;

    // Shows entry index of the series list or of the dialog's category entries.
    void ScrollCellIndex(int index);

protected:
    void Awake() override;
};
