/*
 * Holds the plan being edited, with its record in Info and its content in state.data, and moves it
 * between the server, local storage and a recovery snapshot. Loading sends the stored copy's
 * timestamp, takes the server's content if some came back and the stored copy otherwise, then
 * calls SetData and NewSnapshot in that order. Saving content runs PreprocessSave first, so that
 * the bytes sent carry the new timestamp. Answers arrive in callbacks that use the static Info and
 * state, so the saving methods need a current plan until then.
 */
#include "Helper/PlanHelper.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "engine/Engine.h"
#include "engine/Localization.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/DecalHelper.h"
#include "Helper/UserHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/GuidUtility.h"
#include "Utility/IOHandle.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/ProgressType.h"
#include "Web/Helper/StorageHelper.h"

namespace {

constexpr const char* kPlanConfigPrefix = "planconfig";
constexpr const char* kSnapshotName = "plansnapshot";
constexpr const char* kWaitingTips = "请等待……";
constexpr const char* kCopySuffix = "副本";
constexpr const char* kPaintTextureFolder = "/Upload/PaintTexture/";
// The squared distance under which the car body counts as unmoved (0.00001 squared).
constexpr float kPoseEpsilon = 9.99999944e-11f;

const engine::LocalizedString kSavePlanTitle{"CS/PlanHelper/保存方案"};
const engine::LocalizedString kSaveText{"CS/PlanHelper/保存"};
const engine::LocalizedString kDoNotSaveText{"CS/PlanHelper/不保存"};
const engine::LocalizedString kCancelText{"CS/PlanHelper/取消"};
const engine::LocalizedString kSaveAsTitle{"CS/PlanHelper/方案另存为"};
const engine::LocalizedString kSavingCopyText{"CS/PlanHelper/正在保存副本"};
const engine::LocalizedString kLeaveTitle{"CS/PlanHelper/您即将退出改装页面"};

std::string PlanConfigName(int id) { return kPlanConfigPrefix + std::to_string(id); }

// The cover as the multipart file part "picture"; no part without a cover.
APIRequest::Form CoverForm(const engine::Texture2D* coverPic) {
    APIRequest::Form form;
    if (coverPic) form.files.push_back({"picture", "*.jpg", "image/jpeg", coverPic->EncodeToJPG(90)});
    return form;
}

// Ids in decimal joined by "_".
std::string Joined(const std::vector<int>& ids) {
    std::string text;
    // The ids 3, 7 and 12 give "3_7_12"; an empty list gives an empty text.
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "_" : "") + std::to_string(ids[i]);
    return text;
}

template <class... Args>
void Invoke(const engine::Action<Args...>& action, Args... args) {
    // Lets callers pass nullptr for an optional callback. Callbacks called directly, such as
    // success in LoadPlan, go without this test and have to be set.
    if (action) action(args...);
}

}  // namespace

PlanHelper::State PlanHelper::state;
const bool PlanHelper::resetRegistered = (engine::Engine::AddResetHook([] { state = {}; }), true);

void PlanHelper::SetData(std::shared_ptr<Configs::PlanConfig> value) {
    state.data = std::move(value);
    // The snapshot shares the current content instead of copying it. Without this line
    // SaveSnapshot would go on writing the previous plan's content.
    if (state.snapshot) state.snapshot->Config = state.data;
}

// A recommended plan wins over the current one. A current plan with id 42 gives 42, while an
// unsaved one with id -1 gives 0.
int PlanHelper::FeedbackPlanId() {
    if (RecommendPlanId > 0) return RecommendPlanId;
    return Info && Info->Id > 0 ? Info->Id : 0;
}

std::string PlanHelper::LocalTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The formats used in these methods need 14 characters for the time stamp and 16 for the
    // default name, plus the terminator.
    char text[32] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string PlanHelper::TimeStamp() { return LocalTime("%Y%m%d%H%M%S"); }

bool PlanHelper::LoggedIn() { return !UserHelper::OpenId.empty(); }

std::shared_ptr<Configs::PlanConfig> PlanHelper::ReadStored(int id) {
    // Shared ownership lets the request callbacks hold the stored copy until the server has
    // answered.
    return std::make_shared<Configs::PlanConfig>(
        *StorageHelper::Read<Configs::PlanConfig>(PlanConfigName(id), false, StorageHelper::Unreadable::SetAside));
}

