/*
 * Plays a canned HTTP response to one client from a background thread, so a test can call the
 * blocking download on its own thread. The constructor opens the listening socket and starts the
 * thread, which accepts a client, reads its request, sends the response and then closes or stalls.
 * The two threads share two atomic flags: one tells the test that the request stage is over, the
 * other tells the server thread to stop. Waits are cut into short polls of the stop flag, which is
 * how the destructor ends a server that no client ever reached.
 */
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace quibblo::testing {

// A one-connection HTTP server on 127.0.0.1 over Winsock, for the WinHTTP
// download's tests. It answers the first request with `response` as it
// stands and closes the connection, or, with `then` set to Stall, sends
// `response` (which may be empty) and keeps the client waiting until destroyed.
class WinsockHttpServer {
public:
    enum class AfterResponse { Close, Stall };

    explicit WinsockHttpServer(std::string response, AfterResponse then = AfterResponse::Close)
        : response_(std::move(response)), then_(then) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = Loopback(0);
        int length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        // The bind asked for port 0, which means any free port; getsockname has since put the
        // chosen one into address, in network byte order.
        port_ = ntohs(address.sin_port);
        // Started last, when the port is known and the members Serve reads are set.
        thread_ = std::thread([this] { Serve(); });
    }
    WinsockHttpServer(const WinsockHttpServer&) = delete;
    WinsockHttpServer& operator=(const WinsockHttpServer&) = delete;
    // The order matters: done_ releases the waits in Serve, the join lets it finish, and only then
    // is the listener it was using closed.
    ~WinsockHttpServer() {
        done_ = true;
        thread_.join();
        ::closesocket(listener_);
    }

    std::string Address(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/tickertext/ticker.txt";
    }

    // True once a client has connected and its request has arrived.
    bool RequestReceived() const { return requestReceived_; }

    // The length is counted from the body, so "news" gives Content-Length: 4. The reason phrase is
    // the word "Status" for every code.
    static std::string Response(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    // A port on which nothing listens.
    static int ClosedPort() {
        const SOCKET probe = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = Loopback(0);
        int length = sizeof address;
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::closesocket(probe);
        return ntohs(address.sin_port);
    }

private:
    // Winsock is started once for the test program and left running.
    static bool StartWinsock() {
        // A local static is initialised on the first call only, even with several threads; later
        // calls return the stored result.
        static const bool started = [] {
            WSADATA data;
            return WSAStartup(MAKEWORD(2, 2), &data) == 0;
        }();
        return started;
    }

    static sockaddr_in Loopback(int port) {
        StartWinsock();
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<u_short>(port));
        return address;
    }

    // Waits until the socket has something to accept or read, and returns false once done_ is set.
    // Each round lasts at most 20000 microseconds, so a stop is noticed within about 20 ms.
    bool WaitReadable(SOCKET socket) const {
        while (!done_) {
            // select overwrites the set with its result, so it is built anew for each round.
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(socket, &readable);
            timeval wait{0, 20000};
            if (::select(0, &readable, nullptr, nullptr, &wait) > 0) {
                return true;
            }
        }
        return false;
    }

    void Serve() {
        if (!WaitReadable(listener_)) {
            return;
        }
        const SOCKET client = ::accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) {
            return;
        }
        std::string request;
        char buffer[1024];
        // A request may arrive in several pieces; the blank line marks the end of its headers. The
        // loop also ends when the client closes, a read fails or the server is being destroyed.
        while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
            const int got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // Set before anything is sent, so a test can see it even when the response is empty.
        requestReceived_ = true;
        std::size_t sent = 0;
        while (sent < response_.size()) {
            // send may take only part of the data, so the loop carries on from what has gone out.
            const int wrote = ::send(client, response_.data() + sent, static_cast<int>(response_.size() - sent), 0);
            if (wrote <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(wrote);
        }
        if (then_ == AfterResponse::Stall) {
            // Holds the connection open without sending more, so the client sees neither data nor
            // an end until the destructor sets done_.
            while (!done_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        ::shutdown(client, SD_SEND);
        ::closesocket(client);
    }

    std::string response_;
    AfterResponse then_;
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> done_{false};
    std::atomic<bool> requestReceived_{false};
    std::thread thread_;
};

}  // namespace quibblo::testing
