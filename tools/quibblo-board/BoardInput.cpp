#include "BoardInput.h"

#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "engine/BoardText.h"

namespace quibblo::board_tool {

namespace {

// A board file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxBoardFileBytes = 1 << 20;
// Editors on some systems start a UTF-8 text file with this mark.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool ReadAll(std::istream& in, std::string& text) {
    text.clear();
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxBoardFileBytes) {
            return false;
        }
    }
    return !in.bad();
}

// Pieces hang from the top; one with an empty cell above it in its column
// floats. The board is resolved before anything is computed, which moves such
// pieces up, so the answer is for a board other than the one written.
void WarnAboutFloatingPieces(int columns, const Grid& grid, const std::string& name, std::ostream& err) {
    int floating = 0;
    std::optional<CellPosition> first;
    for (int k = 0; k < columns; ++k) {
        bool gapAbove = false;
        for (int r = 0; r < kRows; ++r) {
            const bool empty = grid[r][k].kind == PieceKind::Empty;
            if (empty) {
                gapAbove = true;
            } else if (gapAbove) {
                ++floating;
                if (!first || r < first->row) {
                    first = CellPosition{r, k};
                }
            }
        }
    }
    if (floating > 0) {
        err << name << ": warning: " << floating << (floating == 1 ? " piece floats" : " pieces float")
            << " below an empty cell (first at row " << first->row << ", column " << first->column << ")"
            << (floating == 1 ? "; it is" : "; they are") << " moved up first\n";
    }
}

}  // namespace

std::string Printable(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            c = '?';
        }
    }
    return out;
}

namespace {

// The text of the board file at path ("-" for standard input), without a
// leading byte order mark; nothing, with one line on err, when it cannot be
// read.
std::optional<std::string> ReadBoardFile(const std::string& path, const std::string& name, std::istream& standardInput,
                                         std::ostream& err) {
    std::ifstream file;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) {
            err << name << ": cannot open the file\n";
            return std::nullopt;
        }
    }
    std::istream& in = path == "-" ? standardInput : file;
    std::string text;
    if (!ReadAll(in, text)) {
        err << name << ": cannot read the board (unreadable or larger than 1 MiB)\n";
        return std::nullopt;
    }
    if (std::string_view(text).starts_with(kUtf8ByteOrderMark)) {
        text.erase(0, kUtf8ByteOrderMark.size());
    }
    return text;
}

std::string DisplayName(const std::string& path) { return path == "-" ? "<stdin>" : Printable(path); }

}  // namespace

bool LoadBoardFile(const std::string& path, std::istream& standardInput, Board& board, std::ostream& err) {
    const std::string name = DisplayName(path);
    const auto text = ReadBoardFile(path, name, standardInput, err);
    if (!text) {
        return false;
    }
    if (const auto error = LoadBoardText(*text, board)) {
        err << name << ": line " << error->line << ": " << error->message << '\n';
        return false;
    }
    WarnAboutFloatingPieces(board.columns, board.liveGrid, name, err);
    return true;
}

bool LoadBoardFile(const std::string& path, std::istream& standardInput, BoardDescription& board, std::ostream& err) {
    const std::string name = DisplayName(path);
    const auto text = ReadBoardFile(path, name, standardInput, err);
    if (!text) {
        return false;
    }
    if (const auto error = LoadBoardText(*text, board)) {
        err << name << ": line " << error->line << ": " << error->message << '\n';
        return false;
    }
    WarnAboutFloatingPieces(board.layout.columns, board.position.grid, name, err);
    return true;
}

std::optional<ColumnMove> ReadMoveArgument(const std::string& text, const Board& board, std::ostream& err) {
    const auto move = ParseMoveString(text);
    if (!move) {
        err << "--move: expected K-L (two column numbers), got '" << Printable(text) << "'\n";
        return std::nullopt;
    }
    if (move->from >= board.columns || move->to >= board.columns) {
        err << "--move " << Printable(text) << ": columns of this layout are 0 to " << board.columns - 1 << '\n';
        return std::nullopt;
    }
    return move;
}

}  // namespace quibblo::board_tool
