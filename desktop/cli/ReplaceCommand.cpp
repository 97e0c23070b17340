// dorvanta-cli replace: the workbench's replace-all over an address list on standard input
// (a row per line, TAB between cells, as the workbench copies and pastes), written back to
// standard output.
#include "CommandLine.h"
#include "Commands.h"
#include "Terminal.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FindReplace.h"
#include "logic/workbench/WorkbenchState.h"

namespace cli {

int runReplace(const QStringList &args) {
    CommandLine line;
    if (!line.parse(args)) return kUsage;
    if (line.words().size() != 2 || line.words()[0].isEmpty())
        return line.usageError(QStringLiteral("찾을내용과 바꿀내용을 적어 주세요: dorvanta-cli replace 찾을내용 바꿀내용 < 목록"));
    workbench::AddressTable table;
    table.setRowCount(0);
    const workbench::PasteResult pasted = table.paste({1, 1}, readStandardInput());
    if (pasted.limitReached) {
        err(workbench::kRowLimitText);
        return kUsage;
    }
    const int changed = workbench::replaceAll(table, line.words()[0], line.words()[1]);
    const int lastColumn = pasted.pasted ? pasted.written.right : 1;
    for (int r = 1; r <= table.rowCount(); ++r) out(table.copyText({r, 1, r, lastColumn}));
    err(changed > 0 ? workbench::replacedCountText(changed) : workbench::kNotFoundText);
    return changed > 0 ? kFound : kNothing;
}

}  // namespace cli
