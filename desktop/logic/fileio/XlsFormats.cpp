/*
 * Maps each cell style (XF) of an .xls workbook to a classified number format and reads the 1904
 * date flag. It scans the globals once, then builds the lookup that format() serves.
 */
#include "logic/fileio/XlsFormats.h"

#include <QHash>
#include <QString>

#include "logic/fileio/BiffRecords.h"

namespace fileio {

void XlsFormats::read(QByteArrayView stream) {
    QHash<int, QString> codes;  // custom format codes by format id
    QList<int> formatIds;       // format id by XF index
    BiffWalker walker(stream, 0);
    BiffRecord r;
    while (walker.next(r) && r.type != biff::kEof) {
        if (r.type == biff::kDateMode && r.data.size() >= 2) {
            date1904_ = fileio::u16(r.data.data()) == 1;
        } else if (r.type == biff::kFormat && r.data.size() >= 2) {
            BiffCursor cursor(r, 2);
            QString code;
            if (cursor.string(2, ByteStrings::Latin1, code)) codes.insert(fileio::u16(r.data.data()), code);
        } else if (r.type == biff::kXf && r.data.size() >= 4) {
            // The XF index is this record's position among the XF records.
            formatIds.append(fileio::u16(r.data.data() + 2));
        }
    }
    QHash<int, NumberFormat> byId;
    byXf_.clear();
    byXf_.reserve(formatIds.size());
    for (const int id : formatIds) {
        // Each format id is classified once and shared by every style that uses it. An id without
        // a FORMAT code is classified with an empty code.
        auto known = byId.constFind(id);
        if (known == byId.constEnd()) known = byId.insert(id, classifyNumberFormat(id, codes.value(id)));
        byXf_.append(*known);
    }
}

}  // namespace fileio
