// Feeds arbitrary bytes to the four data-file loaders: the first byte picks the store, the rest
// is the file. A load must end (ready or not) without a crash, and what it loaded must be
// walkable.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "HaAddrList.h"
#include "HaAddrMapBCD.h"
#include "HaAddrMapPN.h"
#include "HaAddrTree.h"

namespace {

// Computed once per process through the static, so every input overwrites the same file. The
// process id keeps fuzzing processes that run side by side from writing to one file.
std::string scratchFile() {
    static const std::string path = "/tmp/kestrion-fuzz-" + std::to_string(getpid()) + ".bin";
    return path;
}

// Follows every sibling at each level and descends into children only while depth is below 16,
// which bounds the recursion. The sum of name lengths and synonym counts is only there so that
// each reachable node is read; the caller drops it.
size_t walk(const __AddressNode *node, int depth) {
    size_t n = 0;
    for (; node; node = node->nextSibling()) {
        n += node->nameView().size() + (node->synonyms() ? node->synonyms()->size() : 0);
        if (depth < 16) n += walk(node->firstChild(), depth + 1);
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The selector byte is needed, so an empty input is passed over; a one-byte input loads an
    // empty file.
    if (size < 1) return 0;
    // The stores are static, so each input calls init again on an object that may already hold an
    // earlier load.
    static CHaAddrTree tree;
    static CHaAddrList list, listGR;
    static CHaAddrMapPN mapPN;
    static CHaAddrMapBCD mapBCD;
    const std::string path = scratchFile();
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);

    std::u16string out;
    AddressListRecords records;
    // Byte 7 gives 7 % 5 = 2, the list with separator mode; 4, 9, 14… fall to the default BCD map.
    switch (data[0] % 5) {
        case 0:
            tree.initTree(path, path + ".mini");
            // Reads the tree only after the load has ended, as the later cases also do with their
            // waitIdle calls.
            tree.waitIdle();
            for (const __AddressNode *top : *tree.treeGet()) walk(top->firstChild(), 1);
            break;
        case 1:
            list.init(path);
            list.waitIdle();
            list.srch(u"\uC11C", records, 100000);
            break;
        case 2:
            listGR.setModeHaveSeperator(true);
            listGR.init(path);
            listGR.waitIdle();
            listGR.srch(u"\uC11C", u"x", records, 100000);
            break;
        case 3:
            mapPN.init(path);
            mapPN.waitIdle();
            for (int key : {0, 1, 999999}) mapPN.srch(out, key, u"\uC11C");
            break;
        default:
            mapBCD.init(path);
            mapBCD.waitIdle();
            for (int64_t key : {0LL, 1LL, 9999999999LL}) mapBCD.srch(out, key);
            break;
    }
    return 0;
}
