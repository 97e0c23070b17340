// Feeds public source files to the data builder's reader: encoding detection, format recognition
// by header or column count, and the row parser of every format (road-name postcode DB, road and
// lot ranges, PO boxes, the road-address set and its further lots, delivery codes). Input that
// starts with "PK" is read as a .zip source, member by member.
//
// Invariants, beyond "no crash":
//   - a source that is not read says why;
//   - every row read is either accepted into exactly one list or rejected with a reason:
//     rows read = rows accepted + rejections, and the lists hold the accepted rows;
//   - an accepted row holds what its parser promises: five-digit postcodes, numbers inside
//     their ranges, a known province, the names a row needs, box offices ending in 사서함;
//   - every text of an accepted row is well-formed UTF-16 (what the store and the database
//     receive), so bytes that are not valid UTF-8 never pass as UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "RowParsers.h"
#include "SourceReader.h"
#include "TempFolder.h"

namespace {

bool wellFormed(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xDC00 && c <= 0xDFFF) return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        }
    }
    return true;
}

void checkTexts(std::initializer_list<std::u16string_view> texts) {
    for (const std::u16string_view t : texts) FUZZ_CHECK(wellFormed(t));
}

void checkWords(const std::vector<std::u16string> &words) {
    for (const std::u16string &w : words) FUZZ_CHECK(!w.empty() && wellFormed(w));
}

void checkPlace(const zipdb::Place &p) {
    FUZZ_CHECK(!p.province.empty() && zipdb::normaliseProvince(p.province) == p.province);
    checkWords(p.district);
    checkTexts({p.eupMyeon});
}

void checkEnglish(const zipdb::PlaceEnglish &e) { checkTexts({e.province, e.district, e.town, e.road}); }

void checkLot(int64_t legalCode, const std::vector<std::u16string> &legalDong, int main, int sub) {
    FUZZ_CHECK(legalCode >= 0);
    FUZZ_CHECK(!legalDong.empty());
    checkWords(legalDong);
    FUZZ_CHECK(main >= 0 && main <= 99999 && sub >= 0 && sub <= 9999);
}

void checkRange(int postCode, int fromMain, int fromSub, int toMain, int toSub) {
    FUZZ_CHECK(postCode >= 0 && postCode <= 99999);
    FUZZ_CHECK(fromMain >= 0 && fromMain <= 99999 && toMain >= 0 && toMain <= 99999);
    FUZZ_CHECK(fromSub >= 0 && fromSub <= 9999 && toSub >= 0 && toSub <= 9999);
}

void checkRows(const zipdb::SourceSet &set) {
    for (const zipdb::RoadAddressRow &r : set.roadAddresses) {
        FUZZ_CHECK(r.postCode >= 0 && r.postCode <= 99999);
        checkPlace(r.place);
        FUZZ_CHECK(!r.road.empty());
        checkTexts({r.road, r.bulkName, r.buildingName, r.adminDong});
        FUZZ_CHECK(r.buildingMain >= 0 && r.buildingMain <= 99999 && r.buildingSub >= 0 && r.buildingSub <= 9999);
        checkLot(r.legalCode, r.legalDong, r.lotMain, r.lotSub);
        FUZZ_CHECK(r.oldPostCode >= 0 && r.oldPostCode <= 999999);
        checkEnglish(r.english);
    }
    for (const zipdb::RoadRangeRow &r : set.roadRanges) {
        checkRange(r.postCode, r.fromMain, r.fromSub, r.toMain, r.toSub);
        checkPlace(r.place);
        FUZZ_CHECK(!r.road.empty());
        checkTexts({r.road});
        FUZZ_CHECK(r.rangeKind >= 0 && r.rangeKind <= 3);
        checkEnglish(r.english);
    }
    for (const zipdb::LotRangeRow &r : set.lotRanges) {
        checkRange(r.postCode, r.fromMain, r.fromSub, r.toMain, r.toSub);
        checkPlace(r.place);
        FUZZ_CHECK(!r.legalDong.empty());
        checkWords(r.legalDong);
        checkTexts({r.adminDong});
        checkEnglish(r.english);
    }
    for (const zipdb::PoBoxRow &r : set.poBoxes) {
        checkRange(r.postCode, r.fromMain, r.fromSub, r.toMain, r.toSub);
        checkPlace(r.place);
        FUZZ_CHECK(r.office.ends_with(u"사서함"));
        checkTexts({r.office});
        FUZZ_CHECK(r.oldPostCode >= 0 && r.oldPostCode <= 999999);
    }
    for (const zipdb::FurtherLotRow &r : set.furtherLots) {
        FUZZ_CHECK(!r.managementNo.empty());
        checkLot(r.legalCode, r.legalDong, r.lotMain, r.lotSub);
    }
    for (const zipdb::DeliveryCodeRow &r : set.deliveryCodes) {
        FUZZ_CHECK(r.postCode.size() == 5);
        for (const char16_t c : r.postCode) FUZZ_CHECK(c >= u'0' && c <= u'9');
        FUZZ_CHECK(!r.deliveryCode.empty());
        checkTexts({r.deliveryCode});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static updatefx::TempFolder folder;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::string path = folder / (input.substr(0, 2) == "PK" ? "source.zip" : "source.txt");
    updatefx::writeFile(path, std::string(input));

    zipdb::SourceSet set;
    std::string error;
    if (!zipdb::readSourceFile(path, set, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    long long read = 0, accepted = 0, rejected = 0;
    for (const zipdb::FileStats &stats : set.files) {
        FUZZ_CHECK(stats.rowsAccepted >= 0 && stats.rowsAccepted <= stats.rowsRead);
        read += stats.rowsRead;
        accepted += stats.rowsAccepted;
    }
    for (const zipdb::Notice &n : set.notices) {
        FUZZ_CHECK(!n.reason.empty() && n.ref.line >= 1);
        rejected += n.rejected ? 1 : 0;
    }
    FUZZ_CHECK(read == accepted + rejected);
    FUZZ_CHECK(accepted == static_cast<long long>(set.roadAddresses.size() + set.roadRanges.size() +
                                                  set.lotRanges.size() + set.poBoxes.size() +
                                                  set.furtherLots.size() + set.deliveryCodes.size()));
    checkRows(set);
    return 0;
}
