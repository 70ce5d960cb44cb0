/*
 * Converts between the readable text form of a board and the engine's own state. On the way in, a
 * Parser goes through the text line by line, header lines first and grid rows after, and gathers
 * what it finds in a Description. The loaders copy that into a Board or a BoardDescription only
 * once the whole text has passed, which is how a faulty text leaves its target alone. On the way
 * out, cell tokens are joined into rows and rows into the full text or a JSON list, with the same
 * letter table serving both directions.
 */
#include "engine/BoardText.h"

#include <array>
#include <vector>

#include "engine/Layout.h"
#include "engine/MoveString.h"
#include "engine/NewRows.h"

namespace quibblo {

namespace {

// Indexed by the numeric value of PieceKind, so the order must follow that enum: 's' at index 1
// stands for the kind with value 1. Upper and lower case are different kinds. If kKindCount grew
// without a new letter here, the last entry would silently be a zero character.
constexpr std::array<char, kKindCount> kKindLetters{
    '.', 's', 'B', 'G', 'O', 'P', 'R', 'Y', 'U', 'h', 'f', 'F', 'H', 'S',
};

std::optional<PieceKind> KindFromLetter(char letter) {
    for (std::size_t i = 0; i < kKindLetters.size(); ++i) {
        if (kKindLetters[i] == letter) {
            return static_cast<PieceKind>(i);
        }
    }
    return std::nullopt;
}

// Quotes a piece of input for an error message: printable ASCII only, and
// not too long, so a message can never carry control sequences.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kMaxShown = 24;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        // The cast to unsigned char keeps bytes above 0x7F from turning negative where char is
        // signed.
        const auto c = static_cast<unsigned char>(text[i]);
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (text.size() > kMaxShown) {
        out += "...";
    }
    return out + "'";
}

// The words are views into line, not copies, and are never empty, so callers may read the first
// character of each unchecked. Trailing blanks add nothing, because start then equals i at the end
// of the line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::optional<Layout> LayoutFromText(std::string_view text) {
    // Exactly one digit is accepted, so "04" and "10" fail here, while a lone digit without a
    // layout is left for FindLayout to refuse.
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') {
        return std::nullopt;
    }
    return FindLayout(text[0] - '0');
}

struct Token {
    PieceKind kind = PieceKind::Empty;
    bool marked = false;
    bool pinned = false;
};

// Parses one grid token; on error returns the fault.
std::optional<std::string> ParseToken(std::string_view text, Token& token) {
    const auto kind = KindFromLetter(text[0]);
    if (!kind) {
        return "unknown token " + Quoted(text);
    }
    token = Token{*kind, false, false};
    const std::string_view flags = text.substr(1);
    if (!flags.empty() && *kind == PieceKind::Empty) {
        return "flags on an Empty cell " + Quoted(text);
    }
    if (flags.empty() || flags == "*" || flags == "!" || flags == "*!") {
        token.marked = flags.find('*') != std::string_view::npos;
        token.pinned = flags.find('!') != std::string_view::npos;
        return std::nullopt;
    }
    if (flags == "!*") {
        return "flags in wrong order " + Quoted(text) + " ('*' comes before '!')";
    }
    return "unknown token " + Quoted(text);
}

// Everything a board text says, collected before the board is touched.
struct Description {
    std::optional<Layout> layout;
    int layoutLine = 0;
    std::vector<std::string_view> history;
    int historyLine = 0;
    int markersLine = 0;
    bool leftMarker = false;
    bool rightMarker = false;
    int nextRowLine = 0;
    int movesUntilNewRow = 0;
    int gridLine = 0;
    int gridRows = 0;
    std::array<std::array<Token, kMaxColumns>, kRows> cells{};
};

