/*
 * Turns trees of scene objects into templates and back. A Node tree is the middle form: it is
 * parsed from JSON or captured from live objects, and is written out as JSON or built into new
 * objects. Building has two passes, objects and components first and component fields second, so
 * references can point anywhere in the tree. Components describe their fields once, in
 * SerializeFields; a FieldReader fills them and a FieldWriter records them. New objects wake only
 * after the world's construction scope has closed.
 */
#include "engine/Template.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "World.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// A rect transform's placement fields, in document order: their keys, defaults and accessors.
struct RectField {
    // The key is used both for reading and for writing the JSON.
    const char* key;
    Vector2 defaultValue;
    Vector2 (RectTransform::*get)() const;
    void (RectTransform::*set)(Vector2);
};
// Parsing, writing, capturing and building all loop over this table, and RectValues takes its
// length from it, so a new placement field needs just one more row. A value and its row share the
// same index.
constexpr RectField kRectFields[] = {
    {"anchorMin", {0.5f, 0.5f}, &RectTransform::AnchorMin, &RectTransform::SetAnchorMin},
    {"anchorMax", {0.5f, 0.5f}, &RectTransform::AnchorMax, &RectTransform::SetAnchorMax},
    {"pivot", {0.5f, 0.5f}, &RectTransform::Pivot, &RectTransform::SetPivot},
    {"anchoredPosition", {0, 0}, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition},
    {"sizeDelta", {100, 100}, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta},
};
using RectValues = std::array<Vector2, std::size(kRectFields)>;

constexpr RectValues RectDefaults() {
    RectValues values;
    for (size_t i = 0; i < values.size(); ++i) values[i] = kRectFields[i].defaultValue;
    return values;
}

}  // namespace

// One object of a template with its components and children. Either rectValues or the position,
// rotation and scale apply, depending on rect. Building keeps pointers into these nodes, so the
// tree must stay unchanged until the fields have been read.
struct Template::Node {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    bool rect = false;
    RectValues rectValues = RectDefaults();  // by kRectFields
    Vector3 position, rotation, scale = Vector3::One();
    struct ComponentData {
        std::string type;
        // The component's JSON without its "type" key.
        Json fields;
    };
    std::vector<ComponentData> components;
    std::vector<Node> children;
    // Made from another template: references inside it are relative to this node.
    bool referenceRoot = false;
    // What a captured tree's references point at outside it: objects and assets.
    struct Captured {
        // The number in {"$external": n} is an index into this list. Refs do not keep the objects
        // alive, so one destroyed meanwhile resolves to null.
        std::vector<Ref<SceneObject>> externals;
        // Indexed by {"$asset": n}. The shared pointers keep the assets alive, and the pointer's
        // type is erased.
        std::vector<std::shared_ptr<void>> assets;
    };
    // Set by Template::Capture on the root node alone, which is why resolving needs the root node
    // and not the one being filled.
    std::shared_ptr<Captured> captured;
};

// Defined here because the destructor of root_ needs the complete Node.
Template::~Template() = default;

