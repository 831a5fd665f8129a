// Node look-ups shared by the wheel model's files.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Render/Material.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace wheel_nodes {

inline constexpr std::string_view kRimBone = "Bone001/Bone002/Bone003";

// A node the wheel model may lack, at a path of names ("a/b"); a single name is a direct child. None under none.
inline engine::SceneObject* At(const engine::SceneObject* root, std::string_view path) {
    return root ? root->GetTransform()->Find<engine::SceneObject>(path, engine::Lookup::Optional) : nullptr;
}
inline engine::SceneObject* Child(const engine::SceneObject* root, std::string_view name) { return At(root, name); }

// The renderer's own first material; none without a renderer.
inline std::shared_ptr<engine::Material> OwnMaterial(engine::SceneObject* node) {
    auto* renderer = node ? node->Get<engine::Renderer>() : nullptr;
    return renderer ? renderer->GetMaterial() : nullptr;
}

}  // namespace wheel_nodes
