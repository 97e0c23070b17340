#include "logic/assign/RunTypes.h"

namespace assign {

WorkMode workModeFromGridText(const QString &text) {
    if (text == QStringLiteral("주소")) return WorkMode::Address;
    if (text == QStringLiteral("오류")) return WorkMode::Failure;
    return WorkMode::Invalid;
}

QString gridTextOf(WorkMode mode) {
    switch (mode) {
        case WorkMode::Address:
            return QStringLiteral("주소");
        case WorkMode::Failure:
            return QStringLiteral("오류");
        default:
            return QString();
    }
}

int progressStep(int rowCount, int step) {
    if (step > 0 && rowCount / step < 100) step = rowCount / 100;
    return step;
}

}  // namespace assign
