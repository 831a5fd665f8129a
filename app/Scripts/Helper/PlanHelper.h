// The current plan (its list entry Info and its content Data) and its journeys between the device,
// the server and the loaded car: loading, new and copied plans, saves, the user's plan list and the
// recovery snapshot. Stored objects: "planconfig" + plan id (the last known content of a plan) and
// "plansnapshot". All members are static; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "Configs/PlanSnapshot.h"
#include "engine/Event.h"
#include "engine/Render/Texture.h"
#include "Web/Helper/HTTPStatus.h"
#include "Web/Models/PlanItem.h"
#include "Web/Models/PublicPlanItem.h"

class PlanHelper {
    // What the helper holds for a run, with its starting values; the engine's reset puts them back.
    // The public members below name parts of it.
    struct State {
        engine::Action<> OnAddPlan;
        engine::Action<> OnPreprocessSave;
        bool PlansReady = true;
        int RecommendPlanId = 0;
        std::shared_ptr<Models::PlanItem> Info;
        std::shared_ptr<Configs::PlanConfig> data;
        std::shared_ptr<Configs::PlanSnapshot> snapshot;
        std::vector<uint8_t> snapshotContent;  // the plan's bytes as SnapshotBehind compares them
        std::optional<std::vector<Models::PlanItem>> plans;
        std::optional<std::vector<Models::PublicPlanItem>> publicPlanItems;
        std::map<int, std::string> publicPlans;  // JSON texts by plan id
    };
    static State state;

public:
    PlanHelper() = delete;

    // The upload format version sent with every upload of plan content.
    static constexpr float version = 2.0f;

    // Raised after a new entry has been put at the front of Plans.
    static inline engine::Action<>& OnAddPlan = state.OnAddPlan;
    // Raised while a save is prepared, before the car pose is checked.
    static inline engine::Action<>& OnPreprocessSave = state.OnPreprocessSave;
    // True while the user's plan list has to be fetched (again); GetPlans clears it on success.
    static inline bool& PlansReady = state.PlansReady;
    // The public plan viewed on the recommendation screen; 0 until one is opened.
    static inline int& RecommendPlanId = state.RecommendPlanId;
    // The current plan's list entry; Id -1 for a plan never saved to the server.
    static inline std::shared_ptr<Models::PlanItem>& Info = state.Info;

    // The current plan's content; setting it also sets the snapshot's Config.
    static const std::shared_ptr<Configs::PlanConfig>& Data() { return state.data; }
    static void SetData(std::shared_ptr<Configs::PlanConfig> value);
    // The user's plan list as last fetched; none until the first fetch.
    static const std::optional<std::vector<Models::PlanItem>>& Plans() { return state.plans; }
    // RecommendPlanId when above 0, else Info's id when above 0, else 0.
    static int FeedbackPlanId();
    // Local time now as "yyyyMMddHHmmss".
    static std::string TimeStamp();

    // Fetches the user's plan list while PlansReady; otherwise does nothing and does not call back.
    static void GetPlans(engine::Action<HTTPStatus> callback);
    // Changes to the loaded list (nothing while none is loaded): entry put at the front, the entry
    // of entry's Id replaced by it, the entry of that id removed.
    static void AddToPlans(const Models::PlanItem& entry);
    static void UpdateInPlans(const Models::PlanItem& entry);
    static void RemoveFromPlans(int id);
    // Makes an existing plan current: planConfig when given, else the stored copy when the server
    // reports it current, else the server's plan. success is required.
    static void LoadPlan(std::shared_ptr<Models::PlanItem> planItem, std::shared_ptr<Configs::PlanConfig> planConfig,
                         engine::Action<bool> success);
    static void NewBlankPlan(int carId, int type);
    // Makes a new plan current whose content is a copy of a public case. success is required.
    static void CreatePlanByPublicCase(std::string publicPlanId, engine::Action<bool> success);

    // The public plans of the current car, unfiltered: the kept list, else fetched and kept. plans
    // (required) is not called on failure.
    static void GetPublicPlans(engine::Action<std::vector<Models::PublicPlanItem>> plans);
    // The public plans of the style series (-1: all, answered from the kept list when there is one)
    // and categories; a filtered list is not kept.
    static void GetPublicPlans(int styleseriesid, const std::vector<int>& stylecategoryids,
                               engine::Action<std::vector<Models::PublicPlanItem>> plans);
    // The content of a public plan, from the texts kept this run or the server (which answers with
    // nothing new when the stored copy is current); success (required) gets a record of its own, or
    // null on failure.
    static void LoadPublicPlan(int planId, std::string planGuid,
                               engine::Action<std::shared_ptr<Configs::PlanConfig>> success);
    // The same for a public case; always asks the server.
    static void LoadPublicPlanCase(int planId, std::string planGuid,
                                   engine::Action<std::shared_ptr<Configs::PlanConfig>> success);

