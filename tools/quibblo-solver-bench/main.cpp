// quibblo-solver-bench: how well the move search plays the demo game.
//
//   quibblo-solver-bench --games N --seed S
//
// Plays N demo games (seeds S, S+1, ...) for each policy -- the assistant's
// search, its first stage alone, and a random legal move -- on virtual time,
// and prints per policy the average score, pieces cleared and moves per game,
// and the share of games that reached the last layout. This measures play
// quality, not speed; the timing benchmarks live under bench/.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "BenchGame.h"

namespace {

using quibblo::solver_bench::GameResult;
using quibblo::solver_bench::PolicyKind;

constexpr int kMaxGames = 100000;

bool ParseNumber(std::string_view text, unsigned long long max, unsigned long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value <= max;
}

void PrintUsage(std::FILE* stream) {
    std::fprintf(stream,
                 "usage: quibblo-solver-bench --games N --seed S\n"
                 "Plays N demo games (seeds S, S+1, ...) with each policy -- the assistant's search, its first\n"
                 "stage alone, and a random legal move -- and prints per policy the average score, pieces\n"
                 "cleared and moves per game, and how many games reached the last layout, were lost or stalled.\n"
                 "  --games N   games per policy, 1 to %d\n"
                 "  --seed S    the first game's seed\n"
                 "  --help      print this and exit\n",
                 kMaxGames);
}

int Usage() {
    PrintUsage(stderr);
    return 2;
}

struct Totals {
    double score = 0;
    double cleared = 0;
    double moves = 0;
    int reachedLast = 0;
    int lost = 0;
    int stalled = 0;
};

}  // namespace

int main(int argc, char** argv) {
    unsigned long long games = 0;
    unsigned long long seed = 0;
    bool haveGames = false;
    bool haveSeed = false;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (std::any_of(args.begin(), args.end(), [](std::string_view a) { return a == "--help" || a == "-h"; })) {
        PrintUsage(stdout);
        return 0;
    }
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return Usage();
        }
        if (args[i] == "--games" && !haveGames && ParseNumber(args[i + 1], kMaxGames, games) && games > 0) {
            haveGames = true;
        } else if (args[i] == "--seed" && !haveSeed && ParseNumber(args[i + 1], ~0ULL, seed)) {
            haveSeed = true;
        } else {
            return Usage();
        }
    }
    if (!haveGames || !haveSeed) {
        return Usage();
    }

    std::printf("%llu games per policy, seeds %llu to %llu\n", games, seed, seed + games - 1);
    std::printf("%-12s %10s %15s %11s %17s %6s %8s\n", "policy", "avg score", "pieces cleared", "moves/game",
                "reached layout 4", "lost", "stalled");
    for (PolicyKind policy : {PolicyKind::Search, PolicyKind::FirstStage, PolicyKind::Random}) {
        Totals totals;
        for (unsigned long long g = 0; g < games; ++g) {
            const GameResult result = quibblo::solver_bench::PlayGame(policy, seed + g);
            totals.score += result.score;
            totals.cleared += result.piecesCleared;
            totals.moves += result.moves;
            totals.reachedLast += result.reachedLastLayout ? 1 : 0;
            totals.lost += result.end == quibblo::solver_bench::GameEnd::Lost ? 1 : 0;
            totals.stalled += result.end == quibblo::solver_bench::GameEnd::Stalled ? 1 : 0;
        }
        const double n = static_cast<double>(games);
        std::printf("%-12s %10.1f %15.1f %11.1f %16.0f%% %5.0f%% %7.0f%%\n",
                    std::string(quibblo::solver_bench::PolicyName(policy)).c_str(), totals.score / n,
                    totals.cleared / n, totals.moves / n, 100.0 * totals.reachedLast / n, 100.0 * totals.lost / n,
                    100.0 * totals.stalled / n);
    }
    return 0;
}
