/*
 * Ties a UI element to a scene object. The element is built on the first enable that finds the
 * view root, then LateUpdate projects the object's position onto the canvas. The element is not a
 * child of the object, so showing, hiding and destroying it are passed on by hand.
 */
#include "UIExtensions/SceneMarker.h"

#include "Helper/CameraHelper.h"
#include "UIExtensions/UIManager.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/UI/Image.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(SceneMarker)

namespace {
constexpr float kLabelWidth = 5, kLabelHeight = 1.6f;  // a label's box, in sizes
}

void SceneMarker::SerializeFields(FieldVisitor& v) {
    v("text", text);
    v("size", size);
    v("color", color);
}

// Text set before the element exists is used by Build. On a handle already built it is just
// stored, since Build chooses between handle and label.
void SceneMarker::SetText(const std::string& value) {
    text = value;
    if (label_) label_->text = value;
}

void SceneMarker::Build() {
    RectTransform* parent = UIManager::normalViewRoot.Get();
    // mark_ stays null here, so the next OnEnable tries again.
    if (!parent) return;
    SceneObject* mark = SceneObject::Create("SceneMarker " + GetSceneObject()->Name(), parent, true);
    mark->SetLayer(parent->GetSceneObject()->Layer());
    mark_ = dynamic_cast<RectTransform*>(mark->GetTransform());
    // Both anchors sit at the parent's lower-left corner, the origin that LateUpdate measures
    // from.
    mark_->SetAnchorMin({0, 0});
    mark_->SetAnchorMax({0, 0});
    // At size 72 a handle is 72 by 72 and a label 360 by 115.2, with font size 57.
    mark_->SetSizeDelta(text.empty() ? Vector2{size, size} : Vector2{size * kLabelWidth, size * kLabelHeight});
    mark_->SetAsFirstSibling();
    if (text.empty()) {
        auto* image = mark->Add<Image>();
        image->spriteName = "UI/Common/Circle";
        image->color = color;
        // The mark must not take pointer hits meant for what lies beneath it.
        image->raycastTarget = false;
        return;
    }
    label_ = mark->Add<Text>();
    label_->text = text;
    label_->fontSize = static_cast<int>(size * 0.8f);
    label_->color = color;
    label_->alignment = Text::TextAnchor::MiddleCenter;
    label_->raycastTarget = false;
}

void SceneMarker::OnEnable() {
    if (!mark_) Build();
    if (mark_) mark_->GetSceneObject()->SetActive(true);
}

void SceneMarker::OnDisable() {
    if (mark_) mark_->GetSceneObject()->SetActive(false);
}

void SceneMarker::OnDestroy() {
    if (mark_) Object::Destroy(mark_->GetSceneObject());
}

void SceneMarker::LateUpdate() {
    Camera* camera = CameraHelper::Main.Get();
    const RectTransform* root = UIManager::Root();
    if (!mark_ || !camera || !root || Screen::Height() <= 0) return;
    const Vector3 screen = camera->WorldToScreenPoint(GetTransform()->Position());
    // Canvas units per screen pixel: a root 2048 high on a 1080 pixel screen gives about 1.896, so
    // pixel 540 lands at 1024.
    const float toCanvas = root->GetRect().height / static_cast<float>(Screen::Height());
    mark_->SetAnchoredPosition(Vector2{screen.x, screen.y} * toCanvas);
    // The object's x scale is applied to both axes, so the mark is not distorted.
    const float scale = GetTransform()->LocalScale().x;
    mark_->SetLocalScale({scale, scale, 1});
    // Behind the camera it is not drawn.
    mark_->GetSceneObject()->SetActive(screen.z > 0);
}
