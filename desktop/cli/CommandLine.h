// The options of one dorvanta-cli command as a table, and the arguments left over. Every command
// also takes the global options (--data, --verbose) before or after its name; main() answers
// --help and --version wherever they stand.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace cli {

// Where the command's name stands in `args` (the first argument that is neither a global option
// nor its value); -1 when there is none.
int commandPosition(const QStringList &args);

class CommandLine {
public:
    // `helpCommand` is named after every usage error.
    explicit CommandLine(const char *helpCommand = "dorvanta-cli --help");
    CommandLine(const CommandLine &) = delete;  // the table refers to the members
    CommandLine &operator=(const CommandLine &) = delete;

    // A flag: its presence sets `target`.
    CommandLine &flag(const char *name, bool &target);
    // An option with a value, kept as given; `valueName` names the value in the usage error.
    CommandLine &value(const char *name, const char *valueName, QString &target);
    // An option with a value that `take` reads; when it refuses, `refusal` is the usage error.
    CommandLine &value(const char *name, const char *valueName, std::function<bool(const QString &)> take,
                       const char *refusal);

    // Reads `args` against the table; false after writing the usage error.
    bool parse(const QStringList &args);

    const QStringList &words() const { return words_; }  // the arguments that are not options
    // --data DIR; empty means $DORVANTA_HOME, else the program's folder.
    const QString &dataDir() const { return dataDir_; }

    // Writes `text` and where the usage is told to standard error; returns the usage exit code.
    int usageError(const QString &text) const;

private:
    struct Option {
        QString name;
        QString valueName;  // empty for a flag
        std::function<bool(const QString &)> take;
        QString refusal;
    };
    const Option *find(const QString &name) const;
    QString read(const QStringList &args);  // the usage error, empty when `args` fit the table

    QString helpCommand_;
    QList<Option> options_;
    QStringList words_;
    QString dataDir_;
    bool verbose_ = false;
};

}  // namespace cli
