#include "engine/net/Http.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

#include "engine/app/MainThread.h"

namespace lf {

const char* ToString(HttpResponse::Outcome outcome) {
    using O = HttpResponse::Outcome;
    switch (outcome) {
        case O::Ok: return "ok";
        case O::HttpStatus: return "HTTP error status";
        case O::TooLarge: return "body too large";
        case O::Timeout: return "timed out";
        case O::ConnectionFailed: return "connection failed";
        case O::BadUrl: return "bad address";
        case O::Cancelled: return "cancelled";
    }
    return "unknown";
}

void Http::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

struct Sink {
    std::string* body;
    size_t cap;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body->size() + n > sink->cap) {
        sink->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    sink->body->append(data, n);
    return n;
}

HttpResponse Fail(HttpResponse::Outcome outcome, std::string error) {
    HttpResponse r;
    r.outcome = outcome;
    r.error = std::move(error);
    return r;
}

}  // namespace

HttpResponse Http::Get(const HttpRequest& request, const std::atomic<bool>* cancel) {
    using O = HttpResponse::Outcome;
    GlobalInit();
    if (request.url.empty()) return Fail(O::BadUrl, "no address");

    HttpResponse response;
    Sink sink{&response.body, request.maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* easy = curl_easy_init();
    if (!easy) return Fail(O::ConnectionFailed, "could not create a transfer");
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals are not thread-safe
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Lanternfall");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever libcurl can decode

    // A multi handle lets the loop look at the cancel flag between short waits.
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, easy);
    CURLcode code = CURLE_OK;
    bool cancelled = false;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE) code = msg->data.result;
            break;
        }
        if (cancel && cancel->load()) {
            cancelled = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);

    response.status = status;
    std::string detail = errorText[0] ? errorText : curl_easy_strerror(code);
    if (cancelled) {
        response.body.clear();
        response.outcome = O::Cancelled;
        response.error = "cancelled";
        return response;
    }
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.body.clear();
        response.outcome = O::TooLarge;
        response.error = "body larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        return response;
    }
    switch (code) {
        case CURLE_OK:
            if (status >= 200 && status < 300) {
                response.outcome = O::Ok;
            } else {
                response.outcome = O::HttpStatus;
                response.error = "HTTP status " + std::to_string(status);
            }
            return response;
        case CURLE_OPERATION_TIMEDOUT:
            response.outcome = O::Timeout;
            break;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            response.outcome = O::BadUrl;
            break;
        default:
            response.outcome = O::ConnectionFailed;
            break;
    }
    response.body.clear();
    response.error = detail;
    return response;
}

// --- HttpClient -------------------------------------------------------------

struct HttpClient::Shared {
    std::atomic<bool> cancel{false};
    bool alive = true;   // main thread only
    size_t inFlight = 0; // main thread only
};

struct HttpClient::Job {
    std::thread thread;
    std::atomic<bool> finished{false};
};

HttpClient::HttpClient() : _shared(std::make_shared<Shared>()) { Http::GlobalInit(); }

HttpClient::~HttpClient() {
    _shared->alive = false;
    _shared->cancel = true;
    Reap(true);
}

void HttpClient::GetAsync(HttpRequest request, Done done) {
    Reap(false);
    ++_shared->inFlight;
    auto job = std::make_unique<Job>();
    Job* raw = job.get();
    std::shared_ptr<Shared> shared = _shared;
    raw->thread = std::thread([raw, shared, request = std::move(request), done = std::move(done)]() mutable {
        HttpResponse response = Http::Get(request, &shared->cancel);
        MainThread::Post([shared, done = std::move(done), response = std::move(response)]() mutable {
            if (!shared->alive) return;
            --shared->inFlight;
            if (done) done(std::move(response));
        });
        raw->finished = true;
    });
    _jobs.push_back(std::move(job));
}

size_t HttpClient::InFlight() const { return _shared->inFlight; }

void HttpClient::Reap(bool all) {
    for (auto it = _jobs.begin(); it != _jobs.end();) {
        if (all || (*it)->finished) {
            if ((*it)->thread.joinable()) (*it)->thread.join();
            it = _jobs.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lf
