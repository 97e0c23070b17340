// An address list held in memory, and the reader of the workbench's "|"-separated text export
// (순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2|집배코드, each cell followed or
// separated by "|", CP949 or UTF-8).
#pragma once

#include <QList>
#include <QString>

#include "logic/rows/AddressRow.h"

namespace labels {

class ListRows : public rows::RowSource {
public:
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QString cell(int row, int column) const override;

    void append(const rows::AddressRow &row) { rows_.append(row); }
    void reserve(qsizetype n) { rows_.reserve(n); }

private:
    QList<rows::AddressRow> rows_;
};

// Text of a list file: UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped),
// otherwise CP949.
QString decodeListText(const QByteArray &bytes, bool *wasCp949 = nullptr);

// One row per line, in file order (the 순번 field is not read: a row's number is its place). A
// first line holding the column titles is skipped, as is the empty piece after a line's last "|".
ListRows parseList(const QString &text);

// Reads and parses `path`; false with `error` when it cannot be read.
bool readListFile(const QString &path, ListRows &rows, QString *error);

}  // namespace labels
