#include "ListBuilder.h"

#include <functional>

#include "ListFile.h"
#include "TreePaths.h"
#include "ZipDbFormat.h"

namespace zipdb {

namespace {

using Visit = std::function<void(const __AddressNode &, const CStringArrayW &)>;

// Pre-order over the name nodes; `visit` gets every child that is not a name node, with the
// names above it. Those children are not descended into.
void walkEntries(const __AddressNode &node, CStringArrayW &path, const Visit &visit) {
    path.emplace_back(node.nameView());
    for (const __AddressNode *c = node.firstChild(); c; c = c->nextSibling()) {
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

void addRecord(Stores &stores, ListFileWriter &list, const std::u16string &text, const __AddressNode &n) {
    if (text.size() > kMaxListText) ++stores.cutListTexts;
    // Up to a NUL, as a list store reads a C string.
    list.add(std::u16string_view(text.c_str()), n.extraCode(), n.postCode(), n.numFrom(), n.numTo(), n.dongRange(),
             n.rangeKind(), n.kindFlags());
}

// An administrative-dong entry reads "… 역삼동 (역삼1동)": its legal dong, then its own name.
std::u16string adminText(const __AddressNode &entry, const CStringArrayW &path) {
    CStringArrayW upper(path.begin(), path.end() - 1);
    std::u16string head = displayPath(upper);
    return head + (head.empty() ? u"" : u" ") + std::u16string(entry.firstChild()->nameView()) + u" (" + path.back() +
           u")";
}

void numberedToList(Stores &stores, CHaAddrTree &tree, ListFileWriter &list) {
    walkTree(tree, [&](const __AddressNode &n, const CStringArrayW &path) {
        if (!(n.kindFlags() & kNodeNumbered)) return;
        bool admin = (n.kindFlags() & kNodeAdminDong) && n.firstChild();
        addRecord(stores, list, admin ? adminText(n, path) : displayPath(path), n);
    });
}

void boxesToList(Stores &stores, ListFileWriter &list) {
    walkTree(stores.treePO, [&](const __AddressNode &office, const CStringArrayW &path) {
        if (office.kindFlags() != kNodePostOffice) return;
        std::u16string text = displayPath(path) + u" " + std::u16string(office.nameView());
        for (const __AddressNode *r = office.firstChild(); r; r = r->nextSibling()) addRecord(stores, list, text, *r);
    });
}

void measure(const __AddressNode &node, TreeSize &size) {
    ++size.nodes;
    if (node.synonyms()) size.synonyms += node.synonymCount();
    for (const __AddressNode *c = node.firstChild(); c; c = c->nextSibling()) measure(*c, size);
}

}  // namespace

bool writeListsFromTrees(Stores &stores, const std::string &folder, std::string &error) {
    namespace format = kestrion::zipdb_format;
    const auto write = [&](const char *name, size_t &records, const auto &fill) {
        ListFileWriter list(folder + "/" + name);
        fill(list);
        records = list.records();
        if (list.close()) return true;
        error = std::string(name) + " 파일을 쓰지 못했습니다";
        return false;
    };
    return write(format::kListLN, stores.listLNRecords,
                 [&](ListFileWriter &l) { numberedToList(stores, stores.treeLN, l); }) &&
           write(format::kListRD, stores.listRDRecords,
                 [&](ListFileWriter &l) { numberedToList(stores, stores.treeRD, l); }) &&
           write(format::kListPO, stores.listPORecords, [&](ListFileWriter &l) { boxesToList(stores, l); });
}

TreeSize measureTree(CHaAddrTree &tree) {
    TreeSize size;
    for (const __AddressNode *top : *tree.treeGet()) measure(*top, size);
    return size;
}

}  // namespace zipdb
