#include "BoardInput.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "engine/BoardText.h"

namespace quibblo::board_tool {

namespace {

// A board file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxBoardFileBytes = 1 << 20;

bool ReadAll(std::istream& in, std::string& text)
{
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

}  // namespace

std::string Printable(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            c = '?';
        }
    }
    return out;
}

bool LoadBoardFile(const std::string& path, std::istream& standardInput, Board& board, std::ostream& err)
{
    const bool fromStandardInput = path == "-";
    const std::string name = fromStandardInput ? "<stdin>" : Printable(path);
    std::ifstream file;
    if (!fromStandardInput) {
        file.open(path, std::ios::binary);
        if (!file) {
            err << name << ": cannot open the file\n";
            return false;
        }
    }
    std::istream& in = fromStandardInput ? standardInput : file;
    std::string text;
    if (!ReadAll(in, text)) {
        err << name << ": cannot read the board (unreadable or larger than 1 MiB)\n";
        return false;
    }
    if (const auto error = LoadBoardText(text, board)) {
        err << name << ": line " << error->line << ": " << error->message << '\n';
        return false;
    }
    return true;
}

std::optional<ColumnMove> ReadMoveArgument(const std::string& text, const Board& board, std::ostream& err)
{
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
