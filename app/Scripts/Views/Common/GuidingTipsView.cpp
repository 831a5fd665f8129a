/*
 * Ties a tip bubble to the shared show and hide events for as long as the component is enabled.
 */
#include "Views/Common/GuidingTipsView.h"

#include "Helper/TipsHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GuidingTipsView)

void GuidingTipsView::SerializeFields(FieldVisitor& v) { v("localizePath", localizePath); }

void GuidingTipsView::Show() {
    if (tip) tip->SetActive(true);
}

void GuidingTipsView::Hide() {
    if (tip) tip->SetActive(false);
}

void GuidingTipsView::Start() {
    if (Transform* bubble = GetTransform()->Find("Tip")) tip = bubble->GetSceneObject();
    // The bubble starts hidden, whatever its state in the template.
    Hide();
    if (Transform* text = GetTransform()->Find("Tip/Text")) localize = text->Get<Localize>();
    if (localize) localize->SetTerm(localizePath, "Fonts");
}

void GuidingTipsView::OnEnable() {
    subscriptions_.emplace_back(TipsHelper::OnShowTips.Subscribe([this] { Show(); }));
    subscriptions_.emplace_back(TipsHelper::OnHideTips.Subscribe([this] { Hide(); }));
}

// Dropping the subscriptions stops events from reaching a disabled tip and keeps OnEnable from
// doubling them.
void GuidingTipsView::OnDisable() { subscriptions_.clear(); }
