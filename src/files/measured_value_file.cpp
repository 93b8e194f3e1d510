#include "files/measured_value_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "files/atomic_write.h"
#include "files/decimal_number.h"
#include "files/file_commands.h"
#include "files/native_path.h"
#include "platform/text_encoding.h"
#include "state/app_state.h"
#include "table/editor_painting.h"

namespace zepo {
namespace {

bool isBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// Longer tokens are read by their first bytes; no number needs more.
constexpr std::size_t kTokenLimit = 400;

/// The next white-space separated token; false at the end of the input.
bool nextToken(ByteSource& source, std::string& token) {
    token.clear();
    int c = source.get();
    while (c >= 0 && isBlank(c))
        c = source.get();
    if (c < 0) return false;
    for (; c >= 0 && !isBlank(c); c = source.get())
        if (token.size() < kTokenLimit) token.push_back(static_cast<char>(c));
    return true;
}

std::string columnNameOf(const Column& column) {
    return std::string(column.name, strnlen(column.name, 10));
}

/// The process's working directory in cp1252, where the first import opens.
std::string workingDirectory() {
    std::error_code ec;
    const std::u8string utf8 = std::filesystem::current_path(ec).u8string();
    return ec ? std::string() : utf8ToCp1252(std::string(utf8.begin(), utf8.end()));
}

/// The name up to its first '.'; the default column name when that leaves nothing.
std::string columnNameFromFileTitle(std::string_view title, int column) {
    const std::string_view name = title.substr(0, title.find('.'));
    return name.empty() ? std::string(defaultColumnName(column)) : std::string(name);
}

}  // namespace

std::string formatMeasuredValues(const Column& column) {
    const int count = std::clamp<int>(column.count, 0, kMaxRows);
    std::string out;
    char line[64];
    std::snprintf(line, sizeof line, "%d\r\n", count);
    out += line;
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "%lg\r\n", column.values[i]);
        out += line;
    }
    return out;
}

int readMeasuredValues(ByteSource& source, double (&values)[kMaxRows]) {
    std::string token;
    if (!nextToken(source, token)) return 0;
    std::size_t pos = 0;
    int32_t count = 0;
    // A negative count would become the column's count; the table holds 0 to 1000 rows.
    if (!scanInteger(token, pos, count) || count <= 0) return 0;
    count = std::min<int32_t>(count, kMaxRows);
    for (int i = 0; i < count && nextToken(source, token); ++i) {
        pos = 0;
        double value = 0;
        if (scanDecimal(token, pos, value)) values[i] = value;
    }
    return count;
}

bool writeDat(AppState& app, std::string_view path) {
    if (!app.table) return false;
    const Column& column = (*app.table)[app.editor.currentColumn];
    if (column.count <= 0) return false;
    return writeFileAtomically(path, formatMeasuredValues(column));
}

int readDat(AppState& app, int column, std::string_view path) {
    if (!app.table) return 0;
    std::FILE* file = openForReading(path);
    if (!file) return 0;
    FileByteSource source(file);
    const int count = readMeasuredValues(source, (*app.table)[column].values);
    std::fclose(file);
    return count;
}

bool exportColumn(AppState& app) {
    if (!app.table) return false;
    const Column& column = (*app.table)[app.editor.currentColumn];
    if (column.count == 0) return false;
    const std::string filter = fileTypeList(2);
    if (filter.empty()) return false;
    std::optional<FileDialogRequest>& kept = app.files.exportDialog;
    if (!kept)
        kept = FileDialogRequest{
            FileDialogRequest::Kind::Save, "Export", filter, 1, "", "", "DAT", false};
    kept->initialName = columnNameOf(column);  // with the default extension: "A.DAT"
    const std::optional<std::string> chosen = app.desktop.chooseFile(*kept);
    if (!chosen) return false;
    if (fileExists(*chosen) && !askAboutFile(app, *chosen, "überschrieben werden?")) return false;
    app.desktop.setWaitCursor(true);
    const bool written = writeDat(app, *chosen);
    app.desktop.setWaitCursor(false);
    if (!written) reportUnwritten(app, *chosen);
    return written;
}

bool importColumn(AppState& app) {
    if (!app.table) return false;
    const std::string filter = fileTypeList(2);
    if (filter.empty()) return false;
    std::optional<FileDialogRequest>& kept = app.files.importDialog;
    if (!kept)
        kept = FileDialogRequest{
            FileDialogRequest::Kind::Open, "Import", filter, 1, "", workingDirectory(), "", true};
    const std::optional<std::string> chosen = app.desktop.chooseFile(*kept);
    if (!chosen) return false;

    app.desktop.setWaitCursor(true);
    const std::string_view title = fileTitleOf(*chosen);
    // The next import proposes this file, in its folder.
    kept->initialName = std::string(title);
    kept->initialDir = chosen->substr(0, chosen->size() - title.size());
    const int index = app.editor.currentColumn;
    const int count = readDat(app, index, *chosen);
    // A file that gives nothing leaves the column as it was: emptying it would lose its data
    // to a file that could not be read.
    if (count > 0) {
        Column& column = (*app.table)[index];
        column.count = static_cast<int16_t>(count);
        setColumnName(column, columnNameFromFileTitle(title, index).c_str());
        EditorPainter p(app);
        p.invertCursor();
        if (index == 0)
            p.xColumnFrame();  // X's heading is drawn with its grid
        else
            p.headings();
        p.column(index);
        p.invertCursor();
    }
    app.desktop.setWaitCursor(false);
    return true;
}

}  // namespace zepo
