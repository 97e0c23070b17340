// The label fonts: the set-up window's four font names, the installed Nanum fonts that stand in
// for them, and the three font and size pairs of a label.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace labels {

// "굴림체", "고딕체", "바탕체", "명조체", in the set-up window's order.
const QStringList &fontNames();

// The installed family for a font name: 굴림체 NanumGothicCoding (fixed width, like 굴림체),
// 고딕체 NanumGothic, 바탕체 and 명조체 NanumMyeongjo. An unknown name is passed on as it is.
QString fontFamily(const QString &name);

struct FontChoice {
    QString name = QStringLiteral("굴림체");
    int pointSize = 10;

    QFont font() const;
};

// 주소 for the address box, 우편번호 for the postcode, 기타 for phone, name and delivery code.
struct LabelFonts {
    FontChoice postcode, address, other;
};

// The footer's font: 굴림체 10 pt.
QFont footerFont();

}  // namespace labels
