// Feeds label list files (the workbench's "|"-separated text export) to the list reader.
//
// Invariants, beyond "no crash":
//   - valid UTF-8 is read as UTF-8, without its byte-order mark, and anything else as CP949;
//   - one row per line in file order, only a first line of column titles skipped;
//   - cell c of a row is field c of its line (the 순번 field is not read), a missing field
//     empty, and no cell holds a line break or a "|";
//   - cells outside the rows and columns are empty.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstdint>

#include "FuzzCheck.h"
#include "logic/base/Cp949.h"
#include "logic/labels/ListFile.h"

namespace {

QString expectedText(const QByteArray &bytes, bool &cp949) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    cp949 = utf8.hasError();
    if (cp949) return cp949::decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool wasCp949 = false, expectCp949 = false;
    const QString text = labels::decodeListText(bytes, &wasCp949);
    FUZZ_CHECK(text == expectedText(bytes, expectCp949));
    FUZZ_CHECK(wasCp949 == expectCp949);

    const labels::ListRows rows = labels::parseList(text);
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty()) lines.removeLast();
    const bool titled =
        !lines.isEmpty() && lines.first().section(u'|', 0, 0).trimmed() == rows::addrColumnTitles().first();
    if (titled) lines.removeFirst();
    FUZZ_CHECK(rows.rowCount() == lines.size());
    for (int r = 1; r <= rows.rowCount(); ++r) {
        QString line = lines[r - 1];
        if (line.endsWith(u'\r')) line.chop(1);
        const QStringList fields = line.split(u'|');
        FUZZ_CHECK(rows.cell(r, 0).isEmpty());
        for (int c = 1; c < rows::kAddrColumnCount; ++c) {
            const QString cell = rows.cell(r, c);
            FUZZ_CHECK(cell == fields.value(c));
            FUZZ_CHECK(!cell.contains(u'\n') && !cell.contains(u'|'));
        }
        FUZZ_CHECK(rows.cell(r, -1).isEmpty() && rows.cell(r, rows::kAddrColumnCount).isEmpty());
    }
    FUZZ_CHECK(rows.cell(0, 1).isEmpty() && rows.cell(rows.rowCount() + 1, 1).isEmpty());
    return 0;
}
