/*
 * Builds a hidden panel with a bold title and a fixed number of flat, link-styled buttons, one for
 * each proposal that can be shown. showProposals writes each proposal's postcode and address on a
 * button and stores the address on that button as the dynamic property "address". The click
 * handler reads that property back to emit chosen. The panel becomes visible and comes to the
 * front only when at least one proposal arrives.
 */
#include "gui/lookup/ProposalList.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ProposalList::ProposalList(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlProposals"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    title_ = new QLabel(kTypoProposalsTitle, this);
    title_->setObjectName(QStringLiteral("lblProposals"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);
    for (int i = 0; i < kShownTypoProposals; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("btnProposal%1").arg(i + 1));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("text-align: left; color: #1a3f8f; text-decoration: underline;"));
        // The address is read when the button is clicked, so refilling the buttons changes what a
        // click sends without reconnecting anything.
        connect(button, &QPushButton::clicked, this, [this, button] { emit chosen(button->property("address").toString()); });
        layout->addWidget(button);
        buttons_.append(button);
    }
    layout->addStretch();
    hide();
}

void ProposalList::showProposals(const QList<TypoProposal> &proposals) {
    for (int i = 0; i < buttons_.size(); ++i) {
        QPushButton *button = buttons_[i];
        button->setVisible(i < proposals.size());
        // Buttons beyond the proposals are hidden and keep their old text and property.
        if (i >= proposals.size()) continue;
        button->setText(proposals[i].postcode + QStringLiteral("  ") + proposals[i].address);
        button->setProperty("address", proposals[i].address);
    }
    setVisible(!proposals.isEmpty());
    if (!proposals.isEmpty()) raise();
}

#include "moc_ProposalList.cpp"
