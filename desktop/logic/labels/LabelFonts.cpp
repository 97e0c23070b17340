/*
 * Maps the four stored font names to installed families by position and asks Qt which family it
 * really draws. It shows that family by its Korean name for the Nanum families and builds a font
 * list without duplicate entries. It also maps a chosen entry back to a stored name.
 */
#include "logic/labels/LabelFonts.h"

#include <QFontInfo>

#include <algorithm>

namespace labels {

const QStringList &fontNames() {
    static const QStringList names{QStringLiteral("굴림체"), QStringLiteral("고딕체"), QStringLiteral("바탕체"),
                                   QStringLiteral("명조체")};
    return names;
}

QString fontFamily(const QString &name) {
    // Matched to fontNames() by position, so both lists must keep the same order and length.
    static const QStringList families{QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic"),
                                      QStringLiteral("NanumMyeongjo"), QStringLiteral("NanumMyeongjo")};
    const qsizetype i = fontNames().indexOf(name);
    return i >= 0 ? families[i] : name;
}

QString drawnFamily(const QString &name) {
    QFont font(fontFamily(name));
    font.setStyleHint(QFont::AnyStyle, QFont::PreferOutline);
    // QFontInfo reports the family Qt matched, which differs from the request when that family is
    // not installed.
    return QFontInfo(font).family();
}

QString shownFontName(const QString &name) {
    static const std::pair<const char *, const char *> korean[] = {
        {"NanumGothicCoding", "나눔고딕코딩"}, {"NanumGothic", "나눔고딕"}, {"NanumMyeongjo", "나눔명조"}};
    const QString family = drawnFamily(name);
    for (const auto &[latin, hangul] : korean)
        if (family.compare(QLatin1String(latin), Qt::CaseInsensitive) == 0) return QString::fromUtf8(hangul);
    return family;
}

QList<FontEntry> fontEntries() {
    QList<FontEntry> entries;
    for (const QString &name : fontNames()) {
        const QString shown = shownFontName(name);
        // A later name drawn the same way as an earlier one is dropped, so the entry keeps the
        // first stored name.
        const bool listed = std::any_of(entries.begin(), entries.end(), [&](const FontEntry &e) { return e.shown == shown; });
        if (!listed) entries.append(FontEntry{shown, name});
    }
    return entries;
}

QString storedFontName(const QString &shown, const QString &previous) {
    // An unknown shown text falls back to 굴림체, the first stored name.
    if (fontNames().contains(previous) && shownFontName(previous) == shown) return previous;
    for (const FontEntry &entry : fontEntries())
        if (entry.shown == shown) return entry.name;
    return fontNames().first();
}

QFont FontChoice::font() const {
    QFont f(fontFamily(name));
    f.setPointSizeF(pointSize);
    f.setStyleHint(QFont::AnyStyle, QFont::PreferOutline);
    return f;
}

QFont footerFont() { return FontChoice{}.font(); }

}  // namespace labels
