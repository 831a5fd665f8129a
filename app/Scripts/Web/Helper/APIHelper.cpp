#include "Web/Helper/APIHelper.h"

#include <ranges>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/WebRequest.h"
#include "Helper/CoroutineHelper.h"

using namespace engine;
using Models::Empty;

std::unique_ptr<APIHelper> APIHelper::helper;
std::string APIHelper::locationAddress;

namespace {
[[maybe_unused]] const bool resetRegistered = (engine::Engine::AddResetHook([] {
                                                   APIHelper::helper.reset();
                                                   APIHelper::SetLocationAddress({});
                                               }),
                                               true);
}  // namespace

// The endpoints: path, key list, token flag, reply data and callback style.
struct APIHelper::Table {
    template <class T, bool custom = false>
    using E = Endpoint<T, custom>;
    static constexpr bool kCustom = true;

    // configuration, catalogue and content
    static constexpr E<Models::AppProtocols> GetProtocols{"Api/Config/GetProtocols", "lang", false};
    static constexpr E<Models::Config> GetConfig{
        "Api/Config/GetConfig",
        "timestamp,platform,version,deviceid,model,channel,duration,lang,mobregid,osversion,sandbox", false};
    static constexpr E<Empty> ChangeLang{"Api/Config/ChangeLang", "lang", false};
    static constexpr E<std::vector<Models::CarBrand>> GetCars{"Api/Cars/GetCars", "entcode", false};
    static constexpr E<Models::VotingRanking> GetVotingRanking{"Api/Cars/GetVotingRanking", "", false};
    static constexpr E<Models::GarageOverview> GetGarageOverview{"Api/Cars/GetGarageOverview", "", false};
    static constexpr E<std::vector<Models::ADScheme>> GetADSchemes{"Api/AD/GetADSchemes", "", false};
    static constexpr E<Models::GenericContent> GetGenericContent{"Api/GenericResource/GetGenericContent", "entcode",
                                                                 false};
    static constexpr E<Models::CarTypeContent> GetCarTypeContent{"Api/CarTypeResource/GetContent", "id", true};
    static constexpr E<std::vector<Models::ProductBrand>> GetProductContent{"Api/ProductResource/GetContent",
                                                                            "cartypeid", true};
    static constexpr E<Empty, kCustom> VoteCarStyle{"Api/CarStyle/Vote", "id", true};
    static constexpr E<Empty> FollowCarStyle{"Api/CarStyle/Follow", "id", true};
    static constexpr E<Empty> UnFollowCarStyle{"Api/CarStyle/UnFollow", "id", true};
    static constexpr E<Empty> FocusProduct{"Api/CarStyle/FocusProduct", "type,productid", false};
    static constexpr E<Models::FocusAmount> GetFocusAmount{"Api/CarStyle/GetFocusAmount", "type,productid", false};
    static constexpr E<std::vector<Models::CommunityPostHomepage>> GetHomepagePosts{
        "Api/Communitypost/GetHomepagePosts", "", false};

    // accounts
    static constexpr E<Models::AuthResult> Register{"Api/user/Register", "phone,password,sms", false};
    static constexpr E<Models::AuthResult> AuthorizedRegister{
        "Api/user/AuthorizedRegister",
        "plattype,openid,unionid,nickname,avatar,gender,accesstoken,phone,password,sms,type", false};
    static constexpr E<Models::AuthResult> Login{"Api/user/Login", "phone,password,sms", false};
    static constexpr E<Models::AuthResult> AuthorizedLogin{"Api/user/AuthorizedLogin", "plattype,openid,accesstoken",
                                                           false};
    static constexpr E<Empty> Logout{"Api/user/Logout", "", true};
    static constexpr E<Empty> DeleteAccount{"Api/user/DeleteAccount", "phone,sms", true};
    static constexpr E<Empty> ApplySMS{"Api/user/ApplySMS", "zone,phone,type,channel", false};
    static constexpr E<Empty> UpdateSMS{"Api/user/UpdateSMS", "phone,type,action,error", false};
    static constexpr E<Models::User> GetUserDetails{"Api/user/GetUserDetails", "", true};
    static constexpr E<Models::UserProfile> GetUserProfile{"Api/user/GetUserProfile", "", true};
    static constexpr E<Empty> ModifyUserDetails{"Api/user/ModifyUserDetails", "nickname,signature,gender", true};
    static constexpr E<Empty> ModifyPhone{"Api/user/ModifyPhone", "newphone,sms", true};
    static constexpr E<Empty> ModifyPassword{"Api/user/ModifyPassword", "phone,newpassword,sms", false};
    static constexpr E<Models::PictureItem> ModifyAvatar{"Api/user/ModifyAvatar", "newavatar", true};

