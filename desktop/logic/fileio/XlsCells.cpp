#include "logic/fileio/XlsCells.h"

#include <cmath>
#include <cstring>

#include "logic/fileio/XlsxParts.h"

namespace fileio {
namespace {

constexpr quint16 kWorksheet = 0;  // BOUNDSHEET's sheet type

QString errorText(quint8 code) {
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

QString booleanText(quint8 value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// An RK number: 30 bits of a signed integer or of a double's top bits, over 100 when flagged.
double rkNumber(quint32 rk) {
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

// The value cells of one worksheet substream, record by record.
class SheetReader {
public:
    SheetReader(const QList<QString> &shared, ByteStrings byteStrings) : shared_(shared), byteStrings_(byteStrings) {}
    // Takes one record at the worksheet's own level; false at damage.
    bool take(const BiffRecord &r);
    XlsSheetCells result;

private:
    bool add(const char *fields, XlsCell cell);
    bool add(quint32 row, quint32 column, quint16 xf, XlsCell &cell);
    static XlsCell numberCell(double value) {
        XlsCell cell;
        cell.isNumber = true;
        cell.number = value;
        return cell;
    }
    bool number(const char *fields, double value) { return add(fields, numberCell(value)); }
    bool text(const char *fields, const QString &value) {
        XlsCell cell;
        cell.text = value;
        return add(fields, cell);
    }
    bool formula(const BiffRecord &r);

    const QList<QString> &shared_;
    ByteStrings byteStrings_;
    quint32 rowsEnd_ = 65536;
    quint32 columnsEnd_ = kMaxSheetColumns;
    qsizetype pendingString_ = -1;  // the formula cell whose text the next STRING record holds
};

// Adds `cell` at the row, column and style of `fields` (the first six bytes of a cell record).
bool SheetReader::add(const char *fields, XlsCell cell) { return add(fileio::u16(fields), fileio::u16(fields + 2), fileio::u16(fields + 4), cell); }

bool SheetReader::add(quint32 row, quint32 column, quint16 xf, XlsCell &cell) {
    if (row >= rowsEnd_ || column >= columnsEnd_) return false;
    cell.row = quint16(row);
    cell.column = quint16(column);
    cell.xf = xf;
    result.cells.append(std::move(cell));
    pendingString_ = -1;
    return true;
}

bool SheetReader::formula(const BiffRecord &r) {
    if (r.data.size() < 14) return false;
    const char *d = r.data.data();
    if (fileio::u16(d + 12) != 0xFFFF) return number(d, biffDouble(d + 6));
    switch (quint8(d[6])) {
    case 0:  // a string, in the STRING record that follows
        if (!text(d, QString())) return false;
        pendingString_ = result.cells.size() - 1;  // set after add(), which clears it
        return true;
    case 1: return text(d, booleanText(quint8(d[8])));
    case 2: return text(d, errorText(quint8(d[8])));
    default: return true;  // an empty string
    }
}

bool SheetReader::take(const BiffRecord &r) {
    const char *d = r.data.data();
    const qsizetype size = r.data.size();
    switch (r.type) {
    case biff::kDimensions:
        if (size < 12) return false;
        rowsEnd_ = std::min<quint32>(fileio::u32(d + 4), 65536);
        columnsEnd_ = std::min<quint32>(fileio::u16(d + 10), kMaxSheetColumns);
        return true;
    case biff::kNumber: return size >= 14 && number(d, biffDouble(d + 6));
    case biff::kRk: return size >= 10 && number(d, rkNumber(fileio::u32(d + 6)));
    case biff::kMulRk: {
        // row, first column, then (style, RK) per cell, then the last column.
        if (size < 12) return false;
        for (qsizetype k = 0; 4 + 6 * k + 6 <= size - 2; ++k) {
            XlsCell cell = numberCell(rkNumber(fileio::u32(d + 6 + 6 * k)));
            if (!add(fileio::u16(d), quint32(fileio::u16(d + 2) + k), fileio::u16(d + 4 + 6 * k), cell)) return false;
        }
        return true;
    }
    case biff::kLabelSst: {
        if (size < 10) return false;
        const quint32 index = fileio::u32(d + 6);
        return index < quint32(shared_.size()) && text(d, shared_[index]);
    }
    case biff::kLabel: {
        if (size < 6) return false;
        BiffCursor cursor(r, 6);
        QString value;
        return cursor.string(2, byteStrings_, value) && text(d, value);
    }
    case biff::kBoolErr:
        if (size < 8) return false;
        return text(d, d[7] ? errorText(quint8(d[6])) : booleanText(quint8(d[6])));
    case biff::kFormula: return formula(r);
    case biff::kString: {
        if (pendingString_ < 0) return true;
        BiffCursor cursor(r);
        QString value;
        if (!cursor.string(2, byteStrings_, value)) return false;
        result.cells[pendingString_].text = value;
        pendingString_ = -1;
        return true;
    }
    default: return true;
    }
}

}  // namespace

bool XlsCells::read(QByteArrayView stream) {
    stream_ = stream;
    BiffWalker walker(stream, 0);
    BiffRecord r;
    if (!walker.next(r) || r.type != biff::kBof || r.data.size() < 4 || fileio::u16(r.data.data()) != biff::kBiff8)
        return false;
    while (walker.next(r)) {
        const char *d = r.data.data();
        switch (r.type) {
        case biff::kEof: return true;
        case biff::kCodePage:
            if (r.data.size() >= 2) byteStrings_ = fileio::u16(d) == 949 ? ByteStrings::Cp949 : ByteStrings::Latin1;
            break;
        case biff::kBoundSheet: {
            if (r.data.size() < 6) return false;
            BiffCursor cursor(r, 6);
            QString name;
            if (!cursor.string(1, byteStrings_, name)) return false;
            if (quint8(d[5]) == kWorksheet) sheets_.append({name, qsizetype(fileio::u32(d))});
            break;
        }
        case biff::kSst:
            if (!readSharedStrings(r)) return false;
            break;
        default: break;
        }
    }
    return false;  // the globals end without their EOF
}

// The shared-string table: a count of unique strings, then the strings, split across CONTINUE
// records. A table that ends between strings keeps those it has; one cut inside a string is damaged.
bool XlsCells::readSharedStrings(const BiffRecord &record) {
    if (record.data.size() < 8) return false;
    const quint32 unique = fileio::u32(record.data.data() + 4);
    BiffCursor cursor(record, 8);
    QString text;
    for (quint32 i = 0; i < unique && !cursor.atEnd(); ++i) {
        if (!cursor.string(2, byteStrings_, text)) return false;
        shared_.append(text);
    }
    return true;
}

QList<QString> XlsCells::sheetNames() const {
    QList<QString> names;
    for (const Sheet &sheet : sheets_) names.append(sheet.name);
    return names;
}

XlsSheetCells XlsCells::cells(int index) const {
    SheetReader reader(shared_, byteStrings_);
    BiffWalker walker(stream_, sheets_[index].at);
    BiffRecord r;
    // Substreams nest (a chart inside a worksheet): the cells are those of the worksheet's own level.
    int depth = 0;
    bool whole = false;
    while (!whole && walker.next(r)) {
        if (depth == 0 && r.type != biff::kBof) break;
        if (r.type == biff::kBof) {
            ++depth;
        } else if (r.type == biff::kEof) {
            whole = --depth == 0;
        } else if (depth == 1 && !reader.take(r)) {
            break;
        }
    }
    reader.result.damaged = !whole;
    return reader.result;
}

}  // namespace fileio
