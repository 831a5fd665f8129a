/*
 * Keeps the decals of a car plan in step with the scene objects that show them. Record i of Decals
 * owns slots 2i (the decal) and 2i + 1 (its symmetric twin, or null) of DecalBehaviours, so both
 * lists have to change together; HitIndex is a slot, or -1 for no selection. Prepare makes the
 * parent object, then Init loads the pictures and has CreateDecal build each record. When car
 * parts change, CheckForModify collects the decals they touch and ReBuildDecal projects those
 * again. Clear destroys the objects and releases the pictures.
 */
#include "Helper/DecalHelper.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "Common/GlowMask.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/DecalBuilder.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/LightingHelper.h"
#include "Helper/WebTextureHelper.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/Material.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

using namespace engine;

DecalHelper::DecalList DecalHelper::Decals;
std::vector<Ref<Decal>> DecalHelper::DecalBehaviours;
int DecalHelper::HitIndex = -1;
bool DecalHelper::Editing = false;
Ref<SceneObject> DecalHelper::decalRoot;
std::vector<Ref<Decal>> DecalHelper::readyToModifyTheDecals;
std::function<void(Decal*, int)> DecalHelper::OnSelected;
std::function<void()> DecalHelper::OnDeSelected;

const bool DecalHelper::resetRegistered = (Engine::AddResetHook([] {
                                               Decals.reset();
                                               DecalBehaviours.clear();
                                               HitIndex = -1;
                                               Editing = false;
                                               decalRoot = nullptr;
                                               readyToModifyTheDecals.clear();
                                               OnSelected = nullptr;
                                               OnDeSelected = nullptr;
                                           }),
                                           true);

namespace {

constexpr const char* kImageGroup = "DecalTexture";

std::string MaterialCode(const Configs::DecalConfig& record) {
    return record.Material.value_or(std::string(ColorHelper::DefaultMaterial));
}

// The drawn world boxes of the mesh renderers under the object (itself included, active ones only).
bool Touches(SceneObject* object, const Decal& decal) {
    for (const MeshRenderer* renderer : object->GetAllInChildren<MeshRenderer>())
        if (DecalBuilder::Overlaps(renderer->GetBounds(), decal.bound)) return true;
    return false;
}

}  // namespace

// --- building a plan's decals

void DecalHelper::Prepare() {
    if (SceneObject* body = CarHelper::CarBody.Get()) decalRoot = SceneObject::Create("decals", body->GetTransform());
    readyToModifyTheDecals.clear();
}

Routine DecalHelper::Init() {
    DecalBuilder::UpdateValidObjects();
    DecalBehaviours.clear();
    const auto& plan = CarHelper::Config();
    // The plan and Decals share one list, so later edits to Decals land in the plan; without a
    // plan the list stands alone.
    if (plan && !plan->Decals) plan->Decals = std::make_shared<DecalList::element_type>();
    Decals = plan ? plan->Decals : std::make_shared<DecalList::element_type>();
    if (Input::GetKey(Key::RightControl)) DumpDecals();

    // The counter is shared because callbacks may come after the loop. Each record has to report
    // once, even one without a picture, or the wait below would not end.
    auto done = std::make_shared<size_t>(0);
    for (size_t i = 0; i < Decals->size(); ++i) RestoreDecal((*Decals)[i], static_cast<int>(i), [done] { ++*done; });
    const size_t total = Decals->size();
    if (*done != total) {
        const WaitUntil allIn{[done, total] { return *done == total; }};
        co_await allIn;
    }
    // The pictures must be in by now, as CreateDecal puts record.Texture on the material. Half the
    // slot count is the number of the next pair, so each record is appended in order.
    for (const auto& record : *Decals) CreateDecal(*record, DecalBehaviours.size() / 2);
}

void DecalHelper::DumpDecals() {
    if (!Application::IsDebugBuild()) return;
    std::ofstream(Application::DataFolder() / "decals.txt", std::ios::trunc) << json::ToJson(*Decals);
}