    // plans (the generic record fetches are in the header)
    static constexpr E<std::vector<Models::PlanItem>> GetPlans{"Api/Plans/GetPlans", "", true};
    static constexpr std::string_view kPublicPlanKeys =
        "carid,type,styleseriesid,stylecategoryids,curpage,pagesize,version,entalias";
    static constexpr E<Models::PublicPlan> GetPublicPlanItems{"Api/Plans/GetPublicPlanItems", kPublicPlanKeys, true};
    static constexpr E<Models::PublicPlan> GetPublicPlanCases{"Api/Plans/GetPublicPlanCases", kPublicPlanKeys, false};
    static constexpr E<Models::PublicPlanDetail> GetPublicPlanDetail{"Api/Plans/GetPublicPlanDetail", "guid", true};
    static constexpr E<Models::PublicPlanDetail> GetPublicPlanCaseDetail{"Api/Plans/GetPublicPlanCaseDetail", "guid",
                                                                         false};
    static constexpr E<Models::RecordId> AddPlan{"Api/Plans/AddPlan", "guid,type,carid,name,timestamp,version,plan",
                                                 true};
    static constexpr E<Models::PlanItem, kCustom> CreatePlan{
        "Api/Plans/CreatePlan",
        "guid,type,carid,name,timestamp,version,plan,styleseriesid,stylecategoryid,styletagids,accesslevel", true};
    static constexpr E<Models::PlanItem> CopyPlan{"Api/Plans/CopyPlan", "id,name,timestamp,version,plan", true};
    static constexpr E<Empty> ModifyPlanItem{"Api/Plans/ModifyPlanItem",
                                             "id,name,styleseriesid,stylecategoryid,styletagids,accesslevel", true};
    static constexpr E<Empty, kCustom> SubmitPlan{"Api/Plans/SubmitPlan", "id,timestamp,version,plan", true};
    static constexpr E<Empty> DeletePlan{"Api/Plans/DeletePlan", "id", true};
    static constexpr E<Models::PictureItem> UploadPlanPicture{"Api/Plans/UploadPlanPicture", "id,name", true};
    static constexpr E<Empty> DeletePlanPicture{"Api/Plans/DeletePlanPicture", "id", true};
    static constexpr E<Models::PictureItem, kCustom> ApplyPlanCover{"Api/Plans/ApplyPlanCover", "planid", true};
    static constexpr E<Empty> LikePlan{"Api/Plans/Like", "id,carstyleid", true};
    static constexpr E<Empty> CancelLikePlan{"Api/Plans/CancelLike", "id", true};
    static constexpr E<Models::WebFile> UploadTempFile{"Api/Plans/UploadTempFile", "", true};

