/*
 * Keeps the login session in step in several places: the client's access token, the static ids,
 * the stored "auth" and "user" entries and the garage's profile. A login or registration sends its
 * request with a reply that ends in AuthSuccess, which applies the result through UpdateAuth,
 * stores it and fetches the profile; the caller's success runs at the end of that chain.
 * CancelAuth clears token, ids and stored entries for a logout, a deleted account, an expired
 * session and a result without a token. An empty OpenId is the test for being logged out.
 */
#include "Helper/UserHelper.h"

#include <utility>

#include "engine/Engine.h"
#include "Helper/ConfigHelper.h"
#include "Helper/GarageHelper.h"
#include "Helper/MobHelper.h"
#include "Helper/PlanHelper.h"
#include "Web/Helper/EnterpriseAPIHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"

std::string UserHelper::OpenId;
std::string UserHelper::Name;
std::string UserHelper::EntAlias;
bool UserHelper::NewestProfile = false;
// Starts as an empty profile instead of null, so that User() can be dereferenced even before Init.
std::shared_ptr<Models::UserProfile> UserHelper::user = std::make_shared<Models::UserProfile>();

// The hook puts the statics back to their start values; it touches neither the storage nor the
// client's token.
const bool UserHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                              OpenId.clear();
                                              Name.clear();
                                              EntAlias.clear();
                                              NewestProfile = false;
                                              user = std::make_shared<Models::UserProfile>();
                                          }),
                                          true);

namespace {

constexpr const char* kAuth = "auth";
constexpr const char* kUser = "user";

// Each caller runs it immediately before it sends a request; keep the two together when adding an
// operation.
void ArmWaiting() { APIHelper::DoWaiting("请等待……", ProgressType::None); }

}  // namespace

SMSChannel UserHelper::SmsSendChannel() {
    // Asked on a line of its own, not inside the condition below, so that the SDK host is made
    // even when the settings rule SMS out.
    const bool sdkSendsCodes = MobHelper::SMSSDK() != nullptr;
    const std::optional<Models::MobConfig>& config = MobHelper::MobConfig();
    // Settings that have not arrived count as SMS disabled, which gives Server.
    return sdkSendsCodes && config && config->EnableSMS ? SMSChannel::MobAPP : SMSChannel::Server;
}

void UserHelper::Init() {
    std::optional<Models::AuthResult> auth = StorageHelper::Read<Models::AuthResult>(kAuth, true);
    user = std::make_shared<Models::UserProfile>(*StorageHelper::Read<Models::UserProfile>(kUser, false));
    // Subscribed before the stored token reaches the client below, so that a refusal of that token
    // is already heard.
    EventHelper::OnUnAuthEvent.Subscribe(&UserHelper::OnUnAuthEvent);
    if (!user->OwnedCars) {
        // No stored profile, or one of a version without the list: the stored session is not trusted.
        user = std::make_shared<Models::UserProfile>();
        StorageHelper::Delete(kAuth);
        StorageHelper::Delete(kUser);
        auth.reset();
    }
    // Without an auth, because none was stored or it was dropped above, this goes through
    // CancelAuth and the app starts logged out.
    UpdateAuth(auth);
    // A logged-out garage keeps no profile.
    if (!OpenId.empty() && (!user->Phone.empty() || !user->Email.empty())) GarageHelper::UpdateUserProfile(user);
}

// No result and a result with an empty token both end in CancelAuth; only a token that is not
// empty fills the ids, so token and ids are set or cleared together. Nothing is stored here, since
// Init passes in what it has just read; AuthSuccess does the saving.
void UserHelper::UpdateAuth(const std::optional<Models::AuthResult>& auth) {
    if (!auth) {
        CancelAuth();
        return;
    }
    APIHelper::SetAccessToken(auth->Token);
    if (auth->Token.empty()) {
        CancelAuth();
    } else {
        OpenId = auth->OpenId;
        Name = auth->Name;
        EntAlias = auth->EntAlias;
    }
    // The next plan-list request fetches the list again.
    PlanHelper::PlansReady = true;
}

