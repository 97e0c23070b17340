// What the subcommands of dorvanta-cli share: options, exit codes, UTF-8 output, the engine.
#pragma once

#include <QString>
#include <QStringList>

struct DataProblem;
class TdmMain;

namespace cli {

enum Exit { kFound = 0, kNothing = 1, kUsage = 2 };

struct Options {
    QString dataDir;      // --data DIR; empty: $DORVANTA_HOME, else the program's folder
    bool fields = false;  // --fields (find)
    bool header = false;  // --header: a first line naming the columns (find, parse)
    QStringList words;    // the remaining arguments
};

// Reads --data DIR and, when `allowFields`, --fields and --header; false with `error` on a bad
// option.
bool parseOptions(const QStringList &args, bool allowFields, Options &options, QString &error);

// Standard input as text: UTF-8 (a BOM is dropped) when it is valid UTF-8 throughout, else CP949.
QString readStandardInput();

void out(const QString &line);  // a line on standard output, UTF-8
void err(const QString &line);  // a line on standard error, UTF-8

// Writes `problem`'s message to standard error; false when there is a problem.
bool reportDataProblem(const DataProblem &problem);

// Opens `dm`'s address database; false with a message on standard error.
bool openDatabase(TdmMain &dm);

// Starts the engine on `dataDir` and waits for it; false with a message on standard error.
bool startEngine(const QString &dataDir);

extern const char *const kHelp;

int runFind(const QStringList &args);
int runParse(const QStringList &args);
int runUpdate(const QStringList &args);
// `labels` builds its own application object: drawing text needs Qt Gui.
int runLabelsMain(int argc, char **argv);
int runConvert(const QStringList &args);
int runReplace(const QStringList &args);
int runAssign(const QStringList &args);
int runVerify(const QStringList &args);
int runSuggest(const QStringList &args);
int runDelivery(const QStringList &args);
int runBulk(const QStringList &args);

}  // namespace cli
