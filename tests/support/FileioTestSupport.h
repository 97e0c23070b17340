// Fixtures of the file tests: files written in the test (text in both encodings, .xlsx by
// libxlsxwriter, by openpyxl and by hand, .xls through the converter) and in-memory grids.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "logic/fileio/Export.h"
#include "logic/fileio/Import.h"
#include "logic/rows/AddressRow.h"

namespace fxt {

std::string u8(const QString &text);
void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);

// `lines` joined by CR LF (and a final CR LF), as CP949 or UTF-8 (with a byte-order mark).
QByteArray textBytes(const QStringList &lines, bool utf8, bool bom = false);

struct Sheet {
    QString name;
    QList<QStringList> rows;  // texts; a text starting with "=" is written as a number
};
// A workbook written by libxlsxwriter with shared strings (its normal mode).
void writeXlsxLibxlsxwriter(const QString &path, const QList<Sheet> &sheets);
// Runs `script` with /usr/bin/python3 (openpyxl); `path` is passed as sys.argv[1]. False when
// python or openpyxl is missing.
bool runPython(const QString &script, const QString &path);
// A zip package of the given parts (name, content), stored by minizip.
void writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &parts);
// An .xlsx package of one worksheet named "s" whose <worksheet> element holds `body` as given
// (dimension, sheetData, inline strings): for sheets no writer would make.
void writeOneSheet(const QString &path, const QByteArray &body);

// An OLE compound file (the .xls container) whose one stream "Workbook" holds `stream`, in
// ordinary sectors whatever its size: the header, the allocation table (sector 0), the
// directory (sector 1), the stream from sector 2 on, and a spare zero sector at the end.
QByteArray compoundFile(const QByteArray &stream);

// The spreadsheet converter, or empty (tests that need it are skipped with a reason).
QString converter();

// An address list in memory, the workbench's grid as the file layer sees it.
class MemoryList : public rows::RowSource, public fileio::ImportTarget {
public:
    std::vector<rows::AddressRow> rows;
    bool failuresCleared = false;

    int rowCount() const override { return int(rows.size()); }
    QString cell(int row, int column) const override { return rows[size_t(row - 1)][column]; }
    bool hasAddress1() const override;
    void clearFailures() override { failuresCleared = true; }
    void clearRows() override;
    void setRow(int row, const rows::AddressRow &cells) override;
    void setRowCount(int count) override { rows.resize(size_t(count)); }
};

// The failure grid in memory.
class MemoryFailures : public fileio::FailureSource {
public:
    QList<QStringList> rows;  // seven cells each
    int rowCount() const override { return int(rows.size()); }
    QString cell(int row, int column) const override { return rows[row - 1].value(column); }
};

// Answers the save dialog with the queued paths, then with "" (cancel).
class QueuedChooser : public fileio::SaveFileChooser {
public:
    QStringList paths;
    int calls = 0;
    QString choose() override {
        ++calls;
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};

// Ticks the given list positions; `cancel` answers Cancel. Records the names offered.
class FixedSheetChooser : public fileio::SheetChooser {
public:
    QList<int> ticks;
    bool cancel = false;
    QStringList offered;
    bool choose(const QStringList &names, QList<int> &chosen) override {
        offered = names;
        chosen = ticks;
        return !cancel;
    }
};

}  // namespace fxt
