#pragma once

// What the league and the team statistics windows share: a list rebuilt for
// every choice with the chosen statistic's columns, kept in its built order,
// the recorded header texts that the CSV writes, and a menu of print and
// export only (no colours, no sorting).

#include "views/table_view_window.h"

#include <string>
#include <vector>

class QComboBox;

class CStatisticsWindow : public CTableViewWindow
{
    Q_OBJECT

public:
    // The menu's texts: "Print <what>" and the submenu "Export <what>".
    CStatisticsWindow(int kind, const std::string& what, QWidget* parent = nullptr);

    const std::vector<std::string>& GetHeaderTexts() const { return m_arrHeaders; }
    // The title line names the chosen statistic; every cell has a blank before it.
    std::string FormatCsv() const override;

protected:
    // "<window title> : <the choice>", the head of the printout and of the CSV.
    virtual std::string GetStatisticTitle() const = 0;
    // The header texts of the column set now shown, for the CSV.
    void RecordHeaders(std::vector<std::string> headers) { m_arrHeaders = std::move(headers); }
    // A drop-down list with that object name.
    QComboBox* MakeChoice(const char* name);

    std::vector<std::string> GetCsvHeaderLines() const override;
    std::vector<CViewMenuEntry> GetMenuEntries() override;
    bool KeepsBuiltOrder() const override { return true; }

private:
    std::string m_strWhat;
    std::vector<std::string> m_arrHeaders;
};
