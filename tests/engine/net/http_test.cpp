#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/app/MainThread.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"
#include "engine/net/local_http_server.h"

namespace lf {
namespace {

using Outcome = HttpResponse::Outcome;
using namespace std::chrono_literals;

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Drain();
        server.Serve("/doc", R"({"a":"1"})");
        server.Serve("/err500", "oops", 500, "text/plain");
        server.Serve("/err404", "nope", 404, "text/plain");
        server.Serve("/big", std::string(100 * 1024, 'x'));
        server.ServeChunked("/bigchunked", 200 * 1024);
        server.ServeSlow("/slow", R"({"a":"1"})", 3s);
        server.ServeDropped("/drop", 2000, 100);
        server.Start();
    }
    void TearDown() override { MainThread::Drain(); }

    HttpRequest Req(const std::string& path) {
        HttpRequest r;
        r.url = server.Url(path);
        r.connectTimeoutMs = 1000;
        r.totalTimeoutMs = 1000;
        r.maxBodyBytes = 16 * 1024;
        return r;
    }

    test::LocalHttpServer server;
};

TEST_F(HttpTest, GoodReplyHasBodyAndStatus) {
    HttpResponse r = Http::Get(Req("/doc"));
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"a":"1"})");
    EXPECT_TRUE(r.error.empty());
}

struct FailureCase {
    const char* path;
    Outcome outcome;
    long status;  // -1: any
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.path; }

class HttpFailureTest : public HttpTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, FailsWithTheRightOutcomeAndNoBody) {
    const FailureCase& c = GetParam();
    auto start = std::chrono::steady_clock::now();
    HttpResponse r = Http::Get(Req(c.path));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.outcome, c.outcome) << ToString(r.outcome) << ": " << r.error;
    if (c.status >= 0) {
        EXPECT_EQ(r.status, c.status);
    }
    EXPECT_FALSE(r.error.empty());
    // An error status keeps what the server said, the other failures keep nothing.
    if (c.outcome != Outcome::HttpStatus) {
        EXPECT_TRUE(r.body.empty());
    }
    // Nothing waits much past the total time-out.
    EXPECT_LT(took, 2500ms);
}

INSTANTIATE_TEST_SUITE_P(Replies, HttpFailureTest,
                         ::testing::Values(FailureCase{"/err500", Outcome::HttpStatus, 500},
                                           FailureCase{"/err404", Outcome::HttpStatus, 404},
                                           FailureCase{"/big", Outcome::TooLarge, -1},
                                           FailureCase{"/bigchunked", Outcome::TooLarge, -1},
                                           FailureCase{"/slow", Outcome::Timeout, -1},
                                           FailureCase{"/drop", Outcome::ConnectionFailed, -1}));

TEST_F(HttpTest, SlowReplyIsCutAtTheTotalTimeout) {
    HttpRequest r = Req("/slow");
    r.totalTimeoutMs = 300;
    auto start = std::chrono::steady_clock::now();
    HttpResponse res = Http::Get(r);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(res.outcome, Outcome::Timeout);
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 1500ms);
}

TEST_F(HttpTest, BodyExactlyAtTheCapIsAccepted) {
    server.Stop();
    test::LocalHttpServer other;
    other.Serve("/exact", std::string(1024, 'y'));
    other.Start();
    HttpRequest r;
    r.url = other.Url("/exact");
    r.maxBodyBytes = 1024;
    EXPECT_TRUE(Http::Get(r).ok());
    r.maxBodyBytes = 1023;
    EXPECT_EQ(Http::Get(r).outcome, Outcome::TooLarge);
}

// A port that was bound and released again: nothing listens there.
int UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

TEST_F(HttpTest, RefusedConnectionAndBadAddresses) {
    // A port that was bound and released: nothing listens there.
    int deadPort = UnusedPort();
    ASSERT_GT(deadPort, 0);
    HttpRequest r;
    r.connectTimeoutMs = 1000;
    r.totalTimeoutMs = 1000;
    r.url = "http://127.0.0.1:" + std::to_string(deadPort) + "/x";
    EXPECT_EQ(Http::Get(r).outcome, Outcome::ConnectionFailed);

    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "http://[::1"}) {
        r.url = url;
        HttpResponse res = Http::Get(r);
        EXPECT_EQ(res.outcome, Outcome::BadUrl) << "'" << url << "': " << res.error;
        EXPECT_TRUE(res.body.empty());
    }
}

// Pumps the main-thread queue until `pred` holds or `timeout` passes.
template <class Pred>
bool PumpUntil(Pred pred, std::chrono::milliseconds timeout = 5000ms) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        MainThread::Drain();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

TEST_F(HttpTest, ClientHandsTheResultToTheMainThread) {
    HttpClient client;
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    std::optional<HttpResponse> got;
    client.GetAsync(Req("/doc"), [&](HttpResponse r) {
        ranOn = std::this_thread::get_id();
        got = std::move(r);
    });
    EXPECT_EQ(client.InFlight(), 1u);
    // The callback runs only when the main thread drains its queue.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(got.has_value());
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(ranOn, mainId);
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->body, R"({"a":"1"})");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpTest, SeveralRequestsAllComeBack) {
    HttpClient client;
    int ok = 0, failed = 0;
    for (int i = 0; i < 4; ++i) {
        client.GetAsync(Req(i % 2 ? "/doc" : "/err500"), [&](HttpResponse r) { (r.ok() ? ok : failed)++; });
    }
    ASSERT_TRUE(PumpUntil([&] { return ok + failed == 4; }));
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(failed, 2);
}

TEST_F(HttpTest, DestroyingTheClientCancelsAndDropsTheCallback) {
    bool called = false;
    auto start = std::chrono::steady_clock::now();
    {
        HttpClient client;
        HttpRequest r = Req("/slow");
        r.totalTimeoutMs = 10000;
        client.GetAsync(r, [&](HttpResponse) { called = true; });
        std::this_thread::sleep_for(100ms);
    }
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, 1500ms);  // did not wait for the 3 s reply
    MainThread::Drain();
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, PostedResultIsDroppedWhenTheClientDiesBeforeTheDrain) {
    bool called = false;
    {
        HttpClient client;
        client.GetAsync(Req("/doc"), [&](HttpResponse) { called = true; });
        ASSERT_TRUE(PumpUntil([&] { return MainThread::Pending() > 0; }, 3000ms) || called);
    }
    MainThread::Drain();
    EXPECT_FALSE(called);
}

TEST(NetworkTest, OverridePinsTheAnswer) {
    Network::SetOverride(false);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetOverride(true);
    EXPECT_TRUE(Network::IsReachable());
    Network::SetOverride(std::nullopt);
    EXPECT_FALSE(Network::Override().has_value());
    // Whatever the machine has, asking twice in a row gives the cached answer.
    EXPECT_EQ(Network::IsReachable(), Network::IsReachable());
}

}  // namespace
}  // namespace lf
