// A query text built from fragments, with its named parameters kept apart from the text: every
// value that comes from the user is bound, never pasted into the SQL.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "logic/base/DataModule.h"
#include "logic/lookup/ResultRow.h"

class SqlText {
public:
    SqlText &add(const QString &fragment);
    // Binds `value` to ":name" (without the colon). A name used twice in the text takes one value.
    SqlText &bind(const QString &name, const QVariant &value);
    // add() and bind() together, for the common "fragment with one parameter" case.
    SqlText &add(const QString &fragment, const QString &name, const QVariant &value);
    // Appends another part's text and parameters (parts joined by UNION ALL keep distinct names).
    SqlText &append(const SqlText &other);

    const QString &text() const { return text_; }
    // Names with their colon (":p1"), as TdmMain::exec takes them.
    const SqlParams &binds() const { return binds_; }

private:
    QString text_;
    SqlParams binds_;
};

// Runs `sql` and appends one ResultRow per row to `rows`, reading the columns areaCd, addr,
// addrEng, lAddr, siSgg, underAddr, setFlag, rangeKind, maSn and sbSn (a missing column or a NULL
// reads as empty). Field 3 is addrEng in main-window mode, rangeKind in workbench mode. Returns
// false on any database error; the rows read before it stay appended.
bool appendQueryRows(TdmMain &dm, const SqlText &sql, SearchMode mode, QList<ResultRow> &rows);

// Whole-number test used by the number conditions ("12" yes, "12a" and "" no).
bool isWholeNumber(const QString &text, int *value = nullptr);
