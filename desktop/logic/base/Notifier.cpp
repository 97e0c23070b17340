#include "logic/base/Notifier.h"

#include <cstdio>

namespace {
void writeLine(const char *kind, const QString &caption, const QString &text) {
    const QByteArray line = (caption.isEmpty() ? text : caption + QStringLiteral(": ") + text).toUtf8();
    std::fprintf(stderr, "%s: %s\n", kind, line.constData());
}
}  // namespace

void StreamNotifier::information(const QString &caption, const QString &text) { writeLine("info", caption, text); }
void StreamNotifier::warning(const QString &caption, const QString &text) { writeLine("warning", caption, text); }
void StreamNotifier::error(const QString &caption, const QString &text) { writeLine("error", caption, text); }
bool StreamNotifier::question(const QString &caption, const QString &text) {
    writeLine("question", caption, text);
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
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}