// Good for one text only, because the line count and the description carry on from call to call.
// Result is complete only after Parse has returned no error.
class Parser {
public:
    std::optional<BoardTextError> Parse(std::string_view text);
    const Description& Result() const { return description_; }

private:
    std::optional<std::string> HeaderLine(const std::vector<std::string_view>& words);
    std::optional<std::string> GridRow(const std::vector<std::string_view>& words);
    std::optional<std::string> CheckHistoryColumns() const;

    Description description_;
    int lineNumber_ = 0;
};

std::optional<BoardTextError> Parser::Parse(std::string_view text) {
    while (!text.empty()) {
        ++lineNumber_;
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // Without a newline the rest of the text was the last line. The test is needed because
        // npos + 1 wraps to 0, which would hand back the same text for ever.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto words = Words(line);
        // Skipped lines still count in lineNumber_, and they may also stand between or after the
        // grid rows. A '#' further along a line starts no comment: "layout 4 # x" has three
        // arguments and is refused.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        // The 'grid' line switches the parser from header lines to rows, and nothing switches it
        // back, so a header keyword after it is read as a grid row.
        const bool inGrid = description_.gridLine != 0;
        if (inGrid && description_.gridRows == kRows) {
            return BoardTextError{lineNumber_, "unexpected text after the 14 grid rows"};
        }
        auto fault = inGrid ? GridRow(words) : HeaderLine(words);
        if (fault) {
            return BoardTextError{lineNumber_, std::move(*fault)};
        }
    }
    const int end = lineNumber_ + 1;
    if (!description_.layout) {
        return BoardTextError{end, "missing 'layout' line"};
    }
    if (description_.gridLine == 0) {
        return BoardTextError{end, "missing 'grid' line"};
    }
    if (description_.gridRows < kRows) {
        return BoardTextError{end, "end of input after " + std::to_string(description_.gridRows) + " of 14 grid rows"};
    }
    return std::nullopt;
}

// Returns only the message; Parse adds the line number from lineNumber_. Header lines may come in
// any order, except that 'layout' must precede 'grid'.
std::optional<std::string> Parser::HeaderLine(const std::vector<std::string_view>& words) {
    const std::string_view keyword = words[0];
    const std::size_t arguments = words.size() - 1;
    if (keyword == "layout") {
        if (description_.layout) {
            return "'layout' given twice";
        }
        // A wrong argument count and an unknown index both leave the layout unset, and the
        // argument count then picks the message.
        description_.layout = arguments == 1 ? LayoutFromText(words[1]) : std::nullopt;
        if (!description_.layout) {
            return arguments == 1 ? "unknown layout " + Quoted(words[1]) + " (expected 0 to 4)"
                                  : std::string("'layout' needs one layout index 0 to 4");
        }
        description_.layoutLine = lineNumber_;
        return std::nullopt;
    }
    if (keyword == "history") {
        if (description_.historyLine != 0) {
            return "'history' given twice";
        }
        if (arguments > 2) {
            return "history holds more than 2 moves";
        }
        for (std::size_t i = 1; i < words.size(); ++i) {
            // Only the form is checked here, since the layout line may still follow. The column
            // range waits for the 'grid' line.
            if (!ParseMoveString(words[i])) {
                return "malformed history move " + Quoted(words[i]) + " (expected k-l)";
            }
            description_.history.push_back(words[i]);
        }
        // Set even when no moves are listed, so a bare 'history' line is valid and a second one is
        // still refused.
        description_.historyLine = lineNumber_;
        return std::nullopt;
    }
    if (keyword == "markers") {
        if (description_.markersLine != 0) {
            return "'markers' given twice";
        }
        // A wrong number of arguments becomes an empty value, which fails the test below and gets
        // the same message.
        const std::string_view value = arguments == 1 ? words[1] : std::string_view{};
        if (value != "none" && value != "left" && value != "right" && value != "both") {
            return "'markers' needs one of none, left, right, both";
        }
        description_.leftMarker = value == "left" || value == "both";
        description_.rightMarker = value == "right" || value == "both";
        description_.markersLine = lineNumber_;
        return std::nullopt;
    }
    if (keyword == "next-row") {
        if (description_.nextRowLine != 0) {
            return "'next-row' given twice";
        }
        const std::string_view value = arguments == 1 ? words[1] : std::string_view{};
        // Zero is refused because movesUntilNewRow uses 0 for "not given". Comparing and
        // subtracting characters works while the highest count is a single digit: '3' - '0' is 3.
        if (value.size() != 1 || value[0] < '1' || value[0] > '0' + kNextRowCounterLights) {
            return "'next-row' needs the moves until the next row, 1 to " + std::to_string(kNextRowCounterLights);
        }
        description_.movesUntilNewRow = value[0] - '0';
        description_.nextRowLine = lineNumber_;
        return std::nullopt;
    }
    if (keyword == "grid") {
        if (arguments != 0) {
            return "'grid' takes no arguments; the rows follow on the next lines";
        }
        if (!description_.layout) {
            return "'grid' before 'layout'";
        }
        description_.gridLine = lineNumber_;
        if (auto fault = CheckHistoryColumns()) {
            lineNumber_ = description_.historyLine;
            return fault;
        }
        return std::nullopt;
    }
    return "unknown keyword " + Quoted(keyword);
}

