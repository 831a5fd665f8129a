// DecalHelper: editing the selected layer.
#include <cmath>

#include "Common/GlowMask.h"
#include "Helper/CameraHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/DecalBuilder.h"
#include "Helper/DecalHelper.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Material.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

using namespace engine;

engine::Event<> DecalHelper::OnAffectPartialChanged;

namespace {

// The slot must lie inside DecalBehaviours, so a selection of -1 must not reach this. An empty
// slot gives null, which callers have to test wherever a twin may be missing.
Decal* At(int slot) { return DecalHelper::DecalBehaviours[static_cast<size_t>(slot)].Get(); }

// Empty slots are skipped, so that Move can treat layers with and without a twin alike.
void ShiftQueue(Decal* decal, int offset) {
    if (!decal) return;
    if (auto material = decal->GetSceneObject()->Get<MeshRenderer>()->GetMaterial())
        material->SetRenderQueue(material->GetRenderQueue() + offset);
}

}  // namespace

// These three go from the selected slot to its layer: with HitIndex 5, Index() is 2, the decal is
// in slot 4 and the twin in slot 5. With HitIndex 4 they give the same results.
Configs::DecalConfig& DecalHelper::Selected() { return *(*Decals)[static_cast<size_t>(Index())]; }
Decal* DecalHelper::SelectedDecal() { return At(2 * Index()); }
Decal* DecalHelper::Twin() { return At(2 * Index() + 1); }

// The decal may sit in either slot of the selected layer. XOR with 1 finds its partner, 4 to 5 and
// 5 to 4, so moving the twin also places the layer's own decal.
void DecalHelper::BuildWithTwin(Decal* decal, bool waiting) {
    DecalBuilder::BuildDecal(decal, waiting);
    if (!Selected().Symmetry) return;
    Decal* other = At(IndexOf(decal) ^ 1);
    if (other) SymmetryDecal(decal, other, true);
}

// Starts with the selected slot and goes on to its partner only when the layer is symmetric.
void DecalHelper::UpdateDecalCollider() {
    for (int slot : {HitIndex, HitIndex ^ 1}) {
        Decal* decal = At(slot);
        if (decal && decal->meshCollider) decal->meshCollider->SetSharedMesh(decal->mesh);
        if (!Selected().Symmetry) break;
    }
}

// The decal keeps its own rotation; pose.Angle is not read.
void DecalHelper::MoveDecal(const Configs::DecalConfig& pose) {
    Decal* decal = At(HitIndex);
    decal->NextTarget(pose.Position, pose.Forward, decal->rotateAngle);
    BuildWithTwin(decal, false);
    Selected().Position = pose.Position;
    Selected().Forward = pose.Forward;
    OnAffectPartialChanged.Invoke();
}

// Works on slot 2i even when the twin is selected; the twin follows through BuildWithTwin. The
// record reads the size back from the decal after UpdateBounds and the build.
void DecalHelper::ScaleDecal(Vector3 size) {
    Decal* decal = SelectedDecal();
    decal->size = size;
    decal->UpdateBounds();
    BuildWithTwin(decal, true);
    Selected().Size = decal->size;
    OnAffectPartialChanged.Invoke();
}

void DecalHelper::RotateDecal(float angle) {
    Decal* decal = SelectedDecal();
    decal->rotateAngle = angle;
    // Position and direction are passed back unchanged, so that only the angle differs.
    decal->NextTarget(decal->GetTransform()->Position(), decal->GetTransform()->Forward(), angle);
    BuildWithTwin(decal, true);
    Selected().Angle = angle;
    OnAffectPartialChanged.Invoke();
}

void DecalHelper::ChangeColor(Color color, Color subColor) {
    Configs::DecalConfig& record = Selected();
    std::vector<SceneObject*> targets;
    for (Decal* decal :
         record.Symmetry ? std::vector<Decal*>{SelectedDecal(), Twin()} : std::vector<Decal*>{At(HitIndex)}) {
        if (!decal) continue;
        decal->color = color;
        targets.push_back(decal->GetSceneObject());
        // A mask needs at least one entry here, as front() is read without a test.
        if (auto* mask = decal->GetSceneObject()->Get<GlowMask>()) {
            mask->entries.front().glowColor = color;
            mask->Refresh();
        }
    }
    record.Color = HSBColor(color);
    record.SubColor = HSBColor(subColor);
    ColorHelper::ChangeColor(targets, Rgba8::FromColor(color), Rgba8::FromColor(subColor),
                             record.Material.value_or(std::string(ColorHelper::DefaultMaterial)));
}

