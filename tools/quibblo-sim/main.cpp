// quibblo-sim: the demo game in a window of its own, played with the mouse.
// Prints one line per game event on standard output ("screen playing",
// "move 2-5", "cleared 6", "score 120", "gameover 4410", ...).

#include <wx/wx.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/ChangedArea.h"
#include "sim/Game.h"
#include "sim/Geometry.h"
#include "sim/Renderer.h"
#include "sim/ScaledView.h"
#include "tools/quibblo-sim/DisplayCheck.h"
#include "tools/quibblo-sim/SimOptions.h"

namespace {

using quibblo::sim::Game;
namespace geo = quibblo::sim::geo;

constexpr int kTickMs = 30;
// Room under the game area: the board reader's capture stops 20 pixels above
// the window's bottom edge.
constexpr int kBottomMargin = 48;
const wxColour kPage(222, 226, 232);

class GamePanel final : public wxPanel {
public:
    GamePanel(wxWindow* parent, const quibblo::simapp::SimOptions& options)
        : wxPanel(parent, wxID_ANY),
          options_(options),
          start_(std::chrono::steady_clock::now()),
          game_(options.seed, [this] { return Ticks(); }),
          view_(options.scale, quibblo::sim::Filtering::Smooth),
          timer_(this) {
        game_.SetNewRowEvery(options.rowEvery);
        if (options.startPlaying) {
            game_.StartPlaying();
        }
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetMinClientSize(
            wxSize(2 * options.offsetX + quibblo::sim::ScaledLength(geo::kAreaWidth, options.scale),
                   options.offsetY + quibblo::sim::ScaledLength(geo::kAreaHeight, options.scale) + kBottomMargin));
        Bind(wxEVT_PAINT, &GamePanel::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, &GamePanel::OnDown, this);
        Bind(wxEVT_LEFT_UP, &GamePanel::OnUp, this);
        Bind(wxEVT_MOTION, &GamePanel::OnMotion, this);
        Bind(wxEVT_MOUSE_CAPTURE_LOST, &GamePanel::OnCaptureLost, this);
        Bind(wxEVT_TIMER, &GamePanel::OnTimer, this);
        Flush();
        ShowChanges();
        timer_.StartOnce(kTickMs);
    }

    // A window must not be destroyed while it holds the pointer: the toolkit
    // would stop in a modal assertion and the process would never exit.
    ~GamePanel() override { ReleasePointer(); }

    // Ends the game's clock and lets go of the pointer. The window is only
    // destroyed once the event loop falls idle, which a clock that keeps
    // repainting can prevent for good on a busy machine.
    void Stop() {
        stopped_ = true;
        timer_.Stop();
        ReleasePointer();
    }

private:
    void ReleasePointer() {
        if (HasCapture()) {
            ReleaseMouse();
        }
    }

    std::uint32_t Ticks() const {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
    }

    wxPoint GamePoint(const wxMouseEvent& e) const {
        const quibblo::sim::Pt p = view_.GamePoint(e.GetX() - options_.offsetX, e.GetY() - options_.offsetY);
        return {p.x, p.y};
    }

