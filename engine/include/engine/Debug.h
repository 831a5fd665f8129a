// The engine log: messages, warnings and errors, a switch for release builds and a message hook.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);

    // Output to the console; the hook below is called either way.
    static bool LogEnabled();
    static void SetLogEnabled(bool enabled);

    // Every message, with its type; subscribers run on the thread that logged.
    static Event<const std::string&, LogType>& OnLogMessage();

    // One observer of every message that Reset leaves in place, for a check over a whole run.
    static void SetObserver(std::function<void(const std::string&, LogType)> observer);

    static void Reset();
};

}  // namespace engine
