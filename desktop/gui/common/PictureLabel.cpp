#include "gui/common/PictureLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

// The pictures live in a static library: naming their initialiser keeps the linker from
// dropping them.
static void loadPictures() {
#ifdef DORVANTA_HAS_PICTURES
    static const bool loaded = [] {
        Q_INIT_RESOURCE(dorvanta);
        return true;
    }();
    (void)loaded;
#endif
}

PictureLabel::PictureLabel(const QString &objectName, const QString &resource, const QString &fallbackText,
                           QWidget *parent)
    : QWidget(parent), resource_(resource), fallback_(fallbackText), renderer_((loadPictures(), new QSvgRenderer(resource, this))) {
    setObjectName(objectName);
}

void PictureLabel::setResource(const QString &resource) {
    if (resource == resource_) return;
    resource_ = resource;
    renderer_->load(resource);
    update();
}

bool PictureLabel::hasPicture() const { return renderer_->isValid(); }

void PictureLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (!isEnabled()) p.setOpacity(0.4);
    if (hasPicture()) {
        renderer_->render(&p, QRectF(rect()));
        return;
    }
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, fallback_);
}

void PictureLabel::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(event);
}
