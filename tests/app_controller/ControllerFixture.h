#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "app/controller/AutomationController.h"
#include "app/controller/AutomationEngine.h"
#include "app/controller/ControllerView.h"
#include "engine/Board.h"
#include "engine/MoveExecutor.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"
#include "shell/ProgramOptions.h"

namespace quibblo::testing {

// The main window as the controller sees it, recorded.
class FakeView final : public ControllerView {
public:
    void EnableButton(ButtonId button, bool enabled) override { buttonEnabled[button] = enabled; }
    void SetButtonText(ButtonId button, const std::string& text) override { buttonText[button] = text; }
    void SetStartButtonLook(bool running) override { startLooksRunning = running; }
    void SetStatusText(StatusSlot slot, const std::string& text, bool) override {
        status[slot] = text;
        ++statusUpdates;
    }
    void ArmTimer(TimerId timer, std::uint32_t milliseconds) override { armed[timer] = milliseconds; }
    void EndTimer(TimerId timer) override {
        armed.erase(timer);
        ++ended[timer];
    }
    void RepaintBoardView() override { ++boardRepaints; }
    void PlayAlertSound() override { ++alertSounds; }

    bool IsArmed(TimerId timer) const { return armed.count(timer) != 0; }

    std::map<ButtonId, bool> buttonEnabled;
    std::map<ButtonId, std::string> buttonText;
    bool startLooksRunning = false;
    std::map<StatusSlot, std::string> status;
    int statusUpdates = 0;
    std::map<TimerId, std::uint32_t> armed;
    std::map<TimerId, int> ended;
    int boardRepaints = 0;
    int alertSounds = 0;
};

// An engine whose search and window check the test scripts. Like the real
// search, every search first clears the Board's bonusPause.
class ScriptedEngine final : public AutomationEngine {
public:
    explicit ScriptedEngine(Board& board) : board_(board) {}

    bool FindAndPlayMove() override {
        board_.bonusPause = 0;
        ++searches;
        return search ? search(board_) : false;
    }
    bool EnsureGameWindow() override {
        ++windowChecks;
        return gameWindowFound;
    }

    std::function<bool(Board&)> search;
    bool gameWindowFound = true;
    std::atomic<int> searches{0};
    int windowChecks = 0;

private:
    Board& board_;
};

// A search that lasts until the worker is told to stop, like a search whose
// waits are all cut short by the stop request.
inline bool SearchUntilStopped(Board& board) {
    board.stopRequest.WaitFor(std::chrono::seconds(60));
    return false;
}

class ControllerFixture : public ::testing::Test {
protected:
    platform::VirtualClock clock{1000};
    platform::FakeDesktop desktop{clock};
    Board board;
    MoveExecutor executor{board, desktop, clock};
    ScriptedEngine engine{board};
    FakeView view;
    ProgramOptions options;
    AutomationController controller{board, executor, engine, view, options};
};

}  // namespace quibblo::testing