namespace {

using Node = Template::Node;

// A number as a float; one beyond the float range is refused, as it could not be written back.
float ReadFloat(const Json& j) {
    const float v = j.get<float>();
    // JSON has no infinity: 1e39 parses as a double but does not fit a float.
    if (!std::isfinite(v)) throw std::invalid_argument("a number out of range: " + j.dump());
    return v;
}
Vector2 ReadVector2(const Json& j, Vector2 fallback) {
    // A missing or short list gives the fallback; extra elements are ignored. An element that is
    // not a number throws.
    if (!j.is_array() || j.size() < 2) return fallback;
    return {ReadFloat(j[0]), ReadFloat(j[1])};
}
Vector3 ReadVector3(const Json& j, Vector3 fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {ReadFloat(j[0]), ReadFloat(j[1]), ReadFloat(j[2])};
}

// Deeper trees are refused: parsing, copying and destroying a tree go down it on the stack.
constexpr int kMaxNodeDepth = 512;

// Fills node from its JSON and throws on malformed input, which fails the whole template.
// Positions and rect values are more lenient: a value that is not a long enough list keeps its
// default.
void ParseNode(const Json& j, Node& node, int depth = 0) {
    if (!j.is_object()) throw std::runtime_error("a template node must be an object");
    if (depth > kMaxNodeDepth) throw std::runtime_error("nodes nest deeper than " + std::to_string(kMaxNodeDepth));
    if (auto use = j.find("template"); use != j.end()) {
        // A node made from another template resource; it may rename it.
        std::string name = use->get<std::string>();
        auto text = Resources::LoadText(name);
        if (!text) throw std::runtime_error("no template resource " + name);
        // A template that names itself, directly or through others, would recurse without end;
        // this stops it. The depth counts ordinary child levels as well as templates.
        if (depth > 16) throw std::runtime_error("templates nest too deep at " + name);
        ParseNode(Json::parse(*text), node, depth + 1);
        // The name is the one key that can override the other template's; the return below means
        // the remaining keys beside "template" have no effect.
        node.name = j.value("name", node.name);
        node.referenceRoot = true;
        return;
    }
    node.name = j.value("name", std::string("SceneObject"));
    node.active = j.value("active", true);
    if (auto layer = j.find("layer"); layer != j.end()) {
        // ByName answers −1 for an unknown name, so names and numbers share the check that
        // follows.
        node.layer = layer->is_string() ? Layers::ByName(layer->get<std::string>()) : layer->get<int>();
        if (node.layer < 0) throw std::runtime_error("unknown layer " + layer->dump());
    }
    node.tag = j.value("tag", std::string("Untagged"));
    // "rect" wins if a node has both keys, and "transform" is then not read.
    if (auto r = j.find("rect"); r != j.end()) {
        node.rect = true;
        // A missing key yields a null JSON value, for which ReadVector2 returns the default
        // already in place.
        for (size_t i = 0; i < node.rectValues.size(); ++i)
            node.rectValues[i] = ReadVector2(r->value(kRectFields[i].key, Json()), node.rectValues[i]);
    } else if (auto t = j.find("transform"); t != j.end()) {
        node.position = ReadVector3(t->value("position", Json()), node.position);
        node.rotation = ReadVector3(t->value("rotation", Json()), node.rotation);
        node.scale = ReadVector3(t->value("scale", Json()), node.scale);
    }
    for (const Json& c : j.value("components", Json::array())) {
        Node::ComponentData data;
        // at() throws when the type is missing, unlike the optional keys read with value().
        data.type = c.at("type").get<std::string>();
        data.fields = c;
        data.fields.erase("type");
        node.components.push_back(std::move(data));
    }
    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) throw std::runtime_error("children must be a list");
        // The new child's reference stays valid through the recursion, which appends to the
        // child's own list and not to this one.
        for (const Json& child : *children) ParseNode(child, node.children.emplace_back(), depth + 1);
    }
}

// Leaves out values equal to the parser's defaults, such as active, layer 0 and the tag
// "Untagged"; ParseNode puts them back. Placement is written in full.
Json NodeToJson(const Node& node) {
    Json j;
    j["name"] = node.name;
    if (!node.active) j["active"] = false;
    // Layer 5 is written as "UI", while a layer without a name, such as 3, is written as its
    // number. ParseNode accepts both.
    if (node.layer != 0)
        j["layer"] = Layers::NameOf(node.layer).empty() ? Json(node.layer) : Json(Layers::NameOf(node.layer));
    if (node.tag != "Untagged") j["tag"] = node.tag;
    auto v2 = [](Vector2 v) { return Json::array({v.x, v.y}); };
    auto v3 = [](Vector3 v) { return Json::array({v.x, v.y, v.z}); };
    if (node.rect) {
        Json& rect = j["rect"] = Json::object();
        for (size_t i = 0; i < node.rectValues.size(); ++i) rect[kRectFields[i].key] = v2(node.rectValues[i]);
    } else {
        j["transform"] = {{"position", v3(node.position)}, {"rotation", v3(node.rotation)}, {"scale", v3(node.scale)}};
    }
    if (!node.components.empty()) {
        Json list = Json::array();
        for (const auto& c : node.components) {
            // The type goes in first, and the ordered JSON keeps it ahead of the fields.
            Json entry = {{"type", c.type}};
            for (auto it = c.fields.begin(); it != c.fields.end(); ++it) entry[it.key()] = it.value();
            list.push_back(std::move(entry));
        }
        j["components"] = std::move(list);
    }
    if (!node.children.empty()) {
        Json list = Json::array();
        for (const auto& child : node.children) list.push_back(NodeToJson(child));
        j["children"] = std::move(list);
    }
    return j;
}

