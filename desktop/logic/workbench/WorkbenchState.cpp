/*
 * Returns the fixed view settings. Column widths per view are held in function-local static
 * arrays, so the returned references stay valid for the program's whole run. Window widths, button
 * captions and the clean-up of pasted text are also here.
 */
#include "logic/workbench/WorkbenchState.h"

namespace workbench {

const std::array<int, 9> &addrColumnWidths(View view) {
    static const std::array<int, 9> compact{40, 65, 75, 172, 90, 60, 50, 50, 85};
    static const std::array<int, 9> large{40, 80, 80, 392, 200, 130, 100, 100, 110};
    return view == View::Compact ? compact : large;
}

const std::array<int, 7> &errColumnWidths(View view) {
    static const std::array<int, 7> compact{40, 70, 80, 200, 100, 198, 0};
    static const std::array<int, 7> large{40, 80, 80, 450, 200, 385, 0};
    return view == View::Compact ? compact : large;
}

int workbenchWidth(View view) { return view == View::Compact ? 720 : 1265; }

QString viewButtonCaption(View view) {
    return view == View::Compact ? QStringLiteral("크게보기") : QStringLiteral("작게보기");
}

// For example, "a\tb\r\n" becomes "a b", so text pasted from several lines fits a single-line
// editor.
QString editorPasteText(const QString &clipboard) {
    QString text = clipboard;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

}  // namespace workbench
