/*
 * Writes output and messages as UTF-8 lines and reads standard input through decodeUtf8OrCp949.
 * One file-wide verbose switch decides whether Qt's log messages and withDetail's bracketed detail
 * appear. setVerbose therefore has to run before those messages are produced to take effect.
 */
#include "Terminal.h"

#include <QFile>
#include <cstdio>

#include "logic/base/InputText.h"

namespace cli {
namespace {

// Shared by writeQtMessage and withDetail; changed only through setVerbose.
bool verboseOn = false;

void writeQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (verboseOn) std::fputs((qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

QByteArray withoutByteOrderMark(QByteArray bytes) {
    // These three bytes are the UTF-8 byte-order mark, and it is removed only from the start.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return bytes;
}

}  // namespace

void out(const QString &line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

void err(const QString &text) {
    QString lines = text;
    // "\r\n" is replaced first so that a Windows line break becomes one line feed rather than two.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fputs((lines + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

void setVerbose(bool on) { verboseOn = on; }

QString withDetail(const QString &text, const QString &detail) {
    return verboseOn && !detail.isEmpty() ? text + QStringLiteral(" (") + detail + QLatin1Char(')') : text;
}

void keepQtMessagesForVerbose() { qInstallMessageHandler(writeQtMessage); }

QString readStandardInput() {
    QFile in;
    return in.open(stdin, QIODevice::ReadOnly) ? inputtext::decodeUtf8OrCp949(withoutByteOrderMark(in.readAll())) : QString();
}

void forEachItem(const QStringList &words, Trim trim, const std::function<void(const QString &)> &use) {
    if (!words.isEmpty()) {
        for (const QString &word : words) use(word);
        return;
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return;
    // Only the first line can carry the byte-order mark, so first is cleared after it. Each line
    // is decoded on its own, so one line's encoding does not decide the next line's.
    for (bool first = true; !in.atEnd(); first = false) {
        const QByteArray line = in.readLine();
        const QString item = trim(inputtext::decodeUtf8OrCp949(first ? withoutByteOrderMark(line) : line));
        if (!item.isEmpty()) use(item);
    }
}

}  // namespace cli
