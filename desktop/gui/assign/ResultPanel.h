// The result panel of an assignment run (pnlResult), shown centred over the workbench's grid
// area: title, total, converted and failed counts, the rows a re-run left out (only when there
// are any), the note and "확인", which hides it. Tab stays on the panel.
#pragma once

#include "gui/common/FocusPanel.h"

#include "logic/assign/AssignmentRun.h"

class QLabel;
class QPushButton;

class ResultPanel : public FocusPanel {
    Q_OBJECT
public:
    explicit ResultPanel(QWidget *parent);

    // Fills the texts, centres the panel over its parent, shows it and gives "확인" the focus.
    void showResult(const assign::ResultPanelTexts &texts);

private:
    QLabel *title_, *total_, *converted_, *failed_, *excluded_;
    QPushButton *ok_;
};
