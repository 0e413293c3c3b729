/*
 * Compares the kMenuOperations table with what the menu needs from it. One test holds its own list
 * of handlers and shortcuts and looks up each handler in the table by comparing member pointers,
 * so neither the order nor the labels of the rows matter there. The other goes through the labels
 * alone. Both only read the table: no handler is called and no form is made.
 */
#include "shell/menu_operations.h"

#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vb {
namespace {

// The keyboard shortcuts of the operations that have no control, each row running its own handler.
TEST(MenuOperations, EveryOperationWithoutAControlHasItsShortcut) {
    struct Case {
        const char* name;
        TForm1::Handler handler;
        int shortcut;
    };
    const Case cases[] = {
        {"Button3Click", &TForm1::Button3Click, FL_CTRL + 'n'},
        {"Button4Click", &TForm1::Button4Click, FL_CTRL + 'p'},
        {"Button5Click", &TForm1::Button5Click, FL_CTRL + 'm'},
        {"Button6Click", &TForm1::Button6Click, FL_CTRL + 'r'},
        {"Button7Click", &TForm1::Button7Click, FL_CTRL + FL_Right},
        {"Button8Click", &TForm1::Button8Click, FL_CTRL + FL_Left},
        {"Button9Click", &TForm1::Button9Click, FL_CTRL + FL_SHIFT + FL_Right},
        {"Button10Click", &TForm1::Button10Click, FL_CTRL + FL_SHIFT + FL_Left},
        {"Button11Click", &TForm1::Button11Click, FL_CTRL + FL_Down},
        {"Button12Click", &TForm1::Button12Click, FL_CTRL + FL_Up},
        {"Button13Click", &TForm1::Button13Click, FL_CTRL + FL_SHIFT + FL_Down},
        {"Button14Click", &TForm1::Button14Click, FL_CTRL + FL_SHIFT + FL_Up},
        {"Button15Click", &TForm1::Button15Click, FL_CTRL + 'b'},
        {"Button16Click", &TForm1::Button16Click, FL_CTRL + 'k'},
        {"Button17Click", &TForm1::Button17Click, FL_CTRL + FL_SHIFT + 'k'},
        {"Button18Click", &TForm1::Button18Click, FL_CTRL + 's'},
        {"Button20Click", &TForm1::Button20Click, FL_CTRL + 'e'},
        {"Button21Click", &TForm1::Button21Click, FL_CTRL + FL_Home},
        {"Button22Click", &TForm1::Button22Click, FL_CTRL + FL_End},
        {"open_mask_editor", &TForm1::open_mask_editor, FL_CTRL + FL_SHIFT + 'm'},
    };
    // With equal sizes and one match for each handler listed, the table has no room for a row
    // missing from this list: the 20 different handlers use up its 20 rows.
    ASSERT_EQ(std::size(cases), kMenuOperations.size());
    for (const Case& c : cases) {
        int found = 0;
        for (const MenuOperation& op : kMenuOperations) {
            if (op.handler != c.handler) continue;
            ++found;
            EXPECT_EQ(op.shortcut, c.shortcut) << c.name;
        }
        // Needed beside the shortcut check, which never runs when no row matches: 0 means a lost
        // handler, 2 one listed twice.
        EXPECT_EQ(found, 1) << c.name;
    }
}

TEST(MenuOperations, LabelsAreDistinctAndFreeOfFltkMarkup) {
    std::set<std::string> labels;
    for (const MenuOperation& op : kMenuOperations) {
        const std::string label = op.label;
        // insert() gives false in second for a label already in the set, so a duplicate fails at
        // its second row.
        EXPECT_TRUE(labels.insert(label).second) << label;
        // "&" would underline an accelerator and "@" start a symbol; a label stays plain text.
        EXPECT_EQ(label.find_first_of("&@"), std::string::npos) << label;
        EXPECT_FALSE(label.empty());
    }
}

}  // namespace
}  // namespace vb
