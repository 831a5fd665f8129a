// The static face of the server client: binding, the one-shot settings for the next request, the
// session token and one static wrapper per server endpoint. A wrapper's callback may be null; it
// receives the reply data (none on failure) and the status, with the tips in the custom style.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Render/Texture.h"
#include "engine/Routine.h"
#include "Web/Helper/APIQuery.h"
#include "Web/Models/ADScheme.h"
#include "Web/Models/Address.h"
#include "Web/Models/AppProtocols.h"
#include "Web/Models/AuthResult.h"
#include "Web/Models/CarBrand.h"
#include "Web/Models/CarTypeContent.h"
#include "Web/Models/CommunityPostHomepage.h"
#include "Web/Models/CommunityPostShare.h"
#include "Web/Models/Config.h"
#include "Web/Models/Empty.h"
#include "Web/Models/FocusAmount.h"
#include "Web/Models/GarageOverview.h"
#include "Web/Models/GenericContent.h"
#include "Web/Models/PictureItem.h"
#include "Web/Models/PlanItem.h"
#include "Web/Models/ProductBrand.h"
#include "Web/Models/PublicPlan.h"
#include "Web/Models/PublicPlanDetail.h"
#include "Web/Models/RecordId.h"
#include "Web/Models/User.h"
#include "Web/Models/UserProfile.h"
#include "Web/Models/VotingRanking.h"
#include "Web/Models/WebFile.h"

class APIHelper : public APIQuery {
public:
    template <class T>
    using Reply = Callback<std::optional<T>>;
    template <class T>
    using CustomReply = CustomCallback<std::optional<T>>;
    // Bytes sent as a file part; none is sent as an empty text field.
    using Bytes = std::optional<std::vector<uint8_t>>;

    // The single client, made on first use.
    static std::unique_ptr<APIHelper> helper;

    // Binds the client to the main and mall addresses, the response key and the device id. Binding
    // again keeps the session token, the armed settings and the pending requests.
    static void Init(std::string url, std::string mallurl, std::string key, std::string deviceId);
    // Arms the waiting overlay for the next request sent while online.
    static void DoWaiting(std::string tips, ProgressType progressType);
    // Arms the next request to abort a request still running for its address.
    static void AbortPrevious();

    // The session token; empty while logged out. It only ever takes part in signatures.
    static const std::string& AccessToken();
    static void SetAccessToken(std::string token);

    // The base address of the IP-geolocation service, ending in "/"; a setting of the build.
    static void SetLocationAddress(std::string address);

    // --- configuration, catalogue and content
    static void GetProtocols(std::string lang, Reply<Models::AppProtocols> callback);
    static void GetConfig(std::string timestamp, std::string platform, std::string version, std::string deviceid,
                          std::string model, std::string channel, std::string duration, std::string lang,
                          std::string mobregid, std::string osversion, int sandbox, Reply<Models::Config> callback);
    static void ChangeLang(std::string lang, Reply<Models::Empty> callback);
    static void GetCars(std::string entcode, Reply<std::vector<Models::CarBrand>> callback);
    static void GetVotingRanking(Reply<Models::VotingRanking> callback);
    static void GetGarageOverview(Reply<Models::GarageOverview> callback);
    static void GetADSchemes(Reply<std::vector<Models::ADScheme>> callback);
    static void GetGenericContent(std::string entcode, Reply<Models::GenericContent> callback);
    static void GetCarTypeContent(int id, Reply<Models::CarTypeContent> callback);
    static void GetProductContent(int cartypeid, Reply<std::vector<Models::ProductBrand>> callback);
    static void VoteCarStyle(int id, CustomReply<Models::Empty> callback);
    static void FollowCarStyle(int id, Reply<Models::Empty> callback);
    static void UnFollowCarStyle(int id, Reply<Models::Empty> callback);
    static void FocusProduct(int type, int productid, Reply<Models::Empty> callback);
    static void GetFocusAmount(int type, int productid, Reply<Models::FocusAmount> callback);
    static void GetHomepagePosts(Reply<std::vector<Models::CommunityPostHomepage>> callback);

