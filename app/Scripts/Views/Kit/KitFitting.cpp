/*
 * Captures the car's kit, optional parts, lights, paint and part looks as one value and puts them
 * back on demand. Save deep-copies the plan's records, and Restore writes fresh copies into the
 * plan, so one snapshot can be restored repeatedly and later edits never reach it. Restore works
 * in layers: kit, optionals, lights, paint, then the kit materials chosen for single parts.
 */
#include "Views/Kit/KitFitting.h"

#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/KitHelper.h"
#include "engine/Json.h"

namespace {

// A deep copy through the plan's own text form.
template <class T>
std::shared_ptr<T> Copy(const std::shared_ptr<T>& record) {
    if (!record) return nullptr;
    // Only what the JSON form carries survives the copy; text that can't be read back gives null.
    auto copy = engine::json::FromJson<T>(engine::json::ToJson(*record));
    return copy ? std::make_shared<T>(std::move(*copy)) : nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> Copies(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& list) {
    std::vector<std::shared_ptr<T>> copies;
    // A missing list becomes an empty one and null entries are dropped.
    if (list)
        for (const auto& record : *list)
            if (record) copies.push_back(Copy(record));
    return copies;
}

// The bundle of a kit code: the one loaded for it, else the catalogue kit's from the download cache;
// null for the factory codes and for kits neither knows.
std::shared_ptr<KitBundleHelper> BundleOf(const std::string& code, const Models::CarKit* kit) {
    if (const auto cached = KitHelper::Bundles.find(code); cached != KitHelper::Bundles.end()) return cached->second;
    return kit && !kit->Bundle.empty() ? KitHelper::LoadBundle(*kit) : nullptr;
}

const KitProfile* FittedProfile() {
    const auto& plan = CarHelper::Config();
    if (!plan || !plan->Kit) return nullptr;
    // Looks the bundle up by the code in the plan, so plan->Kit must be in place before
    // ApplyKitMaterial is called.
    const auto bundle = KitHelper::Bundles.find(plan->Kit->Code.value_or(""));
    return bundle == KitHelper::Bundles.end() || !bundle->second ? nullptr : bundle->second->Profile();
}

}  // namespace

KitFitting KitFitting::Save(Looks looks) {
    KitFitting saved;
    saved.kitIndex = KitHelper::KitIndex();
    if (const auto& plan = CarHelper::Config()) {
        saved.kit = Copy(plan->Kit);
        saved.optionals = Copies(plan->Optionals);
        saved.lights = Copies(plan->LightOptionals);
    }
    saved.paint = ColorHelper::SavePaint();
    saved.looks = std::move(looks);
    return saved;
}

void KitFitting::Restore() const {
    const auto& plan = CarHelper::Config();
    if (!plan) return;
    std::shared_ptr<KitBundleHelper> bundle;
    // Index -1, or one past the kits, leaves the bundle null.
    if (kitIndex >= 0 && kitIndex < static_cast<int>(CarHelper::Kits().size())) {
        const std::string& code = CarHelper::Kits()[static_cast<size_t>(kitIndex)].Name;
        bundle = BundleOf(code, ConfigHelper::GetCarKitByCode(code));
    }
    KitHelper::SwitchKit(kitIndex, bundle);
    // Written after the switch, so the saved record with its part materials is what remains in the
    // plan.
    plan->Kit = Copy(kit);
    plan->Optionals = std::make_shared<std::vector<std::shared_ptr<Configs::OptionalConfig>>>();
    for (const auto& record : optionals) {
        plan->Optionals->push_back(Copy(record));
        const std::string code = record->KitCode.value_or("");
        KitHelper::ChangeOptional(*record, BundleOf(code, ConfigHelper::GetCarKitByCode(code)));
    }
    plan->LightOptionals = std::make_shared<std::vector<std::shared_ptr<Configs::LightConfig>>>();
    for (const auto& record : lights) {
        plan->LightOptionals->push_back(Copy(record));
        const std::string code = record->KitCode.value_or("");
        KitHelper::ChangeOptional(*record, BundleOf(code, ConfigHelper::GetLightKitByCode(code)));
    }
    // Paint goes on before the part materials, which would otherwise be painted over.
    ColorHelper::RestorePaint(paint, "body");
    // Only parts whose look is explicitly false get their material back. With looks a = false and
    // b = true and records for a, b and c, only a is applied.
    if (plan->Kit && plan->Kit->Partials)
        for (const auto& material : *plan->Kit->Partials)
            if (const auto look = material ? looks.find(material->PartialId.value_or("")) : looks.end();
                look != looks.end() && !look->second)
                ApplyKitMaterial(look->first, material->MatCode.value_or(""));
}

bool KitFitting::ApplyKitMaterial(const std::string& partialId, const std::string& code) {
    const KitProfile* profile = FittedProfile();
    if (!profile) return false;
    bool applied = false;
    for (const KitMaterial& material : profile->Materials) {
        if (material.Code != code) continue;
        for (const KeyValuePair& pair : material.Parts) {
            // One id can cover several pieces, since any key that begins with it matches.
            if (!pair.Key.starts_with(partialId)) continue;
            if (engine::SceneObject* part = CarHelper::GetPartialById(pair.Key))
                ColorHelper::ChangeMaterial(
                    part, ColorHelper::GetMaterialByCode("_" + pair.Value, MaterialType::Paints), false);
            // Tells that the profile names a matching piece, even if the car has no such object to
            // paint.
            applied = true;
        }
    }
    return applied;
}
