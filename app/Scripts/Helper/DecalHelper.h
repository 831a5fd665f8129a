// The decals of the loaded car: the plan's decal records (one layer each, first = lowest) and their
// projected decals, two slots per record (the decal and its symmetric twin).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Configs/DecalConfig.h"
#include "Helper/Decal.h"
#include "Web/Models/CarDecal.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Physics/Collider.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
class Texture2D;
}  // namespace engine

class DecalHelper {
public:
    DecalHelper() = delete;

    using DecalList = std::shared_ptr<std::vector<std::shared_ptr<Configs::DecalConfig>>>;

    // The plan's decal records (the very list of the plan), in layer order; none before the decals
    // are initialised.
    static DecalList Decals;
    // Two slots per record: slot 2i the decal of record i, slot 2i+1 its twin or nothing.
    static std::vector<engine::Ref<Decal>> DecalBehaviours;
    // The selected slot, -1 for none.
    static int HitIndex;
    static constexpr int LayerMax = 99;
    // The decal material whose layers glow.
    static constexpr std::string_view GlowMaterial = "glow";
    // While the decal editor is open: decals are made with their colliders on.
    static bool Editing;
    static engine::Ref<engine::SceneObject> decalRoot;
    // Decals touched by a pending kit change.
    static std::vector<engine::Ref<Decal>> readyToModifyTheDecals;
    static std::function<void(Decal*, int)> OnSelected;
    static std::function<void()> OnDeSelected;
    // Raised after a decal was moved, scaled or rotated.
    static engine::Event<> OnAffectPartialChanged;

    // The selected record's index, -1 for none.
    static int Index() { return HitIndex == -1 ? -1 : HitIndex / 2; }

    // Creates "decals" under CarHelper::CarBody.
    static void Prepare();
    // Builds every decal of the plan once its pictures are in. A record whose decal the catalogue
    // lacks, or whose picture fails to load, is reported and built with the placeholder picture.
    static engine::Routine Init();
    // Creates the record's decals, puts a copy of it at the layer index (-1: last) and selects the new decal.
    static void AddDecal(const Configs::DecalConfig& record, int index = -1);
    // Creates each record's decals and appends a copy of it; no selection.
    static void ResumDecals(const std::vector<std::shared_ptr<Configs::DecalConfig>>& records);
    // Removes the selected layer with its decals, then deselects.
    static void RemoveDecal();
    static void SelectDecal(int slot);
    static void DeSelectDecal(int ignored = 0);
    // Destroys every decal object, releases the records' pictures (marking them unloaded) and
    // empties the decal list, which is the plan's.
    static void Clear();
    // Clear, when there is a decal list.
    static void UnLoad();
    // Copies each record's decal pose from the scene: world position, forward direction and the
    // Euler z angle of slot 2i. Nothing without a decal list.
    static void UpdateDecalConfig();
    // Remembers the decals whose boxes meet a mesh renderer under any of the objects (before a kit change).
    static void CheckForModify(const std::vector<engine::SceneObject*>& objects);
    static void CheckForModify(engine::SceneObject* object);
    // Re-cuts the remembered decals onto the parts now in their boxes, a frame per part, and forgets them.
    static void ReBuildDecal();
    // The first decal of that id among the generic content's decal categories, in list order; none
    // when there is none.
    static const Models::CarDecal* GetDecalById(int decalId);
    // The slot of the decal, -1 when it has none.
    static int IndexOf(const Decal* decal);
    // The layer index of the record with that guid, -1 when there is none.
    static int IndexOfGuid(const std::string& guid);
    // The topmost slot whose decal the ray through the pointer hits on layer "Decal".
    static bool IsHitDecal(engine::RaycastHit& hit);

    // --- editing the selected layer (the selection must exist)
    // The selected slot's collider, and the other slot's when the layer is symmetric, take their meshes again.
    static void UpdateDecalCollider();
    // Moves the selected decal to the record's pose.
    static void MoveDecal(const Configs::DecalConfig& pose);
    // Moves the selected decal onto the shell under the screen point; false (nothing moved) off the shell.
    static bool DragDecal(engine::Vector2 screenPoint);
    // Puts the record's picture, shape flag, material and colour on the selected layer.
    static void ReplaceDecal(const Configs::DecalConfig& record);
    // The selected layer's Decals-family material; nothing when the code has none.
    static void ChangeMaterial(const std::string& code);
    static void ScaleDecal(engine::Vector3 size);
    // The rotation about the projection direction, in degrees.
    static void RotateDecal(float angle);
    static void ChangeColor(engine::Color color, engine::Color subColor);
    // Swaps the selected layer with its neighbour above (+1) or below (-1); the selection stays with it.
    static void Move(int offset);
    static void MoveUp() { Move(1); }
    static void MoveDown() { Move(-1); }
    // Toggles between no twin, a twin and a mirrored twin (the flag is not read).
    static void SetSymmetry(bool ignored);
    static void SetMirror(bool ignored);
    static void SetSymmetry(bool symmetry, bool mirror);
    // Limits the layer to the parts its decal touches now (no rebuild), or lifts the limit.
    static void EnablePartDecal();
    static void DisablePartDecal();
    // While limited: adds or removes a part of the limit.
    static void AddDecalPart(engine::SceneObject* part);
    static void RemoveDecalPart(engine::SceneObject* part);

private:
    static void RestoreDecal(const std::shared_ptr<Configs::DecalConfig>& record, int index,
                             std::function<void()> done);
    // Creates the record's decals in the slots of layer index.
    static void CreateDecal(const Configs::DecalConfig& record, size_t index);
    static void SymmetryDecal(Decal* decal, Decal* twin, bool waiting);
    // A new twin of the decal: a copy of its material, colour, name, parent, layer, shape flag, part limit
    // and glow mask.
    static Decal* MakeTwin(Decal* decal);
    // The twin's picture: flipped horizontally, unless the layer is mirrored.
    static void SetTwinFlip(Decal* twin, bool mirror);
    // The decal and its twin, each built after its parts changed.
    static void RebuildLimited(const std::function<void(Decal&)>& change);
    // The plan's records as JSON in "decals.txt", for developers (never in a release build).
    static void DumpDecals();
    static void UpdateGlow();
    // Gives the decal a glow mask in its picture's shape, tinted with its colour, or takes it away.
    static void SetGlowMask(Decal* decal, bool glows);
    // The selected layer's record, and its decal slot's decal.
    static Configs::DecalConfig& Selected();
    static Decal* SelectedDecal();
    static Decal* Twin();
    // Builds the decal, then places the twin from it when the layer is symmetric.
    static void BuildWithTwin(Decal* decal, bool waiting);

    static const bool resetRegistered;
};