void PlanHelper::Store(int id) { StorageHelper::Save(*state.data, PlanConfigName(id)); }

void PlanHelper::NewSnapshot() {
    state.snapshot =
        std::make_shared<Configs::PlanSnapshot>(Configs::PlanSnapshot{state.data->Timestamp, Info, state.data});
    // Config points to the live content and changes with every edit, so the bytes are kept
    // separately as the state to compare against. SnapshotBehind is false until an edit alters
    // them.
    state.snapshotContent = StorageHelper::GetBytes(*state.data);
}

// --- the user's plan list

void PlanHelper::GetPlans(engine::Action<HTTPStatus> callback) {
    // The flag means that a fetch is due: true lets the request go out, and a successful answer
    // clears it. After a failure it stays true and the next call asks again. While it is false the
    // callback is not called.
    if (!PlansReady) return;
    APIHelper::DoWaiting(kWaitingTips, ProgressType::None);
    APIHelper::GetPlans([callback](std::optional<std::vector<Models::PlanItem>> reply, HTTPStatus status) {
        if (status == HTTPStatus::OK) {
            state.plans = std::move(reply);
            PlansReady = false;
        }
        Invoke(callback, status);
    });
}

void PlanHelper::AddToPlans(const Models::PlanItem& entry) {
    // Without a fetched list there is nothing to extend, and OnAddPlan stays silent too.
    if (!state.plans) return;
    state.plans->insert(state.plans->begin(), entry);
    Invoke(OnAddPlan);
}

void PlanHelper::UpdateInPlans(const Models::PlanItem& entry) {
    if (!state.plans) return;
    for (Models::PlanItem& listed : *state.plans)
        if (listed.Id == entry.Id) listed = entry;
}

void PlanHelper::RemoveFromPlans(int id) {
    if (!state.plans) return;
    std::erase_if(*state.plans, [id](const Models::PlanItem& listed) { return listed.Id == id; });
}

// --- making a plan current

void PlanHelper::LoadPlan(std::shared_ptr<Models::PlanItem> planItem, std::shared_ptr<Configs::PlanConfig> planConfig,
                          engine::Action<bool> success) {
    Info = std::move(planItem);
    // Content handed in by the caller is used without a request, and success runs before LoadPlan
    // returns.
    if (planConfig) {
        SetData(std::move(planConfig));
        NewSnapshot();
        success(true);
        return;
    }
    auto stored = ReadStored(Info->Id);
    const std::string timestamp = stored->Timestamp.value_or("");
    APIHelper::GetPrivatePlan<Configs::PlanConfig>(
        Info->Guid, timestamp, [stored, success](std::shared_ptr<Configs::PlanConfig> plan, HTTPStatus status) {
            if (status != HTTPStatus::OK) {
                success(false);
                return;
            }
            // OK without a plan means that the stored copy is used. Just content that came from
            // the server is written back to storage.
            if (plan) {
                SetData(std::move(plan));
                Store(Info->Id);
            } else {
                SetData(stored);
            }
            NewSnapshot();
            success(true);
        });
}

void PlanHelper::NewBlankPlan(int carId, int type) {
    Info = std::make_shared<Models::PlanItem>();
    Info->CarId = carId;
    // The id -1 marks a plan the server does not know yet. Save and SaveAndExit ask for a name
    // when they see it, and AddPlan replaces it with the server's id.
    Info->Id = -1;
    // The guid is made locally, so paint textures have a path before the plan is first saved.
    Info->Guid = GuidUtility::NewGuid();
    Info->Type = type;
    auto blank = std::make_shared<Configs::PlanConfig>();
    blank->Version = ConfigHelper::Version();
    SetData(std::move(blank));
    NewSnapshot();
}

