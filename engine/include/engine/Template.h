// Object templates: object trees described as JSON documents, and the copies made from them.
//
// A template document is one node:
//   {
//     "name": "MessageBoxView",              // object name
//     "active": true,                        // optional, default true
//     "layer": "UI",                         // optional, layer name or number
//     "tag": "Untagged",                     // optional
//     "rect": {                              // a RectTransform; optional keys, defaults shown
//       "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//       "anchoredPosition": [0, 0], "sizeDelta": [100, 100]
//     },
//     "transform": {                         // or a plain Transform
//       "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]   // rotation in degrees
//     },
//     "components": [
//       { "type": "Text", "text": "标题", "fontSize": 72 },
//       { "type": "MessageBoxView", "titleText": "Card/Title" },  // reference: path from the root
//       { "type": "MeshSource", "mesh": "car/body.gltf" },        // asset references: names in the
//       { "type": "MeshRenderer", "materials": ["car/paint.mat", null] }   // template's own bundle
//     ],
//     "children": [ { "name": "Card", ... } ]
//   }
// A node may instead be made from another template resource: { "template": "UI/InfoTipsView" },
// optionally with its own "name".
// Components are created by registered type name (ComponentRegistry) and read their fields through
// SerializeFields. A reference is a path of names relative to the template root; "" is the root.
// An asset reference names an asset of the bundle the template was loaded from (AssetBundle.h,
// "Names"; a material brings its textures from there too) and is looked up when a copy is built;
// null names none. Unknown component types and fields are reported and skipped, and so are fields
// whose values do not read (a colour "#GGGGGG", a child index "@x", an asset the bundle lacks, or any
// asset for a template not from a bundle). A material that cannot be had leaves its place in the
// list empty, so that the others still match their sub-meshes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace engine {

class SceneObject;
class Transform;
class AssetBundle;

class Template {
public:
    // Parses a template document; an error with a message on a malformed one.
    static Result<std::shared_ptr<const Template>> Parse(std::string_view json, std::string name);
    // Captures a live object tree (its active flags, placement, components and fields).
    static std::shared_ptr<const Template> Capture(const SceneObject* root);

    const std::string& Name() const { return name_; }
    std::string ToJson(int indent = 2) const;

    struct Node;
    const Node& Root() const { return *root_; }
    // The open bundle the template was loaded from; null for one from elsewhere or a bundle since destroyed.
    std::shared_ptr<AssetBundle> Bundle() const;
    ~Template();

private:
    friend class AssetBundle;
    Template() = default;
    std::string name_;
    std::unique_ptr<Node> root_;
    std::weak_ptr<AssetBundle> bundle_;  // where asset references are looked up
};

// Builds a copy of the template, named after it with "(Clone)", as a child of parent (keeping the
// template's local placement) or as a scene root. Its behaviours wake once the whole tree exists.
// When the copy cannot be built as a whole (a component's constructor throws), nothing of it stays
// and the exception goes on to the caller.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);
// Copies a live object tree the same way; references inside the tree point into the copy,
// references outside it keep pointing at the same objects.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);

// Builds a scene document {"objects": [node, ...]}: every root keeps its name, and nothing wakes
// before all roots exist. An error with a message on a malformed document or one that cannot be
// built as a whole; nothing of it stays then. Asset references are looked up in the bundle given.
Result<std::vector<SceneObject*>> InstantiateScene(std::string_view json, AssetBundle* bundle = nullptr);

}  // namespace engine
