/*
 * Runs HTTP requests side by side on one thread through a single libcurl multi handle. A request
 * is built by Get(), PostForm() or PostMultipart(), takes its headers and limits, and joins the
 * shared Transfers list in Send(). Pump() must then be called repeatedly: it moves the transfers
 * on, during which libcurl calls back into the request with body, headers and progress, and gives
 * finished ones to Finish(). Success, failure and abort alike end in Stop(), which takes the
 * handle out of the multi and sets the result. The list holds plain pointers, so dropping the last
 * reference to a request ends its transfer.
 */
#include "engine/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <new>

#include "engine/Application.h"

namespace engine {

namespace {

// The multi handle and the requests it is transferring.
class Transfers {
public:
    // Never destroyed: requests kept in static storage may outlive any static object.
    static Transfers& Get() {
        static Transfers* transfers = new Transfers;
        return *transfers;
    }

    // The request is listed only once libcurl has accepted the handle, so the list and the multi
    // hold the same transfers.
    bool Add(WebRequest* request, CURL* handle) {
        if (curl_multi_add_handle(multi_, handle) != CURLM_OK) return false;
        inFlight_.push_back(request);
        return true;
    }
    // May be called for a request that was never added or is already out: only one found in the
    // list is taken from the multi. Stop() and the destructor both rely on this.
    void Remove(WebRequest* request, CURL* handle) {
        if (std::erase(inFlight_, request) > 0) curl_multi_remove_handle(multi_, handle);
    }
    bool Idle() const { return inFlight_.empty(); }
    // A copy, so that a caller can stop requests while walking it; Stop() erases from the real
    // list.
    std::vector<WebRequest*> InFlight() const { return inFlight_; }
    CURLM* Multi() const { return multi_; }

private:
    Transfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    CURLM* multi_ = nullptr;
    std::vector<WebRequest*> inFlight_;
};

// A new easy handle; making the multi first initialises libcurl.
CURL* NewHandle() {
    Transfers::Get();
    return curl_easy_init();
}

// An unknown total arrives as 0 and gives 0 rather than a division by zero; 50 of 200 gives 0.25.
float Fraction(curl_off_t done, curl_off_t total) {
    return total > 0 ? std::min(1.0f, static_cast<float>(done) / static_cast<float>(total)) : 0.0f;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    size_t begin = text.find_first_not_of(space);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a mere prefix does not match. The casts
    // matter because tolower() is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// Owns what libcurl only borrows: the handle points at the form, the header list and the error
// buffer, so it is cleaned up before they are freed. It must be out of the multi by then, which
// the request's destructor sees to. The frees accept null for a request without form or headers.
struct WebRequest::Easy {
    ~Easy() {
        curl_easy_cleanup(handle);
        curl_mime_free(mime);
        curl_slist_free_all(headers);
    }
    CURL* handle = NewHandle();
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    char errors[CURL_ERROR_SIZE] = {};
};

// libcurl's callbacks; each gets the request as its user pointer.
struct WebRequestCallbacks {
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& body = static_cast<WebRequest*>(user)->body_;
        // An exception must not travel through libcurl's C code, so running out of memory becomes
        // a short count. Finish() then reports it as DataProcessingError.
        try {
            body.insert(body.end(), data, data + size * count);
        } catch (const std::bad_alloc&) {
            return 0;  // libcurl ends the transfer with a write error
        }
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& headers = static_cast<WebRequest*>(user)->responseHeaders_;
        // The line is not null-terminated, so its length has to come from the two counts.
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            headers.clear();  // a new response (after "100 Continue") starts its own headers
        } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
            headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return size * count;
    }

    static int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
        auto* request = static_cast<WebRequest*>(user);
        request->downloadProgress_ = Fraction(downNow, downTotal);
        request->uploadProgress_ = Fraction(upNow, upTotal);
        // Any other value would make libcurl abort the transfer.
        return 0;
    }
};

WebRequest::WebRequest(const std::string& url) : easy_(std::make_unique<Easy>()) {
    CURL* h = easy_->handle;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Pump() gets only the easy handle back from libcurl and finds the request again through this
    // pointer.
    curl_easy_setopt(h, CURLOPT_PRIVATE, this);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, easy_->errors);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WebRequestCallbacks::OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &WebRequestCallbacks::OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &WebRequestCallbacks::OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    // Progress reports are off by default; without this OnProgress() would not be called.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
}

