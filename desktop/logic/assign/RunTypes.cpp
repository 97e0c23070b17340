/*
 * Gives the grid label for each work mode and picks a progress step small enough to give at least
 * about a hundred updates.
 */
#include "logic/assign/RunTypes.h"

namespace assign {

QString gridModeText(WorkMode mode) {
    switch (mode) {
        case WorkMode::Address:
            return QStringLiteral("주소");
        case WorkMode::Failure:
            return QStringLiteral("오류");
        case WorkMode::CleanUp:
            break;
    }
    return QString();
}

int progressStep(int rowCount, int step) {
    if (step > 0 && rowCount / step < 100) step = rowCount / 100;
    return step;
}

}  // namespace assign
