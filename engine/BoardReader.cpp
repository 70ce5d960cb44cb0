/*
 * Supplies one shared reader whose every call fails, so a move search started with it ends at the
 * read.
 */
#include "engine/BoardReader.h"

namespace quibblo {

namespace {

class NoGame final : public BoardReader {
public:
    bool ReadBoard(Board&) override { return false; }
    bool StartNewGame(Board&) override { return false; }
};

}  // namespace

BoardReader& NoGameReader() {
    static NoGame reader;
    return reader;
}

}  // namespace quibblo
