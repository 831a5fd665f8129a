// A guiding tip attached to a widget of a screen: its bubble "Tip" shows and hides together with
// every other guiding tip through TipsHelper. Placed in a screen's template, which gives the term of
// the text of "Tip/Text" as localizePath.
#pragma once

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/UI/Localize.h"

class GuidingTipsView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(GuidingTipsView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // Activates the bubble when it exists.
    void Show();
    void Hide();

    engine::Ref<engine::SceneObject> tip;
    engine::Ref<engine::Localize> localize;
    std::string localizePath;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Subscription> subscriptions_;  // while enabled
};
