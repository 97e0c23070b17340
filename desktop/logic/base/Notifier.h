// Every message box of the logic goes through a Notifier: the windows show a QMessageBox, the
// terminal program writes to standard error, tests record the texts.
#pragma once

#include <QList>
#include <QString>

// The caption of a plain notice.
inline const QString kNoticeCaption = QStringLiteral("알림");

class Notifier {
public:
    virtual ~Notifier() = default;
    // An empty caption means the application title (a plain message).
    virtual void information(const QString &caption, const QString &text) = 0;
    virtual void warning(const QString &caption, const QString &text) = 0;
    virtual void error(const QString &caption, const QString &text) = 0;
    // A yes/no question; true for yes.
    virtual bool question(const QString &caption, const QString &text) = 0;
    // A yes/no/cancel question. Where no cancel can be offered, the yes/no question answers.
    enum class Answer { Yes, No, Cancel };
    virtual Answer questionWithCancel(const QString &caption, const QString &text) {
        return question(caption, text) ? Answer::Yes : Answer::No;
    }
};

// Writes "caption: text" (the text alone without a caption) to standard error, its "\r" line
// breaks as line feeds; a question is answered with `answer`, written after it ("예"/"아니요").
class StreamNotifier : public Notifier {
public:
    explicit StreamNotifier(bool answer = false) : answer_(answer) {}
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;

private:
    bool answer_;
};

// Keeps every message in order; questions take the queued answers, then `defaultAnswer`.
class RecordingNotifier : public Notifier {
public:
    enum class Kind { Information, Warning, Error, Question };
    struct Message {
        Kind kind;
        QString caption, text;
        bool operator==(const Message &) const = default;
    };

    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
    // Takes the first of `choices`; without one, the yes/no answers.
    Answer questionWithCancel(const QString &caption, const QString &text) override;

    QList<Message> messages;
    QList<bool> answers;
    QList<Answer> choices;
    bool defaultAnswer = false;
};
