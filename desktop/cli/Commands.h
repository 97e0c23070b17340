// The subcommands of dorvanta-cli, one file each, and what they share: exit codes, help texts.
#pragma once

#include <QStringList>

namespace cli {

enum Exit { kFound = 0, kNothing = 1, kUsage = 2 };

extern const char *const kHelp;        // dorvanta-cli --help
extern const char *const kLabelsHelp;  // dorvanta-cli labels --help

// Each takes the arguments after the command's name (global options included).
int runFind(const QStringList &args);
int runParse(const QStringList &args);
int runUpdate(const QStringList &args);
int runLabels(const QStringList &args);  // draws text: needs a QGuiApplication
int runConvert(const QStringList &args);
int runReplace(const QStringList &args);
int runAssign(const QStringList &args);
int runVerify(const QStringList &args);
int runSuggest(const QStringList &args);
int runDelivery(const QStringList &args);
int runBulk(const QStringList &args);

}  // namespace cli
