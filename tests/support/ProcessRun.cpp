/*
 * Runs a program to completion on given input and returns its exit code, non-empty output lines
 * and error text.
 */
#include "ProcessRun.h"

#include <QProcess>

ProcessRun runProcess(const QString &program, const QStringList &args, const QByteArray &input) {
    QProcess p;
    p.start(program, args);
    p.write(input);
    // Closing standard input lets programs that read to its end finish.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(p.readAllStandardError())};
}
