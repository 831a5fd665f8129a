/*
 * Defines the static reference behind InteriorRoot, which starts out holding no object.
 */
#include "Helper/InteriorHelper.h"

engine::Ref<engine::SceneObject> InteriorHelper::interiorRoot;