void UserHelper::CancelAuth() {
    // The stored filters go with a session that ends; a start-up or a failed login while logged
    // out ends none, and the build's filters must survive them.
    const bool sessionEnds = !OpenId.empty();
    APIHelper::SetAccessToken({});
    // sessionEnds has to be taken before this line; afterwards nothing tells whether someone was
    // logged in.
    OpenId.clear();
    Name.clear();
    EntAlias.clear();
    StorageHelper::Delete(kAuth);
    StorageHelper::Delete(kUser);
    if (sessionEnds) ConfigHelper::ForgetStoredResFilters();
    GarageHelper::UpdateUserProfile(nullptr);
}

// The code and text are ignored: whatever the reason, the session ends locally and no request is
// sent.
void UserHelper::OnUnAuthEvent(int, const std::string&) { CancelAuth(); }

// The result is applied before the status is looked at. A reply with status Error and no auth
// therefore first runs CancelAuth, which also ends a session that was open, and then success gets
// Error.
void UserHelper::AuthSuccess(const std::optional<Models::AuthResult>& auth, HTTPStatus status, bool doWaiting,
                             Success success) {
    UpdateAuth(auth);
    if (status != HTTPStatus::OK) {
        success(status);
        return;
    }
    if (!auth || auth->Token.empty()) {
        // OK without a session: the attempt failed.
        success(HTTPStatus::Error);
        return;
    }
    // Stored before the profile is fetched. If that fetch fails and no profile is in the storage,
    // the next Init drops this entry again.
    StorageHelper::Save(*auth, kAuth);
    // The profile fetch is a second request with a waiting notice of its own; SubAccountLogin
    // passes false and gets none.
    if (doWaiting) ArmWaiting();
    GetUserProfile(std::move(success));
}

// Binds the caller's success into the reply, so that it is still there whenever the answer
// arrives.
APIHelper::Reply<Models::AuthResult> UserHelper::AuthReply(bool doWaiting, Success success) {
    return [doWaiting, success = std::move(success)](std::optional<Models::AuthResult> auth, HTTPStatus status) {
        AuthSuccess(auth, status, doWaiting, success);
    };
}

void UserHelper::Login(std::string phone, std::string password, std::string authcode, Success success) {
    ArmWaiting();
    APIHelper::Login(std::move(phone), std::move(password), std::move(authcode), AuthReply(true, std::move(success)));
}

void UserHelper::SubAccountLogin(std::string account, std::string password, Success success) {
    EnterpriseAPIHelper::SubAccountLogin(std::move(account), std::move(password), AuthReply(false, std::move(success)));
}

void UserHelper::AuthorizedLogin(int plattype, std::string openid, std::string accesstoken, Success success) {
    APIHelper::AuthorizedLogin(
        plattype, std::move(openid), std::move(accesstoken),
        [success = std::move(success)](std::optional<Models::AuthResult> auth, HTTPStatus status) {
            // OK without a result has a meaning of its own here, so AuthReply does not fit. The
            // case must be caught before AuthSuccess, which would cancel the session and report
            // Error instead of Unregistered. An OK with an empty token still goes on and ends as
            // Error.
            if (status == HTTPStatus::OK && !auth) {
                success(HTTPStatus::Unregistered);
                return;
            }
            AuthSuccess(auth, status, true, success);
        });
}

void UserHelper::Register(std::string phone, std::string password, std::string authcode, Success success) {
    ArmWaiting();
    APIHelper::Register(std::move(phone), std::move(password), std::move(authcode),
                        AuthReply(true, std::move(success)));
}

