#pragma once

// Measured-value files (*.DAT): one column of the table, as the count followed by one value a
// line. Export writes the editor's current column; import reads a file into it and names the
// column after the file. Neither touches the point list or the diagram.

#include <filesystem>
#include <string>

#include "files/byte_source.h"
#include "files/file_reader.h"
#include "model/data_table.h"

namespace zepo {

struct AppState;

/// The column as written: the count ("%d"), then its values from row 0 ("%lg", six significant
/// digits), every line ending in CR LF.
std::string formatMeasuredValues(const Column& column);

/// Reads a measured-value file from source into values: a count, then that many numbers, as
/// white-space separated tokens. Row i takes the number at the start of the i-th token after
/// the count ("inf", "-inf" and "nan" too, as the export writes them); a token that does not
/// start with a number, and the rows beyond the end of the
/// input, leave that row's value as it was. Returns the count, cut to 0..1000; 0 when there is
/// no count or it is 0 or negative.
int readMeasuredValues(ByteSource& source, double (&values)[kMaxRows]);

/// Writes the current column to path; false, and nothing written, when the column is empty or
/// the file cannot be written (an old file stays whole).
bool writeDat(AppState& app, const std::filesystem::path& path);
/// Reads path into the values of the table's column; the count read, 0 when the file is no
/// regular file or cannot be read (failure then says why, and the values stay as they were).
int readDat(AppState& app, int column, const std::filesystem::path& path,
            ReadFailure* failure = nullptr);

/// Command 205: the save dialog preset with the column's name, the overwrite question, the
/// write. True when a file was written. An empty column opens no dialog.
bool exportColumn(AppState& app);
/// Command 206: the open dialog, then the file into the current column, which takes the
/// file's name without its extension. True when the dialog was confirmed.
bool importColumn(AppState& app);

}  // namespace zepo
