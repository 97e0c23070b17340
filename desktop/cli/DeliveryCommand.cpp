// dorvanta-cli delivery: the delivery code (집배코드) of each postcode, as "집배코드 생성" fills it.
#include "CommandLine.h"
#include "Commands.h"
#include "DataFolder.h"
#include "Terminal.h"
#include "logic/assign/DeliveryCodes.h"
#include "logic/base/DataModule.h"

namespace cli {

// A postcode with no lookup code, or with no matching delivery code, is still printed with an
// empty second column, and it turns the exit code into kNothing.
int runDelivery(const QStringList &args) {
    CommandLine line;
    if (!line.parse(args)) return kUsage;
    TdmMain dm(line.dataDir());
    if (!openData(dm, DataUse::Database)) return kUsage;
    bool allFound = true;
    const auto lookUp = [&](const QString &item) {
        const QString postcode = item.trimmed();
        if (postcode.isEmpty()) return;
        const QString code = assign::deliveryLookupCode(postcode, QString());
        const QString delivery = code.isEmpty() ? QString() : assign::lookUpDeliveryCode(dm, code);
        out(postcode + u'\t' + delivery);
        allFound = allFound && !delivery.isEmpty();
    };
    try {
        // A database error stops the run after the lines already printed and exits kUsage.
        forEachItem(line.words(), [](const QString &text) { return text.trimmed(); }, lookUp);
    } catch (const DbError &e) {
        err(QStringLiteral("DB 에러!!: ") + e.message());
        return kUsage;
    }
    return allFound ? kFound : kNothing;
}

}  // namespace cli
