#pragma once

// Reads back what the CSV exports write, as spreadsheets and standard CSV
// readers read it: ';' between cells, RFC 4180 quoting.

#include <optional>
#include <string>
#include <vector>

using CsvRows = std::vector<std::vector<std::string>>;

// A small RFC 4180 reader: a cell that starts with a double quote runs to its
// closing quote, line breaks and ';' included, and "" in it is one quote. An
// empty line is a row without cells.
CsvRows ReadRfc4180Csv(const std::string& text);
// The same text read by Python's csv module, when the build found python3;
// nothing otherwise.
std::optional<CsvRows> ReadCsvWithPython(const std::string& text);

// Expects both readers (Python's when there is one) to read the text as rows.
void ExpectCsvReadsBack(const std::string& text, const CsvRows& rows);
