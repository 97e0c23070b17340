#include "logic/fileio/XlsFormats.h"

#include <QFile>

#include "logic/fileio/CompoundFile.h"
#include "logic/fileio/LittleEndian.h"

namespace fileio {
namespace {

// BIFF8 record types.
constexpr quint16 kBof = 0x0809, kEof = 0x000A, kDateMode = 0x0022, kFormat = 0x041E, kXf = 0x00E0,
                  kBoundSheet = 0x0085, kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD, kFormula = 0x0006;
constexpr quint16 kBiff8 = 0x0600;

// One record of the stream: its type and data.
struct BiffRecord {
    quint16 type = 0;
    const char *data = nullptr;
    qsizetype size = 0;
};

// Steps through the records from `at`; false at the end of the stream.
bool nextRecord(const QByteArray &stream, qsizetype &at, BiffRecord &record) {
    if (at + 4 > stream.size()) return false;
    record.type = u16(stream.constData() + at);
    record.size = u16(stream.constData() + at + 2);
    record.data = stream.constData() + at + 4;
    if (at + 4 + record.size > stream.size()) return false;
    at += 4 + record.size;
    return true;
}

// A string of `count` characters at `p` with its flag byte before it: one byte (Latin-1) or two
// (UTF-16) each; `size` bytes are available from the flag byte on.
QString biffString(const char *flag, qsizetype size, int count) {
    if (size < 1) return {};
    const auto flags = static_cast<unsigned char>(*flag);
    qsizetype at = 1;
    if (flags & 0x08) at += 2;  // rich text: a run count
    if (flags & 0x04) at += 4;  // East Asian phonetic data: its size
    const bool wide = flags & 0x01;
    const qsizetype bytes = qsizetype(count) * (wide ? 2 : 1);
    if (at + bytes > size) return {};
    if (wide) {
        QString text(count, Qt::Uninitialized);
        for (int i = 0; i < count; ++i) text[i] = QChar(u16(flag + at + 2 * i));
        return text;
    }
    return QString::fromLatin1(flag + at, count);
}

}  // namespace

bool XlsFormats::read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray stream = compoundStream(file.readAll(), QStringLiteral("Workbook"));
    qsizetype at = 0;
    BiffRecord bof;
    if (!nextRecord(stream, at, bof) || bof.type != kBof || bof.size < 4 || u16(bof.data) != kBiff8) return false;
    readGlobals(stream);
    for (const SheetStart &sheet : sheetStarts_) readSheet(stream, sheet.at, sheet.name);
    return true;
}

void XlsFormats::readGlobals(const QByteArray &stream) {
    qsizetype at = 0;
    BiffRecord r;
    while (nextRecord(stream, at, r) && r.type != kEof) {
        if (r.type == kDateMode && r.size >= 2) {
            date1904_ = u16(r.data) == 1;
        } else if (r.type == kFormat && r.size >= 5) {
            codes_.insert(u16(r.data), biffString(r.data + 4, r.size - 4, u16(r.data + 2)));
        } else if (r.type == kXf && r.size >= 4) {
            xfFormats_.append(u16(r.data + 2));
        } else if (r.type == kBoundSheet && r.size >= 8) {
            const int count = static_cast<unsigned char>(r.data[6]);
            sheetStarts_.append({biffString(r.data + 7, r.size - 7, count), qsizetype(u32(r.data))});
        }
    }
}

void XlsFormats::readSheet(const QByteArray &stream, qsizetype at, const QString &name) {
    QHash<quint32, NumberFormat> &cells = cells_[name];
    QHash<int, NumberFormat> byXf;  // the format of each cell style met so far
    auto note = [&](quint16 row, quint16 column, quint16 xf) {
        auto known = byXf.constFind(xf);
        if (known == byXf.constEnd()) {
            const int id = xf < xfFormats_.size() ? xfFormats_[xf] : 0;
            known = byXf.insert(xf, classifyNumberFormat(id, codes_.value(id)));
        }
        if (known->style != NumberStyle::General) cells.insert(quint32(row) << 16 | column, *known);
    };
    BiffRecord r;
    if (!nextRecord(stream, at, r) || r.type != kBof) return;
    while (nextRecord(stream, at, r) && r.type != kEof) {
        if ((r.type == kNumber || r.type == kRk || r.type == kFormula) && r.size >= 6) {
            note(u16(r.data), u16(r.data + 2), u16(r.data + 4));
        } else if (r.type == kMulRk && r.size >= 6) {
            const quint16 row = u16(r.data);
            const quint16 first = u16(r.data + 2);
            for (qsizetype k = 0; 4 + k * 6 + 6 <= r.size - 2; ++k)
                note(row, quint16(first + k), u16(r.data + 4 + k * 6));
        }
    }
}

NumberFormat XlsFormats::format(const QString &sheet, int row, int column) const {
    const auto cells = cells_.constFind(sheet);
    if (cells == cells_.constEnd()) return {};
    return cells->value(quint32(row) << 16 | quint32(column));
}

}  // namespace fileio
