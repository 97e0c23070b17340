/*
 * A fixed-size boxed panel that shows the totals of an assignment run. It stays hidden until
 * showResult fills its labels, sizes it, centres it on the parent and focuses OK, and OK hides it
 * again. The excluded line is shown only when its text is not empty.
 */
#include "gui/assign/ResultPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The base size is 300 by 190; an excluded line adds 22, giving a height of 212.
constexpr int kPanelWidth = 300, kPanelHeight = 190, kLineHeight = 22;

QLabel *label(const QString &name, QWidget *parent) {
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

ResultPanel::ResultPanel(QWidget *parent) : FocusPanel(parent) {
    setObjectName(QStringLiteral("pnlResult"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFixedSize(kPanelWidth, kPanelHeight);
    title_ = label(QStringLiteral("lbTitle"), this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    total_ = label(QStringLiteral("lbTotal"), this);
    converted_ = label(QStringLiteral("lbSuccess"), this);
    failed_ = label(QStringLiteral("lbFail"), this);
    excluded_ = label(QStringLiteral("lbExcluded"), this);
    excluded_->hide();
    QLabel *note = label(QStringLiteral("lbNote"), this);
    note->setText(assign::ResultPanelTexts::note());
    ok_ = new QPushButton(QStringLiteral("확인"), this);
    ok_->setObjectName(QStringLiteral("btnResultOk"));
    // OK hides the panel rather than deleting it, so the same panel serves each later showResult.
    connect(ok_, &QPushButton::clicked, this, &QWidget::hide);
    auto *layout = new QVBoxLayout(this);
    for (QWidget *w :
         {static_cast<QWidget *>(title_), static_cast<QWidget *>(total_), static_cast<QWidget *>(converted_),
          static_cast<QWidget *>(failed_), static_cast<QWidget *>(excluded_), static_cast<QWidget *>(note)})
        layout->addWidget(w);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    hide();
}

void ResultPanel::showResult(const assign::ResultPanelTexts &texts) {
    title_->setText(texts.title);
    total_->setText(texts.total);
    converted_->setText(texts.converted);
    failed_->setText(texts.failed);
    excluded_->setText(texts.excluded);
    excluded_->setVisible(!texts.excluded.isEmpty());
    setFixedSize(kPanelWidth, kPanelHeight + (texts.excluded.isEmpty() ? 0 : kLineHeight));
    // Centring uses the size just set, so setFixedSize must come before move. Without a parent,
    // the position is left unchanged.
    if (parentWidget()) move(parentWidget()->rect().center() - rect().center());
    show();
    raise();
    // raise keeps the panel above its sibling widgets before focus moves to OK.
    ok_->setFocus();
}

#include "moc_ResultPanel.cpp"
