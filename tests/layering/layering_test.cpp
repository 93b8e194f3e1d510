/*
 * Turns include lines and a table of folder floors into two maps and runs three checkers over
 * them, each returning its faults as lines of text. readSourceTree and readEdgeTable fill the
 * maps; layeringFaults joins the results of climbingTableLines, forbiddenFolderEdges and
 * qtInCoreFiles, and an empty list means that the rules hold. One test applies this to the real
 * tree on disk. The other feeds the same checkers small trees held in strings, one of them sound
 * and the others each breaking a single rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The include graph of src/ and tools/zepo_sim held to the floors of the folders: only the edges of
// allowed_edges.txt beside this file, never an include of a higher floor (nor a line of the table
// that would allow one), and no Qt in a core file, neither directly nor through a header. Reading
// the include lines instead of relying on the compiler keeps the Qt rule independent of where a
// distribution puts the Qt headers.

namespace zepo {
namespace {

namespace fs = std::filesystem;

// Relative to the source root; it serves both to open the table and to name it in the fault
// messages.
const char* const kTableName = "tests/layering/allowed_edges.txt";

struct Include {
    // Counted from 1, so that "path:line" in a fault matches an editor.
    int line = 0;
    std::string path;  // as written between the quotes or brackets
};

struct SourceFile {
    std::string path;  // from the source root: "src/table/data_table.h"
    std::vector<Include> includes;
};

struct FloorRow {
    int floor = 0;
    // Set by "*" in the table. It replaces the list of folders but does not lift the ban on higher
    // floors.
    bool anyFolder = false;
    std::set<std::string> mayInclude;
};

using SourceTree = std::map<std::string, SourceFile>;
using EdgeTable = std::map<std::string, FloorRow>;

// "#include <x>" or "  #  include "x"": the path, or "" for any other line.
std::string includedPath(const std::string& text) {
    // For #include "a.h" the '#' is at 0, the opening quote at 9 and the closing one at 13, so the
    // result is the 3 characters from 10 on. A line that starts with // fails at the first test.
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos || text[i] != '#') return "";
    i = text.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || text.compare(i, 7, "include") != 0) return "";
    i = text.find_first_not_of(" \t", i + 7);
    // Also turns away #include MACRO and #include_next, where no quote or bracket follows the
    // seven letters.
    if (i == std::string::npos || (text[i] != '<' && text[i] != '"')) return "";
    size_t end = text.find(text[i] == '<' ? '>' : '"', i + 1);
    return end == std::string::npos ? "" : text.substr(i + 1, end - i - 1);
}

// The lines are taken as plain text without running the preprocessor, so an include inside an #if
// block counts whatever its condition.
std::vector<Include> readIncludes(std::istream& in) {
    std::vector<Include> includes;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::string path = includedPath(text);
        if (!path.empty()) includes.push_back({line, path});
    }
    return includes;
}

EdgeTable readEdgeTable(std::istream& in) {
    EdgeTable table;
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream words(text);
        FloorRow row;
        std::string folder;
        // A line that does not begin with a number and a folder is skipped without a message.
        if (!(words >> row.floor >> folder)) continue;
        for (std::string to; words >> to;) {
            if (to == "*") {
                row.anyFolder = true;
            } else {
                row.mayInclude.insert(to);
            }
        }
        // Assignment, not a merge: a later line for the same folder replaces the earlier one
        // completely. The made-up trees below use this to change one row.
        table[folder] = row;
    }
    return table;
}

// "src/table/x.h" -> "table", "src/main.cpp" -> "main.cpp", "tools/zepo_sim/main.cpp" ->
// "tools/zepo_sim".
std::string folderOf(const std::string& path) {
    if (path.rfind("src/", 0) == 0) {
        std::string rest = path.substr(4);
        // Without a slash find returns npos and substr keeps the whole rest, which is how a file
        // directly in src/ becomes a folder of its own with its own line in the table.
        return rest.substr(0, rest.find('/'));
    }
    return path.substr(0, path.rfind('/'));
}

// Shell files are the ones allowed to include Qt. Only the name without its extension decides, so
// a header and its source are judged alike, and the folder plays no part: platform/qt_canvas.h is
// shell, platform/canvas.h is core.
bool isShellFile(const std::string& path) {
    std::string stem = fs::path(path).stem().string();
    auto endsWith = [&](const std::string& tail) {
        return stem.size() >= tail.size() &&
               stem.compare(stem.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith("_window") || endsWith("_dialog") || stem.rfind("qt_", 0) == 0;
}

// <QString>, <QtCore/QString>, <qt6/QtWidgets/QWidget>, however the include path is set up.
bool isQtInclude(const std::string& include) {
    if (!include.empty() && include[0] == 'Q') return true;
    // Only the start of the path is looked at. A project header such as "platform/qt_canvas.h"
    // begins with its folder and is therefore not taken for Qt.
    return include.size() >= 2 && (include[0] == 'q' || include[0] == 'Q') &&
           (include[1] == 't' || include[1] == 'T');
}

// The file of the tree an include names, or "" for a system header. Project includes are written
// from src/; a tool may also include its own files by their name.
std::string resolve(const SourceTree& tree, const std::string& from, const std::string& include) {
    // src/ is tried first and wins if both exist. The second form helps only tools: for a file in
    // src/table folderOf gives "table", and no key of the tree starts with that.
    for (const std::string& candidate : {"src/" + include, folderOf(from) + "/" + include}) {
        if (tree.count(candidate)) return candidate;
    }
    return "";
}

std::string where(const SourceFile& file, const Include& include) {
    return file.path + ":" + std::to_string(include.line) + ": ";
}

// Every file reachable from `starts` through project includes, each with the file it was reached
// from.
std::map<std::string, std::string> reachable(const SourceTree& tree,
                                             const std::vector<std::string>& starts) {
    // Doubles as the set of visited files. A file is entered when it is queued, so include cycles
    // end and each file keeps the first parent found; a start has "" as its parent. Since the
    // search is breadth-first, the chain back to a start is a shortest one.
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue;
    for (const std::string& s : starts) {
        cameFrom[s] = "";
        queue.push_back(s);
    }
    while (!queue.empty()) {
        // at() throws for an unknown path, so the starts must be files of the tree; later entries
        // come from resolve and are in it.
        const SourceFile& file = tree.at(queue.front());
        queue.pop_front();
        for (const Include& inc : file.includes) {
            std::string target = resolve(tree, file.path, inc.path);
            if (target.empty() || cameFrom.count(target)) continue;
            cameFrom[target] = file.path;
            queue.push_back(target);
        }
    }
    return cameFrom;
}

// Walks the parents from the file back to its start, putting each in front, so the chain reads in
// include order. The file must be a key of cameFrom, or at() throws.
std::string chainTo(const std::map<std::string, std::string>& cameFrom, std::string file) {
    std::string chain = file;
    while (!cameFrom.at(file).empty()) {
        file = cameFrom.at(file);
        chain = file + " -> " + chain;
    }
    return chain;
}

// The folder must have a line in the table, or at() throws; callers look it up first.
std::string floorOf(const EdgeTable& table, const std::string& folder) {
    return folder + " (floor " + std::to_string(table.at(folder).floor) + ")";
}

// The table itself keeps the floors: a line names only folders of its own floor or below.
std::vector<std::string> climbingTableLines(const EdgeTable& table) {
    std::vector<std::string> faults;
    for (const auto& [folder, row] : table) {
        for (const std::string& to : row.mayInclude) {
            auto target = table.find(to);
            if (target == table.end()) {
                faults.push_back(std::string(kTableName) + ": " + folder + " may include " + to +
                                 ", which has no line");
            } else if (target->second.floor > row.floor) {
                faults.push_back(std::string(kTableName) + ": " + floorOf(table, folder) +
                                 " may include " + floorOf(table, to) + ", a higher floor");
            }
        }
    }
    return faults;
}

// Checks each include in a fixed order: does it name a file, does it stay in its folder, does it
// climb, is it listed. The first answer settles it, so one include gives at most one fault.
std::vector<std::string> forbiddenFolderEdges(const SourceTree& tree, const EdgeTable& table) {
    std::vector<std::string> faults;
    for (const auto& [path, file] : tree) {
        const std::string from = folderOf(path);
        auto row = table.find(from);
        if (row == table.end()) {
            faults.push_back(path + ": folder " + from + " has no line in " + kTableName);
            continue;
        }
        for (const Include& inc : file.includes) {
            std::string target = resolve(tree, path, inc.path);
            if (target.empty()) {
                // A quoted include that names no file of the tree would escape every rule.
                if (!fs::path(inc.path).has_parent_path()) continue;
                std::string head = inc.path.substr(0, inc.path.find('/'));
                if (table.count(head)) {
                    faults.push_back(where(file, inc) + "\"" + inc.path + "\" is no file of src/");
                }
                continue;
            }
            const std::string to = folderOf(target);
            if (to == from) continue;
            // Even a floor that may include anything never reaches up.
            if (table.count(to) && table.at(to).floor > row->second.floor) {
                faults.push_back(where(file, inc) + floorOf(table, from) + " -> " +
                                 floorOf(table, to) + " (\"" + inc.path +
                                 "\") includes a higher floor");
                continue;
            }
            if (row->second.anyFolder || row->second.mayInclude.count(to)) continue;
            faults.push_back(where(file, inc) + from + " -> " + to + " (\"" + inc.path +
                             "\") is not an allowed edge in " + kTableName);
        }
    }
    return faults;
}

// The result points into file.includes and is valid only as long as the file is; nullptr means no
// Qt.
const Include* firstQtInclude(const SourceFile& file) {
    for (const Include& inc : file.includes) {
        if (isQtInclude(inc.path)) return &inc;
    }
    return nullptr;
}

std::vector<std::string> qtInCoreFiles(const SourceTree& tree) {
    std::vector<std::string> faults;
    for (const auto& [path, file] : tree) {
        if (isShellFile(path)) continue;
        for (const Include& inc : file.includes) {
            if (isQtInclude(inc.path)) {
                faults.push_back(where(file, inc) + "core file includes <" + inc.path + ">");
            }
        }
        // A core header with Qt is a fault of its own; here only the way through a shell header.
        const auto cameFrom = reachable(tree, {path});
        // Goes by path order, not by distance, so the way reported is the one to the first shell
        // header with Qt in the alphabet.
        for (const auto& [reached, parent] : cameFrom) {
            const Include* qt = isShellFile(reached) ? firstQtInclude(tree.at(reached)) : nullptr;
            if (!qt) continue;
            faults.push_back(path + ": core file reaches <" + qt->path + "> through " +
                             chainTo(cameFrom, reached) + ":" + std::to_string(qt->line));
            break;  // one way per core file is enough to find it
        }
    }
    return faults;
}

std::vector<std::string> layeringFaults(const SourceTree& tree, const EdgeTable& table) {
    std::vector<std::string> faults = climbingTableLines(table);
    // Both checkers run even if the table itself has faults, so one run shows everything.
    for (auto more : {forbiddenFolderEdges(tree, table), qtInCoreFiles(tree)}) {
        faults.insert(faults.end(), more.begin(), more.end());
    }
    return faults;
}

SourceTree readSourceTree(const fs::path& root) {
    SourceTree tree;
    for (const char* top : {"src", "tools/zepo_sim"}) {
        // The directory iterator would throw on a missing folder.
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // The generic form has forward slashes on every platform, and the rules above split
            // paths at '/'.
            std::string path = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            tree[path] = {path, readIncludes(in)};
        }
    }
    return tree;
}

TEST(Layering, SourceTreeKeepsTheFloors) {
    const fs::path root = ZEPO_SOURCE_DIR;
    std::ifstream tableFile(root / kTableName);
    ASSERT_TRUE(tableFile) << kTableName;
    const EdgeTable table = readEdgeTable(tableFile);
    const SourceTree tree = readSourceTree(root);
    // An empty tree has no include to object to and would pass, so a file known to exist must have
    // been read.
    ASSERT_TRUE(tree.count("src/state/app_state.h")) << "source tree not found under " << root;
    // Each fault becomes a failure of its own and does not stop the test, so all are listed
    // together.
    for (const std::string& fault : layeringFaults(tree, table))
        ADD_FAILURE() << fault;
}

// The rules on small made-up trees: each fault is found, and a sound tree has none.
TEST(Layering, EachRuleFindsItsFault) {
    const std::string tableText =
        "1 platform\n"
        "2 model     platform\n"
        "3 state     platform  model\n"
        "4 table     platform model state\n"
        "4 stats     platform state\n"
        "5 app       *\n";

    struct Case {
        const char* name;
        std::map<std::string, std::string> files;  // path -> text
        std::string expected;                      // part of the only fault; "" for none
        std::string tableLine = "";                // replaces or adds a line of the table
    };
    // The base for the other trees. It already holds forms that must not be reported: Qt in shell
    // files, a system header, and blanks around the '#'.
    const std::map<std::string, std::string> sound = {
        {"src/platform/canvas.h", "#pragma once\n#include <cstdint>\n"},
        {"src/platform/qt_canvas.h", "#include <QPainter>\n#include \"platform/canvas.h\"\n"},
        {"src/model/data_table.h", "#include \"platform/canvas.h\"\n"},
        {"src/table/editor_commands.cpp", "#include \"state/app_state.h\"\n"},
        {"src/state/app_state.h", "#include \"model/data_table.h\"\n"},
        {"src/stats/regression.cpp", " #  include \"state/app_state.h\"\n"},
        {"src/app/frame_window.cpp", "#include <QMainWindow>\n#include \"platform/qt_canvas.h\"\n"},
    };
    // Works on a copy of the sound tree, replacing the text of paths it has and adding those it
    // lacks, so each case differs only by its own change.
    auto with = [&](std::map<std::string, std::string> changes) {
        std::map<std::string, std::string> files = sound;
        for (auto& [path, text] : changes)
            files[path] = text;
        return files;
    };
    const std::vector<Case> cases = {
        {"sound tree", sound, ""},
        {"lateral edge not in the table",
         with({{"src/stats/regression.cpp",
                "#include \"state/app_state.h\"\n#include \"table/x.h\"\n"},
               {"src/table/x.h", ""}}),
         "src/stats/regression.cpp:2: stats -> table (\"table/x.h\") is not an allowed edge"},
        {"platform includes nothing above it",
         with({{"src/platform/canvas.h", "#include \"model/data_table.h\"\n"}}),
         "src/platform/canvas.h:1: platform (floor 1) -> model (floor 2) (\"model/data_table.h\") "
         "includes a higher floor"},
        {"any folder, but never a higher floor",
         with({{"src/app/frame_window.cpp", "#include \"main.cpp\"\n"}, {"src/main.cpp", ""}}),
         "src/app/frame_window.cpp:1: app (floor 5) -> main.cpp (floor 6)", "6 main.cpp app"},
        {"table line that climbs", sound,
         "stats (floor 4) may include app (floor 5), a higher floor", "4 stats platform state app"},
        {"table line naming no folder", sound, "stats may include gone, which has no line",
         "4 stats platform state gone"},
        {"folder missing from the table", with({{"src/simulators/box.h", ""}}),
         "src/simulators/box.h: folder simulators has no line"},
        {"include of no file", with({{"src/model/data_table.h", "#include \"model/gone.h\"\n"}}),
         "src/model/data_table.h:1: \"model/gone.h\" is no file of src/"},
        {"record header includes a higher floor",
         with({{"src/model/data_table.h",
                "#include \"platform/canvas.h\"\n"
                "#include \"state/dialog_runner.h\"\n"},
               {"src/state/dialog_runner.h", ""}}),
         "src/model/data_table.h:2: model (floor 2) -> state (floor 3) (\"state/dialog_runner.h\") "
         "includes a higher floor"},
        {"Qt include in a core file",
         with({{"src/model/data_table.h", "#include <QtCore/QString>\n"}}),
         "src/model/data_table.h:1: core file includes <QtCore/QString>"},
        {"Qt through a lower-case path",
         with({{"src/platform/canvas.h", "#include <qt6/QtGui/QColor>\n"}}),
         "src/platform/canvas.h:1: core file includes <qt6/QtGui/QColor>"},
        {"Qt reached through a shell header",
         with({{"src/stats/regression.cpp", "#include \"platform/qt_canvas.h\"\n"}}),
         "src/stats/regression.cpp: core file reaches <QPainter> through src/stats/regression.cpp "
         "-> "
         "src/platform/qt_canvas.h:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra line comes last and so overrides the row of the same folder; without one, this
        // only adds an empty line, which is skipped.
        std::istringstream text(tableText + c.tableLine + "\n");
        const EdgeTable table = readEdgeTable(text);
        SourceTree tree;
        for (const auto& [path, text] : c.files) {
            std::istringstream in(text);
            tree[path] = {path, readIncludes(in)};
        }
        std::vector<std::string> faults = layeringFaults(tree, table);
        if (c.expected.empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        // Exactly one fault is required, so a rule that reports the same include twice, or a
        // second rule that objects too, fails the case. The message may meet an empty list here,
        // hence the test before front().
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults.front());
        EXPECT_NE(faults[0].find(c.expected), std::string::npos) << faults[0];
    }
}

}  // namespace
}  // namespace zepo
