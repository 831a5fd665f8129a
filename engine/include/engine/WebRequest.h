// Web requests over libcurl's multi interface, advanced once per frame by the frame loop.
//
//   auto request = WebRequest::PostForm(url, {{"name", "车"}, {"page", "1"}});
//   request->SetRequestHeader("deviceid", id);
//   co_await request->SendAwait();
//   if (request->GetResult() == WebRequest::Result::Success) Use(request->DownloadedText());
//
// Transfers make progress only while frames run; results, progress and the done flag change only
// inside Engine::Tick, before routines resume. TLS peers are verified. A transport failure (refused
// connection, name look-up, time-out, dropped connection) is a ConnectionError with a response code of
// 0 or the status seen so far; an HTTP status of 400 or more, and a redirect that is not followed,
// is a ProtocolError whose body stays readable; a body that cannot be stored is a DataProcessingError. Nothing here throws or logs. Dropping the last reference to a request in flight abandons
// it; Engine::Reset aborts every request in flight.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError, Aborted };

    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct FilePart {
        std::string fieldName;
        std::string fileName;
        std::string contentType;
        std::vector<uint8_t> bytes;
    };

    // --- making requests (nothing is sent before Send)
    static std::shared_ptr<WebRequest> Get(const std::string& url);
    // An "application/x-www-form-urlencoded" body, fields in the given order.
    static std::shared_ptr<WebRequest> PostForm(const std::string& url, const Fields& fields);
    // A "multipart/form-data" body: the fields in order, then the file parts.
    static std::shared_ptr<WebRequest> PostMultipart(const std::string& url, const Fields& fields,
                                                     const std::vector<FilePart>& files);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    // --- settings, made before Send
    void SetRequestHeader(std::string name, std::string value);
    // Time allowed to establish the connection.
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    // Ends the transfer once no byte has moved for this long.
    void SetLowSpeedTimeout(std::chrono::seconds timeout) { lowSpeedTimeout_ = timeout; }
    // Ends the transfer once it has taken this long in all; zero (the default) sets no limit.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    // Follows redirects (301, 302, 303, 307, 308; at most 10) to http and https addresses only. Off
    // by default: a redirect then ends the request as a ProtocolError naming its target.
    void SetFollowRedirects(bool follow) { followRedirects_ = follow; }

    // --- running
    // Starts the transfer; later calls, and calls after Abort, do nothing.
    void Send();
    // Sends and returns an awaitable that resumes the routine once the request is done.
    struct Awaiter {
        std::shared_ptr<WebRequest> request;
        bool await_ready() const noexcept { return request->IsDone(); }
        void await_suspend(Routine::Handle h) const {
            detail::Suspend(h, detail::WaitKind::Until, [r = request] { return r->IsDone(); });
        }
        void await_resume() const noexcept {}
    };
    Awaiter SendAwait();
    // Ends an unfinished request at once with the Aborted result.
    void Abort();

    // --- outcome
    bool IsDone() const { return result_ != Result::InProgress; }
    Result GetResult() const { return result_; }
    // Empty on success; otherwise a short description of the failure.
    const std::string& Error() const { return error_; }
    // The HTTP status received, 0 before any.
    long ResponseCode() const { return responseCode_; }
    // Fractions 0..1 of the body sent and received; both 1 after success.
    float UploadProgress() const { return uploadProgress_; }
    float DownloadProgress() const { return downloadProgress_; }
    const std::vector<uint8_t>& DownloadedBytes() const { return body_; }
    std::string DownloadedText() const { return {body_.begin(), body_.end()}; }
    // The value of a response header, by case-insensitive name; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;

    // --- helpers
    // The platform's view of whether the network can be reached.
    static bool IsReachable();
    // Percent-encodes every byte except ASCII letters, digits and "-._~".
    static std::string EscapeURL(std::string_view text);

private:
    friend class Engine;
    friend struct WebRequestCallbacks;
    struct Easy;
    // Advances every transfer in flight and finishes those that ended.
    static void Pump();
    // Ends every request in flight with the Aborted result.
    static void AbortAll();

    explicit WebRequest(const std::string& url);
    void Finish(int curlCode);
    void Stop(Result result, std::string error);

    std::unique_ptr<Easy> easy_;
    std::vector<std::pair<std::string, std::string>> requestHeaders_;
    std::chrono::milliseconds connectTimeout_{15000};
    std::chrono::seconds lowSpeedTimeout_{60};
    std::chrono::milliseconds timeout_{0};
    bool followRedirects_ = false;
    bool sent_ = false;

    Result result_ = Result::InProgress;
    std::string error_;
    long responseCode_ = 0;
    float uploadProgress_ = 0, downloadProgress_ = 0;
    std::vector<uint8_t> body_;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
};

}  // namespace engine