    // feedback, reports, merchants and community posts
    static constexpr E<Empty> Feedback{"Api/FeedBack/Feedback",
                                       "deviceid,title,detail,picture,picture2,picture3,name,contact", false};
    static constexpr E<Empty> Contact{"Api/FeedBack/Contact", "title,detail,picture,picture2,picture3,contact", true};
    // reports: the client shows none of their tips, so a failed report is dropped without a word
    static constexpr E<Empty, kCustom> BehaviorFeedback{"Api/FeedBack/BehaviorFeedback",
                                                        "deviceid,func,cartype,product,duration", false};
    static constexpr E<Empty, kCustom> LogFeedback{
        "Api/FeedBack/LogFeedback", "condition,stacktrace,platform,version,uiview,planid,cartype", false};
    static constexpr E<Empty> ApplyStoreSettle{
        "Api/FeedBack/ApplyStoreSettle",
        "country,province,city,district,address,lng,lat,name,type,mainbusiness,businesshours,"
        "contact,phone,picture,picture1,picture2,picture3,picture4,picture5,businesslicense",
        true};
    static constexpr E<Models::CommunityPostShare, kCustom> CreatePost{"api/communityposts", "name,planid", true, true};
};

void APIHelper::SetLocationAddress(std::string address) { locationAddress = std::move(address); }

APIHelper& APIHelper::Client() {
    if (!helper) helper = std::make_unique<APIHelper>();
    return *helper;
}

void APIHelper::Init(std::string url, std::string mallurl, std::string key, std::string deviceId) {
    Client().Bind(std::move(url), std::move(mallurl), std::move(key), std::move(deviceId));
}

void APIHelper::DoWaiting(std::string tips, ProgressType progressType) {
    APIHelper& client = Client();
    client.waitingTips = std::move(tips);
    client.doWaiting = true;
    client.progressType = progressType;
}

void APIHelper::AbortPrevious() { Client().abortPrevious = true; }

const std::string& APIHelper::AccessToken() { return Client().accessToken; }

void APIHelper::SetAccessToken(std::string token) { Client().accessToken = std::move(token); }

std::vector<APIRequest::FieldValue> APIHelper::ByName(std::string_view keys,
                                                      std::map<std::string_view, APIRequest::FieldValue> named) {
    std::vector<APIRequest::FieldValue> values;
    for (const auto item : keys | std::views::split(',')) {
        auto value = named.extract(std::string_view(item.begin(), item.end()));
        values.push_back(value ? std::move(value.mapped()) : APIRequest::FieldValue(nullptr));
    }
    return values;
}

APIRequest::FieldValue APIHelper::Field(Bytes bytes) {
    if (!bytes) return nullptr;
    return std::move(*bytes);
}

// --- configuration, catalogue and content

void APIHelper::GetProtocols(std::string lang, Reply<Models::AppProtocols> callback) {
    Send(Table::GetProtocols, std::move(callback), {std::move(lang)});
}

void APIHelper::GetConfig(std::string timestamp, std::string platform, std::string version, std::string deviceid,
                          std::string model, std::string channel, std::string duration, std::string lang,
                          std::string mobregid, std::string osversion, int sandbox, Reply<Models::Config> callback) {
    Send(
        Table::GetConfig, std::move(callback),
        {std::move(timestamp), std::move(platform), std::move(version), std::move(deviceid), std::move(model),
         std::move(channel), std::move(duration), std::move(lang), std::move(mobregid), std::move(osversion), sandbox});
}

void APIHelper::ChangeLang(std::string lang, Reply<Empty> callback) {
    Send(Table::ChangeLang, std::move(callback), {std::move(lang)});
}

void APIHelper::GetCars(std::string entcode, Reply<std::vector<Models::CarBrand>> callback) {
    Send(Table::GetCars, std::move(callback), {std::move(entcode)});
}

void APIHelper::GetVotingRanking(Reply<Models::VotingRanking> callback) {
    Send(Table::GetVotingRanking, std::move(callback), {});
}

void APIHelper::GetGarageOverview(Reply<Models::GarageOverview> callback) {
    Send(Table::GetGarageOverview, std::move(callback), {});
}

void APIHelper::GetADSchemes(Reply<std::vector<Models::ADScheme>> callback) {
    Send(Table::GetADSchemes, std::move(callback), {});
}

