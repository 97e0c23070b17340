// A panel shown over other controls (a run's result): Tab and Shift+Tab go round its own
// controls only, never into the controls it covers.
#pragma once

#include <QFrame>

class FocusPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

protected:
    bool focusNextPrevChild(bool next) override;
};