void DecalHelper::RestoreDecal(const std::shared_ptr<Configs::DecalConfig>& record, int index,
                               std::function<void()> done) {
    // The place in the list becomes the drawing order, which CreateDecal adds to the material's
    // queue.
    record->RenderQueue = index;
    const Models::CarDecal* decal = GetDecalById(record->Id);
    if (!decal) FeedbackHelper::ReportLog("贴花资源不存在！ID=" + std::to_string(record->Id));
    if (!decal || decal->Texture.empty()) {
        record->Texture = WebTextureHelper::NonImage();
        done();
        return;
    }
    // The callback keeps the id instead of the pointer, which leads into configuration content
    // that may have been replaced when the picture arrives.
    const int id = decal->Id;
    const auto arrived = [record, id, done](std::shared_ptr<Texture2D> texture, bool) {
        if (!texture) texture = WebTextureHelper::NonImage();
        if (texture) texture->name = std::to_string(id);
        record->Texture = texture;
        done();
    };
    WebTextureHelper::Load(decal->Texture, kImageGroup, arrived, {}, true, true, false);
}

// --- layers

void DecalHelper::CreateDecal(const Configs::DecalConfig& record, size_t index) {
    const std::string code = MaterialCode(record);
    std::shared_ptr<Material> material;
    // A copy of the shared material, so that this decal's texture, colour and queue do not change
    // other users of it.
    if (auto shared = ColorHelper::GetMaterialByCode(code, MaterialType::Decals))
        material = std::make_shared<Material>(*shared);
    Decal* decal = DecalBuilder::CreateDecal(record.Texture, material);
    SceneObject* object = decal->GetSceneObject();
    object->Get<MeshCollider>()->SetEnabled(Editing);
    decal->color = static_cast<Rgba8>(record.Color).ToColor();
    decal->isShape = record.IsShape;
    decal->rotateAngle = record.Angle;
    ColorHelper::ChangeColor({object}, record.Color, record.SubColor, code);
    SetGlowMask(decal, code == GlowMaterial);
    // A RenderQueue of 0 adds 1 and one of 2 adds 3, so records further down the list draw later.
    if (auto own = object->Get<MeshRenderer>()->GetMaterial())
        own->SetRenderQueue(own->GetRenderQueue() + record.RenderQueue + 1);

    object->GetTransform()->SetParent(decalRoot ? decalRoot->GetTransform() : nullptr);
    object->SetLayer(Layers::ByName("Decal"));
    decal->size = record.Size;
    object->GetTransform()->SetPosition(record.Position);
    object->GetTransform()->SetRotation(Quaternion::LookRotation(record.Forward));
    object->SetName(record.Guid.value_or(""));
    // A null name stays as an empty entry, which the builder skips. Without AffectObjects,
    // partials stays unset and the overlap with the box decides; an empty list puts the decal on
    // nothing.
    if (record.AffectObjects) {
        decal->partials.emplace();
        for (const auto& name : *record.AffectObjects)
            decal->partials->emplace_back(name ? CarHelper::GetPartialById(*name) : nullptr);
    }
    // NextTarget works out the box and the matrix from the size and pose set above, and the build
    // reads them, so this order is fixed.
    decal->NextTarget(object->GetTransform()->Position(), object->GetTransform()->Forward(), decal->rotateAngle);
    DecalBuilder::BuildDecal(decal, false);

    Decal* twin = nullptr;
    if (record.Symmetry) {
        twin = MakeTwin(decal);
        SetTwinFlip(twin, record.Mirror);
        SymmetryDecal(decal, twin, false);
    }
    const auto at = DecalBehaviours.begin() + static_cast<std::ptrdiff_t>(2 * index);
    // A decal without symmetry still gets its second slot, a null one, which keeps record i at
    // slot 2i.
    DecalBehaviours.insert(at, {Ref<Decal>(decal), Ref<Decal>(twin)});
    UpdateGlow();
}

// Takes over the decal's material, colour, layer and glow, so it has to run after those are set;
// size and pose come from SymmetryDecal. The material is a copy, so that SetTwinFlip turns only
// the twin's picture.
Decal* DecalHelper::MakeTwin(Decal* decal) {
    const auto material = decal->GetSceneObject()->Get<MeshRenderer>()->GetMaterial();
    Decal* twin = DecalBuilder::CreateDecal(decal->texture, material ? std::make_shared<Material>(*material) : nullptr);
    SceneObject* object = decal->GetSceneObject();
    twin->GetSceneObject()->Get<MeshCollider>()->SetEnabled(Editing);
    twin->color = decal->color;
    twin->GetSceneObject()->SetName(object->Name());
    twin->GetTransform()->SetParent(object->GetTransform()->Parent());
    twin->GetSceneObject()->SetLayer(object->Layer());
    twin->isShape = decal->isShape;
    twin->partials = decal->partials;
    SetGlowMask(twin, object->Get<GlowMask>() != nullptr);
    return twin;
}

