// The free-hand paint screen: the user paints on the car body with the brush tools of its tool panel
// (P3dCustomColorSubView), which paint into the parts' paintable textures, and picks parts with the
// part picker (PartialColorSubView). The tool panel is a page of the screen's tab panel, which slides
// in and out with the screen. Every time it becomes active it tells the user that paintings are kept
// on the device only.
#pragma once

#include <vector>

#include "UIExtensions/ViewBehaviour.h"
#include "engine/Event.h"
#include "engine/RectTransform.h"
#include "engine/UI/Button.h"

class P3dDiyColorView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(P3dDiyColorView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // The handler of ColorHelper::OnPartialsChanged.
    void PartialsChanged(const std::string& partialId);

    void Show() override;
    void Hide() override;
    void Layout(bool init) override;

    engine::Ref<engine::Button> returnBtn;
    // The part picker panel "Partial".
    engine::Ref<engine::RectTransform> partial;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Subscription partialsChanged_;  // while active
};