void APIHelper::GetGenericContent(std::string entcode, Reply<Models::GenericContent> callback) {
    Send(Table::GetGenericContent, std::move(callback), {std::move(entcode)});
}

void APIHelper::GetCarTypeContent(int id, Reply<Models::CarTypeContent> callback) {
    Send(Table::GetCarTypeContent, std::move(callback), {id});
}

void APIHelper::GetProductContent(int cartypeid, Reply<std::vector<Models::ProductBrand>> callback) {
    Send(Table::GetProductContent, std::move(callback), {cartypeid});
}

void APIHelper::VoteCarStyle(int id, CustomReply<Empty> callback) {
    Send(Table::VoteCarStyle, std::move(callback), {id});
}

void APIHelper::FollowCarStyle(int id, Reply<Empty> callback) {
    Send(Table::FollowCarStyle, std::move(callback), {id});
}

void APIHelper::UnFollowCarStyle(int id, Reply<Empty> callback) {
    Send(Table::UnFollowCarStyle, std::move(callback), {id});
}

void APIHelper::FocusProduct(int type, int productid, Reply<Empty> callback) {
    Send(Table::FocusProduct, std::move(callback), {type, productid});
}

void APIHelper::GetFocusAmount(int type, int productid, Reply<Models::FocusAmount> callback) {
    Send(Table::GetFocusAmount, std::move(callback), {type, productid});
}

void APIHelper::GetHomepagePosts(Reply<std::vector<Models::CommunityPostHomepage>> callback) {
    Send(Table::GetHomepagePosts, std::move(callback), {});
}

// --- accounts

void APIHelper::Register(std::string phone, std::string password, std::string sms, Reply<Models::AuthResult> callback) {
    Send(Table::Register, std::move(callback), {std::move(phone), std::move(password), std::move(sms)});
}

void APIHelper::AuthorizedRegister(int plattype, std::string openid, std::string unionid, std::string nickname,
                                   Bytes avatar, int gender, std::string accesstoken, std::string phone,
                                   std::string password, std::string sms, int type,
                                   Reply<Models::AuthResult> callback) {
    Send(Table::AuthorizedRegister, std::move(callback),
         {plattype, std::move(openid), std::move(unionid), std::move(nickname), Field(std::move(avatar)), gender,
          std::move(accesstoken), std::move(phone), std::move(password), std::move(sms), type});
}

void APIHelper::Login(std::string phone, std::string password, std::string sms, Reply<Models::AuthResult> callback) {
    Send(Table::Login, std::move(callback), {std::move(phone), std::move(password), std::move(sms)});
}

void APIHelper::AuthorizedLogin(int plattype, std::string openid, std::string accesstoken,
                                Reply<Models::AuthResult> callback) {
    Send(Table::AuthorizedLogin, std::move(callback), {plattype, std::move(openid), std::move(accesstoken)});
}

void APIHelper::Logout(Reply<Empty> callback) { Send(Table::Logout, std::move(callback), {}); }

void APIHelper::DeleteAccount(std::string phone, std::string sms, Reply<Empty> callback) {
    Send(Table::DeleteAccount, std::move(callback), {std::move(phone), std::move(sms)});
}

void APIHelper::ApplySMS(std::string zone, std::string phone, int type, int channel, Reply<Empty> callback) {
    Send(Table::ApplySMS, std::move(callback), {std::move(zone), std::move(phone), type, channel});
}

void APIHelper::UpdateSMS(std::string phone, int type, int action, std::string error, Reply<Empty> callback) {
    Send(Table::UpdateSMS, std::move(callback), {std::move(phone), type, action, std::move(error)});
}

void APIHelper::GetUserDetails(Reply<Models::User> callback) { Send(Table::GetUserDetails, std::move(callback), {}); }

void APIHelper::GetUserProfile(Reply<Models::UserProfile> callback) {
    Send(Table::GetUserProfile, std::move(callback), {});
}