    // Uploads the current new plan with its list metadata and cover (coverPic may be null); the caller
    // has shown the waiting overlay, which ends with the reply's tips. The returned entry becomes Info.
    static void CreatePlan(engine::Action<> unAuth, const std::string& name, int styleseriesid, int stylecategoryid,
                           const std::vector<int>& styletagids, int accesslevel, const engine::Texture2D* coverPic,
                           engine::Action<> success, engine::Action<> failure);
    // Changes the current plan's list metadata on the server, then in Info.
    static void ModifyPlanItem(engine::Action<> unAuth, const std::string& name, int styleseriesid, int stylecategoryid,
                               const std::vector<int>& styletagids, int accesslevel, engine::Action<> success,
                               engine::Action<> failure);

    // Uploads the current plan, asking for a name first when it is new; opens the login view when a
    // session is needed and saves again after the login.
    static void Save();
    // Offers to save before the editor is left; exit (required) runs when the user leaves.
    static void SaveAndExit(engine::Action<> exit);
    // Uploads a copy of the current plan under a new name; the copy becomes current.
    static void SaveAs();
    // Keeps the current plan on the device, then uploads its content, with a new cover when one is
    // given (coverPic may be null). unAuth runs when there is no valid session.
    static void ModifyPlanItem(engine::Action<> unAuth, const engine::Texture2D* coverPic, engine::Action<> success);

    // Stores the recovery snapshot stamped with timeStamp, or now when none is given.
    static void SaveSnapshot(std::optional<std::string> timeStamp = std::nullopt);
    static std::optional<Configs::PlanSnapshot> ReadSnapshot();
    static void DeleteSnapshot();
    // True when the current plan's content differs from its baseline or from what last went into
    // the snapshot (every save writes it): a change that only a new snapshot would keep.
    static bool SnapshotBehind();
    // The plan as it is now becomes the baseline: called once the car has filled in its defaults, so
    // that a car nobody changed writes no snapshot.
    static void SetSnapshotBaseline();
    // A stored snapshot holds work not saved when its stamp differs from the stored copy of its
    // plan (a save stamps both alike).
    static bool HoldsUnsavedWork(const Configs::PlanSnapshot& stored);

    // Writes each part's PNG bytes to the image cache under the plan's paint-texture path and
    // records new parts in Data's SprayPaints.
    static void SavePaintTextures(const std::map<std::string, std::vector<uint8_t>>& textures);
    // The image-cache file of a paint-texture path, where the web image loader looks for it.
    static std::string PaintTextureCacheFile(const std::string& path);
    // The free-hand paint texture of a part through the web image loader (group "PaintTexture"), or
    // none when the plan records no texture for it.
    static void GetPaintTexture(const std::string& partialId,
                                engine::Action<std::shared_ptr<engine::Texture2D>> texture);

    // Forgets the current plan and the public plans kept for its car.
    static void UnLoad();

private:
    static bool LoggedIn();
    static std::string LocalTime(const char* format);
    // The stored copy of a plan; an empty record when there is none. One that cannot be read is
    // set aside, never deleted.
    static std::shared_ptr<Configs::PlanConfig> ReadStored(int id);
    static void Store(int id);
    // A new, unstored snapshot of the current plan stamped with Data's timestamp.
    static void NewSnapshot();
    static void PreprocessSave();
    // Opens the login view; retry runs after a successful login.
    static void OpenLogin(engine::Action<> retry);
    // The name offered for a new plan: the style code directly followed by the local time.
    static std::string DefaultName();
    // Uploads the current new plan under name; on the new id keeps it (with the snapshot when
    // withSnapshot) and runs saved; UnAuth opens the login view with retry.
    static void AddPlan(const std::string& name, bool withSnapshot, engine::Action<> saved, engine::Action<> retry);
    // Uploads the content of the current saved plan, retrying after a login; then done.
    static void Submit(engine::Action<> done);
    static void SubmitContent(engine::Action<> unAuth, engine::Action<> success);
    // One page of public plans of the current car, from the endpoint the build's login mode selects.
    static void FetchPublicPlans(int styleseriesid, const std::vector<int>& stylecategoryids,
                                 engine::Action<std::vector<Models::PublicPlanItem>> answer);
    // Fetches a public plan or case against its stored copy, keeps its text, then answers with a
    // record of its own (null on failure).
    static void FetchPublic(bool publicCase, int planId, std::string planGuid,
                            engine::Action<std::shared_ptr<Configs::PlanConfig>> success);
    static std::shared_ptr<Configs::PlanConfig> KeptPublic(int planId);

    static const bool resetRegistered;
};
