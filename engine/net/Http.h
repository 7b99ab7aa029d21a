#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lf {

struct HttpRequest {
    std::string url;
    // Milliseconds to establish the connection, and for the whole exchange.
    long connectTimeoutMs = 4000;
    long totalTimeoutMs = 8000;
    // A body longer than this is refused (the transfer is cut off as soon as it passes the cap).
    size_t maxBodyBytes = 64 * 1024;
};

// What became of one GET. `ok()` is a completed transfer with a 2xx status.
struct HttpResponse {
    enum class Outcome {
        Ok,
        HttpStatus,        // the server answered, with a status outside 2xx
        TooLarge,          // the body passed the cap
        Timeout,           // connect or total time-out
        ConnectionFailed,  // refused, reset, dropped, DNS failure, TLS failure
        BadUrl,            // empty, malformed, or not http/https
        Cancelled,         // the client was destroyed
    };
    Outcome outcome = Outcome::Cancelled;
    long status = 0;
    std::string body;
    // One plain line saying what went wrong; empty when ok().
    std::string error;

    bool ok() const { return outcome == Outcome::Ok; }
};

const char* ToString(HttpResponse::Outcome outcome);

// Blocking HTTP GET over libcurl, for worker threads. Only http and https are
// allowed; HTTPS peers are verified as libcurl does by default. Raising
// `*cancel` from another thread ends the transfer promptly (wake it with
// `HttpWaker` if you need it to notice at once).
class Http {
public:
    static HttpResponse Get(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);
    // libcurl's process-wide set-up; call on the main thread before any worker starts.
    // Get() and HttpClient do it for you.
    static void GlobalInit();
};

// Runs GETs on worker threads and hands each result to the main thread
// (MainThread::Post), so a frame never waits on the network. Destroying the
// client cancels what is still in flight and joins its threads; a result
// that was already posted but not yet run is then dropped, so a callback
// never outlives its owner. Main thread only.
class HttpClient {
public:
    using Done = std::function<void(HttpResponse)>;
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void GetAsync(HttpRequest request, Done done);
    // Requests started and not yet handed to the main thread.
    size_t InFlight() const;

private:
    struct Shared;
    struct Job;
    void Reap(bool all);
    std::shared_ptr<Shared> _shared;
    std::vector<std::unique_ptr<Job>> _jobs;
};

}  // namespace lf