    // --- accounts
    static void Register(std::string phone, std::string password, std::string sms, Reply<Models::AuthResult> callback);
    static void AuthorizedRegister(int plattype, std::string openid, std::string unionid, std::string nickname,
                                   Bytes avatar, int gender, std::string accesstoken, std::string phone,
                                   std::string password, std::string sms, int type, Reply<Models::AuthResult> callback);
    static void Login(std::string phone, std::string password, std::string sms, Reply<Models::AuthResult> callback);
    static void AuthorizedLogin(int plattype, std::string openid, std::string accesstoken,
                                Reply<Models::AuthResult> callback);
    static void Logout(Reply<Models::Empty> callback);
    static void DeleteAccount(std::string phone, std::string sms, Reply<Models::Empty> callback);
    // type: an SMSType; channel: an SMSChannel.
    static void ApplySMS(std::string zone, std::string phone, int type, int channel, Reply<Models::Empty> callback);
    static void UpdateSMS(std::string phone, int type, int action, std::string error, Reply<Models::Empty> callback);
    static void GetUserDetails(Reply<Models::User> callback);
    static void GetUserProfile(Reply<Models::UserProfile> callback);
    static void ModifyUserDetails(std::string nickname, std::string signature, int gender,
                                  Reply<Models::Empty> callback);
    static void ModifyPhone(std::string newphone, std::string sms, Reply<Models::Empty> callback);
    static void ModifyPassword(std::string phone, std::string newpassword, std::string sms,
                               Reply<Models::Empty> callback);
    static void ModifyAvatar(Bytes newavatar, Reply<Models::PictureItem> callback);

    // --- plans; a plan record travels as the unsigned file part "plan"
    static void GetPlans(Reply<std::vector<Models::PlanItem>> callback);
    static void GetPublicPlanItems(int carid, int type, int styleseriesid, std::string stylecategoryids, int curpage,
                                   int pagesize, float version, std::string entalias,
                                   Reply<Models::PublicPlan> callback);
    static void GetPublicPlanCases(int carid, int type, int styleseriesid, std::string stylecategoryids, int curpage,
                                   int pagesize, float version, std::string entalias,
                                   Reply<Models::PublicPlan> callback);
    static void GetPublicPlanDetail(std::string guid, Reply<Models::PublicPlanDetail> callback);
    static void GetPublicPlanCaseDetail(std::string guid, Reply<Models::PublicPlanDetail> callback);
    // The plan record of the id or GUID read as T; OK without data: the caller's copy of that
    // timestamp is current.
    template <class T>
    static void GetPlan(int id, std::string timestamp, Callback<std::shared_ptr<T>> callback) {
        Send(PlanFetch<T>{"Api/Plans/GetPlan", "id,timestamp", false}, std::move(callback), {id, std::move(timestamp)});
    }
    template <class T>
    static void GetPrivatePlan(std::string guid, std::string timestamp, Callback<std::shared_ptr<T>> callback) {
        Send(PlanFetch<T>{"Api/Plans/GetPrivatePlan", "guid,timestamp", true}, std::move(callback),
             {std::move(guid), std::move(timestamp)});
    }
    template <class T>
    static void GetPublicPlan(std::string guid, std::string timestamp, Callback<std::shared_ptr<T>> callback) {
        Send(PlanFetch<T>{"Api/Plans/GetPublicPlan", "guid,timestamp", true}, std::move(callback),
             {std::move(guid), std::move(timestamp)});
    }
    template <class T>
    static void GetPublicPlanCase(std::string guid, std::string timestamp, Callback<std::shared_ptr<T>> callback) {
        Send(PlanFetch<T>{"Api/Plans/GetPublicPlanCase", "guid,timestamp", false}, std::move(callback),
             {std::move(guid), std::move(timestamp)});
    }
    static void AddPlan(std::string guid, int type, int carid, std::string name, std::string timestamp, float version,
                        Bytes plan, Reply<Models::RecordId> callback);
    static void CreatePlan(std::string guid, int type, int carid, std::string name, std::string timestamp, Bytes plan,
                           APIRequest::Form picture, int styleseriesid, float version, int stylecategoryid,
                           std::string styletagids, int accesslevel, CustomReply<Models::PlanItem> callback);
    static void CopyPlan(int id, std::string name, std::string timestamp, float version, Bytes plan,
                         Reply<Models::PlanItem> callback);
    static void ModifyPlanItem(int id, std::string name, int styleseriesid, int stylecategoryid,
                               std::string styletagids, int accesslevel, Reply<Models::Empty> callback);
    static void SubmitPlan(int id, std::string timestamp, float version, Bytes plan,
                           CustomReply<Models::Empty> callback);
    static void DeletePlan(int id, Reply<Models::Empty> callback);
    static void UploadPlanPicture(int id, std::string name, APIRequest::Form form, Reply<Models::PictureItem> callback);
    static void DeletePlanPicture(int id, Reply<Models::Empty> callback);
    static void ApplyPlanCover(int planid, APIRequest::Form form, CustomReply<Models::PictureItem> callback);
    static void LikePlan(int id, int carstyleid, Reply<Models::Empty> callback);
    static void CancelLikePlan(int id, Reply<Models::Empty> callback);
    static void UploadTempFile(APIRequest::Form form, Reply<Models::WebFile> callback);

