// The static face of the server client: binding, the one-shot settings for the next request and
// the session token. The endpoint wrappers are static members added beside these.
#pragma once

#include <memory>
#include <string>

#include "Web/Helper/APIQuery.h"

class APIHelper : public APIQuery {
public:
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

private:
    static APIHelper& Client();
};
