/*
 * Fetches web addresses by HTTP GET, either blocking the caller or on a worker thread per request.
 * A blocking fetch loads libcurl if needed, drives one transfer in a loop that watches an optional
 * cancel flag, then sorts the result into one outcome. The asynchronous client runs that same
 * fetch on a thread and posts the response through MainThread, where the callback is called. A
 * small shared state outlives the client, so late results can tell that it is gone. Finished
 * threads are joined at the next request, the rest in the destructor.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <string>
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

namespace {

// libcurl is opened on the first request (on its worker thread), not linked: it brings some
// thirty shared objects whose loading and symbol binding the start of every run paid for,
// while most runs fetch nothing before the first frame and many fetch nothing at all.
struct CurlApi {
    // True once all the pointers below are bound; until then some may be null, so check it before
    // calling through them.
    bool ok = false;
    std::string error;
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*);
    CURLMcode (*multi_cleanup)(CURLM*);
};

// Looks up one function and casts it to the type of the field it fills. A false result ends the &&
// chain in Curl(), leaving the later fields null.
template <class F>
bool Bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

const CurlApi& Curl() {
    // The static's initializer runs once even when several workers arrive together; the others
    // wait for it. A failed load is kept too and is not tried again.
    static CurlApi api = [] {
        CurlApi a{};
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            a.error = std::string("libcurl is not available: ") + dlerror();
            return a;
        }
        a.ok = Bind(lib, "curl_global_init", a.global_init) && Bind(lib, "curl_easy_init", a.easy_init) &&
               Bind(lib, "curl_easy_setopt", a.easy_setopt) && Bind(lib, "curl_easy_getinfo", a.easy_getinfo) &&
               Bind(lib, "curl_easy_cleanup", a.easy_cleanup) && Bind(lib, "curl_easy_strerror", a.easy_strerror) &&
               Bind(lib, "curl_multi_init", a.multi_init) && Bind(lib, "curl_multi_add_handle", a.multi_add_handle) &&
               Bind(lib, "curl_multi_remove_handle", a.multi_remove_handle) &&
               Bind(lib, "curl_multi_perform", a.multi_perform) && Bind(lib, "curl_multi_info_read", a.multi_info_read) &&
               Bind(lib, "curl_multi_poll", a.multi_poll) && Bind(lib, "curl_multi_cleanup", a.multi_cleanup);
        if (!a.ok) a.error = "libcurl is too old (a function is missing)";
        else a.global_init(CURL_GLOBAL_DEFAULT);
        return a;
    }();
    return api;
}
}  // namespace

void Http::GlobalInit() {
    // The result is dropped here; a failed load shows up in Get, which tests `ok`.
    static std::once_flag once;
    std::call_once(once, [] { (void)Curl(); });
}

namespace {

// Where WriteBody puts the data. It borrows the response body in Get, whose stack frame outlasts
// the transfer.
struct Sink {
    std::string* body;
    size_t cap;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // A chunk is taken whole or not at all: with a cap of 1000 and 900 bytes held, 100 more fit
    // exactly, while 200 are refused. The bytes are counted after content decoding, so a small
    // compressed reply can still hit the cap.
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

// Blocks until the transfer ends, fails or is cancelled. `cancel` may be null. An HTTP error
// status keeps its body; the other failures return an empty one.
HttpResponse Http::Get(const HttpRequest& request, const std::atomic<bool>* cancel) {
    using O = HttpResponse::Outcome;
    GlobalInit();
    if (request.url.empty()) return Fail(O::BadUrl, "no address");
    const CurlApi& curl = Curl();
    if (!curl.ok) return Fail(O::ConnectionFailed, curl.error);

    HttpResponse response;
    Sink sink{&response.body, request.maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* easy = curl.easy_init();
    if (!easy) return Fail(O::ConnectionFailed, "could not create a transfer");
    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals are not thread-safe
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    // Refuses early when the server announces a larger size; WriteBody covers replies of
    // unannounced length.
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "Lanternfall");
    curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever libcurl can decode

    // A multi handle lets the loop look at the cancel flag between short waits.
    CURLM* multi = curl.multi_init();
    curl.multi_add_handle(multi, easy);
    CURLcode code = CURLE_OK;
    bool cancelled = false;
    for (;;) {
        int running = 0;
        if (curl.multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        // Tested before the cancel flag, so a transfer that has already ended keeps its own
        // result.
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl.multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE) code = msg->data.result;
            break;
        }
        if (cancel && cancel->load()) {
            cancelled = true;
            break;
        }
        // Wakes early on network activity, otherwise after 50 ms, which bounds how long a cancel
        // goes unnoticed here.
        curl.multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    long status = 0;
    // The status must be read before the handle is cleaned up.
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl.multi_remove_handle(multi, easy);
    curl.multi_cleanup(multi);
    curl.easy_cleanup(easy);

    response.status = status;
    std::string detail = errorText[0] ? errorText : curl.easy_strerror(code);
    // Comes first because `code` is still CURLE_OK after a cancel and would be judged by the
    // status below.
    if (cancelled) {
        response.body.clear();
        response.outcome = O::Cancelled;
        response.error = "cancelled";
        return response;
    }
    // A write refused by WriteBody ends with a write error, which the switch below would report as
    // a failed connection.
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

// Kept behind a unique_ptr so that its address, which the worker uses, survives growth of the job
// list.
struct HttpClient::Job {
    std::thread thread;
    std::atomic<bool> finished{false};
};

HttpClient::HttpClient() : _shared(std::make_shared<Shared>()) {}

HttpClient::~HttpClient() {
    // Results already posted but not yet run will see this and skip their callback.
    _shared->alive = false;
    _shared->cancel = true;
    // Waits for every worker; the cancel flag set above cuts their transfers short.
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
            // Lowered before the callback, so InFlight() called from inside it no longer counts
            // this request.
            --shared->inFlight;
            if (done) done(std::move(response));
        });
        // The worker's last use of the job; after this Reap may join the thread and free it.
        raw->finished = true;
    });
    _jobs.push_back(std::move(job));
}

size_t HttpClient::InFlight() const { return _shared->inFlight; }

// With `all` false it joins just the workers that have set `finished`, so the wait is brief; with
// true it blocks on running ones too.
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
