// Wheel colours: rim, caliper and closure colour records, nut and edge-protector colours.
#include "Helper/ColorHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Helper/WheelsBehaviourNodes.h"
#include "Models/HSBColor.h"
#include "engine/Render/Renderer.h"

using engine::SceneObject;
using namespace wheel_nodes;

namespace {

// The records keep colours as text, so they are parsed here on the way to the renderer. Absent
// text skips the parser and gives a value-initialised colour.
engine::Rgba8 ColorOf(const std::optional<std::string>& text) {
    return text ? static_cast<engine::Rgba8>(HSBColor(*text)) : engine::Rgba8{};
}

}  // namespace

// Collects the live nodes of one axle from a per-wheel list. Empty nodes are dropped and a list
// shorter than the axle just ends early, so a position in the result is not a wheel index.
std::vector<SceneObject*> WheelsBehaviour::AxleParts(bool front, const Nodes& parts) const {
    std::vector<SceneObject*> found;
    const Span axle = Axle(front);
    for (int i = axle.first; i < axle.end && i < static_cast<int>(parts.size()); ++i)
        if (SceneObject* part = parts[i].Get()) found.push_back(part);
    return found;
}

// Builds one record for a group of parts that share a colour. The first part supplies the name and
// the colour, and the name is what BindRimColor later uses to find the part again. An empty group
// still gives a record, with an empty PartialId rather than an absent one.
WheelsBehaviour::ColorRecord WheelsBehaviour::CreateColorConfig(const std::vector<SceneObject*>& partials,
                                                                bool /*front*/) {
    auto record = std::make_shared<Configs::ColorConfig>();
    SceneObject* first = partials.empty() ? nullptr : partials.front();
    // Read from the shared material: making a record leaves the part as it is.
    const auto* renderer = first ? first->Get<engine::Renderer>() : nullptr;
    const auto material = renderer ? renderer->SharedMaterial() : nullptr;
    // White stands in when there is no part, no renderer or no material.
    const std::string text =
        static_cast<std::string>(HSBColor(material ? material->GetColor() : engine::Color::White()));
    record->PartialId = first ? first->Name() : std::string();
    record->MatCode = std::string();
    record->Color = record->SubColor = text;
    record->Original = false;
    record->Partial = first;
    // Partial points at the first part alone, while painting goes through Partials, which holds
    // the part from each wheel of the axle.
    record->Partials.assign(partials.begin(), partials.end());
    record->BrandId = record->ColorId = -1;
    return record;
}

// Finds the colourable parts by the numbered names 19_1, 19_2 and so on. The first rim decides how
// many there are and counting stops at the first gap: with 19_1, 19_2 and 19_4 on it, the list
// gets two records. Another rim that lacks a part is left out of that record.
WheelsBehaviour::ColorRecords WheelsBehaviour::BuildRimColors(bool front) const {
    ColorRecords list;
    const std::vector<SceneObject*> axleRims = AxleParts(front, rims);
    for (int n = 1; !axleRims.empty() && Child(axleRims.front(), "19_" + std::to_string(n)); ++n) {
        std::vector<SceneObject*> parts;
        for (SceneObject* rim : axleRims)
            if (SceneObject* part = Child(rim, "19_" + std::to_string(n))) parts.push_back(part);
        list.push_back(CreateColorConfig(parts, front));
    }
    return list;
}

// The list is built on first use and then kept in the wheel's config, so later calls return the
// same records with their edited colours. It is not rebuilt when the rims change; BindRimColor
// points the kept records at the new parts.
WheelsBehaviour::ColorRecords& WheelsBehaviour::GetRimColors(bool front) {
    Configs::WheelConfig& record = Record(front);
    if (!record.RimColors) record.RimColors = std::make_shared<ColorRecords>(BuildRimColors(front));
    return *record.RimColors;
}

// Looks the part up by name on each current rim and replaces the record's targets. If the first
// rim has no such part, the record is left exactly as it was, old targets included.
void WheelsBehaviour::BindRimColor(bool front, const ColorRecord& record) {
    const std::vector<SceneObject*> axleRims = AxleParts(front, rims);
    if (!record || axleRims.empty() || !record->PartialId || !Child(axleRims.front(), *record->PartialId)) return;
    record->Partials.clear();
    for (SceneObject* rim : axleRims)
        if (SceneObject* part = Child(rim, *record->PartialId)) record->Partials.push_back(part);
    record->Partial = Child(axleRims.front(), *record->PartialId);
}

