// The label fonts: the set-up window's four font names, the installed Nanum fonts that stand in
// for them and how the font lists show them, and the three font and size pairs of a label.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace labels {

// "굴림체", "고딕체", "바탕체", "명조체", in the set-up window's order.
const QStringList &fontNames();

// The installed family for a font name: 굴림체 NanumGothicCoding (fixed width, like 굴림체),
// 고딕체 NanumGothic, 바탕체 and 명조체 NanumMyeongjo. An unknown name is passed on as it is.
QString fontFamily(const QString &name);

// The family Qt really draws `name` with: fontFamily(name) when it is installed, otherwise the
// family Qt substitutes for it. Needs a QGuiApplication.
QString drawnFamily(const QString &name);

// What a font list shows for `name`: the family it is drawn with, by its Korean name for the
// Nanum families (나눔고딕코딩, 나눔고딕, 나눔명조), never a font that is not installed.
QString shownFontName(const QString &name);

// The font list's entries, one per shown name, in the order of fontNames(): each names the
// first stored name drawn that way (바탕체 and 명조체 share 나눔명조).
struct FontEntry {
    QString shown, name;
};
QList<FontEntry> fontEntries();

// The stored name for the entry `shown`: `previous` when it is drawn that way (a stored 명조체
// stays 명조체), otherwise the entry's own name.
QString storedFontName(const QString &shown, const QString &previous);

// The point sizes each list offers: 우편번호 10 to 12, 주소 and 기타 8 to 12.
inline constexpr int kPostcodeSizeMin = 10;
inline constexpr int kTextSizeMin = 8;
inline constexpr int kSizeMax = 12;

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