// Needs two requests: the first gives the case's id, guid and car, the second its content. A
// failure in either reports false and leaves the current plan in place.
void PlanHelper::CreatePlanByPublicCase(std::string publicPlanId, engine::Action<bool> success) {
    APIHelper::GetPublicPlanCaseDetail(
        std::move(publicPlanId), [success](std::optional<Models::PublicPlanDetail> detail, HTTPStatus status) {
            if (status != HTTPStatus::OK || !detail) {
                success(false);
                return;
            }
            auto stored = ReadStored(detail->Id);
            const std::string timestamp = stored->Timestamp.value_or("");
            // Copied out because the detail no longer exists when the inner callback runs.
            const int caseId = detail->Id;
            const int carId = detail->CarId;
            APIHelper::GetPublicPlanCase<Configs::PlanConfig>(
                detail->Guid, timestamp,
                [stored, success, caseId, carId](std::shared_ptr<Configs::PlanConfig> plan, HTTPStatus status) {
                    if (status != HTTPStatus::OK) {
                        success(false);
                        return;
                    }
                    // The result is a new plan of the user's own, with a fresh guid and id -1, so
                    // saving it adds a record instead of changing the public case.
                    Info = std::make_shared<Models::PlanItem>();
                    Info->Id = -1;
                    Info->CarId = carId;
                    Info->Guid = GuidUtility::NewGuid();
                    Info->Type = 0;
                    if (plan) {
                        SetData(std::move(plan));
                        // Stored under the case's id and not under Info's -1, so the next plan
                        // made from this case can send the timestamp and reuse the content.
                        Store(caseId);
                    } else {
                        SetData(stored);
                    }
                    NewSnapshot();
                    success(true);
                });
        });
}

// --- public plans

void PlanHelper::FetchPublicPlans(int styleseriesid, const std::vector<int>& stylecategoryids,
                                  engine::Action<std::vector<Models::PublicPlanItem>> answer) {
    // Without a current plan there is no car whose plans to list.
    if (!Info) {
        answer({});
        return;
    }
    const ::AppSetting& setting = ConfigHelper::AppSetting();
    // Both functions need the same signature, since one call below serves either.
    const auto fetch = setting.NoLogin ? &APIHelper::GetPublicPlanCases : &APIHelper::GetPublicPlanItems;
    APIHelper::DoWaiting(kWaitingTips, ProgressType::None);
    fetch(Info->CarId, Info->Type, styleseriesid, Joined(stylecategoryids), 1, 50, version,
          setting.SelectedCase ? setting.EntAlias : "",
          [answer](std::optional<Models::PublicPlan> page, HTTPStatus status) {
              // A failed request does not call answer; OK without a page gives an empty list.
              if (status == HTTPStatus::OK)
                  answer(page ? std::move(page->Items) : std::vector<Models::PublicPlanItem>{});
          });
}

void PlanHelper::GetPublicPlans(engine::Action<std::vector<Models::PublicPlanItem>> plans) {
    GetPublicPlans(-1, {}, std::move(plans));
}

void PlanHelper::GetPublicPlans(int styleseriesid, const std::vector<int>& stylecategoryids,
                                engine::Action<std::vector<Models::PublicPlanItem>> plans) {
    const bool unfiltered = styleseriesid == -1;
    if (unfiltered && state.publicPlanItems) {
        plans(*state.publicPlanItems);
        return;
    }
    // The unfiltered list is the one without a series and categories, and only that one is kept.
    const bool keep = unfiltered && stylecategoryids.empty();
    FetchPublicPlans(styleseriesid, stylecategoryids, [keep, plans](std::vector<Models::PublicPlanItem> items) {
        // The list is copied here because the next line moves it on to the caller.
        if (keep) state.publicPlanItems = items;
        plans(std::move(items));
    });
}

// Parses the kept text on every call, so each caller gets an object of its own and its edits
// cannot reach the kept plan. The id must already be in the map, as at() throws otherwise. Text
// that does not parse gives null.
std::shared_ptr<Configs::PlanConfig> PlanHelper::KeptPublic(int planId) {
    engine::Result<Configs::PlanConfig> read =
        engine::json::FromJson<Configs::PlanConfig>(state.publicPlans.at(planId));
    if (!read) return nullptr;
    return std::make_shared<Configs::PlanConfig>(std::move(read).Value());
}

void PlanHelper::LoadPublicPlan(int planId, std::string planGuid,
                                engine::Action<std::shared_ptr<Configs::PlanConfig>> success) {
    // A plan fetched earlier is answered from memory. LoadPublicPlanCase has no such test and asks
    // the server each time, though its result lands in the same map.
    if (state.publicPlans.contains(planId)) {
        success(KeptPublic(planId));
        return;
    }
    FetchPublic(false, planId, std::move(planGuid), std::move(success));
}

