/*
 * Loads a "|"-separated address list into ListRows. readListFile reads the bytes, decodeListText
 * picks UTF-8 or CP949, and parseList turns each line into an AddressRow. ListRows then serves
 * cells by 1-based row number.
 */
#include "logic/labels/ListFile.h"

#include <QFile>
#include <QStringDecoder>

#include "logic/base/Cp949.h"

namespace labels {

QString ListRows::cell(int row, int column) const {
    // Rows count from 1. Any row or column out of range gives an empty string instead of failing.
    if (row < 1 || row > rowCount() || column < 0 || column >= rows::kAddrColumnCount) return QString();
    return rows_[row - 1][column];
}

QString decodeListText(const QByteArray &bytes, bool *wasCp949) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A single invalid UTF-8 sequence sends the whole text to CP949.
    const bool isUtf8 = !utf8.hasError();
    if (wasCp949) *wasCp949 = !isUtf8;
    if (!isUtf8) return cp949::decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

ListRows parseList(const QString &text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only the empty piece after a final newline is dropped, so a file ending in "\n" gets no
    // empty last row.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    ListRows rows;
    rows.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() > rows::kAddrColumnCount && cells.last().isEmpty()) cells.removeLast();
        // The title check applies only to the first line; a later title line is read as data.
        if (i == 0 && cells.first().trimmed() == rows::addrColumnTitles().first()) continue;
        rows::AddressRow row;
        // Column 0 is never filled, surplus pieces are ignored, and columns the line lacks stay
        // default.
        for (int column = 1; column < rows::kAddrColumnCount && column < cells.size(); ++column)
            row[column] = cells[column];
        rows.append(row);
    }
    return rows;
}

bool readListFile(const QString &path, ListRows &rows, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    rows = parseList(decodeListText(file.readAll()));
    return true;
}

}  // namespace labels
