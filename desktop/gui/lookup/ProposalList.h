// "혹시 이 주소를 찾으셨나요?" under an empty result: the typo proposals as buttons; a click
// hands the proposal's address back to be searched.
#pragma once

#include <QList>
#include <QWidget>

#include "logic/lookup/TypoProposals.h"

class QLabel;
class QPushButton;

class ProposalList : public QWidget {
    Q_OBJECT
public:
    explicit ProposalList(QWidget *parent);

    // Shows the first kShownTypoProposals of `proposals`; hides the list when there are none.
    void showProposals(const QList<TypoProposal> &proposals);
    QList<QPushButton *> buttons() const { return buttons_; }

signals:
    void chosen(const QString &address);

private:
    QLabel *title_ = nullptr;
    QList<QPushButton *> buttons_;
};