// The neighbour at index + offset must exist; no bound is checked here. Example: index 1 moved by
// +1 gives i = 2 and j = 4, so slots 2 and 3 trade places with 4 and 5, and a HitIndex of 3
// becomes 5.
void DecalHelper::Move(int offset) {
    const int index = Index();
    const int i = 2 * index, j = i + 2 * offset;
    Configs::DecalConfig& record = Selected();
    Configs::DecalConfig& neighbour = *(*Decals)[static_cast<size_t>(index + offset)];
    // The queue is held both in the record and in each decal's material, so both shift by the same
    // amount.
    record.RenderQueue += offset;
    neighbour.RenderQueue -= offset;
    for (int k : {0, 1}) {
        ShiftQueue(At(i + k), offset);
        ShiftQueue(At(j + k), -offset);
        std::swap(DecalBehaviours[static_cast<size_t>(i + k)], DecalBehaviours[static_cast<size_t>(j + k)]);
    }
    std::swap((*Decals)[static_cast<size_t>(index)], (*Decals)[static_cast<size_t>(index + offset)]);
    HitIndex += 2 * offset;
}

// --- twin mode

void DecalHelper::SetSymmetry(bool) {
    const Configs::DecalConfig& record = Selected();
    // No twin or a mirrored twin becomes a plain twin; a plain twin is removed.
    SetSymmetry(!record.Symmetry || record.Mirror, false);
}

void DecalHelper::SetMirror(bool) {
    const bool mirrored = Selected().Symmetry && Selected().Mirror;
    // No twin or a plain twin becomes a mirrored twin; a mirrored twin is removed.
    SetSymmetry(!mirrored, !mirrored);
}

// The selected decal is the one that survives or serves as the source. If that is the twin and
// symmetry ends, its forward is reversed, because a twin points the opposite way from the layer's
// own decal. The record's flags are written last, since the branches still need the old Symmetry.
void DecalHelper::SetSymmetry(bool symmetry, bool mirror) {
    Configs::DecalConfig& record = Selected();
    const size_t decalSlot = static_cast<size_t>(2 * Index()), twinSlot = decalSlot + 1;
    Decal* decal = At(HitIndex);
    if (symmetry) {
        // An already symmetric layer reuses the partner, so a change of the mirror flag alone
        // creates no decal. The flip goes to the twin slot even when the twin is the selected
        // source.
        Decal* twin = record.Symmetry ? At(HitIndex ^ 1) : MakeTwin(decal);
        if (!record.Symmetry) DecalBehaviours[twinSlot] = twin;
        SetTwinFlip(DecalBehaviours[twinSlot], mirror);
        SymmetryDecal(decal, twin, true);
    } else if (static_cast<size_t>(HitIndex) == twinSlot) {
        // The twin stays and becomes the layer's decal.
        decal->NextTarget(decal->GetTransform()->Position(), -decal->GetTransform()->Forward(), decal->rotateAngle);
        // The survivor may still carry the twin's flip, so its texture scale is set back to
        // normal.
        if (auto material = decal->GetSceneObject()->Get<MeshRenderer>()->GetMaterial())
            material->SetTextureScale("_MainTex", {1, 1});
        DecalBuilder::BuildDecal(decal, false);
        if (decal->meshCollider) decal->meshCollider->SetSharedMesh(decal->mesh);
        // The record held the pose of the decal destroyed below, so it takes over the survivor's.
        record.Position = decal->targetPosition;
        record.Forward = decal->targetForward;
        if (Decal* old = At(static_cast<int>(decalSlot))) Object::DestroyNow(old->GetSceneObject());
        DecalBehaviours[decalSlot] = decal;
        DecalBehaviours[twinSlot] = nullptr;
        // From slot 2i+1 to 2i: the selection stays on the same object, which has changed slots.
        HitIndex -= 1;
    } else {
        if (Decal* twin = At(static_cast<int>(twinSlot))) Object::DestroyNow(twin->GetSceneObject());
        DecalBehaviours[twinSlot] = nullptr;
    }
    record.Symmetry = symmetry;
    record.Mirror = mirror;
}

// --- part limits

void DecalHelper::RebuildLimited(const std::function<void(Decal&)>& change) {
    // Each decal is changed before its own build; the colliders take the finished meshes once at
    // the end.
    for (Decal* decal : {SelectedDecal(), Twin()}) {
        if (!decal) continue;
        change(*decal);
        DecalBuilder::BuildDecal(decal, false);
    }
    UpdateDecalCollider();
}

void DecalHelper::EnablePartDecal() {
    Decal* decal = SelectedDecal();
    // The twin is given the parts of the layer's own decal, not those it touches itself, so both
    // have the same limit.
    for (Decal* limited : {decal, Twin()})
        if (limited) limited->partials = decal->affectedObjects;
    auto names = std::make_shared<std::vector<std::optional<std::string>>>();
    // The record stores names instead of objects. A part that is gone leaves an empty entry, so
    // the names stay in step with the parts.
    for (const auto& part : decal->affectedObjects)
        names->push_back(part ? std::optional<std::string>(part->Name()) : std::nullopt);
    Selected().AffectObjects = names;
}

void DecalHelper::DisablePartDecal() {
    RebuildLimited([](Decal& decal) { decal.partials.reset(); });
    Selected().AffectObjects = nullptr;
}

