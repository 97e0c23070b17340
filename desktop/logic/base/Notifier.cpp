/*
 * Implements the two notifiers that need no window. One writes every message as a single UTF-8
 * line to standard error. The other appends each message to a list in call order and answers
 * questions from queued values.
 */
#include "logic/base/Notifier.h"

#include <cstdio>

namespace {
void writeLine(const QString &caption, const QString &text) {
    QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
    // Windows line breaks are replaced first, then lone carriage returns, so "a\r\nb" gives one
    // line feed rather than two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}
}  // namespace

void StreamNotifier::information(const QString &caption, const QString &text) { writeLine(caption, text); }
void StreamNotifier::warning(const QString &caption, const QString &text) { writeLine(caption, text); }
void StreamNotifier::error(const QString &caption, const QString &text) { writeLine(caption, text); }
bool StreamNotifier::question(const QString &caption, const QString &text) {
    // The fixed answer is written after the question text, so the output shows which answer was
    // taken.
    writeLine(caption, text + (answer_ ? QStringLiteral(" 예") : QStringLiteral(" 아니요")));
    return answer_;
}

void RecordingNotifier::information(const QString &caption, const QString &text) {
    messages.append({Kind::Information, caption, text});
}
void RecordingNotifier::warning(const QString &caption, const QString &text) {
    messages.append({Kind::Warning, caption, text});
}
void RecordingNotifier::error(const QString &caption, const QString &text) {
    messages.append({Kind::Error, caption, text});
}
bool RecordingNotifier::question(const QString &caption, const QString &text) {
    messages.append({Kind::Question, caption, text});
    // Queued answers are used up in order; once the queue is empty, every further question gets
    // defaultAnswer.
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}
Notifier::Answer RecordingNotifier::questionWithCancel(const QString &caption, const QString &text) {
    // With no queued choice the base class asks the yes/no question, which records the message
    // itself, so it is not appended a second time here.
    if (choices.isEmpty()) return Notifier::questionWithCancel(caption, text);
    messages.append({Kind::Question, caption, text});
    return choices.takeFirst();
}
