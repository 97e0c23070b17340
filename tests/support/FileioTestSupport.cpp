/*
 * Test helpers that produce spreadsheet and text inputs in several forms. They cover byte files
 * (writing throws on failure) and CR LF text in UTF-8 or CP949 with an optional byte-order mark.
 * XLSX files come from libxlsxwriter, from a Python script, or from a zip of bare XML parts. A
 * minimal compound file holds one "Workbook" stream, and MemoryList keeps address rows in a vector
 * addressed from 1.
 */
#include "FileioTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <stdexcept>

#include "logic/base/Cp949.h"
#include "logic/fileio/SpreadsheetConverter.h"

namespace fxt {

std::string u8(const QString &text) { return text.toStdString(); }

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + u8(path));
}

QByteArray readBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Every line, the last included, ends in CR LF; bom prepends the UTF-8 mark whichever encoding was
// chosen.
QByteArray textBytes(const QStringList &lines, bool utf8, bool bom) {
    QString text;
    for (const QString &line : lines) text += line + QStringLiteral("\r\n");
    QByteArray bytes = utf8 ? text.toUtf8() : cp949::encode(text);
    if (bom) bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

void writeXlsxLibxlsxwriter(const QString &path, const QList<Sheet> &sheets) {
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    for (const Sheet &sheet : sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
        for (int r = 0; r < sheet.rows.size(); ++r)
            for (int c = 0; c < sheet.rows[r].size(); ++c) {
                const QString &text = sheet.rows[r][c];
                if (text.isEmpty()) continue;
                // A cell starting with "=" is written as a number from the rest ("=12.5" gives
                // 12.5), not as a formula; empty cells are skipped.
                if (text.startsWith(QLatin1Char('=')))
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), text.mid(1).toDouble(), nullptr);
                else
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), nullptr);
            }
    }
    if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("libxlsxwriter failed");
}

bool runPython(const QString &script, const QString &path) {
    QProcess python;
    // The script gets the path as its first argument. A timeout after a minute or a non-zero exit
    // prints the script's error output and returns false.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        fprintf(stderr, "%s\n", python.readAllStandardError().constData());
        return false;
    }
    return true;
}

void writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &parts) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error("cannot create zip");
    for (const auto &[name, content] : parts) {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, content.constData(), unsigned(content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

void writeOneSheet(const QString &path, const QByteArray &body) {
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    // A minimal package: the workbook names one sheet with relationship s1, the relationships part
    // points s1 at worksheets/sheet1.xml, and that sheet's worksheet element wraps the raw XML
    // body.
    writeZip(path, {
        {QStringLiteral("xl/workbook.xml"),
         "<workbook " + ns + "><sheets><sheet name=\"s\" sheetId=\"1\" r:id=\"s1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"s1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet " + ns + ">" + body + "</worksheet>"},
    });
}

QString converter() { return fileio::findSpreadsheetConverter(); }

bool MemoryList::hasAddress1() const {
    for (const auto &row : rows)
        if (!row[rows::kAddr1].isEmpty()) return true;
    return false;
}

void MemoryList::clearRows() {
    for (auto &row : rows) row = {};
}

// Rows are counted from 1: setRow(3, ...) on a one-row list grows the vector to three and writes
// index 2.
void MemoryList::setRow(int row, const rows::AddressRow &cells) {
    if (row > int(rows.size())) rows.resize(size_t(row));
    rows[size_t(row - 1)] = cells;
}

QByteArray compoundFile(const QByteArray &stream) {
    constexpr int kSector = 512;
    constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;
    const int streamSectors = int((stream.size() + kSector - 1) / kSector);
    // One allocation sector holds 128 entries, and two of them go to itself and the directory. A
    // stream may therefore take 126 sectors, at most 64,512 bytes.
    if (streamSectors + 2 > kSector / 4) throw std::invalid_argument("stream too long for one allocation sector");
    // Sector n starts after the 512-byte header, at (n + 1) × 512: sector 0 is the allocation
    // table, sector 1 the directory, and sectors 2 onward the stream.
    const auto at = [](int sector) { return qsizetype(sector + 1) * kSector; };
    QByteArray file(at(streamSectors + 3), '\0');
    const auto put16 = [&](qsizetype offset, quint16 value) { qToLittleEndian(value, file.data() + offset); };
    const auto put32 = [&](qsizetype offset, quint32 value) { qToLittleEndian(value, file.data() + offset); };
    // The compound file signature, followed by the minor version, major version 3 and the
    // byte-order field.
    file.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    put16(0x18, 0x3E);
    put16(0x1A, 3);
    put16(0x1C, 0xFFFE);
    put16(0x1E, 9);  // 512-byte sectors
    put16(0x20, 6);  // 64-byte short sectors
    put32(0x2C, 1);  // one allocation sector
    put32(0x30, 1);  // the directory in sector 1
    put32(0x38, 0);  // no stream is short
    // There is no short-sector table (0x3C) and no further allocation-list sector (0x44); the
    // header's 109 slots list sector 0 alone.
    put32(0x3C, kEnd);
    put32(0x44, kEnd);
    for (int i = 0; i < 109; ++i) put32(0x4C + 4 * i, i == 0 ? 0 : kFree);
    for (int i = 0; i < kSector / 4; ++i) put32(at(0) + 4 * i, kFree);
    put32(at(0), kFatSector);
    put32(at(0) + 4, kEnd);
    // The stream's chain runs from sector to sector: three sectors give 2 to 3, 3 to 4, and 4 to
    // end.
    for (int s = 2; s < 2 + streamSectors; ++s) put32(at(0) + 4 * s, s + 1 < 2 + streamSectors ? quint32(s + 1) : kEnd);
    const auto entry = [&](int index, const QString &name, int type, quint32 start, quint32 size) {
        const qsizetype offset = at(1) + index * 128;
        for (int i = 0; i < name.size(); ++i) put16(offset + 2 * i, name[i].unicode());
        // The name length counts the terminating character, in bytes: "Workbook" gives (8 + 1) × 2
        // = 18.
        put16(offset + 0x40, quint16((name.size() + 1) * 2));
        file[offset + 0x42] = char(type);
        put32(offset + 0x74, start);
        put32(offset + 0x78, size);
    };
    entry(0, QStringLiteral("Root Entry"), 5, kEnd, 0);
    // Type 5 is the root and 2 a stream; an empty stream starts at end-of-chain.
    entry(1, QStringLiteral("Workbook"), 2, streamSectors ? 2 : kEnd, quint32(stream.size()));
    file.replace(at(2), stream.size(), stream);
    return file;
}

}  // namespace fxt
