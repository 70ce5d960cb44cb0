/*
 * Runs the ticker download against a small HTTP server on the local machine. DownloadText is
 * tested first on its own, where a refused address, an error status, an oversized body or a failed
 * connection gives no text at all. StatusBarTicker then does the same work on a thread: Init sets
 * the address and limits, Start takes the callback for the parsed items, and Stop ends the run. A
 * run shows its result either through the callback or through LastError.
 */
#include "shell/StatusBarTicker.h"

#include <gtest/gtest.h>

#include <future>

#include "shell/LoopbackHttpServer.h"
#include "shell/SettingsFile.h"
#include "support/TemporaryFolder.h"

namespace quibblo {
namespace {

using testing::LoopbackHttpServer;

// One complete item in the five-line form: start, end, duration in seconds, tag, text.
constexpr char kOneItem[] = "1/1/2019 1:00\n1/2/2019 1:00\n5\nALL\nHello\n";

// Lifts the https-only rule for the local server and keeps the timeouts short, so a stuck transfer
// ends after about 20 seconds. Tests about the rule itself pass a default DownloadLimits instead.
DownloadLimits LoopbackLimits() {
    DownloadLimits limits;
    limits.httpsOnly = false;
    limits.connectTimeoutSeconds = 5;
    limits.totalTimeoutSeconds = 20;
    return limits;
}

std::optional<std::string> Download(const std::string& address, const DownloadLimits& limits) {
    // Nobody sets this flag, so a download made here ends only by finishing, failing or timing
    // out.
    const std::atomic<bool> cancel{false};
    return DownloadText(address, limits, cancel);
}

TEST(DownloadText, FetchesTheBodyIntoMemory) {
    LoopbackHttpServer server(LoopbackHttpServer::Ok(kOneItem));
    EXPECT_EQ(Download(server.Address(), LoopbackLimits()), std::string(kOneItem));
}

TEST(DownloadText, RefusesAnythingButHttps) {
    // The server is ready to answer, so the refusal comes from the scheme and not from a missing
    // peer.
    LoopbackHttpServer server(LoopbackHttpServer::Ok(kOneItem));
    EXPECT_EQ(Download(server.Address("http"), DownloadLimits{}), std::nullopt);
    EXPECT_EQ(Download("file:///etc/hostname", DownloadLimits{}), std::nullopt);
}

TEST(DownloadText, BodyLargerThanTheCapFails) {
    // 204800 bytes against a cap of 1000: the result is no text, not the first 1000 bytes.
    LoopbackHttpServer server(LoopbackHttpServer::Ok(std::string(200 * 1024, 'x')));
    auto limits = LoopbackLimits();
    limits.maxBytes = 1000;
    EXPECT_EQ(Download(server.Address(), limits), std::nullopt);
}

TEST(DownloadText, BodyWithoutLengthLargerThanTheCapFails) {
    // Without a Content-Length the size is not announced and the body ends when the connection
    // closes, so the cap has to be applied to the bytes as they arrive.
    LoopbackHttpServer server("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(200 * 1024, 'x'));
    auto limits = LoopbackLimits();
    limits.maxBytes = 1000;
    EXPECT_EQ(Download(server.Address(), limits), std::nullopt);
}

TEST(DownloadText, ErrorStatusFails) {
    LoopbackHttpServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    EXPECT_EQ(Download(server.Address(), LoopbackLimits()), std::nullopt);
}

TEST(DownloadText, ClosedPortFails) {
    // The address is https, so the default limits accept it and the failure comes from the
    // connection.
    const auto address = "https://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/ticker.txt";
    EXPECT_EQ(Download(address, DownloadLimits{}), std::nullopt);
}

class StatusBarTickerTest : public ::testing::Test {
protected:
    // Runs the ticker thread until it hands over its items or reports a
    // failure, and returns the items.
    std::vector<TickerEntry> Run(const std::string& address, DownloadLimits limits = LoopbackLimits()) {
        // The callback keeps a reference to this promise, so the ticker must be stopped before
        // this function returns.
        std::promise<std::vector<TickerEntry>> handed;
        auto items = handed.get_future();
        ticker.Init(address, TickerTags(), limits);
        ticker.Start([&handed](std::vector<TickerEntry> parsed) { handed.set_value(std::move(parsed)); });
        // Waits at most 2000 times 10 ms, about 20 seconds. A failure never fulfils the promise,
        // so LastError is polled as well.
        for (int polls = 0; polls < 2000 && ticker.LastError().empty(); ++polls) {
            if (items.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready) {
                break;
            }
        }
        ticker.Stop();
        // Looks once more without waiting, since the items may have arrived after the last poll.
        // Calling get() on an unfulfilled future would block forever.
        return items.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? items.get()
                                                                                    : std::vector<TickerEntry>{};
    }

    StatusBarTicker ticker;
};

TEST_F(StatusBarTickerTest, HandsOverTheParsedItems) {
    LoopbackHttpServer server(LoopbackHttpServer::Ok(kOneItem));
    const auto items = Run(server.Address());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Hello");
    EXPECT_EQ(ticker.LastError(), "");
}

TEST_F(StatusBarTickerTest, FailuresEndWithTheirText) {
    {
        // Only three of the five lines are there, so the download succeeds but no item comes of
        // it. That has its own text, distinct from the failed download below.
        LoopbackHttpServer server(LoopbackHttpServer::Ok("1/1/2019 1:00\n1/2/2019 1:00\n5\n"));
        EXPECT_TRUE(Run(server.Address()).empty());
        EXPECT_EQ(ticker.LastError(), "Ticker file is empty");
    }
    EXPECT_TRUE(Run("https://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/x").empty());
    EXPECT_EQ(ticker.LastError(), "Failed to download ticker file");
}

TEST_F(StatusBarTickerTest, InitClearsTheLastError) {
    // An ftp address is refused, which leaves an error behind without needing a server.
    Run("ftp://127.0.0.1/x");
    ASSERT_FALSE(ticker.LastError().empty());
    ticker.Init("https://127.0.0.1/x", TickerTags());
    EXPECT_EQ(ticker.LastError(), "");
}

TEST_F(StatusBarTickerTest, StopCancelsADownloadThatHangs) {
    // The server has an empty reply and the total timeout is raised to 600 seconds, so neither an
    // answer nor the timeout ends the transfer within the test's time.
    LoopbackHttpServer server("");
    auto limits = LoopbackLimits();
    limits.totalTimeoutSeconds = 600;
    bool handed = false;
    ticker.Init(server.Address(), TickerTags(), limits);
    ticker.Start([&handed](std::vector<TickerEntry>) { handed = true; });
    // Stop must meet a download already under way; stopping before the request went out would not
    // exercise the cancelling.
    for (int polls = 0; polls < 2000 && !server.RequestReceived(); ++polls) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(server.RequestReceived());
    ticker.Stop();
    EXPECT_FALSE(handed);
    EXPECT_EQ(ticker.LastError(), "Failed to download ticker file");
}

TEST(TickerAddress, IsThePathOnTheConfiguredSite) {
    const testing::TemporaryFolder folder;
    // No file exists yet, so the built-in site is used. The same object then picks up the file
    // written below, and the slash that ends the configured site is not doubled.
    const SettingsFile config(SettingsLocation{folder.Path() / "Duzorovi.ini", {}});
    EXPECT_EQ(TickerAddress(config), "https://news.quibblo.invalid/tickertext/ticker.txt");
    folder.Write("Duzorovi.ini", "[VENDOR]\nSite=https://vendor.test/\n");
    EXPECT_EQ(TickerAddress(config), "https://vendor.test/tickertext/ticker.txt");
}

}  // namespace
}  // namespace quibblo
