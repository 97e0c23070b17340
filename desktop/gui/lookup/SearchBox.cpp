/*
 * Switches a borderless line edit between two looks by refitting its font, colour and geometry
 * through place. The guide look is 12-point silver, 22 pixels below the frame top. The typing look
 * is 20-point black, 16 pixels below. Focus in switches to typing, and focus out returns to the
 * guide when the box is empty. placeholder_ tells the guide text apart from real input.
 */
#include "gui/lookup/SearchBox.h"

#include <QFocusEvent>
#include <QKeyEvent>

SearchBox::SearchBox(int left, int frameTop, int width, QWidget *parent)
    : QLineEdit(parent), left_(left), frameTop_(frameTop), width_(width) {
    setObjectName(QStringLiteral("editSearch"));
    setFrame(false);
    // Korean text comes through the input method.
    setAttribute(Qt::WA_InputMethodEnabled);
    showPlaceholder();
}

void SearchBox::place(int pointSize, const QColor &colour, int offset) {
    QFont f(QStringLiteral("NanumGothic"));
    f.setPointSize(pointSize);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, colour);
    setPalette(pal);
    // The height follows the font, line height plus 6 pixels, so the typing look is taller than
    // the guide.
    setGeometry(left_, frameTop_ + offset, width_, QFontMetrics(f).height() + 6);
}

void SearchBox::showPlaceholder() {
    place(12, QColor(0xC0, 0xC0, 0xC0), 22);
    setText(kSearchPlaceholder);
    placeholder_ = true;
}

void SearchBox::showTyping() {
    place(20, Qt::black, 16);
    // The text is cleared only while it is still the guide, so real input survives refocusing.
    if (placeholder_ && text() == kSearchPlaceholder) clear();
    placeholder_ = false;
}

void SearchBox::focusInEvent(QFocusEvent *event) {
    showTyping();
    QLineEdit::focusInEvent(event);
}

void SearchBox::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    // Base handling runs first, and the guide returns only if the box was left empty.
    if (text().isEmpty()) showPlaceholder();
}

void SearchBox::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape empties the box here instead of passing on. Down is handed out through
        // downPressed.
        clear();
        return;
    }
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        emit downPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

#include "moc_SearchBox.cpp"
