/*
 * Collects what the program last saw and writes it as a folder of files. GatherBugReport fills in
 * what comes from the running game; the caller adds settings, version and display before passing
 * the report to WriteBugReport. That makes the parent folders, then a fresh folder named by time,
 * then the picture, the board and the summary in that order. The first failure stops the writing
 * and is returned as text in the result, which then tests false.
 */
#include "app/BugReport.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>

#include "capture/GameScreen.h"
#include "capture/GameScreenTable.h"
#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/MoveExecutor.h"
#include "engine/MoveString.h"
#include "engine/SearchStrategy.h"
#include "platform/PrivateFolder.h"
#include "platform/UserFolders.h"
#include "resources/PngImage.h"

namespace quibblo {
namespace {

namespace fs = std::filesystem;

constexpr char kPictureFile[] = "game-area.png";
constexpr char kBoardFile[] = "board.txt";
constexpr char kReportFile[] = "report.txt";
// Names tried after the plain time stamp, for reports within one second.
constexpr int kMaxSameSecondReports = 100;

std::string TimeStamp(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // Splits the UTC time into a whole day and the rest: 90061 seconds after the epoch is day 1
    // and 01:01:01, so the name ends in T010101Z.
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(now - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

bool WriteText(const fs::path& file, const std::string& text) {
    // Binary mode keeps line ends as "\n" on Windows too.
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a full disk may show only here; the state is therefore tested
    // after it.
    out.close();
    return !out.fail();
}

std::string ReportText(const BugReport& report) {
    std::string text = "quibblo " + report.version + "\n";
    text += "display " + report.display.vendor + ", depth " + std::to_string(report.display.depth) + ", " +
            std::to_string(report.display.dotsPerInch) + " dpi\n";
    text += "screen " + report.screen + "\n";
    text += "status " + report.status + "\n";
    text += "strategy " + report.strategy + "\n";
    text += "moves";
    for (const std::string& move : report.lastMoves) {
        text += " " + move;
    }
    text += "\n";
    // Uses the same emptiness tests as WriteBugReport, so the summary names a file just when one
    // is written.
    text += std::string("picture ") +
            (report.gameArea.image.Empty() ? std::string("none, ") + GameAreaPictureOutcomeText(report.gameArea.outcome)
                                           : kPictureFile) +
            "\n";
    text += std::string("board ") + (report.boardText.empty() ? "none" : kBoardFile) + "\n";
    text += "\n# settings\n" + report.settings;
    return text;
}

// Makes a new folder, readable by the user alone, under parent.
fs::path MakeReportFolder(const fs::path& parent, const std::string& name, std::string& problem) {
    // The first attempt uses the plain name and the later ones add "-2" up to "-100". Making the
    // folder itself tells whether the name is taken, so no earlier check can go out of date.
    for (int attempt = 1; attempt <= kMaxSameSecondReports; ++attempt) {
        const fs::path folder = parent / (attempt == 1 ? name : name + "-" + std::to_string(attempt));
        const std::error_code error = platform::MakePrivateFolder(folder);
        if (!error) {
            return folder;
        }
        // Only a taken name is worth another attempt; an error such as a missing permission would
        // most likely meet the next name too.
        if (error != std::errc::file_exists) {
            problem = "cannot make " + folder.string() + ": " + error.message();
            return {};
        }
    }
    problem = "too many reports named " + name;
    return {};
}

}  // namespace

BugReport GatherBugReport(Board& board, MoveExecutor& executor, const GameScreen& screen) {
    BugReport report;
    // Taken before boardLock, so the capture does not hold up other users of the board. The
    // picture and the board text may therefore come from slightly different moments.
    report.gameArea = TakeGameAreaPicture(executor.desktop, executor.placement);
    report.strategy = std::string(StrategyName(board.strategy.load()));
    // Held to the end of the function, so the board text, screen, status and moves are gathered
    // under one lock.
    std::lock_guard lock(board.boardLock);
    if (board.boardValid && !board.clickMode) {
        report.boardText = FormatBoardText(board);
    }
    report.screen = std::string(ScreenKindName(screen.lastScreen.load()));
    report.status = board.statusText.Get();
    for (const ColumnMove& move : board.playedMoves) {
        report.lastMoves.push_back(FormatMoveString(move));
    }
    return report;
}

fs::path BugReportsFolder(const std::string& xdgDataHome, const std::string& home) {
    // The folders come as UTF-8; a path made from plain char text would read
    // it in the system's code page on Windows and garble any other letter.
    const auto fromUtf8 = [](const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); };
    fs::path dataHome;
    if (!xdgDataHome.empty() && fromUtf8(xdgDataHome).is_absolute()) {
        dataHome = fromUtf8(xdgDataHome);
    } else if (!home.empty() && fromUtf8(home).is_absolute()) {
        dataHome = fromUtf8(home) / ".local" / "share";
    } else {
        // WriteBugReport turns this empty path into a message for the user.
        return {};
    }
    return dataHome / "quibblo" / "reports";
}

fs::path DefaultBugReportsFolder() { return BugReportsFolder(platform::DataHomeFolder(), platform::HomeFolder()); }

BugReportWritten WriteBugReport(const BugReport& report, const fs::path& reportsFolder,
                                std::chrono::system_clock::time_point now) {
    BugReportWritten written;
    if (reportsFolder.empty()) {
        written.problem = "no folder for reports: neither XDG_DATA_HOME nor HOME is set";
        return written;
    }
    std::error_code error;
    // Folders that already exist are not an error here; only the report's own folder has to be
    // new.
    fs::create_directories(reportsFolder, error);
    if (error) {
        written.problem = "cannot make " + reportsFolder.string() + ": " + error.message();
        return written;
    }
    written.folder = MakeReportFolder(reportsFolder, TimeStamp(now), written.problem);
    // MakeReportFolder has already put the reason in written.problem.
    if (written.folder.empty()) {
        return written;
    }
    // Returns a copy of the result with both the folder and the problem set. Files written before
    // the failure stay in the folder.
    const auto fail = [&](const char* file) {
        written.problem = "cannot write " + (written.folder / file).string();
        return written;
    };
    if (!report.gameArea.image.Empty() && !WritePngFile(written.folder / kPictureFile, report.gameArea.image)) {
        return fail(kPictureFile);
    }
    if (!report.boardText.empty() && !WriteText(written.folder / kBoardFile, report.boardText)) {
        return fail(kBoardFile);
    }
    // Written last, so a folder with a complete report.txt also has the picture and board files it
    // names.
    if (!WriteText(written.folder / kReportFile, ReportText(report))) {
        return fail(kReportFile);
    }
    return written;
}

}  // namespace quibblo
