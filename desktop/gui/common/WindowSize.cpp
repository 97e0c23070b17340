/*
 * Restores a window's size from the settings under a key and then writes every later size back
 * under it. rememberWindowSize reads the kept "WxH" value once and installs SizeKeeper, an event
 * filter owned by the window, which writes on each resize.
 */
#include "gui/common/WindowSize.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include "logic/base/Remembered.h"

namespace {

// Writes the window's size under its key after each resize by the user or the program.
class SizeKeeper : public QObject {
public:
    SizeKeeper(QWidget *window, const QString &key) : QObject(window), window_(window), key_(key) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Sizes from a maximised or full-screen window, or from before the window is visible, are
        // not written, so the kept size stays the normal one.
        if (watched == window_ && event->type() == QEvent::Resize && window_->isVisible() &&
            !(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            remembered::setValue(remembered::kWindowSection, key_,
                                 QStringLiteral("%1x%2").arg(window_->width()).arg(window_->height()));
        // Returning false lets the resize go on to the window itself.
        return false;
    }

private:
    QWidget *window_;
    QString key_;
};

}  // namespace

void rememberWindowSize(QWidget *window, const QString &key) {
    if (remembered::file().isEmpty()) return;  // sizes are kept only in a settings file
    // A kept value such as "800x600" splits into "800" and "600"; a missing or malformed value
    // fails one of the toInt checks and the window keeps its own size.
    const QStringList kept = remembered::value(remembered::kWindowSection, key).split(QLatin1Char('x'));
    bool wide = false, tall = false;
    QSize size(kept.value(0).toInt(&wide), kept.value(1).toInt(&tall));
    if (wide && tall && size.isValid()) {
        // The kept size is first capped to the screen's free area, then raised to the window's
        // minimum size, so the minimum wins when the two conflict.
        if (const QScreen *screen = window->screen()) size = size.boundedTo(screen->availableGeometry().size());
        window->resize(size.expandedTo(window->minimumSize()));
    }
    // The keeper is installed even when nothing was kept, so the first size the window gets is
    // written.
    window->installEventFilter(new SizeKeeper(window, key));
}
