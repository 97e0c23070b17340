// The progress window of a run (assignment, clean-up, delivery codes, bulk): always on top, the
// bar, the row-of-total text, the elapsed time and "중지", which sets the run's stop token. It
// refuses to close while the run may go on.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class StopToken;

// "hh:mm:ss" of a duration in milliseconds.
QString formatElapsed(qint64 milliseconds);

class TfrmVerification : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVerification(QWidget *parent = nullptr);

    // A run begins: "중지" sets `stop` from now on, and the window stays until the run ends or
    // "중지" is pressed.
    void beginRun(StopToken &stop);
    // The bar runs from 0 to `total`; Label1 shows "row/total".
    void showProgress(int row, int total);
    // Closes the window at the end of the run.
    void finishRun();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void stopClicked();
    void tick();
    bool mayClose() const;

    QProgressBar *bar_;
    QLabel *rowLabel_;
    QLabel *timeLabel_;
    QPushButton *stop_;
    QTimer *timer_;
    QElapsedTimer started_;
    StopToken *stopToken_ = nullptr;  // the run's, while it runs
};
