// The scene hierarchy as a script reads and writes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace program {

class SceneTree {
public:
    // One name of a script's object path ("Tags/Template(Clone)[2]"): a name, and after it "[N]" for
    // the N-th (from 1) of the siblings of that name in tree order, inactive ones counted.
    struct Segment {
        std::string_view name;
        long index = 1;
    };
    // The path's segments (a leading "/" is optional); none, with the problem, when an index is not a
    // whole number from 1.
    static std::optional<std::vector<Segment>> Segments(std::string_view path, std::string& problem);
    // The object at a script's path when it is active in the hierarchy; null otherwise.
    static engine::SceneObject* Find(std::string_view path);
    // "/UICanvas/Views/HomeView"
    static std::string PathOf(const engine::SceneObject* object);
    // Every object in tree order, inactive ones included, as a JSON list of
    // {"path", "active" (its own flag), "layer" (by name), "tag", "components" (type names)}, and for a
    // video player "video": {"prepared", "playing", "time" (seconds into the video)}.
    static std::string Json();
};

}  // namespace program