std::optional<std::string> Parser::CheckHistoryColumns() const {
    const int columns = description_.layout->columns;
    for (const std::string_view entry : description_.history) {
        // Dereferenced without a test because HeaderLine kept only entries that ParseMoveString
        // accepts.
        const ColumnMove move = *ParseMoveString(entry);
        // Columns count from 0, so in a layout of 8 columns a move.to of 7 passes and 8 is
        // refused.
        if (move.from >= columns || move.to >= columns) {
            return "history move " + Quoted(entry) + " names a column outside the layout's " + std::to_string(columns);
        }
    }
    return std::nullopt;
}

// The layout is set by the time a row is read, because HeaderLine refuses 'grid' without it.
// gridRows is both the count of finished rows and the index of the one being read, so it goes up
// only after every token has passed.
std::optional<std::string> Parser::GridRow(const std::vector<std::string_view>& words) {
    const int columns = description_.layout->columns;
    const int row = description_.gridRows;
    if (static_cast<int>(words.size()) != columns) {
        return "grid row " + std::to_string(row) + " has " + std::to_string(words.size()) + " tokens, layout " +
               std::to_string(description_.layout->index) + " needs " + std::to_string(columns);
    }
    for (int k = 0; k < columns; ++k) {
        auto& token = description_.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)];
        if (auto fault = ParseToken(words[static_cast<std::size_t>(k)], token)) {
            return *fault + " in grid row " + std::to_string(row) + ", column " + std::to_string(k);
        }
    }
    ++description_.gridRows;
    return std::nullopt;
}

}  // namespace

namespace {

// The description's grid in the layout's columns, every other cell Empty,
// renumbered.
void FillGrid(const Description& description, Grid& grid) {
    const Layout& layout = *description.layout;
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kMaxColumns; ++k) {
            Cell& cell = grid[r][k];
            cell.ResetContent();
            // The parser filled only the layout's columns; the cells to the right keep the content
            // ResetContent gave them.
            if (k < layout.columns) {
                const Token& token = description.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
                cell.kind = token.kind;
                cell.marked = token.marked;
                cell.pinned = token.pinned;
            }
        }
    }
    grid_rules::Renumber(grid_rules::GridShape{layout.columns, layout.minGroup}, grid);
}

std::vector<ColumnMove> HistoryOf(const Description& description) {
    std::vector<ColumnMove> history;
    for (const std::string_view move : description.history) {
        history.push_back(*ParseMoveString(move));
    }
    return history;
}

}  // namespace

