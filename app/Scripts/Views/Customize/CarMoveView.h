// The driving demo: the customised car drives on the road scene (environment 1) at the speed of a
// slider: the wheels turn, the ground and the road strip scroll under the car. Opened by the tool
// bar's "Top/CarMove" on the view stack over the hub or a part screen; returning puts the tyres, the
// tool bar, the steering and the environment back as they were.
#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Render/Material.h"
#include "engine/Render/Texture.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"

class CarMoveView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(CarMoveView)
    void SerializeFields(engine::FieldVisitor& v) override;

    void Return() override;

    // The environment the demo drives in.
    static constexpr int kRoadEnvironment = 1;

    float speed = 60;  // starting speed in km/h
    std::vector<engine::Tween> wheelTweens, planTweens;
    engine::Tween baitiaoTween;
    std::vector<engine::Quaternion> originRotats;
    float originTimeScale = 0.001f;
    std::shared_ptr<engine::Material> planeMat, baitiaoMat;
    engine::Ref<engine::Transform> baitiao;
    std::vector<engine::Ref<engine::SceneObject>> activeSelfObjs;  // top tools this screen hid
    engine::Ref<engine::SceneObject> toolsViewTopTools;
    // The occlusion of a rolling tyre: none, where a standing one has its contact shadow.
    std::shared_ptr<engine::Texture> taibiTexture, taimianTexture;
    float lastTurnAngle = 0;
    bool moving = false;  // the motion has started

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The tyre materials' values the demo changes, one per tyre, to put back on return.
    struct TyreLook {
        std::shared_ptr<engine::Texture> sidewallOcclusion, treadOcclusion;
        float treadStrength1 = 1, treadStrength2 = 1;
    };

    engine::Routine StartUp();
    void SwapTyreTextures();
    void RestoreTyreTextures();
    void HideTopTools();
    void StartMoving();
    void SetSpeed(float value);

    engine::Ref<engine::RectTransform> menus;
    engine::Ref<engine::Slider> speedSlider;
    engine::Ref<engine::Text> speedText;
    std::vector<TyreLook> originTyres;
    bool straight = false;  // the steering has come to 0
    bool returned = false;
};
