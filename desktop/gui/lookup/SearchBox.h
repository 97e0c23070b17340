// The lookup's search box: while empty and unfocused it holds the guide text in small silver
// letters; on focus the guide text is cleared and the letters grow and turn black.
#pragma once

#include <QLineEdit>

// The guide's example is an address the bundled sample resolves.
inline const QString kSearchExample = QStringLiteral("세종대로 209");
inline const QString kSearchPlaceholder = QStringLiteral("도로명 + 건물번호 ex) ") + kSearchExample;

class SearchBox : public QLineEdit {
    Q_OBJECT
public:
    // `frameTop`: top of the red frame around the box, in the parent.
    SearchBox(int left, int frameTop, int width, QWidget *parent);

    bool showsPlaceholder() const { return placeholder_; }

signals:
    void downPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showPlaceholder();
    void showTyping();
    void place(int pointSize, const QColor &colour, int offset);

    int left_, frameTop_, width_;
    bool placeholder_ = false;
};
