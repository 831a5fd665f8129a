// The paintable-part picker of the colour screens: a row of part names (with a leading whole-car
// entry on the body paint screen) and taps on the car itself. A choice turns the camera towards the
// part, flashes its material and raises ColorHelper::OnPartialsChanged with the part id.
// productType chooses the parts: CarPaint the body and trim parts, WindowGlass the window glass
// ("13_" parts), LampShell the lamp shells "50_10" and "51_10".
#pragma once

#include <string>
#include <vector>

#include "Helper/AssetType.h"
#include "UIExtensions/ListItems.h"
#include "engine/Camera.h"
#include "engine/Localization.h"
#include "engine/Physics/Collider.h"
#include "engine/RectTransform.h"
#include "engine/UI/Text.h"

class PartialColorSubView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(PartialColorSubView)

    void SerializeFields(engine::FieldVisitor& v) override;

    // Template fields.
    engine::Ref<engine::SceneObject> partialTemplate;
    engine::Ref<ListItems> partialItems;
    engine::Ref<engine::RectTransform> selectRect;
    AssetType productType = AssetType::CarPaint;

    // Run-time fields.
    engine::Ref<engine::Camera> myCamera;
    std::vector<std::string> partials;  // the listed part ids, sorted
    engine::RaycastHit hit;
    bool alreadyHitUI = false;
    engine::Ref<engine::Text> partialText;
    engine::Ref<engine::SceneObject> partialClose;
    int index = 0;
    engine::LocalizedString m_PartialsLocalized;
    engine::LocalizedString m_WholeCar{"CS/DIYColorView/WholeCar"};
    // The yaw and pitch (degrees) the last choice turned the camera to.
    engine::Vector2 aimAngle;

    // The yaw and pitch from which the camera looks at a point of the car: yaw about the vertical from
    // the car's back, pitch above the horizon, both towards the point less 0.5 up.
    static engine::Vector2 AimAngles(engine::Vector3 point);
    // Whether x sorts before y: ids left-padded with spaces to four characters, in culture order
    // (spaces, punctuation, digits, letters), so that "1_10" comes before "10_1".
    static bool SortsBefore(const std::string& x, const std::string& y);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Add(engine::SceneObject* part);
    void OnBodyItem(engine::SceneObject* item);
    void OnGlassItem(engine::SceneObject* item);
    void Select(const std::string& partialId, engine::SceneObject* part, engine::Vector3 point);
    void ShowName(const std::string& partialId);
    void MoveHighlight(int position);
};