void UserHelper::AuthorizedRegister(int plattype, std::string openid, std::string unionid, std::string nickname,
                                    APIHelper::Bytes avatar, int gender, std::string accesstoken, std::string phone,
                                    std::string password, std::string sms, int type, Success success) {
    ArmWaiting();
    APIHelper::AuthorizedRegister(plattype, std::move(openid), std::move(unionid), std::move(nickname),
                                  std::move(avatar), gender, std::move(accesstoken), std::move(phone),
                                  std::move(password), std::move(sms), type, AuthReply(true, std::move(success)));
}

void UserHelper::GetUserProfile(Success success) {
    APIHelper::GetUserProfile(
        [success = std::move(success)](std::optional<Models::UserProfile> profile, HTTPStatus status) {
            // The order of the tests matters: the logged-out case comes first, so that even a good
            // profile is thrown away then. A status other than OK passes through all three
            // branches unchanged.
            if (status == HTTPStatus::OK && OpenId.empty()) {
                // The session ended while the profile was on its way: a logged-out app keeps none.
                status = HTTPStatus::UnAuth;
            } else if (status == HTTPStatus::OK && !profile) {
                status = HTTPStatus::Error;
            } else if (status == HTTPStatus::OK) {
                // A new object replaces the old one, so a copy of the pointer taken earlier keeps
                // the former profile. That is why the garage is handed the new pointer on the next
                // line.
                user = std::make_shared<Models::UserProfile>(std::move(*profile));
                GarageHelper::UpdateUserProfile(user);
                StorageHelper::Save(*user, kUser);
                NewestProfile = true;
            }
            success(status);
        });
}

// This and the avatar and phone changes hand the reply straight to the caller and leave the held
// and stored profile as they are, unlike ModifyUserDetails.
void UserHelper::ModifyPassword(std::string phone, std::string newpassword, std::string authcode,
                                APIHelper::Reply<Models::Empty> callback) {
    ArmWaiting();
    APIHelper::ModifyPassword(std::move(phone), std::move(newpassword), std::move(authcode), std::move(callback));
}

void UserHelper::ModifyAvatar(APIHelper::Bytes newavatar, APIHelper::Reply<Models::PictureItem> callback) {
    ArmWaiting();
    APIHelper::ModifyAvatar(std::move(newavatar), std::move(callback));
}

void UserHelper::ModifyPhone(std::string newphone, std::string sms, APIHelper::Reply<Models::Empty> callback) {
    ArmWaiting();
    APIHelper::ModifyPhone(std::move(newphone), std::move(sms), std::move(callback));
}

void UserHelper::ModifyUserDetails(std::string name, std::string signature, int gender,
                                   APIHelper::Reply<Models::Empty> callback) {
    ArmWaiting();
    // The name and signature are copied, not moved, because the reply needs them again once the
    // server has accepted them.
    APIHelper::ModifyUserDetails(name, signature, gender,
                                 [name, signature, gender, callback = std::move(callback)](
                                     std::optional<Models::Empty> reply, HTTPStatus status) {
                                     if (status == HTTPStatus::OK) {
                                         // With name "", signature "Hi" and gender 1, both names
                                         // stay, Details becomes "Hi" and Gender becomes 1.
                                         if (!name.empty()) user->Name = Name = name;
                                         if (!signature.empty()) user->Details = signature;
                                         // Gender has no value that means unchanged, so a caller
                                         // that changes only the name must pass the current gender
                                         // along.
                                         user->Gender = gender;
                                         StorageHelper::Save(*user, kUser);
                                     }
                                     // An empty callback is allowed here; one that is set hears
                                     // failures too.
                                     if (callback) callback(std::move(reply), status);
                                 });
}

void UserHelper::Logout() {
    // Sent while the token is still set, since CancelAuth takes it from the client. Nobody waits
    // for the answer: the session ends locally whatever the server says.
    if (!OpenId.empty()) APIHelper::Logout(nullptr);
    CancelAuth();
}

void UserHelper::DeleteAccount() { CancelAuth(); }
