#pragma once

// The whole table as comma-separated values (RFC 4180, UTF-8, a decimal point), for
// spreadsheets, and such a file read back.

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

/// A header row of the column names, then one row per table row, CR LF after each. Columns
/// X up to the last filled one; a column shorter than the longest gives empty cells below its
/// values, and an empty column between filled ones stays as an empty column so that every
/// column keeps its place. Numbers in their shortest exact form. Empty when no column is filled.
std::string formatTableAsCsv(const DataTable& table);

struct CsvTableResult {
    int16_t count = 0;        ///< rows of column X read; 0 leaves the table untouched
    int columns = 0;          ///< columns of the file that reached the table, 0..7
    bool namesTaken = false;  ///< at least one name of the header row was taken
};

/// Reads a CSV table into the first columns of the table. The first row is the header, whose
/// names become the column names where cp1252 can hold them. Each column
/// takes its numbers from the top down to its first empty or non-numeric cell, at most 1000;
/// the rest of that column is cleared, its marker set for B to F. Columns beyond the seventh
/// are ignored, those the file lacks keep their contents. When column X gets no number,
/// nothing is changed and the count is 0.
CsvTableResult readCsvTable(std::string_view bytes, DataTable& table);

/// The load's view of a CSV file, read as the other data files are (a regular file only, line
/// ends made LF): the rows of X read into the table, 0 when it holds no values or cannot be
/// read, and then failure says why.
TextTableResult readCsvFile(const std::filesystem::path& path, DataTable& table,
                            ReadFailure& failure);

}  // namespace zepo
