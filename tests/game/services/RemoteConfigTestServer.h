#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 that answers one connection per canned
// response, in order, then stops by itself; a connection after the last one
// is refused. Every wait is bounded, so a test that goes wrong cannot hang.
class RemoteConfigTestServer {
  public:
    struct Response {
        enum Kind { Answer, Close, Silent };
        Kind kind = Answer;
        int status = 200;
        std::string body;
        std::string location;  // a redirect's target
    };
    static Response Ok(std::string body) { return {Response::Answer, 200, std::move(body), {}}; }
    static Response Status(int status) { return {Response::Answer, status, "{}", {}}; }
    static Response Redirect(std::string to) { return {Response::Answer, 302, "", std::move(to)}; }
    // Reads the request and hangs up without a word.
    static Response Close() { return {Response::Close, 0, {}, {}}; }
    // Reads the request and says nothing until the client gives up.
    static Response Silent() { return {Response::Silent, 0, {}, {}}; }

    explicit RemoteConfigTestServer(std::vector<Response> script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~RemoteConfigTestServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }

    bool running() const { return port_ != 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }
    int requests() const { return requests_; }

  private:
    static constexpr int kSliceMs = 20;
    static constexpr auto kMaxLife = std::chrono::seconds(20);

    // Waits for fd to be readable in short slices, until stop or the deadline.
    bool Readable(int fd, std::chrono::steady_clock::time_point deadline) const {
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, kSliceMs) > 0) return true;
        }
        return false;
    }

    void Run() {
        const auto end = std::chrono::steady_clock::now() + kMaxLife;
        for (const Response& r : script_) {
            if (!Readable(listener_, end)) break;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) break;
            ++requests_;
            ReadRequest(client, end);
            if (r.kind == Response::Answer) {
                std::string reply = "HTTP/1.1 " + std::to_string(r.status) +
                                    " Canned\r\nContent-Type: application/json\r\n" +
                                    (r.location.empty() ? "" : "Location: " + r.location + "\r\n") +
                                    "Content-Length: " + std::to_string(r.body.size()) +
                                    "\r\nConnection: close\r\n\r\n" + r.body;
                (void)!::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            } else if (r.kind == Response::Silent) {
                // Until the client hangs up (recv gives 0) or the server's life ends.
                char buf[256];
                while (Readable(client, end) && ::recv(client, buf, sizeof buf, 0) > 0) {
                }
            }
            ::close(client);
        }
        // Later connections are refused at once.
        ::close(listener_);
        listener_ = -1;
    }

    void ReadRequest(int client, std::chrono::steady_clock::time_point end) const {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 &&
               Readable(client, end)) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, size_t(n));
        }
    }

    std::vector<Response> script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};