void PlanHelper::LoadPublicPlanCase(int planId, std::string planGuid,
                                    engine::Action<std::shared_ptr<Configs::PlanConfig>> success) {
    FetchPublic(true, planId, std::move(planGuid), std::move(success));
}

void PlanHelper::FetchPublic(bool publicCase, int planId, std::string planGuid,
                             engine::Action<std::shared_ptr<Configs::PlanConfig>> success) {
    auto stored = ReadStored(planId);
    const std::string timestamp = stored->Timestamp.value_or("");
    const auto fetch = publicCase ? &APIHelper::GetPublicPlanCase<Configs::PlanConfig>
                                  : &APIHelper::GetPublicPlan<Configs::PlanConfig>;
    APIHelper::DoWaiting(kWaitingTips, ProgressType::None);
    fetch(std::move(planGuid), timestamp,
          [planId, stored, success](std::shared_ptr<Configs::PlanConfig> plan, HTTPStatus status) {
              if (status != HTTPStatus::OK) {
                  success(nullptr);
                  return;
              }
              if (plan) StorageHelper::Save(*plan, PlanConfigName(planId));
              // Memory takes whichever content is valid, the server's or the stored one, while the
              // file above is rewritten just for new server content.
              state.publicPlans[planId] = engine::json::ToJson(plan ? *plan : *stored);
              success(KeptPublic(planId));
          });
}

// --- saving

void PlanHelper::PreprocessSave() {
    state.data->Timestamp = TimeStamp();
    // Listeners run before the caller serialises state.data, so what they write into it is still
    // part of this save.
    Invoke(OnPreprocessSave);
    const engine::SceneObject* body = CarHelper::CarBody.Get();
    if (!body) return;
    const engine::Vector3 position = body->GetTransform()->Position();
    const engine::Vector3 angle = body->GetTransform()->Rotation().EulerAngles();
    // Decals are updated when the position or the angles changed noticeably. A shift of 0.001
    // squares to 0.000001 and counts as moved; one of 0.000005 squares to 0.000000000025, below
    // the limit, and does not.
    if ((position - CarHelper::BodyPosition).SqrMagnitude() < kPoseEpsilon &&
        (angle - CarHelper::BodyAngle).SqrMagnitude() < kPoseEpsilon)
        return;
    // The new pose becomes the reference, so a second save without further movement returns above.
    CarHelper::BodyPosition = position;
    CarHelper::BodyAngle = angle;
    DecalHelper::UpdateDecalConfig();
}

void PlanHelper::OpenLogin(engine::Action<> retry) {
    // The view runs retry once the login succeeds. If no view can be added, retry is dropped.
    if (LoginView* view = UIManager::AddToCurrentView<LoginView>()) view->Success = std::move(retry);
}

std::string PlanHelper::DefaultName() { return CarHelper::Name() + LocalTime("%Y-%m-%d %H:%M"); }

void PlanHelper::AddPlan(const std::string& name, bool withSnapshot, engine::Action<> saved, engine::Action<> retry) {
    PreprocessSave();
    APIHelper::DoWaiting(kWaitingTips, ProgressType::None);
    APIHelper::AddPlan(Info->Guid, Info->Type, Info->CarId, name, state.data->Timestamp.value_or(""), version,
                       StorageHelper::GetBytes(*state.data),
                       [name, withSnapshot, saved, retry](std::optional<Models::RecordId> reply, HTTPStatus status) {
                           // A refused login offers retry. Other failures return below without
                           // calling saved or retry, and the plan keeps its id of -1.
                           if (status == HTTPStatus::UnAuth) {
                               OpenLogin(retry);
                               return;
                           }
                           if (status != HTTPStatus::OK || !reply) return;
                           // The id has to be set before Store, which builds the file name from
                           // it: id 57 is stored as "planconfig57". Info is changed in place, so
                           // the snapshot that shares it sees the new id as well.
                           Info->Id = reply->Id;
                           Store(Info->Id);
                           if (withSnapshot) SaveSnapshot(state.data->Timestamp);
                           Models::PlanItem entry;
                           entry.Id = Info->Id;
                           entry.Guid = Info->Guid;
                           entry.Type = Info->Type;
                           entry.CarId = Info->CarId;
                           entry.Name = name;
                           entry.ModifyTime = state.data->Timestamp.value_or("");
                           AddToPlans(entry);
                           Invoke(saved);
                       });
}

