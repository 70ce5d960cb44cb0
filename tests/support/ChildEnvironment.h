#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace quibblo::testing {

// The environment for a child process: this process's own, where each
// "NAME=value" of `changes` replaces or adds that variable and each bare
// "NAME" removes it.
inline std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
    const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name = nameOf(*entry);
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&](const std::string& change) { return nameOf(change) == name; });
        if (!changed) {
            merged.emplace_back(*entry);
        }
    }
    for (const std::string& change : changes) {
        if (change.find('=') != std::string::npos) {
            merged.push_back(change);
        }
    }
    return merged;
}

// The null-terminated pointer array that exec takes, pointing into `texts`
// (which must outlive it unchanged). Built before fork: the child may only
// make async-signal-safe calls.
inline std::vector<char*> ExecPointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace quibblo::testing
