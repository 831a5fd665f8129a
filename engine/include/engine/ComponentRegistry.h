// Components by type name, and the serialised fields each component declares once.
//
//   class Toast : public Behaviour {
//   public:
//       ENGINE_COMPONENT(Toast)
//       void SerializeFields(FieldVisitor& v) override { v("label", label); v("seconds", seconds); }
//       Ref<Text> label;
//       float seconds = 3;
//   };
//   ENGINE_REGISTER_COMPONENT(Toast)   // in the .cpp
//
// Templates name components by their type name and give the fields by key; object references are
// paths relative to the template's root ("" is the root itself), asset references paths of assets in
// the bundle the template came from (Template.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SceneObject;
class Mesh;
class Material;

// Reads or writes the serialised fields of a component.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void operator()(std::string_view key, bool& value) = 0;
    virtual void operator()(std::string_view key, int& value) = 0;
    virtual void operator()(std::string_view key, float& value) = 0;
    virtual void operator()(std::string_view key, std::string& value) = 0;
    virtual void operator()(std::string_view key, Vector2& value) = 0;
    virtual void operator()(std::string_view key, Vector3& value) = 0;
    virtual void operator()(std::string_view key, Color& value) = 0;
    virtual void operator()(std::string_view key, std::vector<std::string>& value) = 0;
    virtual void operator()(std::string_view key, std::vector<Vector2>& value) = 0;
    // Asset references; a material list keeps its order, one material per sub-mesh.
    virtual void operator()(std::string_view key, std::shared_ptr<Mesh>& value) = 0;
    virtual void operator()(std::string_view key, std::vector<std::shared_ptr<Material>>& value) = 0;

    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    void operator()(std::string_view key, E& value) {
        int raw = static_cast<int>(value);
        (*this)(key, raw);
        value = static_cast<E>(raw);
    }

    // An object reference: picks T from the referenced object (the object, its transform or a component).
    template <class T>
    void operator()(std::string_view key, Ref<T>& ref) {
        Reference(
            key, [&ref](SceneObject* object) { ref = Pick<T>(object); },
            [&ref]() -> SceneObject* { return OwnerOf(ref.Get()); });
    }
    template <class T>
    void operator()(std::string_view key, std::vector<Ref<T>>& refs) {
        ReferenceList(
            key,
            [&refs](const std::vector<SceneObject*>& objects) {
                refs.clear();
                for (SceneObject* o : objects) refs.emplace_back(Pick<T>(o));
            },
            [&refs]() {
                std::vector<SceneObject*> out;
                for (auto& r : refs) out.push_back(OwnerOf(r.Get()));
                return out;
            });
    }

protected:
    virtual void Reference(std::string_view key, const std::function<void(SceneObject*)>& assign,
                           const std::function<SceneObject*()>& current) = 0;
    virtual void ReferenceList(std::string_view key,
                               const std::function<void(const std::vector<SceneObject*>&)>& assign,
                               const std::function<std::vector<SceneObject*>()>& current) = 0;

private:
    template <class T>
    static T* Pick(SceneObject* object);
    static SceneObject* OwnerOf(Object* object);
};

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(std::string name, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Contains(std::string_view name);
};

}  // namespace engine

#include "engine/SceneObject.h"

namespace engine {
template <class T>
T* FieldVisitor::Pick(SceneObject* object) {
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
        return object;
    else
        return object->Get<T>();
}
}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// Inside a component class: its registered type name and the serialised-fields hook.
#define ENGINE_COMPONENT(Type)                                           \
    static constexpr std::string_view StaticTypeName() { return #Type; } \
    std::string_view TypeName() const override { return StaticTypeName(); }

// The same for a type whose registered name differs from its C++ name ("Dromvik.VehiclesView").
#define ENGINE_COMPONENT_NAMED(Type, Name)                              \
    static constexpr std::string_view StaticTypeName() { return Name; } \
    std::string_view TypeName() const override { return StaticTypeName(); }

// In one source file: makes the type known to templates by its name.
#define ENGINE_REGISTER_COMPONENT(Type)                                              \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engine_registered_, __LINE__) = \
        ::engine::ComponentRegistry::Register(std::string(Type::StaticTypeName()),   \
                                              [] { return std::unique_ptr<::engine::Component>(new Type()); });