// Takes no lock itself: where other threads use the board, the caller must hold boardLock, which
// guards the layout, the history and liveGrid.
std::optional<BoardTextError> LoadBoardText(std::string_view text, Board& board) {
    Parser parser;
    if (auto error = parser.Parse(text)) {
        return error;
    }
    const Description& description = parser.Result();
    board.SetLayout(description.layout->index);
    board.moveHistory = HistoryOf(description);
    board.leftMarkerFlag = description.leftMarker;
    board.rightMarkerFlag = description.rightMarker;
    // Without a next-row line this stores 0, so a count from an earlier board does not survive.
    board.movesUntilNewRow = description.movesUntilNewRow;
    FillGrid(description, board.liveGrid);
    return std::nullopt;
}

std::optional<BoardTextError> LoadBoardText(std::string_view text, BoardDescription& board) {
    Parser parser;
    if (auto error = parser.Parse(text)) {
        return error;
    }
    const Description& description = parser.Result();
    board.layout = *description.layout;
    board.position.shape = grid_rules::GridShape{board.layout.columns, board.layout.minGroup};
    board.position.history = HistoryOf(description);
    // Either marker is enough, the same rule Board::CurrentPosition applies to the live flags.
    board.position.fishPairEnabled = description.leftMarker || description.rightMarker;
    // A description may be loaded more than once, and moves refused on the previous board must not
    // be ruled out on this one.
    board.position.refused.clear();
    board.position.movesUntilNewRow = description.movesUntilNewRow;
    board.position.layout = board.layout;
    FillGrid(description, board.position.grid);
    return std::nullopt;
}

// Writes '*' before '!', the only order ParseToken accepts, and leaves flags off an Empty cell,
// where the parser would refuse them.
std::string CellToken(const Cell& cell) {
    std::string token(1, kKindLetters[static_cast<std::size_t>(cell.kind)]);
    if (cell.kind != PieceKind::Empty) {
        if (cell.marked) {
            token += '*';
        }
        if (cell.pinned) {
            token += '!';
        }
    }
    return token;
}

std::string GridRowText(const Board& board, const Grid& grid, int row) { return GridRowText(board.columns, grid, row); }

std::string GridRowText(int columns, const Grid& grid, int row) {
    std::string text;
    for (int k = 0; k < columns; ++k) {
        if (k > 0) {
            text += ' ';
        }
        text += CellToken(grid[row][k]);
    }
    return text;
}

std::string GridJson(const Board& board, const Grid& grid) { return GridJson(board.columns, grid); }

std::string GridJson(int columns, const Grid& grid) {
    // Tokens use only letters, '.', '*' and '!', none of which JSON escapes.
    std::string json = "[";
    for (int r = 0; r < kRows; ++r) {
        if (r > 0) {
            json += ',';
        }
        json += '"' + GridRowText(columns, grid, r) + '"';
    }
    return json + "]";
}

// Lines with nothing to say are left out: no history line without moves, and no next-row line at
// 0, which the parser would refuse. Reads guarded members without locking, so the caller must hold
// boardLock if the board is shared.
std::string FormatBoardText(const Board& board) {
    std::string text = "layout " + std::to_string(board.layoutIndex) + "\n";
    if (!board.moveHistory.empty()) {
        text += "history";
        for (const ColumnMove& move : board.moveHistory) {
            text += ' ' + FormatMoveString(move);
        }
        text += '\n';
    }
    const bool left = board.leftMarkerFlag;
    const bool right = board.rightMarkerFlag;
    text += "markers ";
    text += left && right ? "both" : left ? "left" : right ? "right" : "none";
    if (board.movesUntilNewRow > 0) {
        // The markers line is still open at this point, so this line and the 'grid' line each
        // begin with the newline that ends the one before.
        text += "\nnext-row " + std::to_string(board.movesUntilNewRow);
    }
    text += "\ngrid\n";
    for (int r = 0; r < kRows; ++r) {
        text += GridRowText(board, board.liveGrid, r) + '\n';
    }
    return text;
}

}  // namespace quibblo
