/*
 * Writes messages to the console and passes them on to listeners. The four logging calls differ
 * only in the type they hand to Emit, which prints the text, then calls the single observer and
 * then the event. Turning logging off silences the console alone: observer and event still get the
 * message.
 */
#include "engine/Debug.h"

#include <iostream>
#include <mutex>

namespace engine {

namespace {
bool logEnabled = true;
std::mutex logMutex;
std::function<void(const std::string&, LogType)> observer;

void Emit(std::string_view message, LogType type) {
    std::string text(message);
    {
        std::lock_guard lock(logMutex);
        if (logEnabled) {
            std::ostream& out = type == LogType::Log ? std::cout : std::cerr;
            const char* prefix = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
            out << prefix << text << '\n';
        }
    }
    // Runs after the lock is released, so a listener that logs something itself does not lock the
    // mutex twice on one thread.
    if (observer) observer(text, type);
    Debug::OnLogMessage().Invoke(text, type);
}
}  // namespace

void Debug::Log(std::string_view message) { Emit(message, LogType::Log); }
void Debug::LogWarning(std::string_view message) { Emit(message, LogType::Warning); }
void Debug::LogError(std::string_view message) { Emit(message, LogType::Error); }
void Debug::LogException(std::string_view message) { Emit(message, LogType::Exception); }

bool Debug::LogEnabled() { return logEnabled; }
void Debug::SetLogEnabled(bool enabled) { logEnabled = enabled; }

Event<const std::string&, LogType>& Debug::OnLogMessage() {
    static Event<const std::string&, LogType> event;
    return event;
}

void Debug::SetObserver(std::function<void(const std::string&, LogType)> f) { observer = std::move(f); }

void Debug::Reset() {
    logEnabled = true;
    OnLogMessage().Clear();
}

}  // namespace engine
