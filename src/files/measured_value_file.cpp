#include "files/measured_value_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "files/atomic_write.h"
#include "files/decimal_number.h"
#include "files/file_commands.h"
#include "files/file_reader.h"
#include "files/native_path.h"
#include "platform/text_encoding.h"
#include "platform/utf8_path.h"
#include "platform/wait_cursor.h"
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

bool startsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

/// "inf", "infinity" and "nan" with an optional sign, in any case, as "%lg" writes them and
/// "%lf" reads them back.
bool scanNonFinite(std::string_view token, double& value) {
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    double magnitude;
    if (startsWithIgnoringCase(token, "inf"))
        magnitude = std::numeric_limits<double>::infinity();
    else if (startsWithIgnoringCase(token, "nan"))
        magnitude = std::numeric_limits<double>::quiet_NaN();
    else
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

std::string columnNameOf(const Column& column) {
    return std::string(column.name, strnlen(column.name, 10));
}

/// The name as the file dialog's initial name of an export: the column's name is cp1252.
std::filesystem::path exportFileName(const Column& column) {
    return pathFromUtf8(cp1252ToUtf8(Cp1252View(columnNameOf(column))));
}

/// The process's working directory, where the first import opens.
std::filesystem::path workingDirectory() {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path() : here;
}

/// The name up to its first '.' (cp1252, as the column shows it); the default column name
/// when that leaves nothing.
std::string columnNameFromFileTitle(const std::filesystem::path& title, int column) {
    const std::string shown = shownPath(title);
    const std::string name = shown.substr(0, shown.find('.'));
    return name.empty() ? std::string(defaultColumnName(column)) : name;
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
        if (scanDecimal(token, pos, value) || scanNonFinite(token, value)) values[i] = value;
    }
    return count;
}

bool writeDat(AppState& app, const std::filesystem::path& path) {
    if (!app.table) return false;
    const Column& column = (*app.table)[app.editor.currentColumn];
    if (column.count <= 0) return false;
    return static_cast<bool>(writeFileAtomically(path, formatMeasuredValues(column)));
}

int readDat(AppState& app, int column, const std::filesystem::path& path, ReadFailure* failure) {
    if (failure) *failure = ReadFailure::None;
    if (!app.table) return 0;
    TextFileSource source(path);
    if (!source.isOpen()) {
        if (failure) *failure = source.failure();
        return 0;
    }
    double(&values)[kMaxRows] = (*app.table)[column].values;
    double before[kMaxRows];
    std::copy(std::begin(values), std::end(values), before);
    const int count = readMeasuredValues(source, values);
    if (source.failure() == ReadFailure::None) return count;
    // A file that failed part-way gives nothing: the column keeps what it held.
    std::copy(std::begin(before), std::end(before), values);
    if (failure) *failure = source.failure();
    return 0;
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
    kept->initialName = exportFileName(column);  // with the default extension: "A.DAT"
    const std::optional<std::filesystem::path> chosen = app.desktop.chooseFile(*kept);
    if (!chosen) return false;
    if (fileExists(*chosen) && !askAboutFile(app, *chosen, "überschrieben werden?")) return false;
    WaitCursor waiting(app.desktop);
    const bool written = writeDat(app, *chosen);
    waiting.end();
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
    const std::optional<std::filesystem::path> chosen = app.desktop.chooseFile(*kept);
    if (!chosen) return false;

    WaitCursor waiting(app.desktop);
    const std::filesystem::path title = fileTitleOf(*chosen);
    // The next import proposes this file, in its folder.
    kept->initialName = title;
    kept->initialDir = chosen->parent_path();
    const int index = app.editor.currentColumn;
    ReadFailure failure = ReadFailure::None;
    const int count = readDat(app, index, *chosen, &failure);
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
    waiting.end();
    if (failure != ReadFailure::None) reportUnread(app, *chosen, failure);
    return true;
}

}  // namespace zepo
