// Alpha, interactability and raycast blocking for an element and everything below it. Enabled
// groups from an object upwards combine, up to and including the first that ignores parent groups.
#pragma once

#include "engine/ComponentRegistry.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    ENGINE_COMPONENT(CanvasGroup)
    void SerializeFields(FieldVisitor& v) override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the groups that apply to the object.
    static float EffectiveAlpha(const SceneObject* object);
    // Whether every group that applies to the object is interactable.
    static bool EffectiveInteractable(const SceneObject* object);
    // Whether every group that applies to the object blocks raycasts.
    static bool EffectiveBlocksRaycasts(const SceneObject* object);
};

}  // namespace engine
