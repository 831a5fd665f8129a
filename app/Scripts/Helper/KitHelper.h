// Body kits, optional parts and exhaust sections swapped on the loaded car: the factory parts a
// bundle part covers are hidden, the bundle's parts are copied under the kit root "kitroot", and the
// plan records the choice. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Configs/OptionalConfig.h"
#include "Helper/KitBundleHelper.h"
#include "Models/KitProfile.h"
#include "Models/Optional.h"
#include "engine/Localization.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "Web/Models/CarKit.h"

class KitHelper {
public:
    KitHelper() = delete;

    // The kit bundle the overlay form of LoadBundle is downloading; null when none.
    static std::shared_ptr<KitBundleHelper> bundleHelper;
    // Side of the loading overlay shown over a tapped item.
    static int loadAnimeViewSize;
    // Whether the part id is the part P or one of its pieces: P itself or P + "_" + more. Ids are
    // compared whole, so "13_1" is no part of "13_10".
    static bool IsPartOf(std::string_view id, std::string_view part);
    // Whether an object of that name belongs to part P: a part of P, or "x" + P + "_" + more.
    static bool BelongsTo(std::string_view name, std::string_view part);

    // --- state read by the screens
    // Every object made from a kit, optional-part or exhaust bundle.
    static const std::vector<engine::Ref<engine::SceneObject>>& NewObjs() { return newObjs; }
    // The factory parts hidden because a bundle part replaces them.
    static const std::vector<engine::Ref<engine::SceneObject>>& OriginalObjs() { return originalObjs; }
    static engine::SceneObject* KitRoot() { return kitRoot.Get(); }
    // The current body kit's selectable parts.
    static const std::vector<std::string>& Partials() { return partials; }
    // Index in CarHelper::Kits of the current body kit; -1 for none.
    static int KitIndex() { return kitIndex; }
    // The options on offer, flattened by UpdateOptionals.
    static const std::vector<const Optional*>& Optionals() { return optionals; }
    // The standard kit material codes with their display names ("Config/kitmaterials").
    static std::vector<StandardKitMaterial> StandardKitMaterials;

    // --- state the screens set
    // The option being edited.
    static const Optional* OptionalSet;
    // Index into OptionalSet's Brands of the last choice; -1 until the first.
    static int BrandIndex;
    // Every kit bundle loaded for this car, by kit code.
    static std::map<std::string, std::shared_ptr<KitBundleHelper>> Bundles;

    // --- part matching
    // The factory parts (and kit parts, when asked) a bundle part of that name replaces.
    static std::vector<engine::SceneObject*> GetSimilarParts(engine::SceneObject* root, std::string_view name,
                                                             bool includeKitParts);
    static std::vector<engine::SceneObject*> GetSimilarParts(std::string_view name);

    // --- car lifecycle
    // Creates "kitroot" under the car body, reads the standard kit materials, empties Bundles.
    static void Prepare();
    // Applies the plan's body kit and optional parts and caches its exhaust bundles.
    static engine::Routine Init();
    // Takes the body kit off and unloads the kit bundles.
    static void Clear();
    // Destroys every cached kit bundle with what was loaded from it and hides the loading overlay.
    static void UnLoad();

    // --- bundles
    // The download cache's name for the kit's bundle, of the car item being loaded or shown.
    static std::string BundleCache(const Models::CarKit& kit);
    // The cached kit bundle of the kit's code, else a new one opened in the foreground (ready on return
    // when its file is in the download cache), cached at once.
    static std::shared_ptr<KitBundleHelper> LoadBundle(const Models::CarKit& kit);
    // Quiet download for the plan routines: the action gets the ready bundle, never on failure.
    static engine::Routine LoadBundle(Models::CarKit kit, std::function<void(std::shared_ptr<KitBundleHelper>)> action);
    // Download with the loading overlay over the tapped item (when given) and error toasts. A routine
    // whose bundle a later download or AbortedDownloadBundle destroys ends without the action.
    static engine::Routine LoadBundle(Models::CarKit kit, engine::Ref<engine::Transform> item,
                                      std::function<void(std::shared_ptr<KitBundleHelper>)> action);
    // Destroys the overlay download when it is not ready yet and hides the overlay.
    static void AbortedDownloadBundle();

    // --- body kits
    // Puts kit `index` of CarHelper::Kits on the car with its bundle, or takes the kit off (-1). A
    // bundle without scene objects changes nothing, car and plan alike; true when the switch was made.
    static bool SwitchKit(int index, const std::shared_ptr<KitBundleHelper>& bundle);
    // Repaints the body-tagged parts at or below the node with the plan's body paint.
    static void RestoreColorConfig(engine::SceneObject* node);

    // --- optional parts
    // Rebuilds Optionals from CarHelper::Optionals and the plan.
    static void UpdateOptionals();
    // Chooses brand `index` of OptionalSet, writes the plan record and applies it.
    static void ChangeOptional(int index, const std::shared_ptr<KitBundleHelper>& bundle);
    // Applies one record (brand KitCode on part PartialId).
    static void ChangeOptional(const Configs::OptionalConfig& record, const std::shared_ptr<KitBundleHelper>& bundle);
    // The plan-loading form of applying a record.
    static void InitOptional(const Configs::OptionalConfig& record, const std::shared_ptr<KitBundleHelper>& bundle);
    // Puts exhaust section `code` of part P on the car from the exhaust bundle, or gives the factory
    // section back (no bundle).
    static void ChangeExhaust(const std::string& partialId, const std::string& code,
                              const std::shared_ptr<KitBundleHelper>& bundle);
    // Turns the camera toward the part: the car's own, else its group, else a piece under the kit root.
    static void FocusOnPartial(const std::string& partialId);

private:
    enum class Form { Switching, Loading, Exhaust };
    struct Placing;

    static void InitKit(const std::shared_ptr<KitBundleHelper>& bundle);
    static void InitPartialSetting(engine::SceneObject* part, const KitProfile* profile);
    static void ApplyPartialSetting(engine::SceneObject* part, const KitProfile* profile);
    static void RemoveColorConfig(const std::string& partialId);
    static void RestoreFactoryParts();
    static void HideReplacedParts(const std::string& name, Form form);
    static void PlaceKitObject(const engine::Template& asset, const KitProfile* profile, Form form);
    static void SetUpOptional(engine::SceneObject* copy, const KitProfile* profile, Form form);
    static void ApplyRecord(const Configs::OptionalConfig& record, const std::shared_ptr<KitBundleHelper>& bundle,
                            Form form);
    static void RefreshShadows();

    static std::vector<engine::Ref<engine::SceneObject>> newObjs, originalObjs;
    static engine::Ref<engine::SceneObject> kitRoot;
    static std::vector<std::string> partials;
    static int kitIndex;
    static std::vector<const Optional*> optionals;
    static bool initializing;
    static engine::LocalizedString m_Loading;
    static const bool resetRegistered;
};
