#include "browser/Browser.h"

#include <fstream>
#include <sstream>

namespace quibblo::testing {
namespace {

// The browser window's size in CSS pixels: at 100 % room for the page with
// the game; on a scaled display a size that holds the game at that scale
// on the tests' larger screen.
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 800;
constexpr int kScaledWindowWidth = 790;
constexpr int kScaledWindowHeight = 700;

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

int WindowWidth(double deviceScale) { return deviceScale == 1.0 ? kWindowWidth : kScaledWindowWidth; }
int WindowHeight(double deviceScale) { return deviceScale == 1.0 ? kWindowHeight : kScaledWindowHeight; }

// As root Chromium only runs without its sandbox; --test-type keeps the
// warning bar about that away, so the page does not move when it closes.
// The device scale factor stands for the display's scale, and sRGB output
// keeps the canvas's colours as the game drew them.
std::vector<std::string> ChromiumCommandLine(const std::string& program, const std::filesystem::path& profile,
                                             const std::string& url, double deviceScale) {
    return {
        program,
        "--no-sandbox",
        "--test-type",
        "--user-data-dir=" + profile.string(),
        "--force-device-scale-factor=" + Number(deviceScale),
        "--force-color-profile=srgb",
        "--no-first-run",
        "--no-default-browser-check",
        "--password-store=basic",
        "--window-position=0,0",
        "--window-size=" + std::to_string(WindowWidth(deviceScale)) + "," + std::to_string(WindowHeight(deviceScale)),
        url};
}

// Firefox reads user.js from the profile at start: no first-run pages, no
// default-browser question, no session restore, and the display's scale as
// its device pixels per CSS pixel.
std::vector<std::string> FirefoxCommandLine(const std::string& program, const std::filesystem::path& profile,
                                            const std::string& url, double deviceScale) {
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
    prefs << R"(user_pref("layout.css.devPixelsPerPx", ")" << Number(deviceScale) << "\");\n";
    return {program,
            "-profile",
            profile.string(),
            "-no-remote",
            "-width",
            std::to_string(WindowWidth(deviceScale)),
            "-height",
            std::to_string(WindowHeight(deviceScale)),
            url};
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
