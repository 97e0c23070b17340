// A picture from the resources drawn to the widget's size; clickable, and with a focus policy
// that takes Tab also pressed by Enter or Space (a dotted frame shows the focus). Without its
// picture file it draws its fallback text, so the window stays usable. A disabled picture is
// drawn faded.
#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

class PictureLabel : public QWidget {
    Q_OBJECT
public:
    PictureLabel(const QString &objectName, const QString &resource, const QString &fallbackText,
                 QWidget *parent);

    QString resource() const { return resource_; }
    // Shows another picture (the wide header and footer while the workbench is open).
    void setResource(const QString &resource);
    bool hasPicture() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString resource_, fallback_;
    QSvgRenderer *renderer_;
};
