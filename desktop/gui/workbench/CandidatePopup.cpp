/*
 * Shows a framed panel holding a single-select, read-only list of candidates. open() copies the
 * items, adds one six-field row per item, shows or hides the postcode and range columns as the
 * layout says, places and raises the panel and focuses the list with its first row current. Enter
 * or a double-click on a row calls choose(), which dismisses before running the stored handler;
 * Escape dismisses and emits escaped(). The panel starts hidden.
 */
#include "gui/workbench/CandidatePopup.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column order matches the header labels; the last three are always hidden and only carry the
// row's extra fields.
enum ListColumn { kPostcodeColumn, kAddressColumn, kRangeColumn, kMainColumn, kSubColumn, kShortColumn };

}  // namespace

CandidatePopup::CandidatePopup(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel3"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHeaderLabels({QStringLiteral("우편번호"), QStringLiteral("주소"), QStringLiteral("범위"),
                            QStringLiteral("본번"), QStringLiteral("부번"), QStringLiteral("주소")});
    list_->header()->setStretchLastSection(false);
    // Routes the list's key presses through eventFilter so Enter and Escape are handled here
    // before the tree's own handling.
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { choose(list_->indexOfTopLevelItem(item)); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list_);
    hide();
}

void CandidatePopup::open(const QList<workbench::CandidateItem> &items, const workbench::PopupLayout &layout,
                          ChooseHandler onChoose) {
    items_ = items;
    onChoose_ = std::move(onChoose);
    list_->clear();
    for (const workbench::CandidateItem &item : items_) {
        // Caption, then the row's fields in list order (the hidden ones included).
        QStringList texts = QStringList{item.caption} + item.subItems();
        // Pads or cuts to six fields, e.g. a caption plus two sub-items gets three empty trailing
        // fields.
        texts.resize(kShortColumn + 1);
        new QTreeWidgetItem(list_, texts);
    }
    // With no postcode shown these header texts are cleared as well as their columns hidden.
    list_->headerItem()->setText(kPostcodeColumn, layout.showsPostcode ? QStringLiteral("우편번호") : QString());
    list_->headerItem()->setText(kRangeColumn, layout.showsPostcode ? QStringLiteral("범위") : QString());
    list_->setColumnHidden(kPostcodeColumn, !layout.showsPostcode);
    list_->setColumnHidden(kRangeColumn, !layout.showsPostcode);
    list_->setColumnWidth(kPostcodeColumn, workbench::kPostcodeColumnWidth);
    list_->setColumnWidth(kAddressColumn, layout.addressWidth);
    list_->setColumnWidth(kRangeColumn, workbench::kRangeColumnWidth);
    for (int c : {kMainColumn, kSubColumn, kShortColumn}) list_->setColumnHidden(c, true);
    setGeometry(layout.frame);
    raise();
    show();
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    list_->setFocus();
}

void CandidatePopup::dismiss() {
    // Already hidden and empty: nothing to clear.
    if (!isVisible() && items_.isEmpty()) return;
    hide();
    list_->clear();
    items_.clear();
    onChoose_ = nullptr;
}

void CandidatePopup::choose(int index) {
    // An index of -1 (no current item) or past the end is ignored.
    if (index < 0 || index >= items_.size()) return;
    // The item and handler are copied first because dismiss() clears items_ and onChoose_; the
    // handler then runs with the panel closed and may reopen it.
    const workbench::CandidateItem item = items_[index];
    const ChooseHandler handler = onChoose_;
    dismiss();
    if (handler) handler(item);
}

bool CandidatePopup::eventFilter(QObject *watched, QEvent *event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose(list_->indexOfTopLevelItem(list_->currentItem()));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            dismiss();
            emit escaped();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// A double-click on the panel itself, outside the list, closes it without a choice.
void CandidatePopup::mouseDoubleClickEvent(QMouseEvent *event) {
    dismiss();
    QFrame::mouseDoubleClickEvent(event);
}

#include "moc_CandidatePopup.cpp"