void APIHelper::ModifyUserDetails(std::string nickname, std::string signature, int gender, Reply<Empty> callback) {
    Send(Table::ModifyUserDetails, std::move(callback), {std::move(nickname), std::move(signature), gender});
}

void APIHelper::ModifyPhone(std::string newphone, std::string sms, Reply<Empty> callback) {
    Send(Table::ModifyPhone, std::move(callback), {std::move(newphone), std::move(sms)});
}

void APIHelper::ModifyPassword(std::string phone, std::string newpassword, std::string sms, Reply<Empty> callback) {
    Send(Table::ModifyPassword, std::move(callback), {std::move(phone), std::move(newpassword), std::move(sms)});
}

void APIHelper::ModifyAvatar(Bytes newavatar, Reply<Models::PictureItem> callback) {
    Send(Table::ModifyAvatar, std::move(callback), {Field(std::move(newavatar))});
}

// --- plans

void APIHelper::GetPlans(Reply<std::vector<Models::PlanItem>> callback) {
    Send(Table::GetPlans, std::move(callback), {});
}

void APIHelper::GetPublicPlanItems(int carid, int type, int styleseriesid, std::string stylecategoryids, int curpage,
                                   int pagesize, float version, std::string entalias,
                                   Reply<Models::PublicPlan> callback) {
    Send(Table::GetPublicPlanItems, std::move(callback),
         {carid, type, styleseriesid, std::move(stylecategoryids), curpage, pagesize, version, std::move(entalias)});
}

void APIHelper::GetPublicPlanCases(int carid, int type, int styleseriesid, std::string stylecategoryids, int curpage,
                                   int pagesize, float version, std::string entalias,
                                   Reply<Models::PublicPlan> callback) {
    Send(Table::GetPublicPlanCases, std::move(callback),
         {carid, type, styleseriesid, std::move(stylecategoryids), curpage, pagesize, version, std::move(entalias)});
}

void APIHelper::GetPublicPlanDetail(std::string guid, Reply<Models::PublicPlanDetail> callback) {
    Send(Table::GetPublicPlanDetail, std::move(callback), {std::move(guid)});
}

void APIHelper::GetPublicPlanCaseDetail(std::string guid, Reply<Models::PublicPlanDetail> callback) {
    Send(Table::GetPublicPlanCaseDetail, std::move(callback), {std::move(guid)});
}

void APIHelper::AddPlan(std::string guid, int type, int carid, std::string name, std::string timestamp, float version,
                        Bytes plan, Reply<Models::RecordId> callback) {
    Send(Table::AddPlan, std::move(callback),
         {std::move(guid), type, carid, std::move(name), std::move(timestamp), version, Field(std::move(plan))});
}

void APIHelper::CreatePlan(std::string guid, int type, int carid, std::string name, std::string timestamp, Bytes plan,
                           APIRequest::Form picture, int styleseriesid, float version, int stylecategoryid,
                           std::string styletagids, int accesslevel, CustomReply<Models::PlanItem> callback) {
    Send(Table::CreatePlan, std::move(callback),
         ByName(Table::CreatePlan.keys, {{"guid", std::move(guid)},
                                         {"type", type},
                                         {"carid", carid},
                                         {"name", std::move(name)},
                                         {"timestamp", std::move(timestamp)},
                                         {"plan", Field(std::move(plan))},
                                         {"styleseriesid", styleseriesid},
                                         {"version", version},
                                         {"stylecategoryid", stylecategoryid},
                                         {"styletagids", std::move(styletagids)},
                                         {"accesslevel", accesslevel}}),
         std::move(picture));
}

void APIHelper::CopyPlan(int id, std::string name, std::string timestamp, float version, Bytes plan,
                         Reply<Models::PlanItem> callback) {
    Send(Table::CopyPlan, std::move(callback),
         {id, std::move(name), std::move(timestamp), version, Field(std::move(plan))});
}

