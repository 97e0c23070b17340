/*
 * Builds query text and its named parameters side by side, then runs it and maps each row onto a
 * ResultRow. Parts are built with add() and bind() and joined with append(). appendQueryRows looks
 * up the columns by output name, so a part may lack some columns. On a database error it reports
 * false and keeps what it read.
 */
#include "logic/lookup/SqlText.h"

#include "logic/lookup/EnglishPlaceNames.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

SqlText &SqlText::add(const QString &fragment) {
    text_ += fragment;
    return *this;
}

// Keys are stored with the colon; binding a name again replaces its value instead of adding a
// second one.
SqlText &SqlText::bind(const QString &name, const QVariant &value) {
    const QString key = QLatin1Char(':') + name;
    for (auto &b : binds_) {
        if (b.first == key) {
            b.second = value;
            return *this;
        }
    }
    binds_.append({key, value});
    return *this;
}

SqlText &SqlText::add(const QString &fragment, const QString &name, const QVariant &value) {
    return add(fragment).bind(name, value);
}

SqlText &SqlText::append(const SqlText &other) {
    text_ += other.text_;
    // Each parameter is re-bound without its colon, so a name this text already has takes the
    // other part's value.
    for (const auto &b : other.binds_) bind(b.first.mid(1), b.second);
    return *this;
}

namespace {

// A column the result lacks (index -1) or a NULL reads as the empty text.
QString column(const QSqlQuery &q, int index) {
    return index < 0 || q.isNull(index) ? QString() : q.value(index).toString();
}

}  // namespace

bool appendQueryRows(TdmMain &dm, const SqlText &sql, SearchMode mode, QList<ResultRow> &rows) {
    QSqlQuery q;
    try {
        q = dm.exec(sql.text(), sql.binds());
    } catch (const DbError &) {
        return false;  // the searches end quietly on a database error
    }
    const QSqlRecord rec = q.record();
    // Columns are found by name once, before the loop, so every row uses the same indexes.
    const int areaCd = rec.indexOf("areaCd"), addr = rec.indexOf("addr"), addrEng = rec.indexOf("addrEng");
    const int lAddr = rec.indexOf("lAddr"), siSgg = rec.indexOf("siSgg"), underAddr = rec.indexOf("underAddr");
    const int setFlag = rec.indexOf("setFlag"), rangeKind = rec.indexOf("rangeKind");
    const int maSn = rec.indexOf("maSn"), sbSn = rec.indexOf("sbSn");
    const bool english = mode == SearchMode::MainWindow;
    while (q.next())
        rows.append({column(q, areaCd), column(q, addr),
                     english ? CompleteEnglishLine(column(q, addrEng)) : column(q, rangeKind), column(q, maSn), column(q, sbSn),
                     column(q, lAddr), column(q, siSgg), column(q, underAddr), column(q, setFlag)});
    // A read that stops on an error leaves an active query with an error set.
    return !q.lastError().isValid();
}

// Blanks are trimmed before conversion, so " 12 " is true with 12; the value is written only when
// conversion succeeds.
bool isWholeNumber(const QString &text, int *value) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok && value) *value = v;
    return ok && !text.isEmpty();
}
