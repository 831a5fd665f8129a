// The app-wide events for messages to the user and for the end of a login session. Raising an
// event without subscribers does nothing. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"

class APIRequest;

class EventHelper {
public:
    EventHelper() = delete;

    // --- events, in order
    // An error for the user (code, error).
    static engine::Event<int, const std::string&> OnErrorEvent;
    // Information for the user (info, anima: fade in).
    static engine::Event<const std::string&, bool> OnInfoTipsEvent;
    // An operation the user must wait for begins (tips, the request or none).
    static engine::Event<const std::string&, const std::shared_ptr<APIRequest>&> OnStartWaitingEvent;
    // That operation has ended (error, closing message).
    static engine::Event<bool, const std::string&> OnEndWaitingEvent;
    // The server refused the session (code, error).
    static engine::Event<int, const std::string&> OnUnAuthEvent;

    // --- raising
    static void ErrorHandle(int code, const std::string& error);
    static void InfoTipsHandle(const std::string& info);
    static void InfoTipsHandleNoAnima(const std::string& info);
    static void StartWaitingHandle(const std::string& tips, const std::shared_ptr<APIRequest>& request = nullptr);
    static void EndWaitingHandle(bool error, const std::string& tips);
    static void UnAuthHandle(int code, const std::string& error);
};
