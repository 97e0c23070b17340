/*
 * Parses one command's arguments against a table of options built by chained flag and value calls,
 * each with a callback that stores or checks the option's value. Arguments not starting with "--"
 * are collected as words. The constructor registers --data and --verbose, so every command accepts
 * them. commandPosition finds the command name by skipping the global flags and --data's value.
 * Refusals go through usageError, which adds the help command to the message.
 */
#include "CommandLine.h"

#include "Commands.h"
#include "Terminal.h"

namespace cli {
namespace {

// The options main() and every command know; only --data takes a value.
const QStringList kGlobalFlags{QStringLiteral("--verbose"), QStringLiteral("--help"), QStringLiteral("-h"),
                               QStringLiteral("--version")};
const QString kDataOption = QStringLiteral("--data");

// The object particle after `word`: "을" behind a final consonant, else "를".
QString objectParticle(const QString &word) {
    const char16_t last = word.isEmpty() ? u'\0' : word.back().unicode();
    // Hangul syllables run from U+AC00 in groups of 28 final-consonant slots, where slot 0 means
    // none. For '번' (U+BC88), the offset 4232 % 28 = 4, so the particle is "을"; for '더' it is "를".
    const bool finalConsonant = last >= 0xAC00 && last <= 0xD7A3 && (last - 0xAC00) % 28 != 0;
    return finalConsonant ? QStringLiteral("을") : QStringLiteral("를");
}

}  // namespace

int commandPosition(const QStringList &args) {
    for (int i = 0; i < args.size(); ++i) {
        // --data skips its value. A trailing --data with nothing after it ends the loop, and the
        // result is -1.
        if (args[i] == kDataOption) ++i;
        else if (!kGlobalFlags.contains(args[i])) return i;
    }
    return -1;
}

CommandLine::CommandLine(const char *helpCommand) : helpCommand_(QString::fromUtf8(helpCommand)) {
    value("--data", "데이터 폴더", dataDir_);
    // --verbose is registered only so that read does not refuse it.
    flag("--verbose", verbose_);  // main() has acted on it already
}

CommandLine &CommandLine::flag(const char *name, bool &target) {
    // The callback returns the assigned true, so a flag never refuses, and repeating it does no
    // harm.
    options_.append({QString::fromUtf8(name), QString(), [&target](const QString &) { return target = true; }, QString()});
    return *this;
}

CommandLine &CommandLine::value(const char *name, const char *valueName, QString &target) {
    return value(name, valueName, [&target](const QString &v) { target = v; return true; }, "");
}

CommandLine &CommandLine::value(const char *name, const char *valueName, std::function<bool(const QString &)> take,
                                const char *refusal) {
    options_.append({QString::fromUtf8(name), QString::fromUtf8(valueName), std::move(take), QString::fromUtf8(refusal)});
    return *this;
}

const CommandLine::Option *CommandLine::find(const QString &name) const {
    for (const Option &o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

QString CommandLine::read(const QStringList &args) {
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Only "--" marks an option, so "-" (standard input) and other single-dash arguments
        // become words.
        if (!a.startsWith(QStringLiteral("--"))) {
            words_.append(a);
            continue;
        }
        const Option *o = find(a);
        if (!o) return QStringLiteral("알 수 없는 옵션입니다: ") + a;
        if (o->valueName.isEmpty()) {
            o->take(QString());
        } else if (i + 1 >= args.size()) {
            // The value's name and its object particle build the message, for example "--out 뒤에
            // 폴더를 적어 주세요."
            return a + QStringLiteral(" 뒤에 ") + o->valueName + objectParticle(o->valueName) + QStringLiteral(" 적어 주세요.");
        } else if (!o->take(args[++i])) {
            return o->refusal;
        }
    }
    return {};
}

bool CommandLine::parse(const QStringList &args) {
    const QString refusal = read(args);
    if (!refusal.isEmpty()) usageError(refusal);
    return refusal.isEmpty();
}

int CommandLine::usageError(const QString &text) const {
    err(text + QStringLiteral(" (") + helpCommand_ + QLatin1Char(')'));
    return kUsage;
}

}  // namespace cli