    void Flush() {
        for (const std::string& line : game_.TakeEvents()) {
            std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
    }

    // The next tick is set only once this one's work is done, so that the
    // event loop gets to paint between ticks even when drawing a tick takes
    // longer than the tick itself (a slow machine, a sanitizer build).
    void OnTimer(wxTimerEvent&) {
        game_.Update();
        Flush();
        ShowChanges();
        if (!stopped_) {
            timer_.StartOnce(kTickMs);
        }
    }

    // Draws the game as it is now and repaints only the part of the window
    // whose pixels changed, if any: a still board costs no repaint and no
    // conversion. At a scale above 1 the window shows the game drawn larger
    // as a browser draws it on a scaled display.
    void ShowChanges() {
        quibblo::sim::Render(game_, next_);
        std::optional<quibblo::sim::Box> changed = quibblo::sim::ChangedArea(picture_, next_);
        if (!changed) {
            return;
        }
        std::swap(picture_, next_);
        const bool scaled = options_.scale != 1.0;
        if (scaled) {
            changed = view_.Update(picture_);
            if (!changed || changed->w <= 0 || changed->h <= 0) {
                return;
            }
        }
        const quibblo::sim::Image& shown = scaled ? view_.Picture() : picture_;
        if (!shown_.IsOk() || shown_.GetWidth() != shown.Width() || shown_.GetHeight() != shown.Height()) {
            shown_ = wxBitmap(shown.Width(), shown.Height(), 24);
        }
        wxImage part(changed->w, changed->h, false);
        unsigned char* rgb = part.GetData();
        for (int y = changed->y; y < changed->y + changed->h; ++y) {
            for (int x = changed->x; x < changed->x + changed->w; ++x) {
                const quibblo::sim::Rgb c = shown.Get(x, y);
                *rgb++ = static_cast<unsigned char>(quibblo::sim::RedOf(c));
                *rgb++ = static_cast<unsigned char>(quibblo::sim::GreenOf(c));
                *rgb++ = static_cast<unsigned char>(quibblo::sim::BlueOf(c));
            }
        }
        {
            wxMemoryDC memory(shown_);
            memory.DrawBitmap(wxBitmap(part), changed->x, changed->y);
        }
        RefreshRect(wxRect(options_.offsetX + changed->x, options_.offsetY + changed->y, changed->w, changed->h),
                    false);
    }

    // The pointer is held from the press to the release, so that a drag
    // whose release falls outside the window still ends here.
    void OnDown(wxMouseEvent& e) {
        if (!HasCapture()) {
            CaptureMouse();
        }
        const wxPoint p = GamePoint(e);
        game_.PointerDown(p.x, p.y);
        Flush();
        ShowChanges();
    }

    void OnUp(wxMouseEvent& e) {
        ReleasePointer();
        const wxPoint p = GamePoint(e);
        game_.PointerUp(p.x, p.y);
        Flush();
        ShowChanges();
    }

    void OnMotion(wxMouseEvent& e) {
        // A release that never arrived must not leave the pointer held: the
        // window manager's buttons, the close button among them, would stop
        // answering.
        if (HasCapture() && !e.LeftIsDown()) {
            ReleasePointer();
            game_.CancelPress();
        }
        const wxPoint p = GamePoint(e);
        game_.PointerMove(p.x, p.y);
    }

    // Another window took the pointer: the drag is over without a move.
    void OnCaptureLost(wxMouseCaptureLostEvent&) { game_.CancelPress(); }

    // Shows the picture last drawn; the toolkit limits the painting to the
    // parts of the window that need it.
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetBackground(wxBrush(kPage));
        dc.Clear();
        if (shown_.IsOk()) {
            dc.DrawBitmap(shown_, options_.offsetX, options_.offsetY);
        }
    }

    quibblo::simapp::SimOptions options_;
    std::chrono::steady_clock::time_point start_;
    Game game_;
    // The game's picture as drawn at the display scale (above 1 only).
    quibblo::sim::ScaledView view_;
    wxTimer timer_;
    bool stopped_ = false;
    // The game's picture as last drawn, the next one drawn, and the picture
    // on the screen as the window's bitmap.
    quibblo::sim::Image picture_;
    quibblo::sim::Image next_;
    wxBitmap shown_;
};

// The game's window. Closing it always closes it, mid-drag included: the
// game stops and lets go of the pointer first, and the close is never refused.
class GameFrame final : public wxFrame {
public:
    explicit GameFrame(const quibblo::simapp::SimOptions& options)
        : wxFrame(nullptr, wxID_ANY, "Quibblo Demo Game"), panel_(new GamePanel(this, options)) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel_, 1, wxEXPAND);
        SetSizerAndFit(sizer);
        Bind(wxEVT_CLOSE_WINDOW, &GameFrame::OnClose, this);
    }

private:
    void OnClose(wxCloseEvent&) {
        panel_->Stop();
        Destroy();
    }

    GamePanel* panel_;
};

class SimApp final : public wxApp {
public:
    explicit SimApp(const quibblo::simapp::SimOptions& options) : options_(options) {
        // Under GTK the application name becomes the class of the window's
        // WM_CLASS ("quibblo-sim", "QuibbloSim") on X11, which finds it
        // among windows, and its app id on Wayland.
        SetAppName("QuibbloSim");
        SetClassName("QuibbloSim");
    }

    bool OnInit() override {
        (new GameFrame(options_))->Show();
        return true;
    }

private:
    quibblo::simapp::SimOptions options_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string problem;
    const auto options = quibblo::simapp::ParseSimOptions(args, problem);
    if (!options) {
        std::fprintf(stderr, "quibblo-sim: %s\n%s", problem.c_str(), quibblo::simapp::kSimUsage);
        return 2;
    }
    if (options->help) {
        std::printf("%s", quibblo::simapp::kSimUsage);
        return 0;
    }
    if (const auto noDisplay = quibblo::simapp::MissingDisplayProblem()) {
        std::fprintf(stderr, "quibblo-sim: %s\n", noDisplay->c_str());
        return 1;
    }
    wxApp::SetInstance(new SimApp(*options));
    return wxEntry(argc, argv);
}
