#pragma once

// A real HTTP server on 127.0.0.1 for tests: each test serves the documents it
// needs and points the code under test at Url(path). Handlers run on the
// server's own threads.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace lf::test {

class LocalHttpServer {
public:
    LocalHttpServer() {
        // Bounded keep-alive and read time-outs so stop() never waits on an idle client.
        _server.set_keep_alive_max_count(1);
        _server.set_read_timeout(1, 0);
        _port = _server.bind_to_any_port("127.0.0.1");
    }
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return _server; }
    int port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // Serves `body` with `status` at `path`.
    void Serve(const std::string& path, std::string body, int status = 200,
               std::string type = "application/json") {
        _server.Get(path, [body, status, type](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, type.c_str());
        });
    }
    // Answers after `delay`, unless the server is stopping.
    void ServeSlow(const std::string& path, std::string body, std::chrono::milliseconds delay) {
        _server.Get(path, [this, body, delay](const httplib::Request&, httplib::Response& res) {
            auto until = std::chrono::steady_clock::now() + delay;
            while (!_stopping && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(body, "application/json");
        });
    }
    // Promises `promised` bytes, sends `sent` of them, then drops the connection.
    void ServeDropped(const std::string& path, size_t promised, size_t sent) {
        _server.Get(path, [promised, sent](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(promised, "application/json",
                                     [sent](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= sent) return false;  // abort: connection closes
                                         std::string part(sent - offset, '{');
                                         sink.write(part.data(), part.size());
                                         return true;
                                     });
        });
    }
    // A body of `size` bytes sent in chunks, with no length announced up front.
    void ServeChunked(const std::string& path, size_t size) {
        _server.Get(path, [size](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [size](size_t offset, httplib::DataSink& sink) {
                if (offset >= size) {
                    sink.done();
                    return true;
                }
                std::string part(std::min<size_t>(4096, size - offset), ' ');
                sink.write(part.data(), part.size());
                return true;
            });
        });
    }

    void Start() {
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 500 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Stop() {
        _stopping = true;
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

private:
    httplib::Server _server;
    int _port = -1;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace lf::test
