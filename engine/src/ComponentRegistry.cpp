/*
 * Keeps a table from component type names to factories and finds the scene object behind an object
 * reference.
 */
#include "engine/ComponentRegistry.h"

#include <map>

#include "engine/Debug.h"

namespace engine {

namespace {
// Built on first use, so types can register during static initialisation in whatever order their
// files run.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

bool ComponentRegistry::Register(std::string name, Factory factory) {
    auto [it, inserted] = Factories().emplace(std::move(name), std::move(factory));
    // The first factory stays in place. The name is read from its entry because the argument has
    // been moved from.
    if (!inserted) Debug::LogError("Component type registered twice: " + it->first);
    return inserted;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Contains(std::string_view name) { return Factories().find(name) != Factories().end(); }

SceneObject* FieldVisitor::OwnerOf(Object* object) {
    if (auto* go = dynamic_cast<SceneObject*>(object)) return go;
    if (auto* c = dynamic_cast<Component*>(object)) return c->GetSceneObject();
    return nullptr;
}

}  // namespace engine