void PlanHelper::Submit(engine::Action<> done) {
    // With no cover the content is sent straight away. If the login is refused, the login view
    // opens and then runs Submit again with the same done.
    ModifyPlanItem([done] { OpenLogin([done] { Submit(done); }); }, nullptr, done);
}

void PlanHelper::Save() {
    if (Info->Id != -1) {
        Submit(nullptr);
        return;
    }
    MessageBoxView::DisplayWithInput(kSavePlanTitle.Text(), DefaultName(), kSaveText.Text(), "", kCancelText.Text(),
                                     [](const std::string& name) { AddPlan(name, true, nullptr, [] { Save(); }); });
}

void PlanHelper::SaveAndExit(engine::Action<> exit) {
    // Adapts exit to a callback that receives the entered name, which is not needed when leaving
    // without saving.
    const auto leave = [exit](const std::string&) { exit(); };
    if (Info->Id != -1) {
        // Saving passes exit on as the success action, so the page is left after the server has
        // accepted the content. Declining to save leaves at once.
        MessageBoxView::Display(
            kLeaveTitle.Text(), kSaveText.Text(), kDoNotSaveText.Text(), kCancelText.Text(), [exit] { Submit(exit); },
            exit);
        return;
    }
    MessageBoxView::DisplayWithInput(
        kLeaveTitle.Text(), DefaultName(), kSavePlanTitle.Text(), kDoNotSaveText.Text(), kCancelText.Text(),
        [exit](const std::string& name) {
            const engine::Action<> retry = [exit] { SaveAndExit(exit); };
            // Tested before AddPlan, so a user who is not logged in goes to the login without an
            // upload being tried. Afterwards the whole dialog is shown again.
            if (!LoggedIn()) {
                OpenLogin(retry);
                return;
            }
            AddPlan(name, false, exit, retry);
        },
        leave);
}

void PlanHelper::SaveAs() {
    MessageBoxView::DisplayWithInput(kSaveAsTitle.Text(), Info->Name + kCopySuffix, kSaveText.Text(), "",
                                     kCancelText.Text(), [](const std::string& name) {
                                         PreprocessSave();
                                         APIHelper::DoWaiting(kSavingCopyText.Text(), ProgressType::None);
                                         APIHelper::CopyPlan(
                                             Info->Id, name, state.data->Timestamp.value_or(""), version,
                                             StorageHelper::GetBytes(*state.data),
                                             [](std::optional<Models::PlanItem> entry, HTTPStatus status) {
                                                 if (status != HTTPStatus::OK || !entry) return;
                                                 // The copy becomes the current plan. Info is
                                                 // replaced first because Store names the file by its
                                                 // id; a failed request returns above and the
                                                 // original stays current.
                                                 Info = std::make_shared<Models::PlanItem>(*entry);
                                                 AddToPlans(*entry);
                                                 Store(Info->Id);
                                                 // Replacing Info does not reach the snapshot, which
                                                 // holds its own pointer to the old record. It has to
                                                 // be set before SaveSnapshot writes the file.
                                                 if (state.snapshot) state.snapshot->Info = Info;
                                                 SaveSnapshot(state.data->Timestamp);
                                             });
                                     });
}

