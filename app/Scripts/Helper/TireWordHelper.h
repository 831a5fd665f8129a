// Tyre lettering: the text and logo layers on the tyre sidewalls. Each layer is one material on the
// lettering nodes of an axle; the plan keeps the layers as records. A record whose layer cannot be
// built (its decal or material missing) keeps an empty slot in the layer array, which draws nothing,
// so that layers and records always share their indexes. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Configs/TireWordConfig.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Render/Material.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

class TireWordHelper {
public:
    TireWordHelper() = delete;
    using Record = std::shared_ptr<Configs::TireWordConfig>;
    using Records = std::vector<Record>;
    using Layers = std::vector<std::shared_ptr<engine::Material>>;
    using Nodes = std::vector<engine::SceneObject*>;

    static constexpr int LayerMax = 50;
    static constexpr const char* ImageGroup = "TireWordTexture";

    static Nodes tires;
    static Layers materials;
    static engine::Event<int> OnSelected;
    static engine::Event<int> OnDeSelected;
    static int Index;
    // The edited axle's records: the plan's own list.
    static std::shared_ptr<Records> TireWords;
    static std::shared_ptr<Records> frontTireWords, rearTireWords;

    static void Prepare();
    // Rebuilds both axles' layers from the plan and ends once every lettering image is in.
    static engine::Routine Init();
    // Forgets the plan's lists and frees the lettering images.
    static void Clear();
    // One layer's material, its image loading started; null (an empty slot) when its decal or its
    // material is missing. ready runs exactly once.
    static std::shared_ptr<engine::Material> RestoreTireWord(const Record& tireWordConfig, std::function<void()> ready);

    static void SwitchWheel(bool front);
    static void SyncTireWord(bool isChangeFrontWheel);
    static void SyncTireWord(const std::shared_ptr<Records>& from, const std::shared_ptr<Records>& to,
                             const Nodes& tires);
    // The edited axle holds LayerMax layers: Add takes no more.
    static bool Full();
    static void Add(const Record& tireWordConfig);
    // The layer at that place among the axle's layers, selected.
    static void Insert(const Record& tireWordConfig, int index);
    static void Remove();
    static void Replace(const Record& tireWordConfig);
    static void Resume(const Records& configs);
    static void ChangeMaterial(const std::string& materialCode);
    static void ChangeColor(engine::Rgba8 color, engine::Rgba8 subColor);
    static void ApplyColor();
    static void Rotate(float angle);
    static void RotateTo(float angle);
    static void SelectDecal(int index);
    static void DeSelectDecal(int index);
    static void ClearAll();

    // The lettering nodes of one axle: wheels 0 and 1, or wheel 2 onwards.
    static Nodes AxleNodes(bool front);

private:
    // A selected record with its layer slot.
    static bool HasSelection();
    // The record's layer material: its picture, colour and the texture offset of its angle.
    static std::shared_ptr<engine::Material> NewLayer(const Configs::TireWordConfig& record);
    static void Show(const Layers& layers, const Nodes& nodes);
    static void SetOffset(const std::shared_ptr<engine::Material>& layer, float angle);
};
