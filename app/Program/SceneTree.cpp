/*
 * Finds scene objects by path, spells out an object's path and writes the hierarchy as JSON. Find
 * splits its path with Segments and goes down one level of siblings per segment, while Json walks
 * depth first from the roots and names objects through PathOf. PathOf adds no "[N]", so siblings
 * that share a name are written with the same path.
 */
#include "Program/SceneTree.h"

#include "engine/Json.h"
#include "engine/SceneObject.h"
#include "engine/Video/VideoPlayer.h"
#include "Program/Numbers.h"

namespace program {

using engine::SceneObject;

namespace {
void WriteObject(engine::json::Writer& writer, const SceneObject* object) {
    writer.BeginObject();
    writer.Key("path");
    writer.String(SceneTree::PathOf(object));
    writer.Key("active");
    writer.Bool(object->ActiveSelf());
    writer.Key("layer");
    writer.String(engine::Layers::NameOf(object->Layer()));
    writer.Key("tag");
    writer.String(object->Tag());
    writer.Key("components");
    writer.BeginArray();
    for (const auto& component : object->Components()) {
        const std::string_view type = component->TypeName();
        writer.String(type.empty() ? "(unregistered)" : type);
    }
    writer.EndArray();
    if (const auto* player = object->Get<engine::VideoPlayer>()) {
        writer.Key("video");
        writer.BeginObject();
        writer.Key("prepared");
        writer.Bool(player->IsPrepared());
        writer.Key("playing");
        writer.Bool(player->IsPlaying());
        writer.Key("time");
        writer.Double(player->GetTime());
        writer.EndObject();
    }
    writer.EndObject();
    // The children follow once their parent's JSON object is closed, so the list stays flat and
    // only "path" shows the nesting.
    for (int i = 0; i < object->GetTransform()->ChildCount(); ++i)
        WriteObject(writer, object->GetTransform()->GetChild(i)->GetSceneObject());
}
}  // namespace

// "/Tags/Item[2]" gives {"Tags", 1} and {"Item", 2}. The names are views into path, so the
// caller's text must outlive the segments. An empty path gives one segment with an empty name,
// never an empty list.
std::optional<std::vector<SceneTree::Segment>> SceneTree::Segments(std::string_view path, std::string& problem) {
    if (path.starts_with('/')) path.remove_prefix(1);
    std::vector<Segment> segments;
    for (;;) {
        const size_t slash = path.find('/');
        Segment segment{path.substr(0, slash)};
        // Only a bracket pair that closes the segment is an index: "A[1]B" is a plain name, and
        // "A[1][2]" is the second "A[1]".
        if (const size_t open = segment.name.rfind('[');
            open != std::string_view::npos && segment.name.ends_with(']')) {
            // For "Item[2]" the size is 7 and open is 4, so this takes 1 character from position
            // 5.
            const std::string_view index = segment.name.substr(open + 1, segment.name.size() - open - 2);
            const std::optional<long> n = PositiveCount(index);
            if (!n) {
                problem = "an index in [N] counts from 1, not \"[" + std::string(index) + "]\"";
                return std::nullopt;
            }
            segment = {segment.name.substr(0, open), *n};
        }
        segments.push_back(segment);
        if (slash == std::string_view::npos) return segments;
        path.remove_prefix(slash + 1);
    }
}

SceneObject* SceneTree::Find(std::string_view path) {
    std::string problem;
    const std::optional<std::vector<Segment>> segments = Segments(path, problem);
    if (!segments) return nullptr;
    std::vector<SceneObject*> level = SceneObject::Roots();
    SceneObject* found = nullptr;
    for (const Segment& segment : *segments) {
        found = nullptr;
        long seen = 0;
        // seen goes up only for a matching name, because && skips the increment otherwise.
        for (SceneObject* object : level)
            if (object->Name() == segment.name && ++seen == segment.index) {
                found = object;
                break;
            }
        if (!found) return nullptr;
        level.clear();
        for (int i = 0; i < found->GetTransform()->ChildCount(); ++i)
            level.push_back(found->GetTransform()->GetChild(i)->GetSceneObject());
    }
    // Activity is tested only here, at the end, so that inactive siblings still count towards an
    // index on the way down.
    return found && found->ActiveInHierarchy() ? found : nullptr;
}

// Climbs from the object to its root, putting each name in front of the last. A null object gives
// an empty path.
std::string SceneTree::PathOf(const SceneObject* object) {
    std::string path;
    for (const engine::Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
        path.insert(0, "/" + t->GetSceneObject()->Name());
    return path;
}

std::string SceneTree::Json() {
    engine::json::Writer writer({.indent = 2});
    writer.BeginArray();
    for (const SceneObject* root : SceneObject::Roots()) WriteObject(writer, root);
    writer.EndArray();
    return writer.Str();
}

}  // namespace program
