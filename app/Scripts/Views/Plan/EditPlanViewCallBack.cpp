/*
 * Feeds one cell of a drop-down: ScrollCellIndex stores the index it is given and writes that
 * entry's name, and the click handler subscribed in Awake later passes the stored index to the
 * EditPlanView.
 */
#include "Views/Plan/EditPlanViewCallBack.h"

#include "engine/Transform.h"
#include "engine/UI/Button.h"
#include "Helper/ConfigHelper.h"
#include "Views/Plan/EditPlanView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EditPlanViewCallBack)

void EditPlanViewCallBack::SerializeFields(FieldVisitor& v) {
    int value = static_cast<int>(style);
    v("style", value);
    style = static_cast<Style>(value);
}

void EditPlanViewCallBack::Awake() {
    text = GetTransform()->Find<Text>("Text");
    GetSceneObject()->Get<Button>()->onClick.Subscribe([this] {
        if (!editPlanView) return;
        if (style == Style::Series)
            editPlanView->SelectSeries(index);
        else
            editPlanView->SelectStyle(index);
    });
}

void EditPlanViewCallBack::ScrollCellIndex(int cellIndex) {
    if (!editPlanView) editPlanView = GetInParent<EditPlanView>();
    index = cellIndex;
    // Checked before the cast to size_t, where a negative index would become huge. An index past
    // the end of its list leaves the text as it was.
    if (!editPlanView || index < 0) return;
    const auto& series = ConfigHelper::Content().StyleSeries;
    const auto& styles = editPlanView->StylesData();
    const auto at = static_cast<size_t>(index);
    if (style == Style::Series && at < series.size()) text->text = series[at].Name;
    if (style == Style::Style && at < styles.size()) text->text = styles[at].Name;
}
