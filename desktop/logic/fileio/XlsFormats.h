// The number formats of an .xls workbook (BIFF8): the FORMAT and XF records of its globals, so
// that a number cell shows through its style's format ("00000": 06236, dates as dates) as the
// .xlsx reader shows it.
#pragma once

#include <QByteArrayView>
#include <QList>

#include "logic/fileio/CellText.h"

namespace fileio {

class XlsFormats {
public:
    // Reads the globals of the workbook stream `stream` up to their EOF.
    void read(QByteArrayView stream);
    bool date1904() const { return date1904_; }
    // The format of cell style (XF) `xf`; General for a style the workbook does not hold.
    NumberFormat format(int xf) const { return xf >= 0 && xf < byXf_.size() ? byXf_[xf] : NumberFormat{}; }

private:
    bool date1904_ = false;
    QList<NumberFormat> byXf_;
};

}  // namespace fileio
