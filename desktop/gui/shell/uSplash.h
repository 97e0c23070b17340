// The start-up window: a picture, the progress of the start-up and a status line.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;

inline const QString kStatusInitialising = QStringLiteral("프로그램 초기화중입니다.");

class TfmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfmSplash(QWidget *parent = nullptr);

    // Sets the bar and repaints the window.
    void setProgress(int position);
    void setStatus(const QString &text);
    int progress() const;
    QString status() const;

signals:
    void statusChanged(const QString &text);

private:
    QProgressBar *bar_;
    QLabel *status_;
};
