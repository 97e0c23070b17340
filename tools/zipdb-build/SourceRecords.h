// The rows of the public source files, as the builder keeps them after reading: names already
// split into tree levels, numbers already checked. Every row remembers where it came from.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RowTextPool.h"

namespace zipdb {

// A text that nearly every row lacks or that no two rows share: one heap block of its own
// length (none when empty) behind a pointer, instead of a whole std::string in the row.
class RowText {
public:
    RowText() = default;
    RowText(std::string_view text) { assign(text); }
    RowText(const RowText &other) { assign(other); }
    RowText(RowText &&) noexcept = default;
    RowText &operator=(const RowText &other) {
        if (this != &other) assign(other);
        return *this;
    }
    RowText &operator=(RowText &&) noexcept = default;
    RowText &operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    bool empty() const { return !text_; }
    std::string_view view() const { return text_ ? std::string_view(text_.get() + sizeof(uint32_t), size()) : ""; }
    operator std::string_view() const { return view(); }

private:
    uint32_t size() const {
        uint32_t n;
        std::memcpy(&n, text_.get(), sizeof n);
        return n;
    }
    void assign(std::string_view text) {
        std::unique_ptr<char[]> copy;
        if (!text.empty()) {
            const auto n = static_cast<uint32_t>(text.size());
            copy = std::make_unique_for_overwrite<char[]>(sizeof n + n);
            std::memcpy(copy.get(), &n, sizeof n);
            std::memcpy(copy.get() + sizeof n, text.data(), n);
        }
        text_ = std::move(copy);  // after the copy: `text` may lie in the old block
    }

    std::unique_ptr<char[]> text_;  // the length, then the bytes
};

struct SourceRef {
    PooledName file;
    int line = 0;
};

// A place as the tree levels below the province: the district words (empty for a province
// without districts) and the eup/myeon when the source names one.
struct Place {
    PooledText province;
    PooledWords district;
    PooledText eupMyeon;
};

// English names printed beside the Korean ones; empty where the source has none. `town` is the
// eup/myeon (or, in the lot range file, the eup/myeon/dong).
struct PlaceEnglish {
    PooledText province, district, town, road;
};

// One row of the road-name postcode DB: a building with its road and lot addresses. Millions
// are held at once: the members are ordered so that no padding falls between them.
struct RoadAddressRow {
    SourceRef ref;
    int postCode = 0;
    Place place;
    PooledText road;
    int buildingMain = 0, buildingSub = 0;
    PooledText bulkName;      // 다량배달처명
    PooledText buildingName;  // 시군구용건물명
    int oldPostCode = 0;      // 구우편번호 (six digits), 0 when the source has none
    int64_t legalCode = 0;
    PooledWords legalDong;  // lot-address levels below the district: dong or eup/myeon, ri
    PooledText adminDong;
    int lotMain = 0, lotSub = 0;
    int effectiveDate = 0;  // 효력발생일 of the road-address set as YYYYMMDD; 0 when absent
    PlaceEnglish english;
    bool underground = false;
    bool mountain = false;
    bool furtherLot = false;  // one more lot of a building listed before it, not a building of its own
    RowText managementNo;     // 도로명주소관리번호 of the road-address set; empty for postal rows
};

// A further lot number of a building of the road-address set (jibun_rnaddrkor_*.txt), joined to
// its building by the management number once every source is read.
struct FurtherLotRow {
    SourceRef ref;
    std::string managementNo;
    int64_t legalCode = 0;
    PooledWords legalDong;
    bool mountain = false;
    int lotMain = 0, lotSub = 0;
};

// Range kinds of the range files: 0 the address itself, 1 odd, 2 even, 3 all.
struct RoadRangeRow {
    SourceRef ref;
    int postCode = 0;
    Place place;
    PooledText road;
    bool underground = false;
    int fromMain = 0, fromSub = 0, toMain = 0, toSub = 0;
    int rangeKind = 3;
    PlaceEnglish english;
};

struct LotRangeRow {
    SourceRef ref;
    int postCode = 0;
    Place place;
    PooledWords legalDong;
    PooledText adminDong;
    bool mountain = false;
    int fromMain = 0, fromSub = 0, toMain = 0, toSub = 0;
    PlaceEnglish english;
};

struct PoBoxRow {
    SourceRef ref;
    int postCode = 0;
    Place place;
    std::u16string office;  // always ends in 사서함
    int fromMain = 0, fromSub = 0, toMain = 0, toSub = 0;
    int oldPostCode = 0;
};

// One row of the delivery-code file: the carrier's delivery code of a postcode.
struct DeliveryCodeRow {
    SourceRef ref;
    std::u16string postCode;  // five digits, kept as text
    std::u16string deliveryCode;
};

// A row that was skipped (rejected) or built with a change worth knowing (a warning).
struct Notice {
    SourceRef ref;
    std::string reason;  // Korean, UTF-8
    bool rejected = true;
};

struct FileStats {
    std::string file;
    std::string format;  // Korean name of the recognised format
    std::string encoding;
    int rowsRead = 0;
    int rowsAccepted = 0;
};

struct SourceSet {
    std::vector<RoadAddressRow> roadAddresses;
    std::vector<RoadRangeRow> roadRanges;
    std::vector<LotRangeRow> lotRanges;
    std::vector<PoBoxRow> poBoxes;
    std::vector<DeliveryCodeRow> deliveryCodes;
    std::vector<FurtherLotRow> furtherLots;  // emptied by the join into roadAddresses
    std::vector<FileStats> files;
    std::vector<Notice> notices;
    std::vector<std::string> readPaths;  // every file read from disk (archives whole), in order
    std::vector<Notice> skippedFiles;    // files of a folder whose format was not recognised
};

}  // namespace zipdb
