// The app's login session: restored from the stored "auth" and "user" at start-up, opened by the
// login and registration operations (each followed by a profile fetch), and ended by logout or by
// the session-expired event. It alone writes the client's access token. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Web/Helper/APIHelper.h"
#include "Web/Helper/HTTPStatus.h"
#include "Web/Helper/SMSChannel.h"
#include "Web/Models/AuthResult.h"
#include "Web/Models/Empty.h"
#include "Web/Models/PictureItem.h"
#include "Web/Models/UserProfile.h"

class UserHelper {
public:
    UserHelper() = delete;

    // Required: called once with the outcome of the operation.
    using Success = std::function<void(HTTPStatus status)>;

    // The current user's profile; an empty one while nobody is logged in. Never null.
    static const std::shared_ptr<Models::UserProfile>& User() { return user; }
    // The logged-in account's open id; empty while nobody is logged in.
    static std::string OpenId;
    // The account's display name; empty while logged out.
    static std::string Name;
    // The enterprise alias of an enterprise sub-account; empty for ordinary accounts.
    static std::string EntAlias;
    // Set once the profile has been fetched during this run.
    static bool NewestProfile;
    // MobAPP when the messaging SDK has its SMS component and the server's SDK settings enable
    // SMS, otherwise Server. Makes sure the SDK host exists.
    static SMSChannel SmsSendChannel();

    // Restores the stored session and answers the session-expired event.
    static void Init();
    // Applies a login result to the client and the session; none ends the session.
    static void UpdateAuth(const std::optional<Models::AuthResult>& auth);
    // Ends the session locally: token, ids and the stored session; the stored resource filters too
    // when someone was logged in.
    static void CancelAuth();
    static void OnUnAuthEvent(int code, const std::string& text);

    // --- logins and registrations; each keeps the session and then fetches the profile
    static void Login(std::string phone, std::string password, std::string authcode, Success success);
    static void SubAccountLogin(std::string account, std::string password, Success success);
    // Unregistered when the platform identity has no account yet.
    static void AuthorizedLogin(int plattype, std::string openid, std::string accesstoken, Success success);
    static void Register(std::string phone, std::string password, std::string authcode, Success success);
    static void AuthorizedRegister(int plattype, std::string openid, std::string unionid, std::string nickname,
                                   APIHelper::Bytes avatar, int gender, std::string accesstoken, std::string phone,
                                   std::string password, std::string sms, int type, Success success);

    // --- the profile and account changes
    static void GetUserProfile(Success success);
    static void ModifyPassword(std::string phone, std::string newpassword, std::string authcode,
                               APIHelper::Reply<Models::Empty> callback);
    static void ModifyAvatar(APIHelper::Bytes newavatar, APIHelper::Reply<Models::PictureItem> callback);
    static void ModifyPhone(std::string newphone, std::string sms, APIHelper::Reply<Models::Empty> callback);
    // On OK the sent name (when not empty), signature (when not empty) and gender go into the stored profile.
    static void ModifyUserDetails(std::string name, std::string signature, int gender,
                                  APIHelper::Reply<Models::Empty> callback);
    // Tells the server when logged in, then ends the session.
    static void Logout();
    // Ends the session once the server has confirmed the account's deletion.
    static void DeleteAccount();

private:
    // The common reply of the logins and registrations.
    static void AuthSuccess(const std::optional<Models::AuthResult>& auth, HTTPStatus status, bool doWaiting,
                            Success success);
    static APIHelper::Reply<Models::AuthResult> AuthReply(bool doWaiting, Success success);

    static std::shared_ptr<Models::UserProfile> user;
    static const bool resetRegistered;
};
