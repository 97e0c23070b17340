// Rows of a query on a benchmark data set, each as its columns' texts.
#pragma once

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "logic/base/DataModule.h"

inline QList<QStringList> sampleRows(TdmMain &dm, const char *sql) {
    QList<QStringList> out;
    QSqlQuery q = dm.exec(QString::fromUtf8(sql));
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c) row << q.value(c).toString();
        out << row;
    }
    return out;
}