void DecalHelper::SetTwinFlip(Decal* twin, bool mirror) {
    if (auto material = twin->GetSceneObject()->Get<MeshRenderer>()->GetMaterial())
        material->SetTextureScale("_MainTex", {mirror ? 1.0f : -1.0f, 1});
}

// The position is mirrored at x = 0; the direction is the mirrored one reversed, which negates y
// and z. A decal at (0.9, 1, 0.5) facing (-1, 0, 0) gets a twin at (-0.9, 1, 0.5) facing the same
// way. The decal's target pose is read, so NextTarget must have run on it.
void DecalHelper::SymmetryDecal(Decal* decal, Decal* twin, bool waiting) {
    const Vector3 f =
        decal->targetForward.Magnitude() <= 0.00001f ? Vector3::Zero() : decal->targetForward.Normalized();
    const Vector3 p = decal->targetPosition;
    twin->size = decal->size;
    const Vector3 position{-p.x, p.y, p.z};
    const Vector3 forward = Vector3{f.x, -f.y, -f.z}.Normalized();
    twin->NextTarget(position, forward, decal->rotateAngle);
    DecalBuilder::BuildDecal(twin, waiting);
}

void DecalHelper::SetGlowMask(Decal* decal, bool glows) {
    SceneObject* object = decal->GetSceneObject();
    auto* mask = object->Get<GlowMask>();
    if (!glows) {
        if (mask) Object::DestroyNow(mask);
        return;
    }
    // An existing mask is reused, so a repeated call brings it up to the decal's present picture
    // and colour instead of adding a second.
    if (!mask) mask = object->Add<GlowMask>();
    GlowMask::Entry& entry = mask->entries.front();
    entry.texture = decal->texture;
    entry.glowColor = decal->color;
    entry.shaped = true;
    mask->Refresh();
}

void DecalHelper::UpdateGlow() {
    const bool glows = std::any_of(Decals->begin(), Decals->end(),
                                   [](const auto& record) { return record->Material == GlowMaterial; });
    if (glows)
        LightingHelper::EnableGlow(GlowType::Decal);
    else
        LightingHelper::DisableGlow(GlowType::Decal);
}

void DecalHelper::AddDecal(const Configs::DecalConfig& record, int index) {
    // A negative index appends and one past the end is clamped: with 3 records, 7 becomes 3, and
    // the pair takes slots 6 and 7.
    const size_t at = index < 0 ? Decals->size() : std::min(static_cast<size_t>(index), Decals->size());
    CreateDecal(record, at);
    Decals->insert(Decals->begin() + static_cast<std::ptrdiff_t>(at), std::make_shared<Configs::DecalConfig>(record));
    SelectDecal(static_cast<int>(2 * at));
}

void DecalHelper::ResumDecals(const std::vector<std::shared_ptr<Configs::DecalConfig>>& records) {
    for (const auto& record : records) {
        // The size before the push is the new record's number, so its pair lands at the end.
        CreateDecal(*record, Decals->size());
        Decals->push_back(std::make_shared<Configs::DecalConfig>(*record));
    }
}

void DecalHelper::RemoveDecal() {
    if (HitIndex == -1) return;
    const int index = Index();
    Decals->erase(Decals->begin() + index);
    for (int slot : {2 * index + 1, 2 * index})
        if (Decal* decal = DecalBehaviours[static_cast<size_t>(slot)].Get())
            Object::DestroyNow(decal->GetSceneObject());
    // Both slots go even when the twin is null, or the pairs behind them would shift by one.
    DecalBehaviours.erase(DecalBehaviours.begin() + 2 * index, DecalBehaviours.begin() + 2 * index + 2);
    DeSelectDecal();
}

void DecalHelper::SelectDecal(int slot) {
    HitIndex = slot;
    if (OnSelected) OnSelected(DecalBehaviours[static_cast<size_t>(slot)].Get(), slot / 2);
}

