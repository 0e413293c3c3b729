#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// One option a program knows: its name in messages, whether it takes a value, and another
// spelling of it ("--output" for "-o") or empty.
struct CommandLineOption {
    std::string_view name;
    bool takes_value = false;
    std::string_view other_name = {};
};

// One option of the command line with the value that followed it.
struct CommandLineWord {
    std::string word;   // as given, before its value
    std::string name;   // the option's name, without "=value"
    std::string value;  // the option's value, when it takes one
    std::string error;  // a usage mistake on this word: no word follows it
};

// The command line split the way every program of the project reads it: --help, -h or --version
// before "--" is answered before anything else; "--" ends the options; "--name=value" or
// "--name value" gives an option its value. The program checks the words in order, so a mistake it
// finds in an earlier word is told before the splitter's.
struct CommandLineWords {
    enum class Asked { kWork, kHelp, kVersion };
    Asked asked = Asked::kWork;
    std::vector<CommandLineWord> words;   // the options in order, up to the first mistake
    std::vector<std::string> positional;  // the other words (FOLDER), up to that mistake too
};

inline CommandLineWords split_command_line(const std::vector<std::string>& args,
                                           std::span<const CommandLineOption> options) {
    CommandLineWords split;
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            split.asked = CommandLineWords::Asked::kHelp;
            return split;
        }
        if (arg == "--version") {
            split.asked = CommandLineWords::Asked::kVersion;
            return split;
        }
    }

    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            split.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        CommandLineWord word;
        word.word = arg;
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        word.name = arg.substr(0, equals);
        const CommandLineOption* known = nullptr;
        for (const CommandLineOption& option : options)
            if (word.name == option.name ||
                (!option.other_name.empty() && word.name == option.other_name))
                known = &option;
        if (known != nullptr) word.name = known->name;

        if (known == nullptr) {
            word.error = "unknown option " + word.name;
        } else if (!known->takes_value) {
            if (equals != std::string::npos) word.error = word.name + " takes no value";
        } else {
            // The next word is the value whatever it looks like, as "-o -film.mp4".
            if (equals != std::string::npos)
                word.value = arg.substr(equals + 1);
            else if (i + 1 < args.size())
                word.value = args[++i];
            if (word.value.empty()) word.error = word.name + " needs a value";
        }
        const bool mistaken = !word.error.empty();
        split.words.push_back(std::move(word));
        if (mistaken) break;
    }
    return split;
}

// The program's own options (`Parsed`, whose Action has kHelp and kVersion) for the answer asked,
// empty when there is work to do.
template <typename Parsed>
std::optional<Parsed> asked_answer(const CommandLineWords& split) {
    if (split.asked == CommandLineWords::Asked::kWork) return std::nullopt;
    Parsed parsed;
    parsed.action = split.asked == CommandLineWords::Asked::kHelp ? Parsed::Action::kHelp
                                                                  : Parsed::Action::kVersion;
    return parsed;
}

// What is wrong with the FOLDER words of a program that reads one FOLDER, or empty.
inline std::string one_folder_problem(const std::vector<std::string>& folders, bool needed) {
    if (folders.empty()) return needed ? "no FOLDER given" : "";
    if (folders.size() > 1)
        return "one FOLDER only, not \"" + folders[0] + "\" and \"" + folders[1] + "\"";
    return "";
}

}  // namespace vb