// --- references: "a/b" by names, "@0/2" by child indices, {"$external": n} outside a captured tree;
// assets by name in the template's bundle, {"$asset": n} held by a captured tree

int ChildIndex(std::string_view text, const std::string& path) {
    int index = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // from_chars stops at the first character that does not fit and accepts a minus sign, so "2x"
    // and "-1" are caught by the end and range checks.
    if (error != std::errc() || end != text.data() + text.size() || index < 0)
        throw std::invalid_argument("bad child index in " + path);
    return index;
}

// Finds the object that a reference names, starting from root. Null comes back both for a null
// reference and for a target that is not there; the caller tells them apart by the JSON. A
// malformed child index throws.
SceneObject* ResolvePath(SceneObject* root, const Json& value, const Node& rootNode) {
    if (value.is_null()) return nullptr;
    if (value.is_object()) {
        // The fallback is the largest size_t, so an object without the key fails the range check.
        size_t index = value.value("$external", static_cast<size_t>(-1));
        auto& captured = rootNode.captured;
        return captured && index < captured->externals.size() ? captured->externals[index].Get() : nullptr;
    }
    std::string path = value.get<std::string>();
    // An empty path is the root itself, as IndexPath writes it.
    if (path.empty()) return root;
    if (path.front() != '@') {
        Transform* t = root->GetTransform()->Find(path);
        return t ? t->GetSceneObject() : nullptr;
    }
    Transform* t = root->GetTransform();
    // For "@0/2" the first round reads "0" up to the slash at 2 and moves pos to 3; the second
    // reads "2" to the end and sets pos to 4, which ends the loop. A null child ends it as well.
    size_t pos = 1;
    while (t && pos < path.size()) {
        size_t slash = path.find('/', pos);
        t = t->GetChild(ChildIndex(std::string_view(path).substr(pos, slash - pos), path));
        pos = slash == std::string::npos ? path.size() : slash + 1;
    }
    return t ? t->GetSceneObject() : nullptr;
}

// The asset a reference names; throws when there is none to be had.
template <BundleAsset T>
std::shared_ptr<T> ResolveAsset(const Json& value, const Node& rootNode, AssetBundle* bundle) {
    // An explicit null is a valid reference to no asset; the other ways of getting none throw.
    if (value.is_null()) return nullptr;
    if (value.is_object()) {
        size_t index = value.value("$asset", static_cast<size_t>(-1));
        auto& captured = rootNode.captured;
        if (!captured || index >= captured->assets.size())
            throw std::invalid_argument("no captured asset " + value.dump());
        // The cast is unchecked. It relies on the reading component visiting the same field with
        // the same type as when it was captured.
        return std::static_pointer_cast<T>(captured->assets[index]);
    }
    const std::string name = value.get<std::string>();
    // The bundle is null if the template belongs to none or its bundle has gone.
    if (!bundle) throw std::invalid_argument("no bundle to load " + name + " from");
    auto asset = bundle->LoadAsset<T>(name);
    if (!asset) throw std::invalid_argument("the bundle has no such asset: " + name);
    return asset;
}

