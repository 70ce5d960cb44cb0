// quibblo-solver-bench: how well the move search plays the demo game.
//
//   quibblo-solver-bench --games N --seed S [--threads T] [--max-moves M] [--policy P]... [--json]
//                        [--moves]
//
// Plays N demo games (seeds S, S+1, ...) for each policy on virtual time,
// the games of a policy spread over T threads, each cut off after M moves,
// and prints per policy the average and median score, pieces cleared,
// moves, the share of games that reached the last layout, were lost or
// stalled, the moves a lost game lasted, the boards that came back with
// nothing cleared in between (circles, and forced repeats where no move led
// elsewhere), and the median and 95th percentile of the processor time the
// policy took to choose a move. With --json, each policy's line also tells
// how each lost game ended; with --moves, the moves of every game come first.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BenchGame.h"
#include "engine/MoveString.h"

namespace {

using quibblo::solver_bench::GameEnd;
using quibblo::solver_bench::GameResult;
using quibblo::solver_bench::PostMortem;
using quibblo::solver_bench::PolicyKind;

// The caps also keep later conversions exact: main narrows the thread count to unsigned and the
// move limit to int.
constexpr unsigned long long kMaxGames = 100000;
constexpr unsigned long long kMaxThreads = 64;
constexpr unsigned long long kMaxMoves = 1000000;

// Accepts plain decimal digits that fill the whole text: "12x" stops early, an empty text and "-1"
// do not parse, and a number too big for the type gives an error. A number above max is still
// written to value although the result is false, so callers must not use value after a failure.
bool ParseNumber(std::string_view text, unsigned long long max, unsigned long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value <= max;
}

// The arguments at the end fill the placeholders in order: games, threads and moves as %llu, then
// the default move limit as %d.
void PrintUsage(std::FILE* stream) {
    std::fprintf(
        stream,
        "usage: quibblo-solver-bench --games N --seed S [--threads T] [--max-moves M] [--policy P]... [--json]\n"
        "                            [--moves]\n"
        "Plays N demo games (seeds S, S+1, ...) with each policy -- a random legal move (random),\n"
        "the search's first stage alone (first-stage), the whole search as first built, with the\n"
        "moves the game refuses (unfiltered), the classic search with automatic play's memory of\n"
        "refused moves and circles (classic), and the deep search with the same memory (deep) --\n"
        "and prints per policy the average and median score, pieces cleared and moves per game,\n"
        "the share of games that reached the last layout, were lost, stalled (no move the game\n"
        "takes) or emptied (every piece cleared, which leaves the demo game without a move), the\n"
        "moves a lost game lasted on average, the circles per game (boards that came back with\n"
        "nothing cleared in between although a move led elsewhere), the forced repeats per game\n"
        "(every move the game takes led back to a board seen, as when one piece is left), and the\n"
        "median and 95th-percentile milliseconds of processor time the policy took to choose a\n"
        "move.\n"
        "  --games N      games per policy, 1 to %llu\n"
        "  --seed S       the first game's seed\n"
        "  --threads T    games played at once, 1 to %llu (default: one per processor)\n"
        "  --max-moves M  a game still on after M moves is cut off, 1 to %llu (default %d)\n"
        "  --policy P     play only this policy (repeatable; default: all, in the order above)\n"
        "  --json         print the same as one JSON object per policy, one per line, with a\n"
        "                 post-mortem of each lost game: its seed, moves, level and layout, the\n"
        "                 tallest column at the end, the move from which every board was near a\n"
        "                 loss and the tallest column then (-1 and 0 when the last was not), and\n"
        "                 how many moves of the last board would have left room for the new row\n"
        "  --moves        before each policy's summary, print the board moves of each game it\n"
        "                 played, one line a game: moves POLICY SEED K-L K-L ...\n"
        "  --help         print this and exit\n",
        kMaxGames, kMaxThreads, kMaxMoves, quibblo::solver_bench::kDefaultMoveLimit);
}

// For wrong arguments: the text goes to stderr and main returns 2, whereas --help prints to stdout
// and returns 0.
int Usage() {
    PrintUsage(stderr);
    return 2;
}

// Summarise uses the fields first as running sums and counts, then turns them into averages and
// percentages, so they have their final meaning only once it returns.
struct Summary {
    double averageScore = 0;
    double medianScore = 0;
    double cleared = 0;
    double moves = 0;
    double reachedLast = 0;  // shares in percent
    double lost = 0;
    double stalled = 0;
    double emptied = 0;
    double circles = 0;  // per game
    double forced = 0;   // per game
    double movesPerLostGame = 0;
    double medianMs = 0;
    double p95Ms = 0;
};

// Takes the vector by value because it sorts it. The rank is rounded to the nearest index without
// interpolation: of 10 values, 0.5 gives 0.5 * 9 + 0.5 = 5, the sixth smallest, and 0.95 gives
// 9.05, cut to 9, the largest. No values give 0.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Plays the games of one policy on the given number of threads; the results
// are kept by seed, so the summary does not depend on the threads.
std::vector<GameResult> PlayAll(PolicyKind policy, unsigned long long games, unsigned long long seed, unsigned threads,
                                int moveLimit) {
    // Sized in full before any thread starts and never resized, so each game can write its own
    // slot without a lock.
    std::vector<GameResult> results(games);
    std::atomic<unsigned long long> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread. Threads take a new game as
        // they finish one, so long games do not hold up the rest.
        for (unsigned long long g = next++; g < games; g = next++) {
            results[g] = quibblo::solver_bench::PlayGame(policy, seed + g, moveLimit);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: for 4 threads, 3 are started, and for 1
    // none.
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    // The workers use this function's locals by reference, so they must all finish before it
    // returns.
    for (std::thread& thread : pool) {
        thread.join();
    }
    return results;
}

Summary Summarise(const std::vector<GameResult>& results) {
    Summary summary;
    std::vector<double> scores;
    std::vector<double> times;
    for (const GameResult& result : results) {
        scores.push_back(result.score);
        // Choice times of all games go into one pool, so a long game weighs more in the time
        // percentiles than a short one.
        times.insert(times.end(), result.choiceMs.begin(), result.choiceMs.end());
        summary.averageScore += result.score;
        summary.cleared += result.piecesCleared;
        summary.moves += result.moves;
        summary.reachedLast += result.reachedLastLayout ? 1 : 0;
        if (result.end == GameEnd::Lost) {
            summary.lost += 1;
            summary.movesPerLostGame += result.moves;
        }
        summary.stalled += result.end == GameEnd::Stalled ? 1 : 0;
        summary.emptied += result.end == GameEnd::Emptied ? 1 : 0;
        summary.circles += result.circles;
        summary.forced += result.forcedRepeats;
    }
    // Must not be 0, as nearly every figure is divided by it; main refuses a run of 0 games.
    const double n = static_cast<double>(results.size());
    // lost is still a count here and becomes a percentage further down, so this division has to
    // come first. With 10 games, 4 lost after 200 moves in total, it gives 50 moves per lost game,
    // and lost later becomes 40. With no loss the figure stays 0.
    if (summary.lost > 0) {
        summary.movesPerLostGame /= summary.lost;
    }
    summary.averageScore /= n;
    summary.cleared /= n;
    summary.moves /= n;
    summary.reachedLast *= 100.0 / n;
    summary.lost *= 100.0 / n;
    summary.stalled *= 100.0 / n;
    summary.emptied *= 100.0 / n;
    summary.circles /= n;
    summary.forced /= n;
    summary.medianScore = Percentile(scores, 0.5);
    summary.medianMs = Percentile(times, 0.5);
    summary.p95Ms = Percentile(times, 0.95);
    return summary;
}

// The widths match the heading printed in main; a percent sign takes one column, so %11.1f%%
// stands under %12s.
void PrintRow(std::string_view name, const Summary& s) {
    std::printf("%-13s %9.1f %9.0f %9.1f %8.1f %11.1f%% %5.1f%% %6.1f%% %6.1f%% %10.1f %8.2f %8.2f %8.3f %8.3f\n",
                std::string(name).c_str(), s.averageScore, s.medianScore, s.cleared, s.moves, s.reachedLast, s.lost,
                s.stalled, s.emptied, s.movesPerLostGame, s.circles, s.forced, s.medianMs, s.p95Ms);
}

// results must be in seed order, as PlayAll returns them, because a game's seed is worked out from
// its index. Without a lost game the text is "[]".
std::string PostMortemsJson(const std::vector<GameResult>& results, unsigned long long seed) {
    std::string json = "[";
    for (std::size_t g = 0; g < results.size(); ++g) {
        const std::optional<PostMortem>& report = results[g].postMortem;
        if (!report) {
            continue;
        }
        // snprintf cuts off what does not fit. With 32-bit ints the longest entry stays below 200
        // characters; check the size again when adding a field.
        char entry[256];
        std::snprintf(entry, sizeof entry,
                      "%s{\"seed\":%llu,\"moves\":%d,\"level\":%d,\"layout\":%d,\"tallest\":%d,"
                      "\"nearLossSince\":%d,\"tallestThen\":%d,\"savingMoves\":%d}",
                      json.size() > 1 ? "," : "", seed + g, results[g].moves, report->level, report->layout,
                      report->tallest, report->nearLossSince, report->tallestThen, report->savingMoves);
        json += entry;
    }
    return json + "]";
}

// A game without a taken move still gets its line, with just the policy and seed, so the lines
// stay one per game.
void PrintMoves(std::string_view name, const std::vector<GameResult>& results, unsigned long long seed) {
    for (std::size_t g = 0; g < results.size(); ++g) {
        std::string line = "moves " + std::string(name) + " " + std::to_string(seed + g);
        for (const quibblo::ColumnMove& move : results[g].playedMoves) {
            line += " " + quibblo::FormatMoveString(move);
        }
        std::printf("%s\n", line.c_str());
    }
}

// lostGames is pasted in as it stands, so it must already be valid JSON. The name is not escaped
// either, which holds for the letters and hyphens of the policy names.
void PrintJson(std::string_view name, unsigned long long games, const Summary& s, const std::string& lostGames) {
    std::printf(
        "{\"policy\":\"%s\",\"games\":%llu,\"averageScore\":%.1f,\"medianScore\":%.0f,"
        "\"piecesCleared\":%.1f,\"moves\":%.1f,\"reachedLastLayout\":%.1f,\"lost\":%.1f,"
        "\"stalled\":%.1f,\"emptied\":%.1f,\"movesPerLostGame\":%.1f,\"circles\":%.2f,\"forcedRepeats\":%.2f,"
        "\"medianMsPerMove\":%.3f,\"p95MsPerMove\":%.3f,\"lostGames\":%s}\n",
        std::string(name).c_str(), games, s.averageScore, s.medianScore, s.cleared, s.moves, s.reachedLast, s.lost,
        s.stalled, s.emptied, s.movesPerLostGame, s.circles, s.forced, s.medianMs, s.p95Ms, lostGames.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long games = 0;
    unsigned long long seed = 0;
    // hardware_concurrency may return 0 when the number is unknown, so at least one thread is
    // assumed.
    unsigned long long threads = std::max(1u, std::thread::hardware_concurrency());
    bool haveGames = false;
    bool haveSeed = false;
    bool haveThreads = false;
    unsigned long long moveLimit = quibblo::solver_bench::kDefaultMoveLimit;
    bool haveMoveLimit = false;
    bool json = false;
    bool listMoves = false;
    std::vector<PolicyKind> policies;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Looked for before anything is parsed, so help wins over wrong or missing arguments anywhere
    // on the line.
    if (std::any_of(args.begin(), args.end(), [](std::string_view a) { return a == "--help" || a == "-h"; })) {
        PrintUsage(stdout);
        return 0;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A second --json does not match here; it falls through to the options with a value,
        // matches none of them and ends in the usage text. The same goes for --moves.
        if (args[i] == "--json" && !json) {
            json = true;
            continue;
        }
        if (args[i] == "--moves" && !listMoves) {
            listMoves = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            return Usage();
        }
        // From here on, args[i] is the value and args[i - 1] the option it belongs to.
        const std::string_view value = args[++i];
        // The have flag is tested before ParseNumber, so a repeated option is rejected without
        // overwriting the first value.
        if (args[i - 1] == "--games" && !haveGames && ParseNumber(value, kMaxGames, games) && games > 0) {
            haveGames = true;
        } else if (args[i - 1] == "--seed" && !haveSeed && ParseNumber(value, ~0ULL, seed)) {
            // Any number that fits is a valid seed, 0 included, so a flag rather than the value
            // tells whether one was given.
            haveSeed = true;
        } else if (const auto policy = quibblo::solver_bench::ParsePolicy(value); args[i - 1] == "--policy" && policy) {
            // Naming a policy twice is allowed and plays it twice; the order given is the order of
            // the output.
            policies.push_back(*policy);
        } else if (args[i - 1] == "--threads" && !haveThreads && ParseNumber(value, kMaxThreads, threads) &&
                   threads > 0) {
            haveThreads = true;
        } else if (args[i - 1] == "--max-moves" && !haveMoveLimit && ParseNumber(value, kMaxMoves, moveLimit) &&
                   moveLimit > 0) {
            haveMoveLimit = true;
        } else {
            return Usage();
        }
    }
    if (!haveGames || !haveSeed) {
        return Usage();
    }

    // With --json the heading is left out, so that the output can be read line by line. The last
    // seed is inclusive: seed 5 and 10 games give 5 to 14.
    if (!json) {
        std::printf("%llu games per policy, seeds %llu to %llu\n", games, seed, seed + games - 1);
        std::printf("%-13s %9s %9s %9s %8s %12s %6s %7s %7s %10s %8s %8s %8s %8s\n", "policy", "avg score", "median",
                    "cleared", "moves", "layout 4", "lost", "stalled", "emptied", "moves/lost", "circles", "forced",
                    "ms p50", "ms p95");
    }
    if (policies.empty()) {
        policies.assign(std::begin(quibblo::solver_bench::kAllPolicies), std::end(quibblo::solver_bench::kAllPolicies));
    }
    // Policies run one after another, each on the same seeds, and only the games within a policy
    // share the threads.
    for (const PolicyKind policy : policies) {
        const std::vector<GameResult> results =
            PlayAll(policy, games, seed, static_cast<unsigned>(threads), static_cast<int>(moveLimit));
        const Summary summary = Summarise(results);
        const std::string_view name = quibblo::solver_bench::PolicyName(policy);
        if (listMoves) {
            PrintMoves(name, results, seed);
        }
        if (json) {
            PrintJson(name, games, summary, PostMortemsJson(results, seed));
        } else {
            PrintRow(name, summary);
        }
        // Output to a pipe or file is usually held in a buffer; flushing shows each policy's
        // result as soon as it is done, which matters in long runs.
        std::fflush(stdout);
    }
    return 0;
}
