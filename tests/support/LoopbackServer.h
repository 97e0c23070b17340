// A small HTTP/1.1 server on 127.0.0.1 for the update tests and benchmarks: it serves bodies
// from memory or from a file, answers any status, drops the connection part-way through a body
// or sends it slowly, and records every request. One connection at a time, each closed after
// its answer.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace updatefx {

struct Request {
    std::string method, path;
    std::map<std::string, std::string> headers;  // names in lower case
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // "http://127.0.0.1:<port>/"
    std::string base() const;
    int port() const { return port_; }

    void serve(const std::string &path, std::string body, int status = 200);
    void serveFile(const std::string &path, const std::string &diskPath);
    // Announces the whole body but closes the connection after `sentBytes`.
    void drop(const std::string &path, std::string body, std::size_t sentBytes);
    // Sends the body in 1,024-byte pieces with `delayMs` between them.
    void slow(const std::string &path, std::string body, int delayMs);

    std::vector<Request> requests() const;
    std::size_t requestCount() const;

private:
    struct Route {
        int status = 200;
        std::string body;
        std::string diskPath;
        std::size_t sendLimit = std::string::npos;
        int delayMs = 0;
    };
    void loop();
    void answer(int client);
    void sendRoute(int client, const Route &route, bool head);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace updatefx
