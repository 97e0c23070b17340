/*
 * Draws a scalable picture from the application's resources to the widget's full size, or a framed
 * fallback text when the resource does not load. The same text is the accessible name. Enter,
 * Return, Space and a left click released inside the widget all emit clicked(). Paint reads only
 * the renderer, focus and enabled state, so setResource and state changes need only a repaint.
 */
#include "gui/common/PictureLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

// The pictures live in a static library: naming their initialiser keeps the linker from
// dropping them.
static void loadPictures() {
#ifdef DORVANTA_HAS_PICTURES
    // The static local runs the lambda once per process, so the resource is registered only on the
    // first call however many labels are built.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(dorvanta);
        return true;
    }();
    (void)loaded;
#endif
}

// Calling loadPictures through the comma operator registers the resources before the renderer is
// built, so the renderer's first load can already find the resource path.
PictureLabel::PictureLabel(const QString &objectName, const QString &resource, const QString &fallbackText,
                           QWidget *parent)
    : QWidget(parent), resource_(resource), fallback_(fallbackText), renderer_((loadPictures(), new QSvgRenderer(resource, this))) {
    setObjectName(objectName);
    setAccessibleName(fallbackText);
}

void PictureLabel::setResource(const QString &resource) {
    // The same path again neither reloads the renderer nor repaints.
    if (resource == resource_) return;
    resource_ = resource;
    renderer_->load(resource);
    update();
}

bool PictureLabel::hasPicture() const { return renderer_->isValid(); }

void PictureLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The faded opacity also covers the fallback frame and text, not only the picture.
    if (!isEnabled()) p.setOpacity(0.4);
    if (hasPicture()) {
        renderer_->render(&p, QRectF(rect()));
    } else {
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, fallback_);
    }
    if (hasFocus()) {
        // Opacity goes back to 1 so the focus frame stays fully visible on a disabled label.
        p.setOpacity(1);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen is inset by one pixel so the dotted frame is not clipped at the widget's
        // edge.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void PictureLabel::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    // Only an unmodified key counts; with a modifier, or any other key, the event goes to QWidget,
    // so Tab traversal and shortcuts keep working.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && event->modifiers() == Qt::NoModifier) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureLabel::mouseReleaseEvent(QMouseEvent *event) {
    // A press dragged off the widget and released outside emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(event);
}

#include "moc_PictureLabel.cpp"
