#include "logic/labels/LabelFonts.h"

namespace labels {

const QStringList &fontNames() {
    static const QStringList names{QStringLiteral("굴림체"), QStringLiteral("고딕체"), QStringLiteral("바탕체"),
                                   QStringLiteral("명조체")};
    return names;
}

QString fontFamily(const QString &name) {
    static const QStringList families{QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic"),
                                      QStringLiteral("NanumMyeongjo"), QStringLiteral("NanumMyeongjo")};
    const qsizetype i = fontNames().indexOf(name);
    return i >= 0 ? families[i] : name;
}

QFont FontChoice::font() const {
    QFont f(fontFamily(name));
    f.setPointSizeF(pointSize);
    f.setStyleHint(QFont::AnyStyle, QFont::PreferOutline);
    return f;
}

QFont footerFont() { return FontChoice{}.font(); }

}  // namespace labels
