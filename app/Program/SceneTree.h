// The scene hierarchy as a script reads and writes it.
#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace program {

class SceneTree {
public:
    // "/UICanvas/Views/HomeView"
    static std::string PathOf(const engine::SceneObject* object);
    // Every object in tree order, inactive ones included, as a JSON list of
    // {"path", "active" (its own flag), "layer" (by name), "tag", "components" (type names)}.
    static std::string Json();
};

}  // namespace program