// Hands a component's fields their values from the template's JSON while the component runs
// SerializeFields. It holds references to the fields, the root node and the place name, so it must
// not outlive them; BuildWithFields makes one per component.
class FieldReader final : public FieldVisitor {
public:
    FieldReader(const Json& fields, SceneObject* root, const Node& rootNode, AssetBundle* bundle,
                const std::string& where)
        : fields_(fields), root_(root), rootNode_(rootNode), bundle_(bundle), where_(where) {}
    using FieldVisitor::operator();
    void operator()(std::string_view key, bool& v) override { Read(key, v); }
    void operator()(std::string_view key, int& v) override { Read(key, v); }
    // Goes through ReadFloat instead of Read to get the range check.
    void operator()(std::string_view key, float& v) override {
        Field(key, [&](const Json& j) { v = ReadFloat(j); });
    }
    void operator()(std::string_view key, std::string& v) override { Read(key, v); }
    void operator()(std::string_view key, std::vector<std::string>& v) override { Read(key, v); }
    void operator()(std::string_view key, Vector2& v) override {
        Field(key, [&](const Json& j) { v = ReadVector2(j, v); });
    }
    void operator()(std::string_view key, std::vector<Vector2>& v) override {
        Field(key, [&](const Json& j) {
            if (!j.is_array()) throw std::invalid_argument("not a list: " + j.dump());
            // The list is built aside, so an item that throws leaves the field's old list whole.
            std::vector<Vector2> list;
            for (const Json& item : j) list.push_back(ReadVector2(item, {}));
            v = std::move(list);
        });
    }
    void operator()(std::string_view key, Vector3& v) override {
        Field(key, [&](const Json& j) { v = ReadVector3(j, v); });
    }
    void operator()(std::string_view key, std::shared_ptr<Mesh>& v) override {
        Field(key, [&](const Json& j) { v = ResolveAsset<Mesh>(j, rootNode_, bundle_); });
    }
    void operator()(std::string_view key, std::vector<std::shared_ptr<Material>>& v) override {
        Field(key, [&](const Json& j) {
            if (!j.is_array()) throw std::invalid_argument("not a list: " + j.dump());
            std::vector<std::shared_ptr<Material>> materials;
            for (const Json& item : j) {
                // Caught per item, so one missing material does not cost the whole list. The null
                // holds its place and keeps the later materials at their indices.
                try {
                    materials.push_back(ResolveAsset<Material>(item, rootNode_, bundle_));
                } catch (const std::exception& e) {
                    Debug::LogWarning(where_ + ": field " + std::string(key) + ": " + e.what());
                    materials.push_back(nullptr);
                }
            }
            v = std::move(materials);
        });
    }
    void operator()(std::string_view key, Color& v) override {
        Field(key, [&](const Json& j) {
            // Three numbers mean an opaque colour, and a fourth gives the alpha.
            if (j.is_array() && j.size() >= 3)
                v = {ReadFloat(j[0]), ReadFloat(j[1]), ReadFloat(j[2]), j.size() > 3 ? ReadFloat(j[3]) : 1.0f};
            else if (j.is_string())
                v = ParseHex(j.get<std::string>());
            else
                throw std::invalid_argument("not a colour: " + j.dump());
        });
    }

protected:
    void Reference(std::string_view key, const std::function<void(SceneObject*)>& assign,
                   const std::function<SceneObject*()>&) override {
        Field(key, [&](const Json& j) {
            SceneObject* target = ResolvePath(root_, j, rootNode_);
            // An unresolved reference is reported and assigned as null, so it does clear the
            // field. An explicit null does the same without a warning.
            if (!target && !j.is_null())
                Debug::LogWarning(where_ + ": no object at " + j.dump() + " for " + std::string(key));
            assign(target);
        });
    }
    void ReferenceList(std::string_view key, const std::function<void(const std::vector<SceneObject*>&)>& assign,
                       const std::function<std::vector<SceneObject*>()>&) override {
        Field(key, [&](const Json& j) {
            if (!j.is_array()) throw std::invalid_argument("not a list: " + j.dump());
            std::vector<SceneObject*> targets;
            // Targets that are not found stay in the list as null, which preserves the positions
            // of the others.
            for (const Json& item : j) targets.push_back(ResolvePath(root_, item, rootNode_));
            assign(targets);
        });
    }

private:
    // Reads one field present in the template; a bad value is reported and the field keeps its value.
    template <class F>
    void Field(std::string_view key, F&& read) {
        auto it = fields_.find(key);
        // A key absent from the template leaves the component's own default in place.
        if (it == fields_.end()) return;
        try {
            read(*it);
        } catch (const std::exception& e) {
            Debug::LogWarning(where_ + ": field " + std::string(key) + ": " + e.what());
        }
    }
    // For types the JSON library converts itself; a value of the wrong type throws there and Field
    // reports it.
    template <class T>
    void Read(std::string_view key, T& v) {
        Field(key, [&v](const Json& j) { v = j.get<T>(); });
    }
    static Color ParseHex(const std::string& text) {
        std::string_view hex(text);
        if (hex.starts_with('#')) hex.remove_prefix(1);
        uint32_t value = 0;
        auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // Besides the length, the whole text must have been consumed, since from_chars stops
        // quietly at a character that is not hexadecimal.
        if ((hex.size() != 6 && hex.size() != 8) || error != std::errc() || end != hex.data() + hex.size())
            throw std::invalid_argument("not a colour: " + text);
        // Six digits get an alpha of 255: "FF8000" becomes 0xFF8000FF, thus red 255, green 128,
        // blue 0.
        if (hex.size() == 6) value = (value << 8) | 0xFF;
        return Rgba8{uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)}.ToColor();
    }
    const Json& fields_;
    SceneObject* root_;
    const Node& rootNode_;
    AssetBundle* bundle_;
    const std::string& where_;
};

