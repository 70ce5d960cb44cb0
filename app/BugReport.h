#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/GameAreaPicture.h"
#include "platform/DisplayDescription.h"

namespace quibblo {

class Board;
class GameScreen;
class MoveExecutor;

// What "Submit a bug report" keeps of the running program: enough to see
// what it saw and to read the game again from the picture.
struct BugReport {
    // A picture of the game area taken for the report, or why there is none.
    GameAreaPicture gameArea;
    // The board as last read, in the board text format; empty when the last
    // read found no board (another screen, or the loose-piece round).
    std::string boardText;
    // The screen the last read recognised and the status it set.
    std::string screen;
    std::string status;
    // The move search's strategy.
    std::string strategy;
    // The last moves played (up to ten), oldest first, as "from-to".
    std::vector<std::string> lastMoves;
    // The settings, private entries left out (see ReportedSettings.h).
    std::string settings;
    std::string version;
    platform::DisplayDescription display;
};

// A picture of the game area taken now, and the board, screen, status,
// strategy and moves of the board's last read. The board part is taken under
// boardLock, so a search running on another thread is never seen half done.
BugReport GatherBugReport(Board& board, MoveExecutor& executor, const GameScreen& screen);

// Where reports go: quibblo/reports under $XDG_DATA_HOME when that is an
// absolute path, else under $HOME/.local/share; empty when neither is an
// absolute path.
std::filesystem::path BugReportsFolder(const std::string& xdgDataHome, const std::string& home);
// BugReportsFolder for the user: the system's folder for programs' data
// (on Windows %LOCALAPPDATA%) and the home folder.
std::filesystem::path DefaultBugReportsFolder();

// The folder written, or what went wrong.
struct BugReportWritten {
    std::filesystem::path folder;
    std::string problem;
    explicit operator bool() const { return problem.empty(); }
};

// Writes the report into a new folder under reportsFolder, named after the
// UTC time (with "-2", "-3", ... when that name is taken) and readable by the
// user alone: game-area.png (when there is a picture), board.txt (when
// there is a board) and report.txt with everything else. Nothing is sent
// anywhere.
BugReportWritten WriteBugReport(const BugReport& report, const std::filesystem::path& reportsFolder,
                                std::chrono::system_clock::time_point now);

}  // namespace quibblo
