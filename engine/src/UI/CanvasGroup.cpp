/*
 * Combines the settings of the canvas groups on an object and its ancestors. The three Effective
 * queries share one walk from the object up to the root, multiplying alphas and and-ing flags, so
 * an object under no enabled group gets 1 and true.
 */
#include "engine/UI/CanvasGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup)

namespace {
// Calls visit for each enabled group that applies to the object, nearest first.
template <class F>
void ForEachGroup(const SceneObject* object, F visit) {
    for (const Transform* t = object->GetTransform(); t; t = t->Parent()) {
        bool ignoreParents = false;
        for (CanvasGroup* group : t->GetSceneObject()->GetAll<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            visit(*group);
            ignoreParents = ignoreParents || group->ignoreParentGroups;
        }
        // Checked once all groups on this object have been visited, so one that ignores its
        // parents cuts off the ancestors but not its neighbours.
        if (ignoreParents) return;
    }
}
}  // namespace

void CanvasGroup::SerializeFields(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
    float alpha = 1;
    // Two nested groups of alpha 0.5 give 0.25.
    ForEachGroup(object, [&alpha](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject* object) {
    bool interactable = true;
    ForEachGroup(object, [&interactable](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&blocks](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
