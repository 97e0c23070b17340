// The download window (Qt Widgets): a small frameless box with the status line, the file line
// and the progress bar, shown modally while the run goes on in its timer.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "updatelib/core/WindowModule.h"

namespace {

constexpr char kInitialStatus[] = "도르반타 업데이트중입니다.";

// The running program's application object, or one made here for a program without one. A
// program with a non-GUI application object gets no window.
bool ensureApplication() {
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) return true;
    if (QCoreApplication::instance()) return false;
    static int argc = 1;
    static char name[] = "telvoradll";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);  // lives until the process ends
    return app != nullptr;
}

class DownloadWindow : public QDialog, public telvora::ProgressSink {
public:
    DownloadWindow() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
        setObjectName(QStringLiteral("frmDownload"));
        setFixedSize(275, 83);
        QFont font(QStringLiteral("Courier New"), 9);
        font.setStyleHint(QFont::Monospace);
        setFont(font);
        auto *layout = new QVBoxLayout(this);
        status_ = addLine(layout, QStringLiteral("lblStatus"), QString::fromUtf8(kInitialStatus));
        file_ = addLine(layout, QStringLiteral("lblFile"), QStringLiteral("0/0"));
        bar_ = new QProgressBar(this);
        bar_->setObjectName(QStringLiteral("pbDownload"));
        bar_->setTextVisible(false);
        layout->addWidget(bar_);
    }

    void status(const std::string &text) override { show(status_, text); }
    void fileLine(const std::string &text) override { show(file_, text); }
    void range(std::int64_t maximum) override {
        scale_ = maximum > INT32_MAX ? 1024 : 1;
        bar_->setRange(0, static_cast<int>(maximum / scale_));
        service(true);
    }
    void position(std::int64_t value) override {
        bar_->setValue(static_cast<int>(value / scale_));
        service(false);
    }

private:
    QLabel *addLine(QVBoxLayout *layout, const QString &name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        return label;
    }
    void show(QLabel *label, const std::string &text) {
        label->setText(QString::fromUtf8(text.c_str()));
        service(true);
    }
    // Repaints without handling user input, at most every 50 ms unless forced.
    void service(bool force) {
        if (!force && clock_.isValid() && clock_.elapsed() < 50) return;
        clock_.start();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    QLabel *status_;
    QLabel *file_;
    QProgressBar *bar_;
    std::int64_t scale_ = 1;
    QElapsedTimer clock_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int telvoraWindowRun(TelvoraRunFn run, void *context, int *result) {
    if (!ensureApplication()) return 0;
    DownloadWindow window;
    QTimer::singleShot(500, &window, [&] {
        *result = run(context, &window);
        window.accept();
    });
    window.exec();
    return 1;
}

extern "C" __attribute__((visibility("default"))) int telvoraWindowAbout(const char *text) {
    if (!ensureApplication()) return 0;
    QMessageBox::information(nullptr, QString(), QString::fromUtf8(text), QMessageBox::Ok);
    return 1;
}
