/*
 * Gives an object a texture of its own to paint on, and keeps undo and redo states for it.
 * Activate creates the texture, shows it through a private copy of the first material and ensures
 * a mesh collider, whose mesh serves as the surface for stamps. Until then the painting methods do
 * nothing. The history is two process-wide stacks of full pixel copies shared by all Paintables;
 * they hold raw pointers, so a target must be forgotten before it goes away.
 */
#include "engine/Paint/Paintable.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Paintable)

void Paintable::Activate(const PaintableSettings& settings) {
    // A second call changes nothing, and its settings are ignored.
    if (texture_) return;
    settings_ = settings;
    texture_ = std::make_shared<Texture2D>(std::max(1, settings.width), std::max(1, settings.height));
    texture_->name = GetSceneObject()->Name() + " (Paint)";
    // Needs texture_ and settings_ in place, as it fills the one with the clear color of the
    // other.
    ClearPaint();
    if (auto* renderer = Get<Renderer>(); renderer && renderer->SharedMaterial()) {
        std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
        sharedMaterial_ = materials.front();
        // Other renderers may use the same material, so the paint goes into a copy. The original
        // is kept for OnDestroy to put back.
        auto own = std::make_shared<Material>(*sharedMaterial_);
        own->SetTexture(settings.slot, texture_);
        materials.front() = std::move(own);
        renderer->SetSharedMaterials(std::move(materials));
    }
    collider_ = Get<MeshCollider>();
    if (!collider_) {
        collider_ = GetSceneObject()->Add<MeshCollider>();
        // Remembered so that OnDestroy removes only a collider added here.
        addedCollider_ = true;
    }
    // A collider that already has a mesh keeps it.
    if (!collider_->SharedMesh())
        if (auto* source = Get<MeshSource>(); source && source->sharedMesh)
            collider_->SetSharedMesh(source->sharedMesh);
}

PaintSurface Paintable::Surface() const {
    if (!collider_) return {};
    return {collider_->Vertices(), collider_->Uv(), collider_->Triangles()};
}

void Paintable::Paint(BrushStamp stamp) {
    if (!texture_) return;
    const Transform* transform = GetTransform();
    const Vector3 scale = transform->LossyScale();
    // Dividing by the largest axis keeps the brush within its world radius: at scale (2, 1, 1) a
    // radius of 1 becomes 0.5, which reaches 1 along x and 0.5 along y and z. The 1e-6 prevents
    // division by zero for an object scaled to nothing.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 1e-6f});
    const Vector3 center = transform->InverseTransformPoint(stamp.center);
    // Transforming two points and subtracting cancels the translation, leaving a direction. This
    // needs the world-space center, so stamp.center is overwritten only afterwards.
    stamp.normal = transform->InverseTransformPoint(stamp.center + stamp.normal) - center;
    stamp.center = center;
    stamp.radius /= largest;
    // A stamp that changed no texel skips Apply.
    if (!PaintStamp(*texture_, Surface(), stamp).Empty()) texture_->Apply();
}

void Paintable::Fill(Color color, float opacity) {
    if (texture_) FillTexture(*texture_, color, opacity);
}

void Paintable::StoreState() {
    if (texture_) PaintHistory::Store(*this);
}

void Paintable::ClearPaint() {
    if (!texture_) return;
    // Drops this target's undo and redo states, so clearing cannot be undone.
    PaintHistory::Forget(*this);
    std::vector<Rgba8> pixels(texture_->GetPixels32().size(), Rgba8::FromColor(settings_.clearColor));
    texture_->SetPixels32(std::move(pixels));
    texture_->Apply();
}

void Paintable::Replace(const Texture2D& image, Color tint) {
    if (!texture_ || image.Width() <= 0 || image.Height() <= 0) return;
    const int width = texture_->Width(), height = texture_->Height();
    const std::span<Rgba8> pixels = texture_->MutablePixels32();
    const std::vector<Rgba8>& source = image.GetPixels32();
    for (int y = 0; y < height; ++y) {
        // Picks the source row by integer scaling: an image 4 rows high on a texture of 8 gives
        // rows 0, 0, 1, 1, 2, 2, 3, 3. The result stays below the image's height because y is
        // below height.
        const int sy = y * image.Height() / height;
        for (int x = 0; x < width; ++x) {
            const Color c = source[static_cast<size_t>(sy) * image.Width() + x * image.Width() / width].ToColor();
            pixels[static_cast<size_t>(y) * width + x] =
                Rgba8::FromColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
    }
    texture_->Apply();
}

std::vector<uint8_t> Paintable::EncodeToPNG() const {
    return texture_ ? texture_->EncodeToPNG() : std::vector<uint8_t>{};
}

void Paintable::OnDestroy() {
    PaintHistory::Forget(*this);
    // Restores the original only while the first material still shows this texture, so a material
    // assigned since then is not overwritten.
    if (auto* renderer = Get<Renderer>(); renderer && sharedMaterial_ && !renderer->SharedMaterials().empty() &&
                                          renderer->SharedMaterial()->GetTexture(settings_.slot) == texture_) {
        std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
        materials.front() = sharedMaterial_;
        renderer->SetSharedMaterials(std::move(materials));
    }
    if (addedCollider_ && collider_) Object::Destroy(collider_);
}

// --- history

namespace {
// One full copy of a target's pixels. The pointer does not own the target; Forget removes the
// states before the target is destroyed.
struct PaintState {
    Paintable* target;
    std::vector<Rgba8> pixels;
};
std::vector<PaintState>& UndoStates() {
    static std::vector<PaintState> states;
    return states;
}
std::vector<PaintState>& RedoStates() {
    static std::vector<PaintState> states;
    return states;
}

// Moves the newest state of `from` to the texture, and the texture's pixels as a state to `to`.
void Step(std::vector<PaintState>& from, std::vector<PaintState>& to) {
    if (from.empty()) return;
    PaintState state = std::move(from.back());
    from.pop_back();
    Texture2D& texture = *state.target->GetTexture();
    // Copied before SetPixels32 replaces them; pushed onto the other stack, they let the opposite
    // step return here.
    std::vector<Rgba8> present = texture.GetPixels32();
    texture.SetPixels32(std::move(state.pixels));
    texture.Apply();
    to.push_back({state.target, std::move(present)});
}
}  // namespace

bool PaintHistory::CanUndo() { return !UndoStates().empty(); }
bool PaintHistory::CanRedo() { return !RedoStates().empty(); }
void PaintHistory::Undo() { Step(UndoStates(), RedoStates()); }
void PaintHistory::Redo() { Step(RedoStates(), UndoStates()); }

void PaintHistory::Reset() {
    UndoStates().clear();
    RedoStates().clear();
}

void PaintHistory::Store(Paintable& target) {
    // New paint makes the redo states outdated, for every target, as the stacks are shared.
    RedoStates().clear();
    auto& states = UndoStates();
    states.push_back({&target, target.GetTexture()->GetPixels32()});
    // The limit counts per target, and the oldest state of this target goes first. With undoStates
    // 3, a fourth state makes the count 4 and removes the first; with 0, the state just stored is
    // dropped at once.
    const auto count = std::count_if(states.begin(), states.end(), [&](const auto& s) { return s.target == &target; });
    if (count > std::max(0, target.Settings().undoStates))
        states.erase(std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.target == &target; }));
}

void PaintHistory::Forget(const Paintable& target) {
    for (auto* states : {&UndoStates(), &RedoStates()})
        std::erase_if(*states, [&](const PaintState& s) { return s.target == &target; });
}

}  // namespace engine
