/*
 * Logs the exception being handled, with the scene path and type name of its source component. It
 * rethrows that exception to learn its text, so the call must come from inside a catch block.
 */
#include "engine/HandlerCall.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/SceneObject.h"

namespace engine {

std::string ScenePath(const SceneObject* object) {
    std::string path;
    // Climbs to the root, so each name goes in front: Lamp under Room gives /Room/Lamp.
    for (const Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
        path = "/" + t->Name() + path;
    return path;
}

void LogHandlerException(const Component* source) noexcept {
    try {
        std::string what;
        try {
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
            what = "an exception of unknown type";
        }
        std::string where = source ? ScenePath(source->GetSceneObject()) : "an object destroyed meanwhile";
        if (source && !source->TypeName().empty()) where += " (" + std::string(source->TypeName()) + ")";
        Debug::LogException("Exception in " + where + ": " + what);
    } catch (...) {
        // Logging itself failed (out of memory): nothing better to do than go on.
    }
}

}  // namespace engine
