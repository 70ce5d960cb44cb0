#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/HttpsDownload.h"
#include "shell/TickerEntry.h"

namespace quibblo {

class SettingsFile;

// The news ticker's fetching side: once per run, a thread of its own
// downloads the ticker file from the vendor's site into memory and parses
// it, then hands the items to whoever shows them. Failures end the thread
// quietly with lastError set. Stopping (or destroying the object) cancels a
// download in progress and waits for the thread.
class StatusBarTicker {
public:
    // Receives the parsed items on the ticker thread; there is at least one.
    using ItemsHandler = std::function<void(std::vector<TickerEntry>)>;

    static constexpr char kDownloadFailed[] = "Failed to download ticker file";
    static constexpr char kFileEmpty[] = "Ticker file is empty";

    StatusBarTicker() = default;
    StatusBarTicker(const StatusBarTicker&) = delete;
    StatusBarTicker& operator=(const StatusBarTicker&) = delete;
    virtual ~StatusBarTicker();

    // Stores the address and tags; lastError becomes empty.
    void Init(std::string address, std::vector<std::string> tags, DownloadLimits limits = {});
    // Starts the thread unless one was started already.
    void Start(ItemsHandler onItems);
    // Cancels the download and waits for the thread to end.
    void Stop();

    std::string LastError() const;
    const std::vector<std::string>& Tags() const { return tags_; }

    // The line to show now: the current items for these tags, see
    // ComposeTickerText in TickerText.h.
    std::string ComposeTickerText(const std::vector<TickerEntry>& entries, int tickCount) const;

private:
    void Run(const ItemsHandler& onItems);
    void SetLastError(std::string error);

    std::string address_;
    std::vector<std::string> tags_;
    DownloadLimits limits_;
    std::atomic<bool> stopRequested_{false};
    std::thread thread_;
    mutable std::mutex errorMutex_;
    std::string lastError_;
};

// The tags of the items this program shows.
std::vector<std::string> TickerTags();

// The ticker file's address on the vendor's site named in the settings.
std::string TickerAddress(const SettingsFile& config);

}  // namespace quibblo
