// A part painted freely: its renderer draws its own copy of its first material, whose texture slot
// holds a texture the brushes paint into (Painting.h), found on the part's surface through its mesh
// collider. PaintHistory keeps the states before each stroke of every paintable, for undo and redo.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Paint/Painting.h"
#include "engine/Render/Material.h"
#include "engine/Render/Texture.h"

namespace engine {

class MeshCollider;

struct PaintableSettings {
    std::string slot = "_MainTex";  // the material's texture property painted into
    int width = 512;
    int height = 512;
    Color clearColor = Color::Clear();
    int undoStates = 5;  // states kept for undo, the oldest dropped first
};

class Paintable final : public Behaviour {
public:
    ENGINE_COMPONENT(Paintable)

    // Makes the set-up: the renderer's own material copy with a new texture of the settings, cleared,
    // in the slot, and a mesh collider when the object has none. A second call does nothing.
    void Activate(const PaintableSettings& settings);
    bool Activated() const { return texture_ != nullptr; }
    const PaintableSettings& Settings() const { return settings_; }
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    // The surface brushes reach, in the object's space (empty before Activate).
    PaintSurface Surface() const;

    // A stamp whose centre, radius and normal are given in world space.
    void Paint(BrushStamp stamp);
    void Fill(Color color, float opacity);
    // Keeps the present pixels in the history as the state to undo to.
    void StoreState();
    // Back to the clear colour, with no states left in the history.
    void ClearPaint();
    // The image's pixels, tinted (multiplied), in place of the texture's, sampled to its size.
    void Replace(const Texture2D& image, Color tint = Color::White());
    std::vector<uint8_t> EncodeToPNG() const;

protected:
    // Gives the renderer back its material, removes the collider it added and its states.
    void OnDestroy() override;

private:
    PaintableSettings settings_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Material> sharedMaterial_;  // the renderer's material before the copy
    Ref<MeshCollider> collider_;                // may go first when the object is destroyed
    bool addedCollider_ = false;
};

// The states of every paintable, newest last: undo and redo step through them one stroke at a time,
// across all paintables. A paintable keeps at most its settings' number of undo states.
class PaintHistory {
public:
    PaintHistory() = delete;
    static bool CanUndo();
    static bool CanRedo();
    static void Undo();
    static void Redo();
    // Forgets every state (at Engine::Reset).
    static void Reset();

private:
    friend class Paintable;
    static void Store(Paintable& target);
    static void Forget(const Paintable& target);
};

}  // namespace engine
