#include "shell/menu_operations.h"

#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vb {
namespace {

// The keyboard shortcuts of the operations that have no control.
TEST(MenuOperations, EveryOperationWithoutAControlHasItsShortcut) {
    struct Case {
        int number;
        int shortcut;
    };
    const Case cases[] = {
        {3, FL_CTRL + 'n'},
        {4, FL_CTRL + 'p'},
        {5, FL_CTRL + 'm'},
        {6, FL_CTRL + 'r'},
        {7, FL_CTRL + FL_Right},
        {8, FL_CTRL + FL_Left},
        {9, FL_CTRL + FL_SHIFT + FL_Right},
        {10, FL_CTRL + FL_SHIFT + FL_Left},
        {11, FL_CTRL + FL_Down},
        {12, FL_CTRL + FL_Up},
        {13, FL_CTRL + FL_SHIFT + FL_Down},
        {14, FL_CTRL + FL_SHIFT + FL_Up},
        {15, FL_CTRL + 'b'},
        {16, FL_CTRL + 'k'},
        {17, FL_CTRL + FL_SHIFT + 'k'},
        {18, FL_CTRL + 's'},
        {20, FL_CTRL + 'e'},
        {21, FL_CTRL + FL_Home},
        {22, FL_CTRL + FL_End},
    };
    ASSERT_EQ(std::size(cases), kMenuOperations.size());
    for (const Case& c : cases) {
        int found = 0;
        for (const MenuOperation& op : kMenuOperations) {
            if (op.number != c.number) continue;
            ++found;
            EXPECT_EQ(op.shortcut, c.shortcut) << "Button" << c.number << "Click";
        }
        EXPECT_EQ(found, 1) << "Button" << c.number << "Click";
    }
}

TEST(MenuOperations, LabelsAreDistinctAndFreeOfFltkMarkup) {
    std::set<std::string> labels;
    for (const MenuOperation& op : kMenuOperations) {
        const std::string label = op.label;
        EXPECT_TRUE(labels.insert(label).second) << label;
        // "&" would underline an accelerator and "@" start a symbol; a label stays plain text.
        EXPECT_EQ(label.find_first_of("&@"), std::string::npos) << label;
        EXPECT_FALSE(label.empty());
    }
}

}  // namespace
}  // namespace vb
