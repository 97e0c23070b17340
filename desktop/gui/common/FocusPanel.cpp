/*
 * Keeps Tab inside the panel. It gathers the visible, enabled, tab-reachable descendants, orders
 * them by the focus chain and moves the focus one step, wrapping at both ends.
 */
#include "gui/common/FocusPanel.h"

bool FocusPanel::focusNextPrevChild(bool next) {
    QList<QWidget *> reachable;
    for (QWidget *w : findChildren<QWidget *>())
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) reachable.append(w);
    if (reachable.isEmpty()) return false;
    // In the panel's own tab order: the focus chain from the panel on.
    QList<QWidget *> ordered;
    for (QWidget *w = nextInFocusChain(); w != this && ordered.size() < reachable.size(); w = w->nextInFocusChain())
        if (reachable.contains(w)) ordered.append(w);
    if (ordered.isEmpty()) return false;
    const qsizetype at = ordered.indexOf(window()->focusWidget());
    const qsizetype n = ordered.size();
    // With no focused control in the list, the focus goes to the first. Otherwise, with 3 controls
    // and focus at 2, Tab gives (2+1)%3 = 0 and Shift+Tab gives (2+2)%3 = 1.
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n;
    ordered[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

#include "moc_FocusPanel.cpp"
