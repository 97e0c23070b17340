// The address-components help window TfrmJuso ("주소구성요소"): the two guide pages in a
// scrollable view and a print button.
#pragma once

#include <QDialog>

class Notifier;
class QPagedPaintDevice;
class QScrollArea;

class TfrmJuso : public QDialog {
    Q_OBJECT
public:
    TfrmJuso(Notifier &notifier, QWidget *parent);

    // The guide pages' pictures (":/workbench/juso_page1.svg", ...).
    static QStringList pageResources();
    // Draws one page per guide picture, each stretched into (200, 200) .. (width − 400,
    // height − 400) of the page in device pixels; false when the device cannot be painted on.
    static bool printPages(QPagedPaintDevice &device);

public slots:
    // "인쇄": asks first, then prints on the default printer.
    void print();

private:
    Notifier &notifier_;
    QScrollArea *scroll_ = nullptr;
};
