// The ticker's download on Windows (WinHTTP), under Wine: every way a fetch
// can fail ends with nothing, the size cap holds, an error status gives
// nothing, plain HTTP is refused unless allowed, and a cancelled transfer
// ends even when the server has gone silent.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "WinsockHttpServer.h"
#include "shell/HttpsDownload.h"

namespace quibblo::testing {
namespace {

// Limits for the loopback server, which speaks plain HTTP, so httpsOnly is off; with it on, a
// download would end before it reached the server.
DownloadLimits LoopbackLimits(std::size_t maxBytes = 1024) {
    DownloadLimits limits;
    limits.connectTimeoutSeconds = 5;
    limits.totalTimeoutSeconds = 20;
    limits.maxBytes = maxBytes;
    limits.httpsOnly = false;
    return limits;
}

TEST(WinHttpDownloadTest, AnAddressThatLeadsNowhereGivesNothing) {
    struct Case {
        const char* what;
        std::string address;
        bool httpsOnly;
    };
    // The refused connection needs httpsOnly off, or the scheme alone would end the call before it
    // tried the port. The ftp case has it off too, so that its refusal cannot come from the
    // HTTPS-only rule.
    const Case cases[] = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(WinsockHttpServer::ClosedPort()) + "/t.txt", false},
        {"host that never resolves", "https://news.quibblo.invalid/tickertext/ticker.txt", true},
        {"no address at all", "ticker.txt", true},
        {"empty", "", true},
        {"another scheme", "ftp://127.0.0.1/tickertext/ticker.txt", false},
        {"no host", "https:///tickertext/ticker.txt", true},
    };
    const std::atomic<bool> cancel{false};
    for (const Case& c : cases) {
        DownloadLimits limits = LoopbackLimits();
        limits.httpsOnly = c.httpsOnly;
        EXPECT_FALSE(DownloadText(c.address, limits, cancel)) << c.what;
    }
}

TEST(WinHttpDownloadTest, TheBodyIsKeptUpToTheSizeCapAndRefusedBeyondIt) {
    struct Case {
        std::size_t bodySize;
        bool kept;
    };
    // With a cap of 1024, a body of exactly 1024 bytes is kept and 1025 is refused. An empty body
    // counts as a success: the result holds an empty string, which differs from no result.
    const Case cases[] = {{0, true}, {1000, true}, {1024, true}, {1025, false}, {100000, false}};
    const std::atomic<bool> cancel{false};
    for (const Case& c : cases) {
        const std::string body(c.bodySize, 'x');
        // Each case needs a server of its own, since one serves a single connection.
        WinsockHttpServer server(WinsockHttpServer::Response(200, body));
        const auto got = DownloadText(server.Address(), LoopbackLimits(1024), cancel);
        EXPECT_EQ(got.has_value(), c.kept) << c.bodySize << " bytes";
        // The body is compared only when it should be there; an oversized one that came through
        // has already failed the check above.
        if (got && c.kept) {
            EXPECT_EQ(*got, body);
        }
    }
}

TEST(WinHttpDownloadTest, AnErrorStatusGivesNothing) {
    for (const int status : {404, 500}) {
        // The error response carries a body, so a download that looked only at the body would take
        // the error page for news.
        WinsockHttpServer server(WinsockHttpServer::Response(status, "an error page"));
        const std::atomic<bool> cancel{false};
        EXPECT_FALSE(DownloadText(server.Address(), LoopbackLimits(), cancel)) << status;
    }
}

TEST(WinHttpDownloadTest, PlainHttpIsRefusedBeforeAnyConnectionWhenOnlyHttpsIsAllowed) {
    WinsockHttpServer server(WinsockHttpServer::Response(200, "news"));
    DownloadLimits limits = LoopbackLimits();
    limits.httpsOnly = true;
    const std::atomic<bool> cancel{false};
    EXPECT_FALSE(DownloadText(server.Address(), limits, cancel));
    // The scheme must be checked first: a call that connected, sent its request and then gave up
    // would also return nothing, and only this flag tells the two apart.
    EXPECT_FALSE(server.RequestReceived());
}

// The download runs on the test's thread while a second thread waits for the request to arrive and
// then sets cancel. The server never finishes its answer, so the call can end only through the
// cancel or a time-out, and the elapsed time shows which.
TEST(WinHttpDownloadTest, CancellingAStalledTransferEndsItLongBeforeItsTimeOut) {
    struct Case {
        const char* what;
        std::string sentBeforeStalling;
    };
    const Case cases[] = {
        {"accepted, never answered", ""},
        {"headers, then no body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"},
    };
    // The time-outs are far beyond what cancelling may take, even on a busy
    // machine, so that only the cancel can have ended the call.
    DownloadLimits limits = LoopbackLimits();
    limits.connectTimeoutSeconds = 120;
    limits.totalTimeoutSeconds = 120;
    const auto promptly = std::chrono::seconds(30);
    for (const Case& c : cases) {
        WinsockHttpServer server(c.sentBeforeStalling, WinsockHttpServer::AfterResponse::Stall);
        std::atomic<bool> cancel{false};
        std::atomic<bool> returned{false};
        std::thread canceller([&] {
            // Watching returned as well lets this thread finish if the download ends without
            // reaching the server; otherwise the join below would wait forever.
            while (!server.RequestReceived() && !returned) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Gives the client time to take in what was sent and settle into waiting, so the
            // cancel meets a stalled transfer.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            cancel = true;
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(DownloadText(server.Address(), limits, cancel)) << c.what;
        returned = true;
        EXPECT_LT(std::chrono::steady_clock::now() - start, promptly) << c.what;
        // The thread uses server, cancel and returned by reference, so it must end before they go
        // out of scope; destroying an unjoined thread would also terminate the program.
        canceller.join();
    }
}

}  // namespace
}  // namespace quibblo::testing
