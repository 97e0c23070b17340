/*
 * Runs a one-thread HTTP server on a loopback port the system picks. The constructor binds and
 * starts loop(), which polls the listener and handles each accepted connection to its end before
 * the next: answer() parses the head, records the request and looks up its path, and sendRoute()
 * writes the reply. Route setters and request accessors share routes_ and requests_ with that
 * thread under mutex_, so routes can change while it runs.
 */
#include "LoopbackServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace updatefx {
namespace {

bool sendAll(int socket, const char *data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a client that has gone away into an error return instead
        // of a SIGPIPE that would end the test process.
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

std::string readHead(int client) {
    std::string head;
    char buffer[4096];
    // Reads until the blank line that ends the head, or until 64 KiB, close or error; body bytes
    // arriving in the same read are kept but never looked at.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    return head;
}

Request parseHead(const std::string &head) {
    Request r;
    std::size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const std::size_t sp1 = first.find(' '), sp2 = first.find(' ', sp1 + 1);
    r.method = first.substr(0, sp1);
    r.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    // The query string is cut off, so "/a.bin?x=1" looks up the route "/a.bin".
    r.path = r.path.substr(0, r.path.find('?'));
    for (std::size_t pos = lineEnd + 2; pos < head.size();) {
        const std::size_t end = head.find("\r\n", pos);
        // An empty line ends the headers, and a last line without its CR LF is dropped; a repeated
        // header keeps its last value.
        if (end == std::string::npos || end == pos) break;
        const std::string line = head.substr(pos, end - pos);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            for (char &c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            r.headers[name] = line.substr(v);
        }
        pos = end + 2;
    }
    return r;
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // sin_port stays zero, so bind picks a free port, which getsockname then reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { loop(); });
}

LoopbackServer::~LoopbackServer() {
    // loop() polls with a 50 ms timeout, so it sees stop_ soon unless it is busy answering; the
    // listener is closed only after the join, so the thread never polls a closed descriptor.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void LoopbackServer::serve(const std::string &path, std::string body, int status) {
    std::lock_guard lock(mutex_);
    // Paths are stored with a leading slash to match request paths; setting a path again replaces
    // its route.
    routes_["/" + path] = Route{status, std::move(body), {}, std::string::npos, 0};
}

void LoopbackServer::serveFile(const std::string &path, const std::string &diskPath) {
    std::lock_guard lock(mutex_);
    routes_["/" + path] = Route{200, {}, diskPath, std::string::npos, 0};
}

void LoopbackServer::drop(const std::string &path, std::string body, std::size_t sentBytes) {
    std::lock_guard lock(mutex_);
    routes_["/" + path] = Route{200, std::move(body), {}, sentBytes, 0};
}

void LoopbackServer::slow(const std::string &path, std::string body, int delayMs) {
    std::lock_guard lock(mutex_);
    routes_["/" + path] = Route{200, std::move(body), {}, std::string::npos, delayMs};
}

std::vector<Request> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LoopbackServer::loop() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

void LoopbackServer::answer(int client) {
    const Request request = parseHead(readHead(client));
    // Unknown paths get this 404 page; every request, routed or not, is recorded before the reply
    // is sent.
    Route route{404, "<html><body>404 Not Found</body></html>", {}, std::string::npos, 0};
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        const auto found = routes_.find(request.path);
        if (found != routes_.end()) route = found->second;
    }
    sendRoute(client, route, request.method == "HEAD");
}

void LoopbackServer::sendRoute(int client, const Route &route, bool head) {
    // A disk route whose file cannot be opened falls back to its empty body and answers 200 with
    // Content-Length 0.
    FILE *file = route.diskPath.empty() ? nullptr : std::fopen(route.diskPath.c_str(), "rb");
    std::size_t length = route.body.size();
    if (file) {
        std::fseek(file, 0, SEEK_END);
        length = static_cast<std::size_t>(std::ftell(file));
        std::fseek(file, 0, SEEK_SET);
    }
    const std::string header = "HTTP/1.1 " + std::to_string(route.status) + " Answer\r\nContent-Length: " +
                               std::to_string(length) + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    // For HEAD, ok turns false once the header is out, which skips both body loops while the
    // header still announces the full length.
    bool ok = sendAll(client, header.data(), header.size()) && !head;
    if (file) {
        std::vector<char> buffer(256 * 1024);
        for (std::size_t got; ok && (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;)
            ok = sendAll(client, buffer.data(), got);
        std::fclose(file);
        return;
    }
    // Content-Length announces the whole body but only limit bytes go out, e.g. drop with a
    // 10,000-byte body and sentBytes 4,000 sends 4,000 and then shuts the socket down.
    const std::size_t limit = std::min(length, route.sendLimit);
    // Slow routes send 1,024-byte pieces with the delay before each piece but the first; other
    // routes send the body in one call.
    const std::size_t piece = route.delayMs > 0 ? 1024 : limit;
    for (std::size_t pos = 0; ok && pos < limit; pos += piece) {
        if (route.delayMs > 0 && pos > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.delayMs));
        ok = sendAll(client, route.body.data() + pos, std::min(piece, limit - pos));
    }
    if (ok && limit < length) ::shutdown(client, SHUT_RDWR);
}

}  // namespace updatefx