void PlanHelper::CreatePlan(engine::Action<> unAuth, const std::string& name, int styleseriesid, int stylecategoryid,
                            const std::vector<int>& styletagids, int accesslevel, const engine::Texture2D* coverPic,
                            engine::Action<> success, engine::Action<> failure) {
    if (!LoggedIn()) {
        Invoke(unAuth);
        // This method ends the waiting state on every path but does not start it, so that is left
        // to the caller.
        EventHelper::EndWaitingHandle(true, "");
        return;
    }
    PreprocessSave();
    APIHelper::CreatePlan(
        Info->Guid, Info->Type, Info->CarId, name, state.data->Timestamp.value_or(""),
        StorageHelper::GetBytes(*state.data), CoverForm(coverPic), styleseriesid, version, stylecategoryid,
        Joined(styletagids), accesslevel,
        [unAuth, success, failure](std::optional<Models::PlanItem> entry, HTTPStatus status, const std::string& tips) {
            // OK without an entry counts as a failure, since the steps below need the server's
            // record.
            const bool created = status == HTTPStatus::OK && entry;
            EventHelper::EndWaitingHandle(!created, tips);
            if (status == HTTPStatus::UnAuth) {
                Invoke(unAuth);
                return;
            }
            if (!created) {
                Invoke(failure);
                return;
            }
            Info = std::make_shared<Models::PlanItem>(*entry);
            if (state.snapshot) state.snapshot->Info = Info;
            Store(Info->Id);
            SaveSnapshot(state.data->Timestamp);
            AddToPlans(*entry);
            Invoke(success);
        });
}

void PlanHelper::ModifyPlanItem(engine::Action<> unAuth, const std::string& name, int styleseriesid,
                                int stylecategoryid, const std::vector<int>& styletagids, int accesslevel,
                                engine::Action<> success, engine::Action<> failure) {
    if (!LoggedIn()) {
        Invoke(unAuth);
        return;
    }
    // The server is asked first and Info changes after it agrees, so a refused change leaves the
    // local record as it was.
    APIHelper::DoWaiting(kWaitingTips, ProgressType::None);
    APIHelper::ModifyPlanItem(Info->Id, name, styleseriesid, stylecategoryid, Joined(styletagids), accesslevel,
                              [=](std::optional<Models::Empty>, HTTPStatus status) {
                                  if (status == HTTPStatus::UnAuth) {
                                      Invoke(unAuth);
                                      return;
                                  }
                                  if (status != HTTPStatus::OK) {
                                      Invoke(failure);
                                      return;
                                  }
                                  // The callback works on copies of the name and tags, because the
                                  // caller's originals may be gone by the time the answer arrives.
                                  Info->Name = name;
                                  Info->StyleSeriesId = styleseriesid;
                                  Info->StyleCategoryId = stylecategoryid;
                                  Info->StyleTagIds = styletagids;
                                  Info->AccessLevel = accesslevel;
                                  Invoke(success);
                              });
}

void PlanHelper::ModifyPlanItem(engine::Action<> unAuth, const engine::Texture2D* coverPic, engine::Action<> success) {
    PreprocessSave();
    // The file and the snapshot are written before the login test and before any request, so the
    // edit is kept on the device even if the upload does not happen.
    Store(Info->Id);
    SaveSnapshot(state.data->Timestamp);
    if (!LoggedIn()) {
        Invoke(unAuth);
        return;
    }
    // Matched by one EndWaitingHandle on each path: in the cover callback when that upload fails,
    // otherwise in SubmitContent.
    EventHelper::StartWaitingHandle(kWaitingTips);
    if (!coverPic) {
        SubmitContent(unAuth, success);
        return;
    }
    APIHelper::ApplyPlanCover(
        Info->Id, CoverForm(coverPic),
        [unAuth, success](std::optional<Models::PictureItem> picture, HTTPStatus status, const std::string& tips) {
            if (status != HTTPStatus::OK) {
                if (status == HTTPStatus::UnAuth) Invoke(unAuth);
                EventHelper::EndWaitingHandle(true, tips);
                return;
            }
            // An answer without a picture keeps the present thumbnail. The content follows the
            // cover, so a failed cover upload also stops the content from being sent.
            if (picture) Info->Thumb = picture->Picture;
            SubmitContent(unAuth, success);
        });
}

void PlanHelper::SubmitContent(engine::Action<> unAuth, engine::Action<> success) {
    // The bytes are taken when this runs, which is after the cover's answer when there is a cover.
    APIHelper::SubmitPlan(Info->Id, state.data->Timestamp.value_or(""), version, StorageHelper::GetBytes(*state.data),
                          [unAuth, success](std::optional<Models::Empty>, HTTPStatus status, const std::string& tips) {
                              if (status == HTTPStatus::OK) {
                                  Invoke(success);
                                  EventHelper::EndWaitingHandle(false, tips);
                                  return;
                              }
                              if (status == HTTPStatus::UnAuth) Invoke(unAuth);
                              EventHelper::EndWaitingHandle(true, tips);
                          });
}

