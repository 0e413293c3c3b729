// The README's and the man page's tables of shortcuts against the program's tables of commands.

#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/key_names.h"
#include "shell/main_commands.h"
#include "shell/mask_editor_window/editor_commands.h"
#include "support/file_bytes.h"

namespace vb {
namespace {

using test_support::read_file_bytes;

// The text from the line `heading` to the next line starting with `next` (or the end).
std::string section(const std::string& text, const std::string& heading, const std::string& next) {
    const std::size_t start = text.find(heading + "\n");
    if (start == std::string::npos) return "";
    const std::size_t end = text.find("\n" + next, start + heading.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// "Ctrl+Z / Ctrl+Shift+Z, Ctrl+Y" to its keys.
std::vector<std::string> split_keys(std::string_view cell) {
    std::vector<std::string> keys;
    std::string key;
    auto flush = [&] {
        const std::size_t first = key.find_first_not_of(' ');
        const std::size_t last = key.find_last_not_of(' ');
        if (first != std::string::npos) keys.push_back(key.substr(first, last - first + 1));
        key.clear();
    };
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell.substr(i, 3) == " / ") {
            flush();
            i += 2;
        } else if (cell.substr(i, 2) == ", ") {
            flush();
            i += 1;
        } else {
            key += cell[i];
        }
    }
    flush();
    return keys;
}

// The first cells of a Markdown table's rows, header and rule left out.
std::vector<std::string> first_cells(const std::string& text) {
    std::vector<std::string> cells;
    for (const std::string& line : lines_of(text)) {
        if (line.rfind("| ", 0) != 0) continue;
        const std::size_t end = line.find(" |", 1);
        cells.push_back(line.substr(2, end - 2));
    }
    if (!cells.empty()) cells.erase(cells.begin());  // the header; the rule starts "|-"
    return cells;
}

// Words of a key's name, as the docs write them: a key is made of these and single characters.
bool names_a_key(const std::string& name) {
    static const std::set<std::string> words = {"Ctrl", "Shift", "Alt", "Enter", "Escape", "Space",
                                                "Left", "Right", "Up",  "Down",  "Home",   "End"};
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = name.find('+', start + 1);
        const std::string part = name.substr(start, plus - start);
        // One character: one byte, or the minus sign's three.
        const bool character = part.size() == 1 || part == "−";
        if (!character && words.count(part) == 0) return false;
        if (plus == std::string::npos) return true;
        start = plus + 1;
    }
}

std::set<std::string> main_shortcuts() {
    std::set<std::string> names;
    for (const MainCommand& command : kMainCommands)
        names.insert(key_name(command.shortcut & FL_KEY_MASK, command.shortcut & ~FL_KEY_MASK,
                              KeyWords::kEnglish));
    return names;
}

const std::string kReadme = read_file_bytes(VB_SOURCE_DIR "/README.md");

TEST(CommandDocs, ReadmeListsTheMainWindowsShortcuts) {
    const std::string table = section(kReadme, "## Making a mask by hand", "## ");
    std::set<std::string> listed;
    for (const std::string& cell : first_cells(table))
        for (const std::string& key : split_keys(cell)) listed.insert(key);
    EXPECT_EQ(listed, main_shortcuts());
}

TEST(CommandDocs, ManPageListsTheMainWindowsShortcuts) {
    const std::string page = read_file_bytes(VB_SOURCE_DIR "/data/varbodine1.1.in");
    const std::vector<std::string> lines = lines_of(section(page, ".SH SHORTCUTS", ".SH "));
    std::set<std::string> listed;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i - 1] != ".TP" || lines[i].rfind(".B ", 0) != 0) continue;
        for (const std::string& key : split_keys(lines[i].substr(3))) listed.insert(key);
    }
    EXPECT_EQ(listed, main_shortcuts());
}

// The keys of the toolbar's commands head the rows of the README's table for the editor; the
// keys only the keyboard reaches (Enter, Escape, [ …) are told in the rows' text.
TEST(CommandDocs, ReadmeListsTheEditorsKeys) {
    const std::string table = section(kReadme, "## Making a mask with the editor", "## ");
    ASSERT_FALSE(table.empty());
    std::set<std::string> listed;
    for (const std::string& cell : first_cells(table))
        for (const std::string& key : split_keys(cell))
            if (names_a_key(key)) listed.insert(key);
    std::set<std::string> on_buttons;
    for (const EditorCommand& command : editor_commands()) {
        const std::string keys = shown_keys(command, KeyWords::kEnglish);
        if (command.button.row != ToolbarRow::kNone) {
            for (const std::string& key : split_keys(keys)) on_buttons.insert(key);
        } else {
            for (const std::string& key : split_keys(keys))
                EXPECT_NE(table.find(key), std::string::npos) << key;
        }
    }
    EXPECT_EQ(listed, on_buttons);
}

}  // namespace
}  // namespace vb