    // --- feedback, reports, merchants, community posts and location
    static void Feedback(std::string deviceid, std::string title, std::string detail, Bytes picture, Bytes picture2,
                         Bytes picture3, std::string name, std::string contact, Reply<Models::Empty> callback);
    static void Contact(std::string title, std::string detail, Bytes picture, Bytes picture2, Bytes picture3,
                        std::string contact, Reply<Models::Empty> callback);
    // The reports send nothing while offline, drop every reply and show no tips.
    static void BehaviorFeedback(std::string deviceid, std::string func, std::string cartype, std::string product,
                                 int duration);
    static void LogFeedback(std::string condition, std::string stacktrace, std::string platform, std::string version,
                            std::string uiview, int planid, std::string cartype);
    static void ApplyStoreSettle(std::string country, std::string province, std::string city, std::string district,
                                 std::string address, std::string name, int type, std::string mainbusiness, float lng,
                                 float lat, std::string businesshours, std::string contact, std::string phone,
                                 Bytes picture, Bytes picture1, Bytes picture2, Bytes picture3, Bytes picture4,
                                 Bytes picture5, Bytes businesslicense, Reply<Models::Empty> callback);
    // On the mall address; Picture carries the capture as its file part "Picture".
    static void CreatePost(std::string name, int64_t planId, APIRequest::Form Picture,
                           CustomReply<Models::CommunityPostShare> callback);
    // Fetches the mini-program code picture from the mall address; the callback gets none when the
    // download fails. The caller runs the routine on its own host.
    static engine::Routine GetWxcode(std::string page, std::string query, int width,
                                     std::function<void(std::shared_ptr<engine::Texture2D> picture)> callback);
    // The region of the device's address at the IP-geolocation service; failures give two empty
    // texts and Error.
    static void Location(
        std::string accessKey,
        std::function<void(const std::string& province, const std::string& city, HTTPStatus status)> callback);

protected:
    // One endpoint: its path on the main (or mall) address, its form keys, whether the session token
    // signs it, the data it answers with and whether the tips go to the caller.
    template <class T, bool custom = false, class Data = std::optional<T>>
    struct Endpoint {
        using Answer = std::conditional_t<custom, CustomCallback<Data>, Callback<Data>>;
        std::string_view path;
        std::string_view keys;
        bool auth;
        bool mall = false;
    };
    template <class T>
    using PlanFetch = Endpoint<T, false, std::shared_ptr<T>>;

    // Pairs the endpoint's keys with the values in key-list order and sends them with the form.
    template <class T, bool custom, class Data>
    static void Send(const Endpoint<T, custom, Data>& endpoint, typename Endpoint<T, custom, Data>::Answer callback,
                     std::vector<APIRequest::FieldValue> values, APIRequest::Form form = {}) {
        APIHelper& client = Client();
        const std::string address = endpoint.mall ? client.GetMallUrl(endpoint.path) : client.GetUrl(endpoint.path);
        const APIRequest::FieldMap dic = ConvertToDic(endpoint.keys, std::move(values));
        if constexpr (custom) {
            client.PostCustomCallback<Data>(address, std::move(callback), endpoint.auth, dic, std::move(form));
        } else {
            client.Post<Data>(address, std::move(callback), endpoint.auth, dic, std::move(form));
        }
    }
    // The values of the key list taken by key name, for wrappers whose parameters come in another
    // order; a key without a named value gets null.
    static std::vector<APIRequest::FieldValue> ByName(std::string_view keys,
                                                      std::map<std::string_view, APIRequest::FieldValue> named);
    // Bytes as a file part; none as null.
    static APIRequest::FieldValue Field(Bytes bytes);

private:
    struct Table;

    static APIHelper& Client();
    static engine::Routine QueryLocation(std::string accessKey,
                                         std::function<void(std::optional<Address> address)> answer);

    static std::string locationAddress;
};