// Rebinds the stored list. Here a record whose part is missing loses its targets, unlike in the
// single-record form, so painting no longer reaches the old rim. The record itself stays in the
// list with its colour and can be bound again to a rim that has the part.
void WheelsBehaviour::BindRimColor(bool front) {
    const auto& list = Record(front).RimColors;
    if (!list) return;
    const std::vector<SceneObject*> axleRims = AxleParts(front, rims);
    for (const ColorRecord& record : *list) {
        if (!record) continue;
        if (axleRims.empty() || !record->PartialId || !Child(axleRims.front(), *record->PartialId))
            record->Partials.clear();
        else
            BindRimColor(front, record);
    }
}

// Paints the record's current targets and changes nothing in the config; storing the values is up
// to the callers. Nodes that no longer resolve to an object are skipped.
void WheelsBehaviour::ChangeColor(const ColorRecord& record) {
    if (!record) return;
    std::vector<SceneObject*> targets;
    for (const Node& part : record->Partials)
        if (SceneObject* p = part.Get()) targets.push_back(p);
    ColorHelper::ChangeColor(targets, ColorOf(record->Color), ColorOf(record->SubColor), record->MatCode.value_or(""));
}

void WheelsBehaviour::ChangeColor(const ColorRecords& records) {
    for (const ColorRecord& record : records) ChangeColor(record);
}

// A record without a material code is skipped entirely, its colour included.
void WheelsBehaviour::ChangeMaterial(const ColorRecord& record) {
    if (!record || !record->MatCode || record->MatCode->empty()) return;
    std::vector<SceneObject*> targets;
    for (const Node& part : record->Partials)
        if (SceneObject* p = part.Get()) targets.push_back(p);
    ColorHelper::ChangeMaterial(targets, ColorHelper::GetMaterialByCode(*record->MatCode, MaterialType::Rims));
    // The colour must follow the material, since it has to land on the material just assigned.
    ChangeColor(record);
}

void WheelsBehaviour::ChangeMaterial(const ColorRecords& records) {
    for (const ColorRecord& record : records) ChangeMaterial(record);
}

// Merges records into the stored list by PartialId. A match is overwritten in place, so whoever
// holds that shared record sees the new values. The list must already exist, which GetRimColors
// ensures.
void WheelsBehaviour::UpdateColorConfigs(bool front, const ColorRecords& records) {
    ColorRecords& stored = *Record(front).RimColors;
    for (const ColorRecord& record : records) {
        if (!record) continue;
        const auto match = std::find_if(stored.begin(), stored.end(),
                                        [&](const ColorRecord& s) { return s && s->PartialId == record->PartialId; });
        if (match != stored.end())
            ColorHelper::CopyValueTo(record, *match);
        else
            stored.push_back(ColorHelper::Clone(record));
    }
}

// The list form goes through ChangeMaterial, so a record without a material code is not repainted,
// yet its values are still stored. RimColorId is not touched here, unlike in the single-record
// form.
void WheelsBehaviour::ChangeFrontRimColor(const ColorRecords& records) {
    ChangeMaterial(records);
    UpdateColorConfigs(true, records);
}
void WheelsBehaviour::ChangeRearRimColor(const ColorRecords& records) {
    ChangeMaterial(records);
    UpdateColorConfigs(false, records);
}

namespace {
// The stored record of the same part, or none.
WheelsBehaviour::ColorRecord Matching(const Configs::WheelConfig& wheel, const WheelsBehaviour::ColorRecord& record) {
    if (!wheel.RimColors || !record) return nullptr;
    // The result is the stored record itself, not a copy, so copying values into it updates the
    // wheel's config.
    for (const auto& stored : *wheel.RimColors)
        if (stored && stored->PartialId == record->PartialId) return stored;
    return nullptr;
}
}  // namespace

// Paints first, then resets RimColorId and writes the values back to the stored record with the
// same PartialId. Unlike the list form, it adds no new record when none matches.
void WheelsBehaviour::ChangeFrontRimColor(const ColorRecord& record) {
    ChangeColor(record);
    frontWheel->RimColorId = 0;
    ColorHelper::CopyValueTo(record, Matching(*frontWheel, record));
}
void WheelsBehaviour::ChangeRearRimColor(const ColorRecord& record) {
    ChangeColor(record);
    rearWheel->RimColorId = 0;
    ColorHelper::CopyValueTo(record, Matching(*rearWheel, record));
}
// Same write-back as the colour form, but RimColorId keeps its value.
void WheelsBehaviour::ChangeFrontRimMaterial(const ColorRecord& record) {
    ChangeMaterial(record);
    ColorHelper::CopyValueTo(record, Matching(*frontWheel, record));
}
void WheelsBehaviour::ChangeRearRimMaterial(const ColorRecord& record) {
    ChangeMaterial(record);
    ColorHelper::CopyValueTo(record, Matching(*rearWheel, record));
}