// Must run before easy_ is destroyed, since a handle still in the multi must not be cleaned up.
WebRequest::~WebRequest() { Transfers::Get().Remove(this, easy_->handle); }

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    return std::shared_ptr<WebRequest>(new WebRequest(url));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(const std::string& url, const Fields& fields) {
    auto request = Get(url);
    std::string body;
    std::string_view separator;
    for (const auto& [name, value] : fields) {
        // The separator is empty the first time round, so {a: 1, b: 2} gives "a=1&b=2" with no
        // leading "&".
        body += separator;
        body += EscapeURL(name) + '=' + EscapeURL(value);
        separator = "&";
    }
    CURL* h = request->easy_->handle;
    // The size comes before the body: COPYPOSTFIELDS copies at once and needs to know how many
    // bytes to take. The copy lets the local string go when this returns.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.c_str());
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostMultipart(const std::string& url, const Fields& fields,
                                                      const std::vector<FilePart>& files) {
    auto request = Get(url);
    Easy& easy = *request->easy_;
    easy.mime = curl_mime_init(easy.handle);
    for (const auto& [name, value] : fields) {
        curl_mimepart* part = curl_mime_addpart(easy.mime);
        curl_mime_name(part, name.c_str());
        // Data is passed with its length and copied, so values and files may hold zero bytes and
        // need not outlive this call.
        curl_mime_data(part, value.data(), value.size());
    }
    for (const FilePart& file : files) {
        curl_mimepart* part = curl_mime_addpart(easy.mime);
        curl_mime_name(part, file.fieldName.c_str());
        curl_mime_filename(part, file.fileName.c_str());
        curl_mime_type(part, file.contentType.c_str());
        curl_mime_data(part, reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    }
    curl_easy_setopt(easy.handle, CURLOPT_MIMEPOST, easy.mime);
    return request;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    requestHeaders_.emplace_back(std::move(name), std::move(value));
}

// Works once: a second call, or one after Abort(), does nothing. The limits and headers are given
// to libcurl only here, so changes made after sending have no effect on the transfer.
void WebRequest::Send() {
    if (sent_ || IsDone()) return;
    sent_ = true;
    Easy& easy = *easy_;
    for (const auto& [name, value] : requestHeaders_)  // "Name;" is libcurl's form of a header with no value
        easy.headers = curl_slist_append(easy.headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    curl_easy_setopt(easy.handle, CURLOPT_HTTPHEADER, easy.headers);
    curl_easy_setopt(easy.handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
    // Together these two end a transfer that stays below 1 byte per second for the given number of
    // seconds, while a slow but moving one goes on until the total timeout.
    curl_easy_setopt(easy.handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy.handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(lowSpeedTimeout_.count()));
    curl_easy_setopt(easy.handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    if (followRedirects_) {
        curl_easy_setopt(easy.handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy.handle, CURLOPT_MAXREDIRS, 10L);
        // A redirect to any other kind of address fails instead of being followed.
        curl_easy_setopt(easy.handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    // On failure the request is already done when Send() returns, without waiting for a Pump().
    if (!Transfers::Get().Add(this, easy.handle)) Stop(Result::ConnectionError, "The transfer could not be started");
}

WebRequest::Awaiter WebRequest::SendAwait() {
    Send();
    // The awaiter gets a shared reference, so the caller may drop its own while waiting. This
    // needs a request owned by a shared_ptr, as the three makers return it.
    return Awaiter{shared_from_this()};
}

void WebRequest::Abort() {
    if (!IsDone()) Stop(Result::Aborted, "Request aborted");
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    auto it = std::find_if(responseHeaders_.begin(), responseHeaders_.end(),
                           [name](const auto& header) { return EqualsIgnoringCase(header.first, name); });
    return it == responseHeaders_.end() ? std::string() : it->second;
}

bool WebRequest::IsReachable() { return Application::InternetReachable(); }

std::string WebRequest::EscapeURL(std::string_view text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    // The escaped text belongs to libcurl and must go back through curl_free(), so it is copied
    // first.
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

void WebRequest::Pump() {
    Transfers& transfers = Transfers::Get();
    if (transfers.Idle()) return;
    int running = 0;
    curl_multi_perform(transfers.Multi(), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfers.Multi(), &queued)) {
        // The result is passed by value, because Finish() removes the handle from the multi and
        // the message is no longer valid after that.
        if (message->msg != CURLMSG_DONE) continue;
        void* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        static_cast<WebRequest*>(request)->Finish(message->data.result);
    }
}

void WebRequest::AbortAll() {
    for (WebRequest* request : Transfers::Get().InFlight()) request->Abort();
}

// Sorts the outcome: a libcurl error first, then the HTTP status. A 404 is a complete transfer for
// libcurl, yet ends here as ProtocolError with "HTTP 404".
void WebRequest::Finish(int curlCode) {
    curl_easy_getinfo(easy_->handle, CURLINFO_RESPONSE_CODE, &responseCode_);
    if (curlCode != CURLE_OK) {
        std::string error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        if (easy_->errors[0]) error += std::string(": ") + easy_->errors;
        Stop(curlCode == CURLE_WRITE_ERROR ? Result::DataProcessingError : Result::ConnectionError, std::move(error));
    } else if (responseCode_ >= 400) {
        // A 3xx status is still here when redirects are off or there was nothing to follow: a 304
        // without Location reads "HTTP 304: redirect to nowhere not followed".
        Stop(Result::ProtocolError, "HTTP " + std::to_string(responseCode_));
    } else if (responseCode_ >= 300) {
        const std::string target = GetResponseHeader("Location");
        Stop(Result::ProtocolError, "HTTP " + std::to_string(responseCode_) + ": redirect to " +
                                        (target.empty() ? "nowhere" : target) + " not followed");
    } else {
        // A transfer of unknown size has stood at 0 until now, so both are set to full.
        uploadProgress_ = downloadProgress_ = 1;
        Stop(Result::Success, {});
    }
}

void WebRequest::Stop(Result result, std::string error) {
    Transfers::Get().Remove(this, easy_->handle);
    result_ = result;
    error_ = std::move(error);
}

}  // namespace engine