void APIHelper::ModifyPlanItem(int id, std::string name, int styleseriesid, int stylecategoryid,
                               std::string styletagids, int accesslevel, Reply<Empty> callback) {
    Send(Table::ModifyPlanItem, std::move(callback),
         {id, std::move(name), styleseriesid, stylecategoryid, std::move(styletagids), accesslevel});
}

void APIHelper::SubmitPlan(int id, std::string timestamp, float version, Bytes plan, CustomReply<Empty> callback) {
    Send(Table::SubmitPlan, std::move(callback), {id, std::move(timestamp), version, Field(std::move(plan))});
}

void APIHelper::DeletePlan(int id, Reply<Empty> callback) { Send(Table::DeletePlan, std::move(callback), {id}); }

void APIHelper::UploadPlanPicture(int id, std::string name, APIRequest::Form form,
                                  Reply<Models::PictureItem> callback) {
    Send(Table::UploadPlanPicture, std::move(callback), {id, std::move(name)}, std::move(form));
}

void APIHelper::DeletePlanPicture(int id, Reply<Empty> callback) {
    Send(Table::DeletePlanPicture, std::move(callback), {id});
}

void APIHelper::ApplyPlanCover(int planid, APIRequest::Form form, CustomReply<Models::PictureItem> callback) {
    Send(Table::ApplyPlanCover, std::move(callback), {planid}, std::move(form));
}

void APIHelper::LikePlan(int id, int carstyleid, Reply<Empty> callback) {
    Send(Table::LikePlan, std::move(callback), {id, carstyleid});
}

void APIHelper::CancelLikePlan(int id, Reply<Empty> callback) {
    Send(Table::CancelLikePlan, std::move(callback), {id});
}

void APIHelper::UploadTempFile(APIRequest::Form form, Reply<Models::WebFile> callback) {
    Send(Table::UploadTempFile, std::move(callback), {}, std::move(form));
}

// --- feedback, reports, merchants, community posts and location

void APIHelper::Feedback(std::string deviceid, std::string title, std::string detail, Bytes picture, Bytes picture2,
                         Bytes picture3, std::string name, std::string contact, Reply<Empty> callback) {
    std::string sender = "&&" + (name.empty() ? deviceid : name);
    Send(Table::Feedback, std::move(callback),
         {std::move(deviceid), std::move(title), std::move(detail), Field(std::move(picture)),
          Field(std::move(picture2)), Field(std::move(picture3)), std::move(sender), std::move(contact)});
}

void APIHelper::Contact(std::string title, std::string detail, Bytes picture, Bytes picture2, Bytes picture3,
                        std::string contact, Reply<Empty> callback) {
    Send(Table::Contact, std::move(callback),
         {std::move(title), std::move(detail), Field(std::move(picture)), Field(std::move(picture2)),
          Field(std::move(picture3)), std::move(contact)});
}

void APIHelper::BehaviorFeedback(std::string deviceid, std::string func, std::string cartype, std::string product,
                                 int duration) {
    if (!WebRequest::IsReachable()) return;
    Send(Table::BehaviorFeedback, nullptr,
         {std::move(deviceid), std::move(func), std::move(cartype), std::move(product), duration});
}

void APIHelper::LogFeedback(std::string condition, std::string stacktrace, std::string platform, std::string version,
                            std::string uiview, int planid, std::string cartype) {
    if (!WebRequest::IsReachable()) return;
    Send(Table::LogFeedback, nullptr,
         {std::move(condition), std::move(stacktrace), std::move(platform), std::move(version), std::move(uiview),
          planid, std::move(cartype)});
}

