// Error-log and usage reports to the app's server, switched by the web configuration's EnableFeedback
// digits. Each distinct error text is sent once per run. Reports are fire-and-forget: they never fail
// their caller, show nothing, and a report that cannot be sent is dropped. Main thread only.
#pragma once

#include <string>
#include <unordered_set>

class FeedbackHelper {
public:
    FeedbackHelper() = delete;

    // Switch bits of EnableFeedback.
    static constexpr unsigned Log = 1;
    static constexpr unsigned Behavior = 2;

    // Writes the message to the engine's error log, then sends it once per run. What is logged and sent
    // has its addresses' queries and every secret removed.
    static void ReportLog(const std::string& message);
    // An engine log message: sent once per run (by condition + stack trace), both percent-encoded;
    // nothing goes to the engine's log.
    static void ReportLog(const std::string& condition, const std::string& stackTrace);
    // Writes the message to the engine's error log, then sends message and detail once per run, unescaped.
    static void ReportLogWithDetail(const std::string& message, const std::string& detail);
    // Time spent on a screen with a car.
    static void ReportBehavior(const std::string& func, const std::string& carName, int usageTime,
                               const std::string& detail);
    // A product or advert link that was opened.
    static void ReportURLScheme(const std::string& type, const std::string& productName, const std::string& link);

private:
    // The text as it may leave the device: addresses lose their query and fragment, and the session
    // token and storage keys are blanked out.
    static std::string Redact(std::string text);
    static bool IsOn(unsigned bit);
    static void SendLog(std::string message, std::string detail, bool escape);

    // MD5 texts of the error logs sent in this run.
    static std::unordered_set<std::string> logHashs;
    static const bool resetRegistered;
};
