/*
 * Creates scene objects, attaches components, switches objects on and off, finds them and destroys
 * them. Ownership forms a tree: a parent's transform owns its children, the world owns the roots,
 * and an object owns its components, so the raw pointers handed out own nothing. Changes of state
 * go through World, which runs the handlers; while the world is constructing, those are held back.
 * Layer names and masks are at the end.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <array>
#include <functional>

#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"
#include "World.h"

namespace engine {

SceneObject* SceneObject::Create(std::string name, Transform* parent, bool rectTransform) {
    std::unique_ptr<SceneObject> object(new SceneObject());
    object->SetName(std::move(name));
    SceneObject* raw = object.get();
    std::unique_ptr<Transform> transform =
        rectTransform ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    // The transform is also the first component; transform_ is a plain pointer to it, for direct
    // access.
    raw->transform_ = transform.get();
    transform->sceneObject_ = raw;
    raw->components_.push_back(std::move(transform));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        World::Get().Roots().push_back(std::move(object));
    }
    return raw;
}

SceneObject::~SceneObject() = default;

// One inactive ancestor is enough to make the answer false.
bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (!t->GetSceneObject()->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    bool isActive = ActiveInHierarchy();
    // Handlers run only if the effective state changed: under an inactive parent only the flag
    // moves. During construction the flag is set alone as well.
    if (World::Get().Constructing() || wasActive == isActive) return;
    if (isActive)
        World::Get().ActivateHierarchy(this);
    else
        World::Get().DeactivateHierarchy(this);
}

Component* SceneObject::Add(std::string_view typeName) {
    auto component = ComponentRegistry::Create(typeName);
    if (!component) return nullptr;
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // The owner and the list entry are set before the behaviour is awakened, so its handlers
    // already find their object and the component on it.
    Component* raw = component.get();
    raw->sceneObject_ = this;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        World& world = World::Get();
        world.RegisterBehaviour(behaviour);
        if (!world.Constructing() && ActiveInHierarchy()) world.Awaken(behaviour);
    }
}

void SceneObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // The component is moved out first and destroyed on return, after the list is consistent
    // again.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
}

void SceneObject::DisposeNow() {
    if (tearingDown_) return;  // already going, by itself or with an ancestor
    // Tearing down runs handlers, which may destroy this object; the Ref reveals that before
    // another member is read.
    Ref<SceneObject> alive(this);
    World& world = World::Get();
    world.TearDown(this);
    if (!alive) return;  // a handler destroyed an ancestor, and this with it
    // Looked up after the teardown, because a handler may have given the object another parent.
    std::vector<std::unique_ptr<SceneObject>>& siblings =
        transform_->parent_ ? transform_->parent_->children_ : world.Roots();
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& g) { return g.get() == this; });
    if (it == siblings.end()) return;
    // The object is destroyed when owned leaves scope, so nothing after this may use its members.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
}

std::vector<SceneObject*> SceneObject::Roots() {
    std::vector<SceneObject*> roots;
    for (const auto& root : World::Get().Roots()) roots.push_back(root.get());
    return roots;
}

SceneObject* SceneObject::Find(std::string_view path) {
    auto& roots = World::Get().Roots();
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        auto slash = path.find('/');
        // "/Car/Body/Wheel" gives the root name "Car" and leaves "Body/Wheel" to the transform's
        // search. If that fails, the next active root of the same name is tried.
        std::string_view rootName = path.substr(0, slash);
        for (const auto& root : roots) {
            if (root->Name() != rootName || !root->ActiveSelf()) continue;
            if (slash == std::string_view::npos) return root.get();
            Transform* found = root->GetTransform()->Find(path.substr(slash + 1));
            if (found && found->GetSceneObject()->ActiveInHierarchy()) return found->GetSceneObject();
        }
        return nullptr;
    }
    // First active object of that name, depth first.
    std::function<SceneObject*(SceneObject*)> search = [&](SceneObject* object) -> SceneObject* {
        // Nothing below an inactive object can be active in the hierarchy, so the whole branch is
        // skipped.
        if (!object->ActiveSelf()) return nullptr;
        if (object->Name() == path) return object;
        for (const auto& child : object->GetTransform()->children_)
            if (auto* hit = search(child.get())) return hit;
        return nullptr;
    };
    for (const auto& root : roots)
        if (auto* hit = search(root.get())) return hit;
    return nullptr;
}

// --- layers
namespace {
// The position is the layer number, one for each bit of a 32-bit mask; "Painter" is 8. Slots
// without a name are empty.
constexpr std::array<std::string_view, 32> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",         "Water",       "UI",    "",    "",
    "Painter", "Shell",         "AddOns",         "Contrast", "Environment", "Decal", "Way",
};
}

int Layers::ByName(std::string_view name) {
    // An empty name is refused because it would otherwise match the first unnamed slot.
    for (size_t i = 0; i < kLayerNames.size(); ++i)
        if (!name.empty() && kLayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::NameOf(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kLayerNames.size())) return {};
    return std::string(kLayerNames[static_cast<size_t>(layer)]);
}

int Layers::Mask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // {"Default", "UI"} gives bits 0 and 5, so 33. Unknown names add nothing.
    for (auto name : names)
        if (int layer = ByName(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

}  // namespace engine
