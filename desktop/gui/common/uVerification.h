// The progress window of a run (assignment, clean-up, delivery codes, bulk): always on top, the
// bar, the row-of-total text, the elapsed time, the rate and time left of a long run and "중지"
// (also Escape), which sets the run's stop token. It refuses to close while the run may go on.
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
// "초당 N건, 남은 시간 hh:mm:ss" once a run has gone on for 10 seconds, empty before; with no
// record done yet the time left is unknown and only the rate shows.
QString rateText(qint64 done, qint64 total, qint64 elapsedMilliseconds);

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
    QLabel *rateLabel_;
    QPushButton *stop_;
    QTimer *timer_;
    QElapsedTimer started_;
    StopToken *stopToken_ = nullptr;  // the run's, while it runs
    qint64 done_ = 0, total_ = 0;     // the last progress shown
};
