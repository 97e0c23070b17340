// dorvanta-cli replace: the workbench's replace-all over an address list on standard input
// (a row per line, TAB between cells, as the workbench copies and pastes), written back to
// standard output.
#include <QTextStream>

#include "CliCommon.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FindReplace.h"
#include "logic/workbench/WorkbenchState.h"

namespace cli {

int runReplace(const QStringList &args) {
    Options o;
    QString error;
    if (!parseOptions(args, false, o, error) || o.words.size() != 2 || o.words[0].isEmpty()) {
        err(error.isEmpty() ? QStringLiteral("사용법: dorvanta-cli replace 찾을내용 바꿀내용 < 목록") : error);
        return kUsage;
    }
    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    const QString text = in.readAll();
    workbench::AddressTable table;
    table.setRowCount(0);
    const workbench::PasteResult pasted = table.paste({1, 1}, text);
    if (pasted.limitReached) {
        err(workbench::kRowLimitText);
        return kUsage;
    }
    const int changed = workbench::replaceAll(table, o.words[0], o.words[1]);
    const int lastColumn = pasted.pasted ? pasted.written.right : 1;
    for (int r = 1; r <= table.rowCount(); ++r) out(table.copyText({r, 1, r, lastColumn}));
    err(changed > 0 ? workbench::replacedCountText(changed) : workbench::kNotFoundText);
    return changed > 0 ? kFound : kNothing;
}

}  // namespace cli
