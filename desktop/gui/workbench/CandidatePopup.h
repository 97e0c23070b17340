// The candidate popup of the workbench (Panel3): a read-only list (ListView1) under the edited
// cell. An item is chosen by Enter or a double-click; Escape and a double-click on the panel
// close it. Which list it shows and what a choice does are given when it opens.
#pragma once

#include <QFrame>

#include <functional>

#include "logic/workbench/CandidateChoice.h"

class QTreeWidget;

class CandidatePopup : public QFrame {
    Q_OBJECT
public:
    explicit CandidatePopup(QWidget *parent);

    using ChooseHandler = std::function<void(const workbench::CandidateItem &)>;

    // Fills the list, lays it out as `layout` says, shows it and focuses the list.
    void open(const QList<workbench::CandidateItem> &items, const workbench::PopupLayout &layout,
              ChooseHandler onChoose);
    // Hides the panel and empties the list; nothing happens when it is closed already.
    void dismiss();
    bool isOpen() const { return isVisible(); }
    QTreeWidget *list() const { return list_; }
    const QList<workbench::CandidateItem> &items() const { return items_; }

signals:
    // Escape in the list: the workbench gives the focus back to its grid.
    void escaped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void choose(int index);

    QTreeWidget *list_;
    QList<workbench::CandidateItem> items_;
    ChooseHandler onChoose_;
};
