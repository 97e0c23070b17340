/*
 * Lets the user tick worksheets by position. setSheets fills an unticked checkable list and sizes
 * it to the number of names. The "전체선택/해제" box ticks or unticks every item, and "선택" closes the
 * dialog only once at least one item is ticked. SheetDialogChooser runs one modal dialog per call
 * and hands the ticked positions back to the import, returning false when the dialog is closed any
 * other way.
 */
#include "gui/fileio/uSheet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Height allowed per sheet name. The list grows with the number of names until it reaches
// kMaxListHeight.
constexpr int kItemHeight = 20;
constexpr int kMaxListHeight = 400;
}  // namespace

TfrmSheet::TfrmSheet(QWidget *parent, Notifier &notifier) : QDialog(parent), notifier_(notifier) {
    setObjectName(QStringLiteral("frmSheet"));
    setWindowTitle(QStringLiteral("시트선택"));
    auto *group = new QGroupBox(QStringLiteral("적용할 시트를 선택하세요"), this);
    list_ = new QListWidget(group);
    list_->setObjectName(QStringLiteral("clbSheet"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(list_);
    all_ = new QCheckBox(QStringLiteral("전체선택/해제"), this);
    all_->setObjectName(QStringLiteral("chbAll"));
    auto *select = new QPushButton(QStringLiteral("선택"), this);
    select->setObjectName(QStringLiteral("btnSelect"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(all_);
    layout->addWidget(select);
    connect(all_, &QCheckBox::toggled, this, &TfrmSheet::allToggled);
    connect(select, &QPushButton::clicked, this, &TfrmSheet::selectClicked);
}

void TfrmSheet::setSheets(const QStringList &names) {
    list_->clear();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // For example, 3 names give 20*3+6 = 66 px, while 25 names would give 506 and are capped at
    // 400.
    list_->setFixedHeight(std::min(kMaxListHeight, kItemHeight * int(names.size()) + 6));
    // Blocked so that resetting the box does not emit toggled and run allToggled over the freshly
    // added items.
    const QSignalBlocker block(all_);
    all_->setChecked(false);
}

QList<int> TfrmSheet::ticked() const {
    QList<int> out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked) out.append(i);
    return out;
}

void TfrmSheet::allToggled(bool on) {
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TfrmSheet::selectClicked() {
    // Refuses to close with nothing ticked, so an accepted dialog always carries at least one
    // ticked position.
    if (ticked().isEmpty()) {
        notifier_.information(QString(), QStringLiteral("시트를 선택해 주세요"));
        return;
    }
    accept();
}

bool SheetDialogChooser::choose(const QStringList &names, QList<int> &chosen) {
    TfrmSheet dialog(parent_, notifier_);
    dialog.setSheets(names);
    // Cancelling leaves `chosen` untouched and reports false.
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen = dialog.ticked();
    return true;
}

#include "moc_uSheet.cpp"
