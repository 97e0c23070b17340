#include "FileioTestSupport.h"

#include <QFile>
#include <QProcess>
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

void MemoryList::setRow(int row, const rows::AddressRow &cells) {
    if (row > int(rows.size())) rows.resize(size_t(row));
    rows[size_t(row - 1)] = cells;
}

}  // namespace fxt
