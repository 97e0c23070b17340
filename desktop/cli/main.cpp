// dorvanta-cli: the desktop program's look-ups from a terminal, one file per subcommand.
#include <QCoreApplication>
#include <QStringList>

#include <cstring>

#include "CliCommon.h"

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "labels") == 0) return cli::runLabelsMain(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        cli::err(QString::fromUtf8(cli::kHelp));
        return cli::kUsage;
    }
    if (args.first() == QStringLiteral("--version")) {
        cli::out(QStringLiteral("dorvanta-cli " KESTRION_VERSION));
        return 0;
    }
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        cli::out(QString::fromUtf8(cli::kHelp));
        return 0;
    }
    const QString command = args.takeFirst();
    if (command == QStringLiteral("find")) return cli::runFind(args);
    if (command == QStringLiteral("parse")) return cli::runParse(args);
    if (command == QStringLiteral("update")) return cli::runUpdate(args);
    if (command == QStringLiteral("convert")) return cli::runConvert(args);
    if (command == QStringLiteral("replace")) return cli::runReplace(args);
    if (command == QStringLiteral("assign")) return cli::runAssign(args);
    if (command == QStringLiteral("verify")) return cli::runVerify(args);
    if (command == QStringLiteral("bulk")) return cli::runBulk(args);
    cli::err(QStringLiteral("알 수 없는 명령입니다: ") + command + QStringLiteral(" (dorvanta-cli --help)"));
    return cli::kUsage;
}
