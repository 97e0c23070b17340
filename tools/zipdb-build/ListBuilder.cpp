/*
 * Writes the flat list files by walking a finished tree: walkEntries hands over every non-name
 * child with the names above it, the fill functions turn those into a text plus numbers, and
 * ListFileWriter appends one record each. The write*List functions run one ListJob per file, copy
 * its record count into Stores and add its cut-text count to stores.cutListTexts. measureTree
 * counts nodes and synonyms, the counts from which expected tree file sizes are worked out.
 */
#include "ListBuilder.h"

#include <functional>
#include <initializer_list>

#include "ListFile.h"
#include "TreePaths.h"
#include "ZipDbFormat.h"

namespace zipdb {

namespace {

using Visit = std::function<void(const __AddressNode &, const CStringArrayW &)>;

// Pre-order over the name nodes; `visit` gets every child that is not a name node, with the
// names above it. Those children are not descended into.
void walkEntries(const __AddressNode &node, CStringArrayW &path, const Visit &visit) {
    // The node's own name is pushed before its children and popped after, so when `visit` runs,
    // `path` ends with the name node whose child is visited and is never empty.
    path.emplace_back(node.nameView());
    for (const __AddressNode *c = node.firstChild(); c; c = c->nextSibling()) {
        // Equality, not a bit test: a name node carrying any other flag is handed to `visit`
        // instead of being descended into.
        if (c->kindFlags() == kNodeName)
            walkEntries(*c, path, visit);
        else
            visit(*c, path);
    }
    path.pop_back();
}

void walkTree(CHaAddrTree &tree, const Visit &visit) {
    CStringArrayW path;
    for (const __AddressNode *top : *tree.treeGet()) walkEntries(*top, path, visit);
}

void addRecord(int &cutTexts, ListFileWriter &list, const std::u16string &text, const __AddressNode &n) {
    // Counted before the cut, which ListFileWriter::add makes.
    if (text.size() > kMaxListText) ++cutTexts;
    // Up to a NUL, as a list store reads a C string.
    list.add(std::u16string_view(text.c_str()), n.extraCode(), n.postCode(), n.numFrom(), n.numTo(), n.dongRange(),
             n.rangeKind(), n.kindFlags());
}

// An administrative-dong entry reads "… 역삼동 (역삼1동)": its legal dong, then its own name.
std::u16string adminText(const __AddressNode &entry, const CStringArrayW &path) {
    // Every name but the last forms the head. The last goes in the parentheses, and the entry's
    // first child supplies the name before it; numberedToList checks that this child exists.
    CStringArrayW upper(path.begin(), path.end() - 1);
    std::u16string head = displayPath(upper);
    return head + (head.empty() ? u"" : u" ") + std::u16string(entry.firstChild()->nameView()) + u" (" + path.back() +
           u")";
}

void numberedToList(CHaAddrTree &tree, ListFileWriter &list, int &cutTexts) {
    walkTree(tree, [&](const __AddressNode &n, const CStringArrayW &path) {
        if (!(n.kindFlags() & kNodeNumbered)) return;
        bool admin = (n.kindFlags() & kNodeAdminDong) && n.firstChild();
        addRecord(cutTexts, list, admin ? adminText(n, path) : displayPath(path), n);
    });
}

void boxesToList(CHaAddrTree &tree, ListFileWriter &list, int &cutTexts) {
    walkTree(tree, [&](const __AddressNode &office, const CStringArrayW &path) {
        if (office.kindFlags() != kNodePostOffice) return;
        std::u16string text = displayPath(path) + u" " + std::u16string(office.nameView());
        // Each child of the office becomes its own record, with the office's text and the child's
        // numbers.
        for (const __AddressNode *r = office.firstChild(); r; r = r->nextSibling()) addRecord(cutTexts, list, text, *r);
    });
}

// One list file written from one tree.
struct ListJob {
    const char *name;
    CHaAddrTree &tree;
    void (*fill)(CHaAddrTree &, ListFileWriter &, int &);
    size_t records = 0;
    int cutTexts = 0;
    bool written = false;
};

void writeList(ListJob &job, const std::string &folder) {
    ListFileWriter list(folder + "/" + job.name);
    // fill runs even when the file failed to open; the writer then ignores each add, and close
    // reports the failure.
    job.fill(job.tree, list, job.cutTexts);
    job.records = list.records();
    job.written = list.close();
}

void measure(const __AddressNode &node, TreeSize &size) {
    ++size.nodes;
    if (node.synonyms()) size.synonyms += node.synonymCount();
    for (const __AddressNode *c = node.firstChild(); c; c = c->nextSibling()) measure(*c, size);
}

bool finishJobs(Stores &stores, std::initializer_list<const ListJob *> jobs, std::string &error) {
    // Stops at the first job not written, so a later job's cut texts are not added.
    for (const ListJob *job : jobs) {
        stores.cutListTexts += job->cutTexts;
        if (!job->written) {
            error = std::string(job->name) + " 파일을 쓰지 못했습니다";
            return false;
        }
    }
    return true;
}

}  // namespace

bool writeRoadList(Stores &stores, const std::string &folder, std::string &error) {
    ListJob road{kestrion::zipdb_format::kListRD, stores.treeRD, numberedToList};
    writeList(road, folder);
    stores.listRDRecords = road.records;
    return finishJobs(stores, {&road}, error);
}

bool writeLotAndBoxLists(Stores &stores, const std::string &folder, std::string &error) {
    namespace format = kestrion::zipdb_format;
    ListJob lot{format::kListLN, stores.treeLN, numberedToList}, box{format::kListPO, stores.treePO, boxesToList};
    writeList(lot, folder);
    writeList(box, folder);
    stores.listLNRecords = lot.records;
    stores.listPORecords = box.records;
    return finishJobs(stores, {&lot, &box}, error);
}

TreeSize measureTree(CHaAddrTree &tree) {
    TreeSize size;
    for (const __AddressNode *top : *tree.treeGet()) measure(*top, size);
    return size;
}

}  // namespace zipdb
