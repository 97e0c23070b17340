// dorvanta-cli: the desktop program's capabilities from a terminal, one file per subcommand.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <memory>

#include "CommandLine.h"
#include "Commands.h"
#include "Terminal.h"

namespace {

// help and drawsText have defaults, so an entry names only what differs; in the table only labels
// overrides them.
struct Command {
    const char *name;
    int (*run)(const QStringList &args);
    const char *help = cli::kHelp;  // what --help shows with this command
    bool drawsText = false;         // needs Qt Gui
};

const Command kCommands[] = {
    {"find", cli::runFind},       {"parse", cli::runParse},   {"update", cli::runUpdate},
    {"convert", cli::runConvert}, {"replace", cli::runReplace}, {"assign", cli::runAssign},
    {"verify", cli::runVerify},   {"suggest", cli::runSuggest}, {"delivery", cli::runDelivery},
    {"bulk", cli::runBulk},       {"labels", cli::runLabels, cli::kLabelsHelp, true},
};

// Finds the first entry whose name matches exactly; nullptr means the command is unknown.
const Command *commandNamed(const QString &name) {
    for (const Command &c : kCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

// Only commands that draw text get a QGuiApplication. If neither DISPLAY nor WAYLAND_DISPLAY is
// set and QT_QPA_PLATFORM is empty, the offscreen platform is chosen so the command runs without a
// display.
std::unique_ptr<QCoreApplication> application(int &argc, char **argv, bool drawsText) {
    if (!drawsText) return std::make_unique<QCoreApplication>(argc, argv);
    const bool hasDisplay = qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !hasDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char **argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // --verbose is looked for among all arguments before anything is written, so the Qt message
    // handler honours it from the start.
    cli::setVerbose(args.contains(QStringLiteral("--verbose")));
    cli::keepQtMessagesForVerbose();
    const int at = cli::commandPosition(args);
    const Command *command = at < 0 ? nullptr : commandNamed(args[at]);
    // --version and --help are found anywhere in the arguments and win over the command; --help
    // after a known command shows that command's help.
    if (args.contains(QStringLiteral("--version"))) {
        cli::out(QStringLiteral("dorvanta-cli " KESTRION_VERSION));
        return cli::kFound;
    }
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        cli::out(QString::fromUtf8(command ? command->help : cli::kHelp));
        return cli::kFound;
    }
    // With no command position, the general help goes to standard error and the exit code is
    // kUsage.
    if (at < 0) {
        cli::err(QString::fromUtf8(cli::kHelp));
        return cli::kUsage;
    }
    if (!command) {
        cli::err(QStringLiteral("알 수 없는 명령입니다: ") + args[at] + QStringLiteral(" (dorvanta-cli --help)"));
        return cli::kUsage;
    }
    // The application object is created only now and lives until run returns. The command name is
    // then removed, so run sees only its own arguments.
    const auto app = application(argc, argv, command->drawsText);
    args.removeAt(at);
    return command->run(args);
}
