#pragma once

// The whole table as comma-separated values for spreadsheets, and such a file read back in
// the dialects that spreadsheets write.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_reader.h"
#include "files/text_data_file.h"
#include "model/data_table.h"

namespace zepo {

/// Whether the file name ends in ".csv" (any case): "Laden ..." reads such a file as CSV.
bool isCsvPath(const std::filesystem::path& path);

enum class CsvForm {
    Rfc4180,  ///< commas, a decimal point, UTF-8
    German,   ///< semicolons, a decimal comma, UTF-8 after a byte-order mark: what German
              ///< Excel and LibreOffice open directly
};

/// A header row of the column names, then one row per table row, CR LF after each. Columns
/// X up to the last filled one; a column shorter than the longest gives empty cells below its
/// values, and an empty column between filled ones stays as an empty column so that every
/// column keeps its place. Numbers in their shortest exact form. Empty when no column is filled.
std::string formatTableAsCsv(const DataTable& table, CsvForm form = CsvForm::Rfc4180);

struct CsvTableResult {
    int16_t count = 0;        ///< rows of column X read; 0 leaves the table untouched
    int columns = 0;          ///< columns of the file that reached the table, 0..7
    bool namesTaken = false;  ///< at least one name of the header row was taken
    int rowsInFile = 0;       ///< rows of values in the file, also those beyond 1000
    std::string problem;      ///< cp1252: why the file was refused; empty otherwise
};

/// Reads a CSV table into the table, replacing all of it. The separator (comma, semicolon, tab)
/// and the decimal mark are found from the file, or the separator from Excel's "sep=" line.
/// The first row is the header, whose names become the column names where cp1252 can hold
/// them. Each column takes its numbers from the top down to its first empty cell, at most
/// 1000; markers are set for B to F where they have values. Columns beyond the seventh are
/// ignored; the table's columns, names and markers that the file lacks are cleared. A cell
/// that is no finite number refuses the whole file with the problem named; like a file
/// without values in X it leaves the table untouched and the count 0.
CsvTableResult readCsvTable(std::string_view bytes, DataTable& table);

/// The load's view of a CSV file, read as the other data files are (a regular file only, line
/// ends made LF): the rows of X read into the table, 0 when it holds no values or cannot be
/// read, and then failure or problem says why.
TextTableResult readCsvFile(const std::filesystem::path& path, DataTable& table,
                            ReadFailure& failure);

}  // namespace zepo
