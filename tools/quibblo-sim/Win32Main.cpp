// quibblo-sim on Windows: the demo game in a plain Win32 window, played with
// the mouse. The same game, renderer and event lines as the window on other
// systems ("screen playing", "move 2-5", "cleared 6", "gameover 4410", ...).

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sim/Game.h"
#include "sim/Geometry.h"
#include "sim/Renderer.h"
#include "sim/ScaledView.h"
#include "tools/quibblo-sim/SimOptions.h"

namespace {

using quibblo::sim::Game;
namespace geo = quibblo::sim::geo;

constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kTickMs = 30;
// Room under the game area: the board reader's capture stops 20 pixels above
// the window's bottom edge.
constexpr int kBottomMargin = 48;
constexpr COLORREF kPage = RGB(222, 226, 232);
constexpr wchar_t kWindowClass[] = L"QuibbloSim";
constexpr wchar_t kWindowTitle[] = L"Quibblo Demo Game";

class GameWindow {
public:
    explicit GameWindow(const quibblo::simapp::SimOptions& options)
        : options_(options),
          start_(std::chrono::steady_clock::now()),
          game_(options.seed, [this] { return Ticks(); }),
          view_(options.scale, quibblo::sim::Filtering::Smooth) {
        game_.SetNewRowEvery(options.rowEvery);
        if (options.startPlaying) {
            game_.StartPlaying();
        }
        Flush();
    }

    int ClientWidth() const {
        return 2 * options_.offsetX + quibblo::sim::ScaledLength(geo::kAreaWidth, options_.scale);
    }
    int ClientHeight() const {
        return options_.offsetY + quibblo::sim::ScaledLength(geo::kAreaHeight, options_.scale) + kBottomMargin;
    }

    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_TIMER:
                game_.Update();
                Flush();
                InvalidateRect(window, nullptr, FALSE);
                return 0;
            case WM_LBUTTONDOWN:
                // The pointer is held from the press to the release, so that
                // a drag whose release falls outside the window ends here.
                SetCapture(window);
                pressed_ = true;
                game_.PointerDown(GameX(lParam), GameY(lParam));
                Flush();
                InvalidateRect(window, nullptr, FALSE);
                return 0;
            case WM_LBUTTONUP:
                pressed_ = false;
                game_.PointerUp(GameX(lParam), GameY(lParam));
                ReleaseCapture();
                Flush();
                InvalidateRect(window, nullptr, FALSE);
                return 0;
            case WM_MOUSEMOVE: game_.PointerMove(GameX(lParam), GameY(lParam)); return 0;
            case WM_CAPTURECHANGED:
                // Another window took the pointer mid-press: the drag is over
                // without a move.
                if (pressed_) {
                    pressed_ = false;
                    game_.CancelPress();
                }
                return 0;
            case WM_ERASEBKGND: return 1;
            case WM_PAINT: Paint(window); return 0;
            case WM_CLOSE:
                // Closing always closes, mid-drag included.
                KillTimer(window, kClockTimer);
                pressed_ = false;
                ReleaseCapture();
                DestroyWindow(window);
                return 0;
            case WM_DESTROY: PostQuitMessage(0); return 0;
            default: return DefWindowProcW(window, message, wParam, lParam);
        }
    }

private:
    std::uint32_t Ticks() const {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
    }

    // Client coordinates are signed 16-bit values; a captured pointer may be
    // left of or above the window.
    quibblo::sim::Pt GamePoint(LPARAM lParam) const {
        return view_.GamePoint(static_cast<short>(LOWORD(lParam)) - options_.offsetX,
                               static_cast<short>(HIWORD(lParam)) - options_.offsetY);
    }
    int GameX(LPARAM lParam) const { return GamePoint(lParam).x; }
    int GameY(LPARAM lParam) const { return GamePoint(lParam).y; }

    void Flush() {
        for (const std::string& line : game_.TakeEvents()) {
            std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
    }

    // The game as it is now, drawn at the display scale as a browser draws
    // it on a scaled display.
    const quibblo::sim::Image& Picture() {
        quibblo::sim::Render(game_, picture_);
        if (options_.scale == 1.0) {
            return picture_;
        }
        view_.Update(picture_);
        return view_.Picture();
    }

    void Paint(HWND window) {
        const quibblo::sim::Image& picture = Picture();
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window, &paint);
        RECT client{};
        GetClientRect(window, &client);
        const HBRUSH page = CreateSolidBrush(kPage);
        const int left = options_.offsetX;
        const int top = options_.offsetY;
        const int right = left + picture.Width();
        const int bottom = top + picture.Height();
        const RECT margins[4] = {{0, 0, client.right, top},
                                 {0, bottom, client.right, client.bottom},
                                 {0, top, left, bottom},
                                 {right, top, client.right, bottom}};
        for (const RECT& margin : margins) {
            FillRect(dc, &margin, page);
        }
        DeleteObject(page);
        // The picture's pixels are 0x00RRGGBB, top row first: a top-down
        // 32-bit device-independent bitmap as it stands.
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        format.bmiHeader.biWidth = picture.Width();
        format.bmiHeader.biHeight = -picture.Height();
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(picture.Width()), static_cast<DWORD>(picture.Height()), 0,
                          0, 0, static_cast<UINT>(picture.Height()), picture.Pixels().data(), &format, DIB_RGB_COLORS);
        EndPaint(window, &paint);
    }

    quibblo::simapp::SimOptions options_;
    std::chrono::steady_clock::time_point start_;
    Game game_;
    quibblo::sim::Image picture_;
    // The game's picture as drawn at the display scale (above 1 only).
    quibblo::sim::ScaledView view_;
    bool pressed_ = false;
};

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* game = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return game != nullptr ? game->Handle(window, message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

int RunWindow(GameWindow& game) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    if (RegisterClassExW(&windowClass) == 0) {
        std::fprintf(stderr, "quibblo-sim: cannot register the window class\n");
        return 1;
    }
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, game.ClientWidth(), game.ClientHeight()};
    AdjustWindowRect(&outer, kStyle, FALSE);
    const HWND window =
        CreateWindowExW(0, kWindowClass, kWindowTitle, kStyle, CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                        outer.bottom - outer.top, nullptr, nullptr, instance, &game);
    if (window == nullptr) {
        std::fprintf(stderr, "quibblo-sim: cannot open the game's window\n");
        return 1;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    SetTimer(window, kClockTimer, kTickMs, nullptr);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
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
    // Physical pixels, so that the game is drawn pixel for pixel on a scaled
    // display too.
    SetProcessDPIAware();
    auto game = std::make_unique<GameWindow>(*options);
    return RunWindow(*game);
}
