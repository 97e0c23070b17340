/*
 * Shows the address-components guide. The guide's SVG pages are rendered once into one tall
 * picture, 595 pixels wide, inside a scroll area that moves ten units per wheel notch. The print
 * button prints the same pages after asking a question. pageResources registers the embedded
 * pictures before it returns their paths, so both the window and printPages can be used without
 * other setup.
 */
#include "gui/workbench/uJuso.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "gui/common/WindowSize.h"
#include "logic/base/Notifier.h"
#include "logic/workbench/WorkbenchState.h"

// The pictures live in a static library: naming their initialiser keeps the linker from
// dropping them.
static void loadPictures() {
    // A function-local static, so the resource initialiser runs only on the first call.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(workbench);
        return true;
    }();
    (void)loaded;
}

namespace {

constexpr int kPageWidth = 595;
constexpr int kWheelStep = 10;
const QString kNoPrinter = QStringLiteral("프린터를 사용할 수 없어 인쇄하지 못했습니다.");

// Scrolls ten units per wheel notch.
class GuideScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void wheelEvent(QWheelEvent *event) override {
        // angleDelta is 120 per standard notch, so +240 gives 2 notches and moves the bar up by
        // 20; a delta under 120 from a fine-grained device gives 0 and does not scroll. Accepting
        // the event keeps it from reaching the parent.
        const int notches = event->angleDelta().y() / 120;
        verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * kWheelStep);
        event->accept();
    }
};

QPixmap renderPages(int width) {
    QList<QImage> pages;
    int height = 0;
    for (const QString &resource : TfrmJuso::pageResources()) {
        QSvgRenderer svg(resource);
        // The page is scaled to `width` with its aspect ratio kept; the unbounded height lets
        // width alone decide, so a 1190x1684 picture becomes 595x842.
        const QSize size = svg.defaultSize().scaled(width, INT_MAX, Qt::KeepAspectRatio);
        QImage page(size, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        QPainter p(&page);
        svg.render(&p);
        pages.append(page);
        height += size.height();
    }
    // At least one pixel high, so the pixmap is not null when no page has any height.
    QPixmap all(width, std::max(height, 1));
    all.fill(Qt::white);
    QPainter p(&all);
    int y = 0;
    for (const QImage &page : pages) {
        p.drawImage(0, y, page);
        y += page.height();
    }
    return all;
}

}  // namespace

QStringList TfrmJuso::pageResources() {
    loadPictures();
    return {QStringLiteral(":/workbench/juso_page1.svg"), QStringLiteral(":/workbench/juso_page2.svg")};
}

TfrmJuso::TfrmJuso(Notifier &notifier, QWidget *parent) : QDialog(parent), notifier_(notifier) {
    setObjectName(QStringLiteral("frmJuso"));
    setWindowTitle(QStringLiteral("주소구성요소"));
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("imgJuso"));
    picture->setPixmap(renderPages(kPageWidth));
    scroll_ = new GuideScroll(this);
    scroll_->setObjectName(QStringLiteral("sbJuso"));
    scroll_->setWidget(picture);
    auto *printButton = new QPushButton(QStringLiteral("인쇄"), this);
    printButton->setObjectName(QStringLiteral("btnPrint"));
    printButton->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &TfrmJuso::print);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    layout->addLayout(buttons);
    resize(kPageWidth + 40, 660);  // within a 1366x768 screen with a task bar
    rememberWindowSize(this, QStringLiteral("JUSO_SIZE"));
}

bool TfrmJuso::printPages(QPagedPaintDevice &device) {
    QPainter p;
    if (!p.begin(&device)) return false;
    const QStringList pages = pageResources();
    for (int i = 0; i < pages.size(); ++i) {
        // Each page after the first starts a new sheet.
        if (i > 0) device.newPage();
        const QRect target(QPoint(200, 200), QPoint(device.width() - 400, device.height() - 400));
        QSvgRenderer(pages[i]).render(&p, QRectF(target));
    }
    return p.end();
}

void TfrmJuso::print() {
    if (!notifier_.question(workbench::kAlertCaption, workbench::kJusoPrintQuestion)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    // isValid short-circuits, so printPages never runs on an unusable printer; the cursor is
    // restored before the error so the message does not show the wait cursor.
    const bool printed = printer.isValid() && printPages(printer);
    QApplication::restoreOverrideCursor();
    if (!printed) notifier_.error(workbench::kAlertCaption, kNoPrinter);
}

#include "moc_uJuso.cpp"
