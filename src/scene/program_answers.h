#pragma once

#include <iostream>
#include <optional>
#include <string>

#include "scene/program_version.h"

namespace vb {

// What a command-line program of the project answers before any work: the help and the version on
// standard output (exit code 0), a usage mistake on standard error with the usage (exit code 2).
// `parsed` is the program's own ParsedOptions, whose Action has kHelp, kVersion and kUsageError.
// Empty when there is work to do.
template <typename Parsed>
std::optional<int> answer_without_work(const Parsed& parsed, const char* program,
                                       const std::string& usage) {
    switch (parsed.action) {
        case Parsed::Action::kHelp:
            std::cout << usage;
            return 0;
        case Parsed::Action::kVersion:
            std::cout << program << ' ' << kProgramVersion << '\n';
            return 0;
        case Parsed::Action::kUsageError:
            std::cerr << program << ": " << parsed.error << "\n\n" << usage;
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace vb
