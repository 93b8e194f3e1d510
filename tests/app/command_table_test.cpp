/*
 * Checks that the command table, the menu and the accelerators agree with each other. The first
 * test gathers the ids of the table in a set and looks up there what the menu and the accelerators
 * send; the second walks the menu and recomputes the title position of each item.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/command_dispatch.h"
#include "app/command_table.h"
#include "resources/menu_resource.h"

namespace zepo {
namespace {

TEST(CommandTable, EveryIdHasOneEntryWithAHandler) {
    std::set<int> seen;
    for (const CommandEntry& c : commandTable()) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(seen.insert(c.id).second) << "listed twice";
        EXPECT_NE(c.handler, nullptr);
        // Compares addresses: the lookup must return this very entry, not an equal one.
        EXPECT_EQ(findCommand(c.id), &c);
    }
    for (const MenuEntry& e : mdiMenu()) {
        if (e.kind != MenuEntry::Kind::Item) continue;
        SCOPED_TRACE(e.text);
        EXPECT_TRUE(seen.count(e.id)) << "menu item without a handler";
    }
    for (const Accelerator& a : acceleratorTable10()) {
        SCOPED_TRACE(a.command);
        EXPECT_TRUE(seen.count(a.command)) << "accelerator without a handler";
    }
    for (int id : {int(CmdWindowEditor), int(CmdWindowPlotter), SC_MINIMIZE, SC_CLOSE,
                   SC_NEXTWINDOW, SC_RESTORE})
        EXPECT_TRUE(seen.count(id)) << id;
    EXPECT_EQ(findCommand(CmdStartUp), nullptr);  // the frame's own, before any table
    EXPECT_EQ(findCommand(503), nullptr);
}

TEST(CommandTable, AMenuItemHighlightsTheTitleItStandsUnder) {
    int title = -1;
    int depth = 0;
    for (const MenuEntry& e : mdiMenu()) {
        switch (e.kind) {
            case MenuEntry::Kind::Popup:
                // Only a popup at depth 0 is a new title. A nested popup just raises the depth, so
                // its items still count for the title around it.
                if (depth++ == 0) ++title;
                break;
            case MenuEntry::Kind::End:
                --depth;
                break;
            case MenuEntry::Kind::Item: {
                SCOPED_TRACE(e.text);
                EXPECT_EQ(menuTitlePosition(e.id), title);
                break;
            }
            case MenuEntry::Kind::Separator:
                break;
        }
    }
    EXPECT_EQ(title, TitleMessen);
}

}  // namespace
}  // namespace zepo
