#include "browser/Browser.h"

#include <fstream>

namespace quibblo::testing {
namespace {

constexpr const char* kWindowSize = "1000,800";

// As root Chromium only runs without its sandbox; --test-type keeps the
// warning bar about that away, so the page does not move when it closes.
// One device pixel per CSS pixel and sRGB output keep the canvas's pixels
// as the game drew them.
std::vector<std::string> ChromiumCommandLine(const std::string& program, const std::filesystem::path& profile,
                                             const std::string& url) {
    return {program,
            "--no-sandbox",
            "--test-type",
            "--user-data-dir=" + profile.string(),
            "--force-device-scale-factor=1",
            "--force-color-profile=srgb",
            "--no-first-run",
            "--no-default-browser-check",
            "--password-store=basic",
            "--window-position=0,0",
            std::string("--window-size=") + kWindowSize,
            url};
}

// Firefox reads user.js from the profile at start: no first-run pages, no
// default-browser question, no session restore.
std::vector<std::string> FirefoxCommandLine(const std::string& program, const std::filesystem::path& profile,
                                            const std::string& url) {
    std::filesystem::create_directories(profile);
    std::ofstream prefs(profile / "user.js");
    for (const char* pref : {
             R"(user_pref("browser.shell.checkDefaultBrowser", false);)",
             R"(user_pref("browser.startup.homepage_override.mstone", "ignore");)",
             R"(user_pref("startup.homepage_welcome_url", "");)",
             R"(user_pref("startup.homepage_welcome_url.additional", "");)",
             R"(user_pref("browser.aboutwelcome.enabled", false);)",
             R"(user_pref("datareporting.policy.dataSubmissionEnabled", false);)",
             R"(user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);)",
             R"(user_pref("browser.sessionstore.resume_from_crash", false);)",
             R"(user_pref("app.update.auto", false);)",
         }) {
        prefs << pref << '\n';
    }
    return {program, "-profile", profile.string(), "-no-remote", "-width", "1000", "-height", "800", url};
}

}  // namespace

Browser Chromium() {
    // Chromium's zoom steps: 100, 110, 125 %.
    return {"Chromium", "/usr/bin/chromium", "Chromium", 2, 125, ChromiumCommandLine};
}

Browser FirefoxEsr() {
    // Firefox's zoom steps: 100, 110, 120 %.
    return {"FirefoxEsr", "/usr/bin/firefox-esr", "firefox-esr", 2, 120, FirefoxCommandLine};
}

}  // namespace quibblo::testing
