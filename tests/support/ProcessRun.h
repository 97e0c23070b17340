// A program of the project run as a process, as a shell pipeline runs it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ProcessRun {
    int code = -1;
    QStringList out;  // standard output (UTF-8), one entry per non-empty line
    QString err;      // standard error (UTF-8)
};

// Runs `program` with `args`, writes `input` to its standard input and waits (at most 2 minutes).
ProcessRun runProcess(const QString &program, const QStringList &args, const QByteArray &input = {});