void APIHelper::ApplyStoreSettle(std::string country, std::string province, std::string city, std::string district,
                                 std::string address, std::string name, int type, std::string mainbusiness, float lng,
                                 float lat, std::string businesshours, std::string contact, std::string phone,
                                 Bytes picture, Bytes picture1, Bytes picture2, Bytes picture3, Bytes picture4,
                                 Bytes picture5, Bytes businesslicense, Reply<Empty> callback) {
    Send(Table::ApplyStoreSettle, std::move(callback),
         ByName(Table::ApplyStoreSettle.keys, {{"country", std::move(country)},
                                               {"province", std::move(province)},
                                               {"city", std::move(city)},
                                               {"district", std::move(district)},
                                               {"address", std::move(address)},
                                               {"name", std::move(name)},
                                               {"type", type},
                                               {"mainbusiness", std::move(mainbusiness)},
                                               {"lng", lng},
                                               {"lat", lat},
                                               {"businesshours", std::move(businesshours)},
                                               {"contact", std::move(contact)},
                                               {"phone", std::move(phone)},
                                               {"picture", Field(std::move(picture))},
                                               {"picture1", Field(std::move(picture1))},
                                               {"picture2", Field(std::move(picture2))},
                                               {"picture3", Field(std::move(picture3))},
                                               {"picture4", Field(std::move(picture4))},
                                               {"picture5", Field(std::move(picture5))},
                                               {"businesslicense", Field(std::move(businesslicense))}}));
}

void APIHelper::CreatePost(std::string name, int64_t planId, APIRequest::Form Picture,
                           CustomReply<Models::CommunityPostShare> callback) {
    Send(Table::CreatePost, std::move(callback), {std::move(name), planId}, std::move(Picture));
}

Routine APIHelper::GetWxcode(std::string page, std::string query, int width,
                             std::function<void(std::shared_ptr<Texture2D> picture)> callback) {
    const APIHelper& client = Client();
    const std::shared_ptr<WebRequest> www = APIRequest::CreateSignedWebRequest(
        client.GetMallUrl("api/communityposts/getwxcode"), client.accessToken, client.deviceId,
        ConvertToDic("page,query,width", {std::move(page), std::move(query), width}));
    // A named awaiter: g++ 12 destroys a temporary one in a co_await twice.
    const WebRequest::Awaiter sent = www->SendAwait();
    co_await sent;
    std::shared_ptr<Texture2D> picture;
    if (www->GetResult() == WebRequest::Result::Success) {
        auto texture = std::make_shared<Texture2D>(1, 1);
        if (texture->LoadImage(www->DownloadedBytes())) picture = std::move(texture);
    }
    if (callback) callback(std::move(picture));
}

void APIHelper::Location(
    std::string accessKey,
    std::function<void(const std::string& province, const std::string& city, HTTPStatus status)> callback) {
    CoroutineHelper::StartCoroutine(QueryLocation(std::move(accessKey), [callback = std::move(callback)](
                                                                            std::optional<Address> address) {
        if (!callback) return;
        if (address) {
            callback(address->content.address_detail.province, address->content.address_detail.city, HTTPStatus::OK);
        } else {
            callback({}, {}, HTTPStatus::Error);
        }
    }));
}

Routine APIHelper::QueryLocation(std::string accessKey, std::function<void(std::optional<Address> address)> answer) {
    if (accessKey.empty()) {
        Debug::LogError("无效AK");
        answer(std::nullopt);
        co_return;
    }
    const std::shared_ptr<WebRequest> www =
        WebRequest::Get(locationAddress + "location/ip?ak=" + WebRequest::EscapeURL(accessKey) + "&coor=bd09ll");
    const WebRequest::Awaiter sent = www->SendAwait();
    co_await sent;
    if (www->GetResult() != WebRequest::Result::Success) {
        Debug::LogError(www->Error());
        answer(std::nullopt);
        co_return;
    }
    const std::string body = www->DownloadedText();
    Address address;
    const engine::Result<json::Value> root = json::Value::Parse(body);
    const engine::Result<void> read = !root              ? root.Error()
                                      : root->IsObject() ? json::FromValue(*root, address)
                                                         : root->Error("the reply is no object");
    if (!read || address.status != 0) {
        Debug::LogError(body);
        answer(std::nullopt);
        co_return;
    }
    answer(std::move(address));
}
