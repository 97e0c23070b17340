/*
 * Runs the find window: a stay-on-top tool dialog with the search text, a pair of direction
 * buttons and four range choices. openOn binds the window to a grid and shows it. findNext runs
 * from the button or from Enter in the text box: it reads the radio buttons, asks findText for the
 * next match from the grid's current cell, and then either moves that cell to the match or shows
 * the not-found message. Until openOn has been called, or once the bound grid is destroyed,
 * findNext does nothing and returns false.
 */
#include "gui/workbench/uFind.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "logic/base/Notifier.h"
#include "gui/workbench/GridView.h"

using namespace workbench;

namespace {

// Creates a named radio button in `parent` and adds it to `layout`; buttons that share a parent
// widget are exclusive, so each group box holds one choice.
QRadioButton *radio(const QString &name, const QString &text, QWidget *parent, QLayout *layout) {
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(name);
    layout->addWidget(r);
    return r;
}

}  // namespace

TfrmFind::TfrmFind(Notifier &notifier, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), notifier_(notifier) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("찾기"));
    editFind_ = new QLineEdit(this);
    editFind_->setObjectName(QStringLiteral("editFind"));
    auto *direction = new QGroupBox(QStringLiteral("찾을방향"), this);
    direction->setObjectName(QStringLiteral("rgDirection"));
    auto *dirLayout = new QHBoxLayout(direction);
    rbForward_ = radio(QStringLiteral("rbForward"), QStringLiteral("앞으로"), direction, dirLayout);
    rbBackward_ = radio(QStringLiteral("rbBackward"), QStringLiteral("뒤로"), direction, dirLayout);
    rbForward_->setChecked(true);
    auto *ranges = new QGroupBox(QStringLiteral("찾을범위"), this);
    ranges->setObjectName(QStringLiteral("rgRange"));
    auto *rangeLayout = new QVBoxLayout(ranges);
    // The range buttons are created in this order, and range() turns a checked index straight into
    // FindRange, so the order here must follow the enum's order.
    const char *names[] = {"rbAllCells", "rbCurrentRow", "rbCurrentColumn", "rbSelectedCell"};
    const QString texts[] = {QStringLiteral("모든 셀에서 검색"), QStringLiteral("현재 줄에서만 검색"),
                             QStringLiteral("현재 칸에서만 검색"), QStringLiteral("선택된 셀에서만 검색")};
    for (int i = 0; i < 4; ++i) rbRange_[i] = radio(QString::fromLatin1(names[i]), texts[i], ranges, rangeLayout);
    rbRange_[0]->setChecked(true);
    auto *find = new QPushButton(QStringLiteral("찾기"), this);
    find->setObjectName(QStringLiteral("btnFind"));
    auto *close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // With auto-default off, neither button becomes the dialog's default, so Enter in the text box
    // runs findNext only through returnPressed.
    for (QPushButton *b : {find, close}) b->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &TfrmFind::findNext);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(editFind_, &QLineEdit::returnPressed, this, &TfrmFind::findNext);
    auto *text = new QHBoxLayout;
    text->addWidget(new QLabel(QStringLiteral("찾을내용"), this));
    text->addWidget(editFind_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addWidget(direction);
    layout->addWidget(ranges);
    layout->addLayout(buttons);
    setFixedWidth(300);
}

void TfrmFind::openOn(GridView *grid, const QPoint &topLeft) {
    grid_ = grid;
    // The text box starts empty each time the window opens, unlike the replace window's boxes.
    editFind_->clear();
    move(topLeft);
    show();
    raise();
    activateWindow();
    editFind_->setFocus();
}

FindRange TfrmFind::range() const {
    for (int i = 0; i < 4; ++i)
        if (rbRange_[i]->isChecked()) return FindRange(i);
    // Reached only when no range button is checked.
    return FindRange::AllCells;
}

bool TfrmFind::findNext() {
    if (!grid_) return false;
    const FindDirection direction = rbBackward_->isChecked() ? FindDirection::Backward : FindDirection::Forward;
    const auto found = findText(grid_->table(), editFind_->text(), range(), direction, grid_->currentCell());
    if (!found) {
        notifier_.information(QString(), kNotFoundText);
        return false;
    }
    grid_->setCurrentCell(*found);
    return true;
}

#include "moc_uFind.cpp"
