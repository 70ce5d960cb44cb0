// quibblo-board's answers must not change while the engine's code is
// reshaped: search (shown and played), simulate and read on 2000 generated
// boards and on every screenshot under docs/screens give the same bytes as
// when the answers were recorded. Each answer is kept as a 64-bit hash; on a
// difference the test prints the input and the new answer.
//
// To record the answers anew (only when a change of output is intended and
// explained in the commit):
//   QUIBBLO_RECORD_OUTPUTS=1 build/release/tests/board_tool/recorded_outputs_tests

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RandomBoards.h"
#include "tools/quibblo-board/Commands.h"

namespace quibblo::test {
namespace {

constexpr int kBoards = 2000;

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

// One command run in-process on the given standard input, as its exit
// status, standard output and standard error.
std::string Run(int (*command)(const std::vector<std::string>&, board_tool::CommandStreams&),
                const std::vector<std::string>& arguments, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    board_tool::CommandStreams streams{in, out, err};
    const int status = command(arguments, streams);
    return "exit " + std::to_string(status) + "\n" + out.str() + "--\n" + err.str();
}

// Every answer the tool gives on one generated board: the search shown and
// played with the strategy as first built, and two moves simulated (legal or
// not, as drawn).
std::string AnswersOnBoard(std::uint64_t seed) {
    const std::string board = RandomBoardText(seed);
    SplitMix64 random(~seed);
    std::string answers = Run(board_tool::RunSearch, {"--strategy", "unfiltered", "-"}, board);
    answers += Run(board_tool::RunSearch, {"--strategy", "unfiltered", "--play", "-"}, board);
    for (int i = 0; i < 2; ++i) {
        const std::string move = std::to_string(random.Below(8)) + "-" + std::to_string(random.Below(8));
        answers += Run(board_tool::RunSimulate, {"--move", move, "-"}, board);
    }
    return answers;
}

std::vector<std::filesystem::path> Screenshots() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(QUIBBLO_SCREENS_DIR)) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A picture with no game in it is named in the answer; only its file name is
// kept, so that the answer does not depend on where the clone lies.
std::string AnswerOnScreenshot(const std::filesystem::path& file) {
    std::string answer = Run(board_tool::RunRead, {file.string()}, "");
    const std::string path = file.string();
    for (std::size_t at = answer.find(path); at != std::string::npos; at = answer.find(path, at)) {
        answer.replace(at, path.size(), file.filename().string());
    }
    return answer;
}

std::string Hex(std::uint64_t value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

// The recorded file: one "key hash" line per answer.
std::map<std::string, std::string> ReadRecorded() {
    std::map<std::string, std::string> recorded;
    std::ifstream file(QUIBBLO_RECORDED_OUTPUTS);
    std::string key;
    std::string hash;
    while (file >> key >> hash) {
        recorded[key] = hash;
    }
    return recorded;
}

TEST(RecordedOutputs, BoardToolAnswersAsRecorded) {
    std::vector<std::pair<std::string, std::string>> inputs;  // key, answer
    for (int seed = 1; seed <= kBoards; ++seed) {
        inputs.emplace_back("board-" + std::to_string(seed), AnswersOnBoard(static_cast<std::uint64_t>(seed)));
    }
    for (const auto& file : Screenshots()) {
        inputs.emplace_back("screen-" + file.filename().string(), AnswerOnScreenshot(file));
    }

    if (std::getenv("QUIBBLO_RECORD_OUTPUTS") != nullptr) {
        std::ofstream file(QUIBBLO_RECORDED_OUTPUTS);
        for (const auto& [key, answer] : inputs) {
            file << key << ' ' << Hex(Fnv1a(answer)) << '\n';
        }
        ASSERT_TRUE(file.good()) << "cannot write " << QUIBBLO_RECORDED_OUTPUTS;
        GTEST_SKIP() << "recorded " << inputs.size() << " answers";
    }

    const auto recorded = ReadRecorded();
    std::string unrecorded;
    for (const auto& [key, answer] : inputs) {
        unrecorded += recorded.contains(key) ? "" : " " + key;
    }
    ASSERT_TRUE(unrecorded.empty()) << "not recorded (a new screenshot? record the answers anew):" << unrecorded;
    ASSERT_EQ(recorded.size(), inputs.size()) << "answers are recorded for inputs that are gone";
    int differences = 0;
    for (const auto& [key, answer] : inputs) {
        const auto found = recorded.find(key);
        if (found->second != Hex(Fnv1a(answer)) && ++differences <= 3) {
            const std::string input =
                key.rfind("board-", 0) == 0 ? RandomBoardText(std::stoull(key.substr(6))) : key.substr(7);
            ADD_FAILURE() << key << " answers differently now.\nInput:\n" << input << "\nAnswer now:\n" << answer;
        }
    }
    EXPECT_EQ(differences, 0) << "of " << inputs.size() << " answers";
}

}  // namespace
}  // namespace quibblo::test