// Builds the path by climbing from the object to root, so the object must be root or lie below it.
// For the third child of root's first child it collects 2, then 0, and writes them in reverse as
// "@0/2". Indices find the right object even among siblings of the same name.
std::string IndexPath(const SceneObject* root, const SceneObject* object) {
    std::vector<int> indices;
    for (const Transform* t = object->GetTransform(); t != root->GetTransform(); t = t->Parent())
        indices.push_back(t->GetSiblingIndex());
    std::string path = "@";
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        path += (path.size() > 1 ? "/" : "") + std::to_string(*it);
    return path == "@" ? "" : path;
}

// The counterpart of FieldReader: it records a component's values as JSON that the reader accepts.
// The visitor interface passes the values as mutable references, but here they are just read.
// Objects outside the tree and assets go into captured, and the JSON holds their index.
class FieldWriter final : public FieldVisitor {
public:
    FieldWriter(Json& fields, const SceneObject* root, Node::Captured& captured)
        : fields_(fields), root_(root), captured_(captured) {}
    using FieldVisitor::operator();
    void operator()(std::string_view key, bool& v) override { fields_[std::string(key)] = v; }
    void operator()(std::string_view key, int& v) override { fields_[std::string(key)] = v; }
    void operator()(std::string_view key, float& v) override { fields_[std::string(key)] = v; }
    void operator()(std::string_view key, std::string& v) override { fields_[std::string(key)] = v; }
    void operator()(std::string_view key, std::vector<std::string>& v) override { fields_[std::string(key)] = v; }
    void operator()(std::string_view key, Vector2& v) override { fields_[std::string(key)] = {v.x, v.y}; }
    void operator()(std::string_view key, std::vector<Vector2>& v) override {
        Json list = Json::array();
        for (const Vector2& item : v) list.push_back({item.x, item.y});
        fields_[std::string(key)] = std::move(list);
    }
    void operator()(std::string_view key, Vector3& v) override { fields_[std::string(key)] = {v.x, v.y, v.z}; }
    void operator()(std::string_view key, Color& v) override { fields_[std::string(key)] = {v.r, v.g, v.b, v.a}; }
    void operator()(std::string_view key, std::shared_ptr<Mesh>& v) override { fields_[std::string(key)] = Asset(v); }
    void operator()(std::string_view key, std::vector<std::shared_ptr<Material>>& v) override {
        Json list = Json::array();
        for (const auto& material : v) list.push_back(Asset(material));
        fields_[std::string(key)] = std::move(list);
    }

protected:
    void Reference(std::string_view key, const std::function<void(SceneObject*)>&,
                   const std::function<SceneObject*()>& current) override {
        // Uses the getter and ignores the setter; FieldReader does the opposite.
        fields_[std::string(key)] = Path(current());
    }
    void ReferenceList(std::string_view key, const std::function<void(const std::vector<SceneObject*>&)>&,
                       const std::function<std::vector<SceneObject*>()>& current) override {
        Json list = Json::array();
        for (SceneObject* o : current()) list.push_back(Path(o));
        fields_[std::string(key)] = std::move(list);
    }

private:
    Json Path(const SceneObject* target) {
        if (!target) return nullptr;
        // A target inside the tree is stored as a path, so a copy refers to its own counterpart.
        // One outside is stored by identity, so the copy shares it with the original.
        if (target->GetTransform()->IsChildOf(root_->GetTransform())) return IndexPath(root_, target);
        captured_.externals.emplace_back(const_cast<SceneObject*>(target));
        // The doubled braces make a JSON object with one key; single braces would make a list.
        return {{"$external", captured_.externals.size() - 1}};
    }
    Json Asset(std::shared_ptr<void> asset) {
        if (!asset) return nullptr;
        captured_.assets.push_back(std::move(asset));
        return {{"$asset", captured_.assets.size() - 1}};
    }
    Json& fields_;
    const SceneObject* root_;
    Node::Captured& captured_;
};

