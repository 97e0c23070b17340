/*
 * Reads the workbook-level parts of an .xlsx package into an XlsxBook. It finds the workbook part
 * through the package's root relationships, then lists the worksheets through the workbook's own
 * relationships. It also loads the shared strings and the number format of each cell style.
 * Relationship targets are resolved against their source part with resolvePartPath. xlsxCellText
 * later turns a cell's raw type, value and style into text using that book, and the reference
 * helpers split a cell reference such as "AB12".
 */
#include "logic/fileio/XlsxParts.h"

#include <QXmlStreamReader>

namespace fileio {
namespace {

// One entry of a .rels part; external is set for TargetMode="External", a target outside the
// package.
struct Relationship {
    QString type, target;
    bool external = false;
};

// Only the end of the type URI is compared, ignoring case, so any namespace before "/worksheet"
// matches.
bool endsWithType(const QString &type, const char *suffix) {
    return type.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a part without a slash gets slash -1, so
// left(0) is empty and the result is "_rels/<part>.rels".
QString relsPathOf(const QString &part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// A missing or unreadable rels part yields an empty hash, and lookups into it return a default
// Relationship with an empty type. A repeated Id replaces the earlier entry.
QHash<QString, Relationship> readRelationships(ZipPackage &zip, const QString &relsPart) {
    QHash<QString, Relationship> rels;
    QByteArray data;
    if (!zip.read(relsPart, data)) return rels;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        // The reader's atEnd() also turns true after an XML error, so a broken rels part keeps the
        // entries read before the error.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
            continue;
        const auto a = xml.attributes();
        rels.insert(a.value(QLatin1String("Id")).toString(),
                    {a.value(QLatin1String("Type")).toString(), a.value(QLatin1String("Target")).toString(),
                     a.value(QLatin1String("TargetMode")) == QLatin1String("External")});
    }
    return rels;
}

// Takes the first officeDocument relationship met in the hash's iteration; an empty source part
// makes the target resolve from the package root.
QString officeDocumentPart(ZipPackage &zip) {
    for (const Relationship &r : readRelationships(zip, QStringLiteral("_rels/.rels")))
        if (endsWithType(r.type, "/officeDocument")) return resolvePartPath(QString(), r.target);
    return QStringLiteral("xl/workbook.xml");
}

// Matches "id" only when it carries a namespace prefix (r:id); an unprefixed id is ignored. Empty
// when absent, which looks up a default Relationship.
QString relationshipId(const QXmlStreamAttributes &attributes) {
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == QLatin1String("id") && !a.prefix().isEmpty()) return a.value().toString();
    return {};
}

// Text of one <si>: its <t> pieces, phonetic runs (<rPh>) left out.
void readSharedStrings(ZipPackage &zip, const QString &part, QStringList &out) {
    QByteArray data;
    // An empty part, meaning no sharedStrings relationship, leaves out untouched.
    if (part.isEmpty() || !zip.read(part, data)) return;
    QXmlStreamReader xml(data);
    QString current;
    // Depth of open <rPh> elements, so text inside a phonetic run is skipped.
    int phonetic = 0;
    bool inText = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("si")) current.clear();
            else if (xml.name() == QLatin1String("rPh")) ++phonetic;
            else if (xml.name() == QLatin1String("t")) inText = phonetic == 0;
        } else if (token == QXmlStreamReader::EndElement) {
            // Appended at each </si>, so an <si> without text still takes its index and "s" cell
            // indices stay aligned.
            if (xml.name() == QLatin1String("si")) out.append(current);
            else if (xml.name() == QLatin1String("rPh")) --phonetic;
            else if (xml.name() == QLatin1String("t")) inText = false;
        } else if (token == QXmlStreamReader::Characters && inText) {
            current += xml.text();
        }
    }
}

void readStyles(ZipPackage &zip, const QString &part, QList<NumberFormat> &out) {
    QByteArray data;
    if (part.isEmpty() || !zip.read(part, data)) return;
    QXmlStreamReader xml(data);
    QHash<int, QString> codes;
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Leaving cellXfs stops the counting, so <xf> elements elsewhere in the part are not
        // appended and out's position equals the cell style index.
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) inCellXfs = false;
        if (token != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            // An <xf> finds only the numFmt codes met before it; an id with no numFmt passes an
            // empty code, and a missing numFmtId reads as 0.
            codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            out.append(classifyNumberFormat(id, codes.value(id)));
        }
    }
}

}  // namespace

// False only when the workbook part cannot be read or its XML breaks. Missing shared strings or
// styles just leave those lists empty. book is appended to, not cleared first.
bool readXlsxBook(ZipPackage &zip, XlsxBook &book) {
    const QString workbookPart = officeDocumentPart(zip);
    QByteArray data;
    if (!zip.read(workbookPart, data)) return false;
    const auto rels = readRelationships(zip, relsPathOf(workbookPart));
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("workbookPr")) {
            const auto v = a.value(QLatin1String("date1904"));
            // Only "1" or "true" turn date1904 on; an absent attribute gives false.
            book.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            const Relationship r = rels.value(relationshipId(a));
            // A sheet whose r:id resolves to another type, such as a chart sheet, or to an
            // external target, is left out.
            if (!endsWithType(r.type, "/worksheet") || r.external) continue;
            book.sheets.append({a.value(QLatin1String("name")).toString(), resolvePartPath(workbookPart, r.target)});
        }
    }
    // An XML error anywhere in the workbook fails the whole read.
    if (xml.hasError()) return false;
    QString sharedPart, stylesPart;
    // When several relationships share a type, the one iterated last wins.
    for (const Relationship &r : rels) {
        if (endsWithType(r.type, "/sharedStrings")) sharedPart = resolvePartPath(workbookPart, r.target);
        if (endsWithType(r.type, "/styles")) stylesPart = resolvePartPath(workbookPart, r.target);
    }
    readSharedStrings(zip, sharedPart, book.sharedStrings);
    readStyles(zip, stylesPart, book.cellStyles);
    return true;
}

QString xlsxCellText(const XlsxBook &book, QStringView type, const QString &value, int style) {
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        // "3" with five shared strings gives the fourth string; a non-number or an out-of-range
        // index gives empty text.
        return ok && index >= 0 && index < book.sharedStrings.size() ? book.sharedStrings[index] : QString();
    }
    // Any value other than "1" reads as FALSE.
    if (type == QLatin1String("b")) return value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type.isEmpty() || type == QLatin1String("n")) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value that does not parse as a number is shown as written.
        if (!ok) return value;
        // Style -1 (no "s" attribute) or an index past the styles uses a default NumberFormat.
        const NumberFormat format = style >= 0 && style < book.cellStyles.size() ? book.cellStyles[style] : NumberFormat{};
        return formatNumber(number, format, book.date1904);
    }
    return value;  // inlineStr, str (formula text), e (error), d (ISO date)
}

// "AB12": A gives 1, then B gives 1*26+2 = 28, and the digit ends the loop. The early return stops
// a long run of letters from overflowing.
int columnOfReference(QStringView reference) {
    int column = 0;
    for (const QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z') break;
        column = column * 26 + (u - u'A' + 1);
        if (column > kMaxSheetColumns) return kMaxSheetColumns + 1;
    }
    return column;
}

// Skips the leading letters and parses the rest: "AB12" gives 12, and a rest that is not a whole
// number gives 0.
int rowOfReference(QStringView reference) {
    qsizetype i = 0;
    while (i < reference.size() && reference[i].isLetter()) ++i;
    return reference.mid(i).toInt();
}

}  // namespace fileio
