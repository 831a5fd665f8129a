/*
 * Filters error texts and usage events before handing them to APIHelper. The error reports meet in
 * SendLog, which checks the switch, redacts, drops repeats and adds the view, plan and car of the
 * moment. Usage events check their own switch bit and go out directly, without the repeat check.
 */
#include "Helper/FeedbackHelper.h"

#include <string_view>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/WebRequest.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Md5Hash.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/StorageHelper.h"

std::unordered_set<std::string> FeedbackHelper::logHashs;
const bool FeedbackHelper::resetRegistered = (engine::Engine::AddResetHook([] { logHashs.clear(); }), true);

namespace {

constexpr std::string_view kRedacted = "***";

// Where an address that starts at a "://" ends.
bool EndsAddress(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`';
}

// Cuts each address from its first "?" or "#" to its end, so h/p?k=1#f keeps only h/p. A question
// mark after the address belongs to the sentence and stays.
void StripQueries(std::string& text) {
    for (size_t scheme = text.find("://"); scheme != std::string::npos; scheme = text.find("://", scheme + 3)) {
        size_t end = scheme + 3;
        while (end < text.size() && !EndsAddress(text[end])) ++end;
        const size_t query = text.find_first_of("?#", scheme + 3);
        // Also covers an address without a query: the search then gives npos, which is not below
        // end.
        if (query < end) text.erase(query, end - query);
    }
}

void Blank(std::string& text, const std::string& secret) {
    // An empty search text is found at every position, so without this test the loop would insert
    // the mark forever.
    if (secret.empty()) return;
    // Searching on behind the inserted mark keeps a secret made of asterisks from being found in
    // it again.
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kRedacted.size()))
        text.replace(at, secret.size(), kRedacted);
}

}  // namespace

// Read at every report, so that a new web configuration takes effect at once.
bool FeedbackHelper::IsOn(unsigned bit) { return (ConfigHelper::Content().Basics.FeedbackSwitches() & bit) != 0; }

std::string FeedbackHelper::Redact(std::string text) {
    StripQueries(text);
    for (const std::string& secret : {APIHelper::AccessToken(), StorageHelper::Key, StorageHelper::BundleKey})
        Blank(text, secret);
    return text;
}

void FeedbackHelper::SendLog(std::string message, std::string detail, bool escape) {
    // Tested before the text is remembered, so an error met while the switch is off can still be
    // sent later.
    if (!IsOn(Log)) return;
    message = Redact(std::move(message));
    detail = Redact(std::move(detail));
    // Hashing the redacted text makes errors that differ only in a query or token count as one.
    // The hash is stored before sending, so a report that fails is not tried again.
    if (!logHashs.insert(Md5Hash::GetMd5Hash(message + detail)).second) return;
    if (escape) {
        message = engine::WebRequest::EscapeURL(message);
        detail = engine::WebRequest::EscapeURL(detail);
    }
    // Without a current view the report carries an empty view name.
    const std::string view = UIManager::CurrentView ? UIManager::CurrentView->GetSceneObject()->Name() : std::string();
    APIHelper::LogFeedback(std::move(message), std::move(detail), ConfigHelper::Platform(), ConfigHelper::Version(),
                           view, PlanHelper::FeedbackPlanId(), CarHelper::Name());
}

void FeedbackHelper::ReportLog(const std::string& message) {
    engine::Debug::LogError(Redact(message));
    SendLog(message, {}, false);
}

void FeedbackHelper::ReportLog(const std::string& condition, const std::string& stackTrace) {
    SendLog(condition, stackTrace, true);
}

void FeedbackHelper::ReportLogWithDetail(const std::string& message, const std::string& detail) {
    engine::Debug::LogError(Redact(message));
    SendLog(message, detail, false);
}

void FeedbackHelper::ReportBehavior(const std::string& func, const std::string& carName, int usageTime,
                                    const std::string& detail) {
    if (!IsOn(Behavior)) return;
    APIHelper::BehaviorFeedback(ConfigHelper::DeviceId(), func, carName, detail, usageTime);
}

// Shares the usage call: the type takes the place of the function, the product that of the car,
// the link that of the detail, with a time of 0.
void FeedbackHelper::ReportURLScheme(const std::string& type, const std::string& productName, const std::string& link) {
    if (!IsOn(Behavior)) return;
    APIHelper::BehaviorFeedback(ConfigHelper::DeviceId(), type, productName, link, 0);
}