// Records one object and its subtree, with its own active flag and local placement instead of the
// inherited ones. Children are taken in sibling order, which the index paths written by the fields
// depend on.
void CaptureNode(const SceneObject* object, const SceneObject* root, Node& node, Node::Captured& captured) {
    node.name = object->Name();
    node.active = object->ActiveSelf();
    node.layer = object->Layer();
    node.tag = object->Tag();
    Transform* t = object->GetTransform();
    if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        node.rect = true;
        for (size_t i = 0; i < node.rectValues.size(); ++i) {
            const RectField& field = kRectFields[i];
            node.rectValues[i] = (rt->*field.get)();
        }
    } else {
        node.position = t->LocalPosition();
        node.rotation = t->LocalEulerAngles();
        node.scale = t->LocalScale();
    }
    for (const auto& c : object->Components()) {
        // The transform is in the component list too, but its placement is already in the node.
        if (c.get() == t) continue;
        // Without a registered name the component could not be created again from the template.
        if (c->TypeName().empty()) {
            Debug::LogWarning("Object " + object->Name() +
                              " has a component of an unregistered type; it is not copied.");
            continue;
        }
        Node::ComponentData data{std::string(c->TypeName()), Json::object()};
        FieldWriter writer(data.fields, root, captured);
        c->SerializeFields(writer);
        node.components.push_back(std::move(data));
    }
    for (int i = 0; i < t->ChildCount(); ++i)
        CaptureNode(t->GetChild(i)->GetSceneObject(), root, node.children.emplace_back(), captured);
}

// A component whose fields wait for the second pass. fields points into the Node tree, and where
// names the object and component for warnings.
struct Pending {
    Component* component;
    const Json* fields;
    SceneObject* referenceRoot;
    std::string where;
};

// The roots of copies being built: destroyed unless kept, so that a template that fails as a
// whole (a component that cannot be made) leaves nothing behind.
class PartialTrees {
public:
    PartialTrees() = default;
    PartialTrees(const PartialTrees&) = delete;
    PartialTrees& operator=(const PartialTrees&) = delete;
    ~PartialTrees() {
        // Runs during stack unwinding as well, which is how a failed build gets cleaned up.
        for (auto& root : roots_) Object::DestroyNow(root.Get());
    }
    SceneObject* Add(SceneObject* root) {
        roots_.emplace_back(root);
        return root;
    }
    // Forgets the roots without destroying them; to be called once nothing more can fail.
    void Keep() { roots_.clear(); }

private:
    std::vector<Ref<SceneObject>> roots_;
};

// The first pass: sets up the object, adds its components and creates its children, reading no
// component fields. It must run inside a World::Construction, so that SetActive and Add run no
// handlers on a half-built tree.
void Fill(const Node& node, SceneObject* object, SceneObject* referenceRoot, std::vector<Pending>& pending) {
    // The outermost object starts as the reference root. A node made from another template becomes
    // the root for everything below it, so the paths written in that template still fit.
    if (!referenceRoot || node.referenceRoot) referenceRoot = object;
    object->SetLayer(node.layer);
    object->SetTag(node.tag);
    object->SetActive(node.active);
    Transform* t = object->GetTransform();
    if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        for (size_t i = 0; i < node.rectValues.size(); ++i) {
            const RectField& field = kRectFields[i];
            (rt->*field.set)(node.rectValues[i]);
        }
    } else {
        t->SetLocalPosition(node.position);
        t->SetLocalEulerAngles(node.rotation);
        t->SetLocalScale(node.scale);
    }
    for (const auto& data : node.components) {
        Component* c = object->Add(data.type);
        // An unknown component type is logged and skipped; the rest of the object is still built.
        if (!c) {
            Debug::LogError("Unknown component type " + data.type + " on " + node.name);
            continue;
        }
        pending.push_back({c, &data.fields, referenceRoot, node.name + "/" + data.type});
    }
    // Each child is appended to its parent in node order, so sibling indices match those in the
    // template.
    for (const auto& child : node.children)
        Fill(child, SceneObject::Create(child.name, t, child.rect), referenceRoot, pending);
}

