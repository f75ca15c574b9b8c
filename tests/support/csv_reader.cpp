/*
 * Reads CSV text back into rows in two ways and compares both with the rows a test expects.
 * ReadRfc4180Csv walks the text one character at a time, with a flag for being inside quotes.
 * ReadCsvWithPython writes the text and a small script to a temporary folder, runs python3 through
 * popen and decodes the hex lines the script prints. ExpectCsvReadsBack always runs the local
 * reader; it runs the Python check only when that reader returns rows, so a build without python3
 * checks with the local reader alone.
 */
#include "support/csv_reader.h"

#include "platform/byte_stream.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>

CsvRows ReadRfc4180Csv(const std::string& text)
{
    CsvRows rows;
    std::vector<std::string> row;
    std::string cell;
    // cellStarted is set once a cell has any character or an opening quote. A quote counts as
    // opening only at a cell's start, so a quote later in an unquoted cell is kept as plain text.
    bool inQuotes = false;
    bool cellStarted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c != '"')
                cell += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                cell += text[++i];
            else
                inQuotes = false;
        } else if (c == '"' && !cellStarted) {
            // Marking the cell started keeps an empty quoted cell ("") as a cell when its line
            // ends.
            inQuotes = cellStarted = true;
        } else if (c == ';') {
            row.push_back(cell);
            cell.clear();
            cellStarted = false;
        } else if (c == '\n') {
            // A line with no character gives a row with no cells, while "a;" gives two cells, the
            // second one empty.
            if (!row.empty() || cellStarted)
                row.push_back(cell);
            rows.push_back(row);
            row.clear();
            cell.clear();
            cellStarted = false;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    // Text without a final line break still ends its last row; a final line break adds no extra
    // row.
    if (!row.empty() || cellStarted) {
        row.push_back(cell);
        rows.push_back(row);
    }
    return rows;
}

std::optional<CsvRows> ReadCsvWithPython(const std::string& text)
{
#ifdef QUORLIN_PYTHON3
    // Each row a line of its cells' bytes in hex, joined by ','.
    CTempFolder folder;
    // Reading as latin-1 maps each byte to one character and back. Printing cells in hex keeps
    // line breaks and commas inside cells apart from the output's own separators.
    WriteWholeFile(folder.File("read.py"),
                   "import csv, sys\n"
                   "with open(sys.argv[1], newline='', encoding='latin-1') as f:\n"
                   "    for row in csv.reader(f, delimiter=';'):\n"
                   "        print(','.join(cell.encode('latin-1').hex() for cell in row))\n");
    WriteWholeFile(folder.File("export.csv"), text);
    const std::string command =
        std::string("'") + QUORLIN_PYTHON3 + "' '" + folder.File("read.py") + "' '" + folder.File("export.csv") + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return std::nullopt;
    }
    std::string output;
    std::array<char, 4096> buffer {};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), read);
    // A non-zero exit fails the test, but the rows already read are still decoded and returned.
    EXPECT_EQ(pclose(pipe), 0) << command;
    CsvRows rows;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> row;
        // An empty output line is a row with no cells, as in the local reader.
        if (!line.empty()) {
            // The added ',' keeps a trailing empty cell: the line "61," becomes "61,,", which
            // getline reads as two cells; without it, the last empty cell would be dropped.
            std::istringstream cells(line + ",");
            std::string cell;
            while (std::getline(cells, cell, ','))
                row.push_back(FromHex(cell));
        }
        rows.push_back(row);
    }
    return rows;
#else
    (void)text;
    return std::nullopt;
#endif
}

void ExpectCsvReadsBack(const std::string& text, const CsvRows& rows)
{
    EXPECT_EQ(ReadRfc4180Csv(text), rows) << "read as RFC 4180 does:\n" << text;
    if (const std::optional<CsvRows> python = ReadCsvWithPython(text)) {
        EXPECT_EQ(*python, rows) << "read by Python's csv module:\n" << text;
    }
}
