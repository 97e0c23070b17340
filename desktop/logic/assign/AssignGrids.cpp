/*
 * Blanks failure-grid cells: clearErrData empties every data cell past column 0 and keeps the row
 * count, while resetErrGrid leaves one wholly empty data row.
 */
#include "logic/assign/AssignGrids.h"

#include "logic/rows/AddressRow.h"

namespace assign {

void clearErrData(AssignGrids &grids) {
    for (int row = 1; row < grids.errRowCount(); ++row)
        for (int column = 1; column < rows::kErrColumnCount; ++column) grids.setErrCell(row, column, QString());
}

void resetErrGrid(AssignGrids &grids) {
    grids.setErrRowCount(2);
    for (int column = 0; column < rows::kErrColumnCount; ++column) grids.setErrCell(1, column, QString());
}

}  // namespace assign