SceneObject* BuildWithFields(const Node& root, AssetBundle* bundle, Transform* parent, PartialTrees& trees) {
    std::vector<Pending> pending;
    // Registered with trees before being filled, so an exception in Fill still leaves a root to
    // clean up.
    SceneObject* object = trees.Add(SceneObject::Create(root.name, parent, root.rect));
    Fill(root, object, nullptr, pending);
    for (const Pending& p : pending) {
        // Paths start at the component's own reference root, but root is passed as well because it
        // holds the captured objects and assets.
        FieldReader reader(*p.fields, p.referenceRoot, root, bundle, p.where);
        // Fields that cannot be read cost this component its remaining values, not the whole tree.
        try {
            p.component->SerializeFields(reader);
        } catch (const std::exception& e) {
            Debug::LogWarning(p.where + ": fields not read: " + e.what());
        }
    }
    return object;
}

// The inner scope closes the construction before the new object is woken. If building throws,
// trees is destroyed ahead of construction, so the partial copy is removed while the world is
// still constructing.
SceneObject* InstantiateNode(const Node& root, const std::string& name, AssetBundle* bundle, Transform* parent) {
    SceneObject* object = nullptr;
    {
        World::Construction construction;
        PartialTrees trees;
        object = BuildWithFields(root, bundle, parent, trees);
        object->SetName(name + "(Clone)");
        trees.Keep();
    }
    World::Get().WakeBuilt(object);
    return object;
}

}  // namespace

// Exceptions from the JSON library and from ParseNode end here and become the error message.
// Templates named inside are read while parsing, so a missing one fails now and not when
// instantiating.
Result<std::shared_ptr<const Template>> Template::Parse(std::string_view json, std::string name) {
    try {
        auto t = std::shared_ptr<Template>(new Template());
        t->name_ = std::move(name);
        t->root_ = std::make_unique<Node>();
        ParseNode(Json::parse(json), *t->root_);
        return std::shared_ptr<const Template>(std::move(t));
    } catch (const std::exception& e) {
        return Error{e.what()};
    }
}

std::shared_ptr<const Template> Template::Capture(const SceneObject* root) {
    auto t = std::shared_ptr<Template>(new Template());
    t->name_ = root->Name();
    t->root_ = std::make_unique<Node>();
    // Filled while the nodes are captured and attached to the root node afterwards.
    auto captured = std::make_shared<Node::Captured>();
    CaptureNode(root, root, *t->root_, *captured);
    t->root_->captured = std::move(captured);
    return t;
}

std::string Template::ToJson(int indent) const { return NodeToJson(*root_).dump(indent); }

// The template does not keep its bundle alive; the result is null once the bundle is gone.
std::shared_ptr<AssetBundle> Template::Bundle() const { return bundle_.lock(); }

SceneObject* Instantiate(const Template& source, Transform* parent) {
    // Held as a shared pointer for the whole call, so the bundle outlasts the reading of the
    // fields.
    const std::shared_ptr<AssetBundle> bundle = source.Bundle();
    return InstantiateNode(source.Root(), source.Name(), bundle.get(), parent);
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
    // The copy goes through a temporary template: objects and components are new, while assets and
    // objects outside the tree are shared. The template lives until the fields have been read,
    // which the pointers into its nodes need.
    auto copy = Template::Capture(original);
    return Instantiate(*copy, parent);
}

Result<std::vector<SceneObject*>> InstantiateScene(std::string_view json, AssetBundle* bundle) {
    std::vector<Node> roots;
    try {
        Json document = Json::parse(json);
        // Every root is parsed before the first object is created, so malformed JSON leaves the
        // scene untouched.
        for (const Json& object : document.at("objects")) ParseNode(object, roots.emplace_back());
    } catch (const std::exception& e) {
        return Error{e.what()};
    }
    std::vector<SceneObject*> built;
    try {
        // One construction and one PartialTrees cover all roots: if the third fails, the first two
        // are destroyed too, before the handler below returns the error.
        World::Construction construction;
        PartialTrees trees;
        for (const Node& root : roots) built.push_back(BuildWithFields(root, bundle, nullptr, trees));
        trees.Keep();
    } catch (const std::exception& e) {
        return Error{e.what()};
    }
    std::vector<Ref<SceneObject>> handles(built.begin(), built.end());  // one root's awake may destroy another
    // Waking starts after the last root is built, so an awake handler can already find objects of
    // the other roots.
    for (const auto& object : handles) World::Get().WakeBuilt(object);
    return built;
}

}  // namespace engine