void DecalHelper::DeSelectDecal(int) {
    if (HitIndex == -1) return;
    // The handler runs while HitIndex still holds the old slot number.
    if (OnDeSelected) OnDeSelected();
    HitIndex = -1;
}

// Returns a slot, not a record number. Null is refused, because the empty slot of an absent twin
// would match it.
int DecalHelper::IndexOf(const Decal* decal) {
    const auto it = std::find(DecalBehaviours.begin(), DecalBehaviours.end(), decal);
    return it == DecalBehaviours.end() || !decal ? -1 : static_cast<int>(it - DecalBehaviours.begin());
}

int DecalHelper::IndexOfGuid(const std::string& guid) {
    if (!Decals) return -1;
    const auto it =
        std::find_if(Decals->begin(), Decals->end(), [&](const auto& record) { return record->Guid == guid; });
    return it == Decals->end() ? -1 : static_cast<int>(it - Decals->begin());
}

// --- clearing and saving

void DecalHelper::Clear() {
    for (const auto& decal : DecalBehaviours)
        if (decal) Object::DestroyNow(decal->GetSceneObject());
    DecalBehaviours.clear();
    readyToModifyTheDecals.clear();
    if (!Decals) return;
    for (const auto& record : *Decals) {
        if (const Models::CarDecal* decal = GetDecalById(record->Id)) {
            WebTextureHelper::Destroy(decal->Thumb);
            WebTextureHelper::Destroy(decal->Texture);
        }
        record->Thumb.reset();
        record->Texture.reset();
        record->UnLoad = true;
    }
    // The list is emptied in place, so a plan that shares it sees it empty too.
    Decals->clear();
}

void DecalHelper::UnLoad() {
    if (Decals) Clear();
}

// Copies the pose of the decal objects back into the records. Twins are left out, as SymmetryDecal
// works out their pose from the decal.
void DecalHelper::UpdateDecalConfig() {
    if (!Decals) return;
    for (size_t i = 0; i < Decals->size(); ++i) {
        const Transform* projector = DecalBehaviours[2 * i]->GetTransform();
        Configs::DecalConfig& record = *(*Decals)[i];
        record.Position = projector->Position();
        record.Forward = projector->Forward();
        record.Angle = projector->Rotation().EulerAngles().z;
    }
}

// --- kit changes

void DecalHelper::CheckForModify(const std::vector<SceneObject*>& objects) {
    // Marks add up over several calls until ReBuildDecal; null twins and decals already marked are
    // skipped. An object marks a decal when one of its renderers' boxes meets the decal's current
    // box.
    if (DecalBehaviours.empty()) return;
    DecalBuilder::UpdateValidObjects();
    for (const auto& decal : DecalBehaviours) {
        if (!decal || std::find(readyToModifyTheDecals.begin(), readyToModifyTheDecals.end(), decal) !=
                          readyToModifyTheDecals.end())
            continue;
        if (std::any_of(objects.begin(), objects.end(),
                        [&](SceneObject* object) { return object && Touches(object, *decal); }))
            readyToModifyTheDecals.push_back(decal);
    }
}

void DecalHelper::CheckForModify(SceneObject* object) { CheckForModify(std::vector<SceneObject*>{object}); }

void DecalHelper::ReBuildDecal() {
    DecalBuilder::UpdateValidObjects();
    for (const auto& decal : readyToModifyTheDecals) {
        if (!decal) continue;
        // Aims the decal at the pose it already has: turning about forward leaves forward
        // unchanged, so applying rotateAngle again gives the same rotation.
        decal->NextTarget(decal->GetTransform()->Position(), decal->GetTransform()->Forward(), decal->rotateAngle);
        // These builds are spread over frames; the queue holds its own references, so the marks
        // can be cleared right away.
        DecalBuilder::BuildDecal(decal, true);
    }
    readyToModifyTheDecals.clear();
}

// Null when the content is not loaded or has no such id. The pointer leads into that content, so
// it is not for keeping.
const Models::CarDecal* DecalHelper::GetDecalById(int decalId) {
    const auto& content = ConfigHelper::GenericContent();
    if (!content) return nullptr;
    for (const auto& category : content->Decals)
        for (const auto& decal : category.Decals)
            if (decal.Id == decalId) return &decal;
    return nullptr;
}
