// dorvanta-cli delivery: the delivery code (집배코드) of each postcode, as "집배코드 생성" fills it.
#include "CliCommon.h"
#include "logic/assign/DeliveryCodes.h"
#include "logic/base/DataModule.h"

namespace cli {

int runDelivery(const QStringList &args) {
    Options o;
    QString error;
    if (!parseOptions(args, false, o, error)) {
        err(error);
        return kUsage;
    }
    TdmMain dm(o.dataDir);
    if (!openDatabase(dm)) return kUsage;
    QStringList postcodes;
    for (const QString &word : o.words.isEmpty() ? readStandardInput().split(QLatin1Char('\n')) : o.words)
        if (!word.trimmed().isEmpty()) postcodes.append(word.trimmed());
    bool allFound = true;
    for (const QString &postcode : std::as_const(postcodes)) {
        const QString code = assign::deliveryLookupCode(postcode, QString());
        QString delivery;
        try {
            if (!code.isEmpty()) delivery = assign::lookUpDeliveryCode(dm, code);
        } catch (const DbError &e) {
            err(QStringLiteral("DB 에러!!: ") + e.message());
            return kUsage;
        }
        out(postcode + u'\t' + delivery);
        allFound = allFound && !delivery.isEmpty();
    }
    return allFound ? kFound : kNothing;
}

}  // namespace cli