// --- the recovery snapshot

void PlanHelper::SaveSnapshot(std::optional<std::string> timeStamp) {
    // Passing the content's own timestamp makes the snapshot match the stored plan, so
    // HoldsUnsavedWork reads false for it. Without one the current time is used, which marks the
    // snapshot as differing from the stored plan. A snapshot and current content must exist.
    state.snapshot->Timestamp = timeStamp ? std::move(timeStamp) : TimeStamp();
    StorageHelper::Save(*state.snapshot, kSnapshotName);
    state.snapshotContent = StorageHelper::GetBytes(*state.data);
}

std::optional<Configs::PlanSnapshot> PlanHelper::ReadSnapshot() {
    return StorageHelper::Read<Configs::PlanSnapshot>(kSnapshotName, true, StorageHelper::Unreadable::SetAside);
}

void PlanHelper::DeleteSnapshot() { StorageHelper::Delete(kSnapshotName); }

bool PlanHelper::SnapshotBehind() {
    // Compares serialised bytes because the snapshot shares the live object and would always look
    // equal. Without a current plan nothing is behind.
    return state.data && StorageHelper::GetBytes(*state.data) != state.snapshotContent;
}

void PlanHelper::SetSnapshotBaseline() {
    // Takes the present content as saved without writing a file, so changes made up to now no
    // longer count as edits.
    if (state.data) state.snapshotContent = StorageHelper::GetBytes(*state.data);
}

bool PlanHelper::HoldsUnsavedWork(const Configs::PlanSnapshot& stored) {
    // Example: a snapshot stamped 10:05 over a plan stored at 10:00 holds unsaved work, while
    // equal stamps mean that both came from the same save. A snapshot without a plan record gives
    // false.
    return stored.Info && ReadStored(stored.Info->Id)->Timestamp != stored.Timestamp;
}

// --- free-hand paint textures

std::string PlanHelper::PaintTextureCacheFile(const std::string& path) { return WebTextureHelper::CacheFile(path); }

void PlanHelper::GetPaintTexture(const std::string& partialId,
                                 engine::Action<std::shared_ptr<engine::Texture2D>> texture) {
    const Configs::SprayPaintConfig* paint = nullptr;
    if (state.data && state.data->SprayPaints)
        for (const auto& entry : *state.data->SprayPaints)
            if (entry && entry->Id == partialId) {
                paint = entry.get();
                break;
            }
    // Without content, a matching entry or a path the callback gets null right away.
    if (!paint || !paint->Path) {
        texture(nullptr);
        return;
    }
    WebTextureHelper::Load(
        *paint->Path, "PaintTexture",
        [texture](std::shared_ptr<engine::Texture2D> picture, bool) { texture(std::move(picture)); }, nullptr, true,
        true, false);
}

void PlanHelper::SavePaintTextures(const std::map<std::string, std::vector<uint8_t>>& textures) {
    // The list may be absent in a plan that has no paint yet, so it is created before the
    // reference below is taken.
    if (!state.data->SprayPaints)
        state.data->SprayPaints = std::make_shared<std::vector<std::shared_ptr<Configs::SprayPaintConfig>>>();
    auto& paints = *state.data->SprayPaints;
    for (const auto& [partId, bytes] : textures) {
        const std::string path = kPaintTextureFolder + Info->Guid + "/" + partId;
        IOHandle::Save(bytes, PaintTextureCacheFile(path));
        // The file is rewritten on each call, but a part already listed keeps its entry, so saving
        // the same part twice leaves one record.
        const bool recorded = std::any_of(paints.begin(), paints.end(),
                                          [&partId](const auto& paint) { return paint && paint->Id == partId; });
        if (!recorded)
            paints.push_back(
                std::make_shared<Configs::SprayPaintConfig>(Configs::SprayPaintConfig{partId, path, true}));
    }
}

void PlanHelper::UnLoad() {
    // Dropped before SetData, which would otherwise set the snapshot's Config to null. The user's
    // plan list is left alone, as it does not depend on the current plan.
    state.snapshot.reset();
    SetData(nullptr);
    Info.reset();
    state.publicPlanItems.reset();
    state.publicPlans.clear();
}
