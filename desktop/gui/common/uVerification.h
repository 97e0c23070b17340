// The progress window of a run (assignment, clean-up, bulk): always on top, the bar, the
// row-of-total text, the elapsed time and "중지". It refuses to close while the run may go on.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// "hh:mm:ss" of a duration in milliseconds.
QString formatElapsed(qint64 milliseconds);

class TfrmVerification : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVerification(QWidget *parent = nullptr);

    // The bar runs from 0 to `total`; Label1 shows "row/total".
    void showProgress(int row, int total);
    // Closes the window at the end of a run (StopRequested is 1 by then).
    void finishRun();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void stopClicked();
    void tick();

    QProgressBar *bar_;
    QLabel *rowLabel_;
    QLabel *timeLabel_;
    QPushButton *stop_;
    QTimer *timer_;
    QElapsedTimer started_;
};
