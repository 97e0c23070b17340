/*
 * Runs the replace window: a stay-on-top tool dialog bound at construction to the address grid
 * through a guarded pointer, so each action does nothing once that grid is gone. 찾기 and Enter in
 * the find box move the grid's current cell to the next match, searching forward over all cells.
 * 바꾸기 edits only the current cell and reports nothing. 모두바꾸기 replaces across the whole table and
 * reports either the count or the not-found text.
 */
#include "gui/workbench/uReplace.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "logic/base/Notifier.h"
#include "gui/workbench/GridView.h"
#include "logic/workbench/FindReplace.h"

using namespace workbench;

TfrmReplace::TfrmReplace(Notifier &notifier, GridView *addressGrid, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), notifier_(notifier), grid_(addressGrid) {
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(QStringLiteral("바꾸기"));
    editFind_ = new QLineEdit(this);
    editFind_->setObjectName(QStringLiteral("editFind"));
    editReplace_ = new QLineEdit(this);
    editReplace_->setObjectName(QStringLiteral("editReplace"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("찾을 내용"), editFind_);
    form->addRow(QStringLiteral("바꿀 내용"), editReplace_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const std::pair<const char *, QString> specs[] = {{"btnFind", QStringLiteral("찾기")},
                                                      {"btnReplace", QStringLiteral("바꾸기")},
                                                      {"btnReplaceAll", QStringLiteral("모두바꾸기")}};
    // The three buttons are made in the order of `specs` and connected by index below: 0 finds, 1
    // replaces in the current cell, 2 replaces everywhere.
    QPushButton *made[3] = {};
    for (int i = 0; i < 3; ++i) {
        made[i] = new QPushButton(specs[i].second, this);
        made[i]->setObjectName(QString::fromLatin1(specs[i].first));
        made[i]->setAutoDefault(false);
        buttons->addWidget(made[i]);
    }
    connect(made[0], &QPushButton::clicked, this, &TfrmReplace::findNext);
    connect(made[1], &QPushButton::clicked, this, &TfrmReplace::replaceOne);
    connect(made[2], &QPushButton::clicked, this, &TfrmReplace::replaceEvery);
    connect(editFind_, &QLineEdit::returnPressed, this, &TfrmReplace::findNext);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedWidth(320);
}

void TfrmReplace::openAt(const QPoint &topLeft) {
    move(topLeft);
    show();
    raise();
    activateWindow();
    editFind_->setFocus();
}

bool TfrmReplace::findNext() {
    if (!grid_) return false;
    const auto found = findText(grid_->table(), editFind_->text(), FindRange::AllCells, FindDirection::Forward,
                                grid_->currentCell());
    if (!found) {
        notifier_.information(QString(), kNotFoundText);
        return false;
    }
    grid_->setCurrentCell(*found);
    return true;
}

void TfrmReplace::replaceOne() {
    // It does not search first, so it changes the current cell whether or not 찾기 led there.
    if (grid_) replaceInCell(grid_->table(), grid_->currentCell(), editFind_->text(), editReplace_->text());
}

int TfrmReplace::replaceEvery() {
    if (!grid_) return 0;
    const int n = replaceAll(grid_->table(), editFind_->text(), editReplace_->text());
    // For example, n = 3 shows replacedCountText(3); n = 0 shows the not-found text and returns 0.
    notifier_.information(QString(), n > 0 ? replacedCountText(n) : kNotFoundText);
    return n;
}

#include "moc_uReplace.cpp"
