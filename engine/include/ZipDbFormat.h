// The ZipDB data files shared by the engine (which loads them) and the data builder (which
// writes them): the eleven file names, the record sizes and the widths of the names they hold.
// Every record is little-endian, with no header, count or checksum.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kestrion::zipdb_format {

// Fixed-width UTF-16 fields, in units. The last unit is always NUL, so a field holds one
// character less than its width.
inline constexpr size_t kNameUnits = 24;     // tree node names and map names
inline constexpr size_t kSynonymUnits = 44;  // building synonyms of the trees
inline constexpr size_t kListTextUnits = 52; // list texts
inline constexpr size_t kMaxName = kNameUnits - 1;
inline constexpr size_t kMaxSynonym = kSynonymUnits - 1;
inline constexpr size_t kMaxListText = kListTextUnits - 1;

// Trees (AddressTreeData*.bin): nodes in pre-order, each a record followed by its synonyms.
inline constexpr size_t kTreeRecordSize = 76;
inline constexpr size_t kSynonymRecordSize = kSynonymUnits * sizeof(char16_t);  // 88
inline constexpr int kMaxTreeLevels = 10;  // levels 0..9; a node's parent is one level up
// Lists (AddressListData*.bin).
inline constexpr size_t kListRecordSize = 132;
// Maps: the number map (32-bit key, name) and the building-code map (64-bit key, name), both
// direct-index tables of kMapSlots slots; a code's slot is the code divided by kCodeBucket.
inline constexpr size_t kMapPNRecordSize = 4 + kNameUnits * sizeof(char16_t);  // 52
inline constexpr size_t kMapBCDRecordSize = 8 + kNameUnits * sizeof(char16_t); // 56
inline constexpr int kMapSlots = 1000000;
inline constexpr int64_t kCodeBucket = 10000;

// The files of the ZipDB folder.
inline constexpr const char *kTreeLN = "AddressTreeDataLN.bin";
inline constexpr const char *kTreeLNMini = "AddressTreeDataLNMini.bin";
inline constexpr const char *kTreeRD = "AddressTreeDataRD.bin";
inline constexpr const char *kTreeRDMini = "AddressTreeDataRDMini.bin";
inline constexpr const char *kTreePO = "AddressTreeDataPO.bin";
inline constexpr const char *kListLN = "AddressListDataLN.bin";
inline constexpr const char *kListRD = "AddressListDataRD.bin";
inline constexpr const char *kListPO = "AddressListDataPO.bin";
inline constexpr const char *kListGR = "AddressListDataGR.bin";
inline constexpr const char *kMapPN = "AddressMapDataPN.bin";
inline constexpr const char *kMapBCD = "AddressMapDataBCD.bin";
inline constexpr size_t kFileCount = 11;
// All of them, in the order the loader starts them.
inline constexpr const char *kFiles[kFileCount] = {kTreeLN, kTreeLNMini, kTreeRD, kTreeRDMini, kTreePO, kListLN,
                                                    kListRD,  kListPO,     kListGR, kMapPN,      kMapBCD};

}  // namespace kestrion::zipdb_format
