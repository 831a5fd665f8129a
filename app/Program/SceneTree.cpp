#include "Program/SceneTree.h"

#include "engine/Json.h"
#include "engine/SceneObject.h"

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
    writer.EndObject();
    for (int i = 0; i < object->transform()->ChildCount(); ++i) WriteObject(writer, object->transform()->GetChild(i)->sceneObject());
}
}  // namespace

std::string SceneTree::PathOf(const SceneObject* object) {
    std::string path;
    for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->Parent())
        path.insert(0, "/" + t->sceneObject()->Name());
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
