// A one-line status text: a resting text (a hint) and short notes that show for a while
// ("복사했습니다" for two seconds) before the resting text comes back.
#pragma once

#include <QLabel>

class QTimer;

class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(const QString &objectName, QWidget *parent);

    // The text shown when no note is showing.
    void setResting(const QString &text);
    QString resting() const { return resting_; }
    // Shows `text` for `ms` milliseconds.
    void showNote(const QString &text, int ms = kNoteMs);
    bool showsNote() const;

    static constexpr int kNoteMs = 2000;

private:
    QString resting_;
    QTimer *timer_;
};

inline const QString kCopiedNote = QStringLiteral("복사했습니다");
