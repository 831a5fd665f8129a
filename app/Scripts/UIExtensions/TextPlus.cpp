/*
 * Looks up the text's four effect components by exact type on waking and creates those that are
 * absent.
 */
#include "UIExtensions/TextPlus.h"

#include <typeinfo>

#include "engine/SceneObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TextPlus)

namespace {
// The object's component of exactly type T (an Outline is no Shadow here).
template <class T>
T* Find(const SceneObject& object) {
    // Matching typeid keeps a derived effect from being taken for its base, which would leave the
    // base effect unadded.
    for (const auto& component : object.Components())
        if (typeid(*component) == typeid(T)) return static_cast<T*>(component.get());
    return nullptr;
}

template <class T>
T* FindOrAdd(SceneObject& object) {
    T* effect = Find<T>(object);
    return effect ? effect : object.Add<T>();
}
}  // namespace

void TextPlus::Awake() {
    SceneObject& object = *GetSceneObject();
    m_FontSpacingHandler = Find<LetterSpacing>(object);
    // The spacing of 1 goes only to a new component; one already present keeps its own value.
    if (!m_FontSpacingHandler) {
        m_FontSpacingHandler = object.Add<LetterSpacing>();
        m_FontSpacingHandler->spacing = 1;
    }
    m_VertexColorHandler = FindOrAdd<VertexGradient>(object);
    m_TextShadowHandler = FindOrAdd<Shadow>(object);
    m_TextOutlineHandler = FindOrAdd<Outline>(object);
}
