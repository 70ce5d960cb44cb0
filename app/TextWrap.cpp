/*
 * Wraps text greedily in one pass: WrapText cuts it at blanks and line breaks, and its lambda
 * appends each word, or each of the Pieces of an overlong word, keeping the current line's length
 * in lineLength. Lengths count bytes, so a multi-byte UTF-8 character takes more than one column.
 */
#include "app/TextWrap.h"

#include <vector>

namespace quibblo {
namespace {

// The word in pieces that each end after a slash, so that a long path can
// be broken between its folders.
std::vector<std::string> Pieces(const std::string& word) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : word) {
        piece += c;
        if (c == '/' || c == '\\') {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

std::string WrapText(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    const auto add = [&](const std::string& piece, bool blankBefore) {
        // The blank counts only between words on a line: at width 10, "abcd efghi" needs 4 + 1 + 5
        // = 10 and stays on one line.
        const std::size_t needed = piece.size() + (blankBefore && lineLength > 0 ? 1 : 0);
        if (lineLength > 0 && lineLength + needed > width) {
            out += '\n';
            lineLength = 0;
        } else if (blankBefore && lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += piece;
        lineLength += piece.size();
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(" \n", start);
        const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A run of blanks yields empty words, which are skipped, so it shrinks to one blank.
        if (!word.empty()) {
            bool first = true;
            for (const std::string& piece : word.size() > width ? Pieces(word) : std::vector<std::string>{word}) {
                // Only the first piece may get a blank before it; later pieces join directly, so a
                // path that fits is not split.
                add(piece, first);
                first = false;
            }
        }
        if (end == std::string::npos) {
            break;
        }
        if (text[end] == '\n') {
            out += '\n';
            lineLength = 0;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace quibblo