void DecalHelper::AddDecalPart(SceneObject* part) {
    // EnablePartDecal sets the limit on both decals and the names in the record together, so this
    // one test stands for all of them.
    if (!SelectedDecal()->partials) return;
    RebuildLimited([part](Decal& decal) { decal.partials->emplace_back(part); });
    Selected().AffectObjects->push_back(part->Name());
}

void DecalHelper::RemoveDecalPart(SceneObject* part) {
    RebuildLimited([part](Decal& decal) {
        // Erasing takes out every matching entry, so a part that was added twice is gone after one
        // call.
        if (decal.partials) std::erase(*decal.partials, part);
    });
    if (auto& names = Selected().AffectObjects) std::erase(*names, std::optional<std::string>(part->Name()));
}

// --- pointer and picture

bool DecalHelper::IsHitDecal(RaycastHit& hit) {
    hit = {};
    if (!CameraHelper::Main) return false;
    const Ray ray = CameraHelper::Main->ScreenPointToRay(Input::MousePosition());
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, 500, Layers::Mask({"Decal"}));
    // Slots are walked from the top layer down, so the layer order decides which decal is hit, not
    // the distance from the camera.
    for (int slot = static_cast<int>(DecalBehaviours.size()) - 1; slot >= 0; --slot) {
        Decal* decal = At(slot);
        if (!decal) continue;
        for (const RaycastHit& h : hits)
            if (h.collider && h.collider->GetSceneObject() == decal->GetSceneObject()) {
                hit = h;
                return true;
            }
    }
    return false;
}

bool DecalHelper::DragDecal(Vector2 screenPoint) {
    RaycastHit hit;
    if (!CameraHelper::Main ||
        !Physics::Raycast(CameraHelper::Main->ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), hit, 500,
                          Layers::Mask({"Shell"})))
        return false;
    const bool twinSlot = (HitIndex & 1) == 1;
    Decal* decal = At(HitIndex);
    // The layer's own decal projects against the surface normal; the twin slot holds the opposite
    // direction and takes the normal as it is.
    decal->NextTarget(hit.point, twinSlot ? hit.normal : -hit.normal, decal->rotateAngle);
    BuildWithTwin(decal, true);
    // The record describes slot 2i. When the twin was dragged, that decal's pose is known only
    // after BuildWithTwin has placed it, so this must come afterwards.
    const Decal* own = SelectedDecal();
    Selected().Position = twinSlot ? own->targetPosition : hit.point;
    Selected().Forward = twinSlot ? own->targetForward : -hit.normal;
    OnAffectPartialChanged.Invoke();
    return true;
}

void DecalHelper::ReplaceDecal(const Configs::DecalConfig& record) {
    for (Decal* decal : {SelectedDecal(), Twin()}) {
        if (!decal) continue;
        decal->texture = record.Texture;
        decal->UpdateBounds();
        DecalBuilder::BuildDecal(decal, false);
        if (auto material = decal->GetSceneObject()->Get<MeshRenderer>()->GetMaterial())
            material->SetMainTexture(record.Texture);
        decal->isShape = record.IsShape;
    }
    Configs::DecalConfig& selected = Selected();
    // The material goes before the colour, because ChangeColor passes on the material code in the
    // layer's record. A record without a material leaves the layer's material alone.
    if (record.Material && selected.Material != record.Material) ChangeMaterial(*record.Material);
    const Color from = selected.Color, to = record.Color;
    const float dr = from.r - to.r, dg = from.g - to.g, db = from.b - to.b, da = from.a - to.a;
    // The distance must be taken before selected.Color is overwritten below. Differences under
    // 0.00001 count as the same colour and skip the recolouring.
    if (std::sqrt(dr * dr + dg * dg + db * db + da * da) >= 0.00001f) ChangeColor(to, record.SubColor);
    selected.Id = record.Id;
    selected.Color = record.Color;
    selected.IsShape = record.IsShape;
    selected.Thumb = record.Thumb;
    selected.Texture = record.Texture;
}

void DecalHelper::ChangeMaterial(const std::string& code) {
    const auto shared = ColorHelper::GetMaterialByCode(code, MaterialType::Decals);
    // An unknown code returns before anything is written, so the record and the decals still
    // agree.
    if (!shared) return;
    Configs::DecalConfig& record = Selected();
    std::vector<Decal*> decals;
    std::vector<SceneObject*> targets;
    for (Decal* decal :
         record.Symmetry ? std::vector<Decal*>{SelectedDecal(), Twin()} : std::vector<Decal*>{At(HitIndex)})
        if (decal) {
            decals.push_back(decal);
            targets.push_back(decal->GetSceneObject());
        }
    record.Material = code;
    ColorHelper::ChangeDecalMaterial(targets, shared);
    // The decals have another material now, so the layer's colours are applied to it again.
    ColorHelper::ChangeColor(targets, record.Color, record.SubColor, code);
    for (Decal* decal : decals) SetGlowMask(decal, code == GlowMaterial);
    UpdateGlow();
}
