#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/GameDesktop.h"
#include "platform/Geometry.h"

namespace quibblo::testing {

// A screen picture, top row first, one 0x00RRGGBB value per pixel.
struct ScreenShot {
    platform::Rect area;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y - area.top) * area.Width() + (x - area.left)];
    }
};

// The demo game and quibblo's main window side by side on a private desktop.
// quibblo gets a settings file of its own in a scratch folder. Its window is
// driven as a user would: its buttons are found on the screen by their
// faces and clicked with the pointer.
class MainWindowTest : public GameDesktopTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes quibblo's settings file, then starts quibblo with the arguments
    // and the environment entries added, and waits until its window shows
    // the skin's Collapse or Expand face.
    void StartQuibblo(const std::string& settings, const std::vector<std::string>& args = {},
                      const std::vector<std::string>& environment = {});
    std::optional<platform::WindowInfo> QuibbloWindowInfo() const { return desktop_->Window(quibbloWindow_); }
    ScreenShot Shoot(const platform::Rect& area) const;
    ScreenShot ShootQuibblo() const { return Shoot(QuibbloWindowInfo()->outer); }

    // Where a resource picture shows in the shot (its top-left corner);
    // with transparent set, pixels of the picture's top-left colour match anything.
    static std::vector<platform::Point> Find(const ScreenShot& shot, int resourceId, bool icon, bool transparent);
    // Waits until the picture shows in quibblo's window; its position.
    std::optional<platform::Point> WaitForPicture(int resourceId, std::chrono::milliseconds timeout);
    // Clicks the middle of a face found on the screen.
    void ClickFace(int faceId);
    void Click(platform::Point point);
    // Asks the window manager's way to close quibblo's window.
    void CloseQuibblo();
    std::string SettingsText() const;
    // An xdg-open of the test's own in a scratch folder, which writes its
    // arguments ("COUNT:FIRST", a line a call) to `record` instead of opening
    // anything: the PATH entry for quibblo's environment that puts it first.
    std::string RecordingOpener(const std::filesystem::path& record) const;

    std::filesystem::path scratch_;
    std::filesystem::path settingsFile_;
    std::unique_ptr<OutputProcess> quibblo_;
    // More "NAME=value" entries for quibblo's environment.
    std::vector<std::string> quibbloEnvironment_;
    platform::WindowHandle quibbloWindow_ = platform::kNoWindow;
};

}  // namespace quibblo::testing
