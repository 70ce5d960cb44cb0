/*
 * Plays the server side of one HTTP exchange on its own thread, so that a test can point a client
 * at a real socket. The constructor binds, listens and reads back the port before it starts the
 * thread, so the address can be used as soon as the object exists. The thread waits for a client,
 * gathers the request up to the blank line after its headers, then answers or holds the connection
 * open. The destructor sets a flag that the waiting loops look at about every 20 ms, and joins the
 * thread before it closes the listener.
 */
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

namespace quibblo::testing {

// A one-connection HTTP server on 127.0.0.1 for download tests. It answers
// the first request with `response` as it stands, or, when `response` is
// empty, accepts and then keeps the client waiting until destroyed.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::string response) : response_(std::move(response)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays zero, which asks the system for a free one; getsockname below reads back
        // which it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread holds this object's address, so a copy would leave it working on the wrong
    // object.
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer() {
        done_ = true;
        thread_.join();
        ::close(listener_);
    }

    std::string Address(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/tickertext/ticker.txt";
    }

    // True once the whole request has arrived.
    bool RequestReceived() const { return requestReceived_; }

    static std::string Ok(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
               body;
    }

    // A port on which nothing listens.
    static int ClosedPort() {
        // Bound only to obtain a free port number, and closed without listening.
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

private:
    bool WaitReadable(int fd) const {
        pollfd entry{fd, POLLIN, 0};
        while (!done_) {
            // A timeout or an interrupted call goes round again and checks done_. A hang-up also
            // counts as readable, so the caller learns of it from recv.
            if (::poll(&entry, 1, 20) > 0) {
                return true;
            }
        }
        return false;
    }

    void Serve() {
        if (!WaitReadable(listener_)) {
            return;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return;
        }
        std::string request;
        char buffer[1024];
        // The end marker can be split between two reads, so the search covers everything gathered
        // so far.
        while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
            const auto got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        requestReceived_ = true;
        if (response_.empty()) {
            while (!done_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } else {
            std::size_t sent = 0;
            while (sent < response_.size()) {
                // May send only a part, hence the loop. MSG_NOSIGNAL turns a client that has gone
                // into an error result instead of a signal that would end the test program.
                const auto wrote = ::send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
                if (wrote <= 0) {
                    break;
                }
                sent += static_cast<std::size_t>(wrote);
            }
        }
        ::close(client);
    }

    std::string response_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> done_{false};
    std::atomic<bool> requestReceived_{false};
    std::thread thread_;
};

}  // namespace quibblo::testing
