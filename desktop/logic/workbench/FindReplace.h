// Find and replace over a workbench table. Matching is case-sensitive on the cell text; an
// empty search text never matches.
#pragma once

#include <QString>

#include <optional>

#include "logic/workbench/CellTable.h"

namespace workbench {

inline const QString kNotFoundText = QStringLiteral("문자열을 찾지 못했습니다!!");

// "총 N건의 문자열을 변경하였습니다."
QString replacedCountText(int cells);

enum class FindRange { AllCells, CurrentRow, CurrentColumn, SelectedCell };
enum class FindDirection { Forward, Backward };

// Columns searched: 1 to the last visible column (the failure grid's hidden column is left out).
int lastSearchColumn(const CellTable &table);

// The first matching cell in search order from `current` (see the find window's ranges):
//   all cells, forward: right of the current cell to the row's end, then each following row
//     from column 1; backward: from the last row up, each row from its last column, always from
//     the bottom of the table;
//   current row: the columns right (forward) or left (backward, right to left) of the current one;
//   current column: the rows below (forward) or above (backward, bottom up);
//   selected cell: the current cell only.
std::optional<CellPos> findText(const CellTable &table, const QString &text, FindRange range,
                                FindDirection direction, CellPos current);

// Replaces every occurrence in one cell; true when the cell changed.
bool replaceInCell(CellTable &table, CellPos cell, const QString &from, const QString &to);
// Replaces every occurrence in every data cell; returns the number of cells changed.
int replaceAll(CellTable &table, const QString &from, const QString &to);

}  // namespace workbench
