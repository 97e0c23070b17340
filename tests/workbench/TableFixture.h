// Small address lists written as text: rows separated by "|", cells by ",".
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "logic/workbench/CellTable.h"

namespace wbfx {

// Fills columns from `firstColumn` of rows 1.. with "a,b|c,d"; the table keeps its row count
// unless the text has more rows.
inline void fill(workbench::CellTable &table, const QString &text, int firstColumn = 1) {
    const QStringList lines = text.split(QLatin1Char('|'));
    if (table.rowCount() < lines.size()) table.setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList cells = lines[r].split(QLatin1Char(','));
        for (int c = 0; c < cells.size(); ++c) table.setCell(r + 1, firstColumn + c, cells[c]);
    }
}

// Column `column` of rows first..last joined by ",".
inline std::string column(const workbench::CellTable &table, int column, int first, int last) {
    QStringList out;
    for (int r = first; r <= last; ++r) out << table.cell(r, column);
    return out.join(QLatin1Char(',')).toStdString();
}

inline std::string u8(const QString &s) { return s.toStdString(); }

}  // namespace wbfx