// The two bool parameters hide the wheel config members of the same names; inside this method they
// just select the axles.
void WheelsBehaviour::ChangeRimNutColor(float r, float g, float b, float a, bool frontWheel, bool rearWheel,
                                        const std::vector<int>& indices) {
    const Span span = Selected(frontWheel, rearWheel);
    for (int i = span.first; i < span.end; ++i)
        for (const int k : indices) {
            // Indices outside a wheel's nut list are skipped, so one index list can serve wheels
            // with different numbers of nuts.
            if (k < 0 || k >= static_cast<int>(nuts[i].size())) continue;
            if (const auto material = OwnMaterial(nuts[i][k].Get())) material->SetColor({r, g, b, a});
        }
}

void WheelsBehaviour::ChangeProtectEdgeColor(bool frontWheel, bool rearWheel, const std::string& materialCode, float r,
                                             float g, float b, float a) {
    const Span span = Selected(frontWheel, rearWheel);
    const auto source = ColorHelper::GetMaterialByCode(materialCode, MaterialType::Paints);
    for (int i = span.first; i < span.end; ++i) {
        auto* renderer = protectEdges[i] ? protectEdges[i]->Get<engine::Renderer>() : nullptr;
        // With no material found for the code, the edges keep what they have.
        if (!renderer || !source) continue;
        // Each wheel gets its own copy, so setting the colour alters neither the source material
        // nor the other wheels.
        auto material = std::make_shared<engine::Material>(*source);
        material->SetColor({r, g, b, a});
        renderer->SetSharedMaterial(std::move(material));
    }
}

// Created on first use from the axle's calipers. The caller receives the stored record itself, so
// editing it edits the config directly.
WheelsBehaviour::ColorRecord WheelsBehaviour::GetCaliperColor(bool front) {
    Configs::CaliperConfig& caliper = *Record(front).Caliper;
    if (!caliper.Color) caliper.Color = CreateColorConfig(AxleParts(front, brakeCaliper), front);
    return caliper.Color;
}

// Also created on first use, but the caller gets a clone. Edits to it reach the config through
// ChangeClosureRecord.
WheelsBehaviour::ColorRecord WheelsBehaviour::GetClosureColor(bool front) {
    Configs::BrakeDiscConfig& disc = *Record(front).BrakeDisc;
    if (!disc.ClosureColor) disc.ClosureColor = CreateColorConfig(AxleParts(front, brakeClosure), front);
    return ColorHelper::Clone(disc.ClosureColor);
}

// Takes the whole axle as targets instead of searching by part name as the rims do. With no
// calipers present the target list becomes empty.
void WheelsBehaviour::BindCaliperColor(bool front, const ColorRecord& record) {
    if (!record) return;
    const auto parts = AxleParts(front, brakeCaliper);
    record->Partials.assign(parts.begin(), parts.end());
}

void WheelsBehaviour::BindClosureColor(bool front, const ColorRecord& record) {
    if (!record) return;
    const auto parts = AxleParts(front, brakeClosure);
    record->Partials.assign(parts.begin(), parts.end());
}

// Shared by the four caliper setters: paint the parts, then copy the values into the stored
// record. With a material requested but no code in the record, nothing is painted and the values
// are still copied.
void WheelsBehaviour::ChangeCaliperRecord(bool front, const ColorRecord& record, bool withMaterial) {
    withMaterial ? ChangeMaterial(record) : ChangeColor(record);
    ColorHelper::CopyValueTo(record, Record(front).Caliper->Color);
}

void WheelsBehaviour::ChangeClosureRecord(bool front, const ColorRecord& record, bool withMaterial) {
    withMaterial ? ChangeMaterial(record) : ChangeColor(record);
    ColorHelper::CopyValueTo(record, Record(front).BrakeDisc->ClosureColor);
}

void WheelsBehaviour::ChangeFrontCaliperColor(const ColorRecord& record) { ChangeCaliperRecord(true, record, false); }
void WheelsBehaviour::ChangeRearCaliperColor(const ColorRecord& record) { ChangeCaliperRecord(false, record, false); }
void WheelsBehaviour::ChangeFrontCaliperMaterial(const ColorRecord& record) { ChangeCaliperRecord(true, record, true); }
void WheelsBehaviour::ChangeRearCaliperMaterial(const ColorRecord& record) { ChangeCaliperRecord(false, record, true); }
void WheelsBehaviour::ChangeFrontClosureColor(const ColorRecord& record) { ChangeClosureRecord(true, record, false); }
void WheelsBehaviour::ChangeRearClosureColor(const ColorRecord& record) { ChangeClosureRecord(false, record, false); }
void WheelsBehaviour::ChangeFrontClosureMaterial(const ColorRecord& record) { ChangeClosureRecord(true, record, true); }
void WheelsBehaviour::ChangeRearClosureMaterial(const ColorRecord& record) { ChangeClosureRecord(false, record, true); }
