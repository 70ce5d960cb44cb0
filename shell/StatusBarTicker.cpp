/*
 * Runs one download and parse on a thread of its own and passes the items to the handler. Init
 * must come before Start, since the thread reads the address and limits without a lock; only the
 * last error is guarded by a mutex, and the stop flag is atomic.
 */
#include "shell/StatusBarTicker.h"

#include "shell/SettingsFile.h"
#include "shell/SettingsKeys.h"
#include "shell/TickerText.h"

namespace quibblo {

// A std::thread destroyed while joinable ends the program, so it is joined first.
StatusBarTicker::~StatusBarTicker() { Stop(); }

void StatusBarTicker::Init(std::string address, std::vector<std::string> tags, DownloadLimits limits) {
    address_ = std::move(address);
    tags_ = std::move(tags);
    limits_ = limits;
    SetLastError({});
}

void StatusBarTicker::Start(ItemsHandler onItems) {
    // A thread that has finished stays joinable until Stop joins it, so a second Start does
    // nothing until then.
    if (thread_.joinable()) {
        return;
    }
    // Cleared before the thread exists, or a Start after Stop would cancel itself at once.
    stopRequested_ = false;
    thread_ = std::thread([this, onItems = std::move(onItems)] { Run(onItems); });
}

void StatusBarTicker::Stop() {
    stopRequested_ = true;
    if (thread_.joinable()) {
        // Once this returns, no handler call is running or still to come. Stop must not be called
        // from the handler, where the thread would wait for itself.
        thread_.join();
    }
}

std::string StatusBarTicker::LastError() const {
    std::lock_guard lock(errorMutex_);
    return lastError_;
}

std::string StatusBarTicker::ComposeTickerText(const std::vector<TickerEntry>& entries, int tickCount) const {
    // The qualified name is needed because the member function hides the free one.
    return quibblo::ComposeTickerText(entries, tags_, tickCount, TickerTime::Now());
}

void StatusBarTicker::Run(const ItemsHandler& onItems) {
    const auto fileText = DownloadText(address_, limits_, stopRequested_);
    if (!fileText) {
        SetLastError(kDownloadFailed);
        return;
    }
    auto parsed = ParseTickerText(*fileText);
    if (parsed.entries.empty()) {
        SetLastError(kFileEmpty);
        return;
    }
    if (!stopRequested_ && onItems) {
        onItems(std::move(parsed.entries));
    }
}

void StatusBarTicker::SetLastError(std::string error) {
    std::lock_guard lock(errorMutex_);
    lastError_ = std::move(error);
}

std::vector<std::string> TickerTags() { return {"ALL", "DUZOROVI", "PUZZLE", "VANTOR"}; }

std::string TickerAddress(const SettingsFile& config) {
    auto site = config.GetString(settings::kVendorSection, settings::kVendorSite, settings::kDefaultVendorSite);
    // The path added below begins with a slash, so those ending the site are removed to avoid
    // doubling it.
    while (!site.empty() && site.back() == '/') {
        site.pop_back();
    }
    return site + "/tickertext/ticker.txt";
}

}  // namespace quibblo
