/*
 * Prints the build summary as Korean text to the given stream. It covers each source file's rows
 * read, accepted and left out, the node and synonym counts of the three trees, the record counts
 * of the lists and maps, and the rows of each database table. It then prints the notices, split
 * into rejected rows and warnings. Each function writes one section headed by "==" and shares no
 * state with the others, so a caller may print any of them in any order.
 */
#include "Report.h"

#include "ListBuilder.h"
#include "ZipDbFormat.h"

namespace zipdb {

namespace format = kestrion::zipdb_format;

void printFileSummary(std::ostream &out, const SourceSet &sources) {
    out << "== 원본 파일\n";
    // The excluded count is rowsRead minus rowsAccepted; countRejected in the road-address join
    // lowers rowsAccepted for each further lot it drops, so those show up here as excluded.
    for (const FileStats &f : sources.files)
        out << f.file << " [" << f.format << ", " << f.encoding << "]: " << f.rowsRead << "행 읽음, "
            << f.rowsAccepted << "행 반영, " << (f.rowsRead - f.rowsAccepted) << "행 제외\n";
}

void printStoreSummary(std::ostream &out, Stores &s) {
    out << "== 저장소\n";
    const auto tree = [&](const char *file, const TreeSize &size) {
        out << file << ": 노드 " << size.nodes << "개, 별칭 " << size.synonyms << "개\n";
    };
    const auto list = [&](const char *file, size_t records) { out << file << ": 레코드 " << records << "개\n"; };
    tree(format::kTreeLN, s.sizeLN);
    tree(format::kTreeRD, s.sizeRD);
    tree(format::kTreePO, s.sizePO);
    list(format::kListLN, s.listLNRecords);
    list(format::kListRD, s.listRDRecords);
    list(format::kListPO, s.listPORecords);
    list(format::kListGR, s.listGRRecords);
    out << format::kMapPN << ": 레코드 " << s.mapPNNames << "개\n";
    out << format::kMapBCD << ": 레코드 " << s.mapBCDNames << "개\n";
    // The cut-text line appears only when at least one record was cut, so a build with no cut
    // texts prints nothing here.
    if (s.cutListTexts > 0) out << "목록 글이 " << format::kMaxListText << "자를 넘어 잘린 레코드: " << s.cutListTexts << "개\n";
}

void printDatabaseSummary(std::ostream &out, const std::vector<TableCount> &tables) {
    out << "== 주소 데이터베이스 (db/telvora.db)\n";
    for (const TableCount &t : tables) out << t.table << ": " << t.rows << "행\n";
}

void printNotices(std::ostream &out, const std::vector<Notice> &notices) {
    // Counted first so that each header can show its section's size and an empty section is
    // skipped. Every notice is either rejected or not, so the two headers' counts add up to
    // notices.size().
    size_t rejected = 0;
    for (const Notice &n : notices) rejected += n.rejected ? 1 : 0;
    if (rejected > 0) {
        out << "== 제외한 행 (" << rejected << "개)\n";
        for (const Notice &n : notices)
            if (n.rejected) out << n.ref.file << ":" << n.ref.line << ": " << n.reason << "\n";
    }
    if (rejected < notices.size()) {
        out << "== 경고 (" << (notices.size() - rejected) << "개)\n";
        for (const Notice &n : notices)
            if (!n.rejected) out << n.ref.file << ":" << n.ref.line << ": " << n.reason << "\n";
    }
}

}  // namespace zipdb
