/*
 * Gives English names for Korean provinces and districts, both directly and through SQL. Two fixed
 * tables are loaded once into hashes, and EnglishProvince and EnglishDistrict look names up in
 * them. EnglishProvinceSql and EnglishDistrictSql build SQL expressions that yield ", " plus the
 * data's English name. When the data has none, they yield the Korean key wrapped in char(31)
 * marks. CompleteEnglishLine later swaps each marked key in a query result for the hash's English,
 * so a line begun in SQL is finished here from the same tables.
 */
#include "logic/lookup/EnglishPlaceNames.h"

#include <QHash>

namespace {

// The English names of the provinces and of their cities, counties and districts, as the
// official address files spell them.
struct Name {
    // Raw UTF-16 literals, turned into QString only when the hashes are built.
    const char16_t *korean, *english;
};

// Keys are the full Korean province names, the same form SI_NM takes when markedSql wraps it as a
// key.
const Name kProvinces[] = {
    {u"서울특별시", u"Seoul"},
    {u"부산광역시", u"Busan"},
    {u"대구광역시", u"Daegu"},
    {u"인천광역시", u"Incheon"},
    {u"광주광역시", u"Gwangju"},
    {u"대전광역시", u"Daejeon"},
    {u"울산광역시", u"Ulsan"},
    {u"세종특별자치시", u"Sejong-si"},
    {u"경기도", u"Gyeonggi-do"},
    {u"강원특별자치도", u"Gangwon State"},
    {u"충청북도", u"Chungcheongbuk-do"},
    {u"충청남도", u"Chungcheongnam-do"},
    {u"전북특별자치도", u"Jeonbuk State"},
    {u"전라남도", u"Jeollanam-do"},
    {u"경상북도", u"Gyeongsangbuk-do"},
    {u"경상남도", u"Gyeongsangnam-do"},
    {u"제주특별자치도", u"Jeju-do"},
};

// Keyed "province|district".
const Name kDistricts[] = {
    {u"서울특별시|종로구", u"Jongno-gu"},
    {u"서울특별시|중구", u"Jung-gu"},
    {u"서울특별시|용산구", u"Yongsan-gu"},
    {u"서울특별시|성동구", u"Seongdong-gu"},
    {u"서울특별시|광진구", u"Gwangjin-gu"},
    {u"서울특별시|동대문구", u"Dongdaemun-gu"},
    {u"서울특별시|중랑구", u"Jungnang-gu"},
    {u"서울특별시|성북구", u"Seongbuk-gu"},
    {u"서울특별시|강북구", u"Gangbuk-gu"},
    {u"서울특별시|도봉구", u"Dobong-gu"},
    {u"서울특별시|노원구", u"Nowon-gu"},
    {u"서울특별시|은평구", u"Eunpyeong-gu"},
    {u"서울특별시|서대문구", u"Seodaemun-gu"},
    {u"서울특별시|마포구", u"Mapo-gu"},
    {u"서울특별시|양천구", u"Yangcheon-gu"},
    {u"서울특별시|강서구", u"Gangseo-gu"},
    {u"서울특별시|구로구", u"Guro-gu"},
    {u"서울특별시|금천구", u"Geumcheon-gu"},
    {u"서울특별시|영등포구", u"Yeongdeungpo-gu"},
    {u"서울특별시|동작구", u"Dongjak-gu"},
    {u"서울특별시|관악구", u"Gwanak-gu"},
    {u"서울특별시|서초구", u"Seocho-gu"},
    {u"서울특별시|강남구", u"Gangnam-gu"},
    {u"서울특별시|송파구", u"Songpa-gu"},
    {u"서울특별시|강동구", u"Gangdong-gu"},
    {u"부산광역시|중구", u"Jung-gu"},
    {u"부산광역시|서구", u"Seo-gu"},
    {u"부산광역시|동구", u"Dong-gu"},
    {u"부산광역시|영도구", u"Yeongdo-gu"},
    {u"부산광역시|부산진구", u"Busanjin-gu"},
    {u"부산광역시|동래구", u"Dongnae-gu"},
    {u"부산광역시|남구", u"Nam-gu"},
    {u"부산광역시|북구", u"Buk-gu"},
    {u"부산광역시|해운대구", u"Haeundae-gu"},
    {u"부산광역시|사하구", u"Saha-gu"},
    {u"부산광역시|금정구", u"Geumjeong-gu"},
    {u"부산광역시|강서구", u"Gangseo-gu"},
    {u"부산광역시|연제구", u"Yeonje-gu"},
    {u"부산광역시|수영구", u"Suyeong-gu"},
    {u"부산광역시|사상구", u"Sasang-gu"},
    {u"부산광역시|기장군", u"Gijang-gun"},
    {u"대구광역시|중구", u"Jung-gu"},
    {u"대구광역시|동구", u"Dong-gu"},
    {u"대구광역시|서구", u"Seo-gu"},
    {u"대구광역시|남구", u"Nam-gu"},
    {u"대구광역시|북구", u"Buk-gu"},
    {u"대구광역시|수성구", u"Suseong-gu"},
    {u"대구광역시|달서구", u"Dalseo-gu"},
    {u"대구광역시|달성군", u"Dalseong-gun"},
    {u"대구광역시|군위군", u"Gunwi-gun"},
    {u"인천광역시|중구", u"Jung-gu"},
    {u"인천광역시|동구", u"Dong-gu"},
    {u"인천광역시|미추홀구", u"Michuhol-gu"},
    {u"인천광역시|연수구", u"Yeonsu-gu"},
    {u"인천광역시|남동구", u"Namdong-gu"},
    {u"인천광역시|부평구", u"Bupyeong-gu"},
    {u"인천광역시|계양구", u"Gyeyang-gu"},
    {u"인천광역시|서구", u"Seo-gu"},
    {u"인천광역시|강화군", u"Ganghwa-gun"},
    {u"인천광역시|옹진군", u"Ongjin-gun"},
    {u"광주광역시|동구", u"Dong-gu"},
    {u"광주광역시|서구", u"Seo-gu"},
    {u"광주광역시|남구", u"Nam-gu"},
    {u"광주광역시|북구", u"Buk-gu"},
    {u"광주광역시|광산구", u"Gwangsan-gu"},
    {u"대전광역시|동구", u"Dong-gu"},
    {u"대전광역시|중구", u"Jung-gu"},
    {u"대전광역시|서구", u"Seo-gu"},
    {u"대전광역시|유성구", u"Yuseong-gu"},
    {u"대전광역시|대덕구", u"Daedeok-gu"},
    {u"울산광역시|중구", u"Jung-gu"},
    {u"울산광역시|남구", u"Nam-gu"},
    {u"울산광역시|동구", u"Dong-gu"},
    {u"울산광역시|북구", u"Buk-gu"},
    {u"울산광역시|울주군", u"Ulju-gun"},
    {u"경기도|수원시 장안구", u"Suwon-si Jangan-gu"},
    {u"경기도|수원시 권선구", u"Suwon-si Gwonseon-gu"},
    {u"경기도|수원시 팔달구", u"Suwon-si Paldal-gu"},
    {u"경기도|수원시 영통구", u"Suwon-si Yeongtong-gu"},
    {u"경기도|성남시 수정구", u"Seongnam-si Sujeong-gu"},
    {u"경기도|성남시 중원구", u"Seongnam-si Jungwon-gu"},
    {u"경기도|성남시 분당구", u"Seongnam-si Bundang-gu"},
    {u"경기도|의정부시", u"Uijeongbu-si"},
    {u"경기도|안양시 만안구", u"Anyang-si Manan-gu"},
    {u"경기도|안양시 동안구", u"Anyang-si Dongan-gu"},
    {u"경기도|부천시 원미구", u"Bucheon-si Wonmi-gu"},
    {u"경기도|부천시 소사구", u"Bucheon-si Sosa-gu"},
    {u"경기도|부천시 오정구", u"Bucheon-si Ojeong-gu"},
    {u"경기도|광명시", u"Gwangmyeong-si"},
    {u"경기도|평택시", u"Pyeongtaek-si"},
    {u"경기도|동두천시", u"Dongducheon-si"},
    {u"경기도|안산시 상록구", u"Ansan-si Sangnok-gu"},
    {u"경기도|안산시 단원구", u"Ansan-si Danwon-gu"},
    {u"경기도|고양시 덕양구", u"Goyang-si Deogyang-gu"},
    {u"경기도|고양시 일산동구", u"Goyang-si Ilsandong-gu"},
    {u"경기도|고양시 일산서구", u"Goyang-si Ilsanseo-gu"},
    {u"경기도|과천시", u"Gwacheon-si"},
    {u"경기도|구리시", u"Guri-si"},
    {u"경기도|남양주시", u"Namyangju-si"},
    {u"경기도|오산시", u"Osan-si"},
    {u"경기도|시흥시", u"Siheung-si"},
    {u"경기도|군포시", u"Gunpo-si"},
    {u"경기도|의왕시", u"Uiwang-si"},
    {u"경기도|하남시", u"Hanam-si"},
    {u"경기도|용인시 처인구", u"Yongin-si Cheoin-gu"},
    {u"경기도|용인시 기흥구", u"Yongin-si Giheung-gu"},
    {u"경기도|용인시 수지구", u"Yongin-si Suji-gu"},
    {u"경기도|파주시", u"Paju-si"},
    {u"경기도|이천시", u"Icheon-si"},
    {u"경기도|안성시", u"Anseong-si"},
    {u"경기도|김포시", u"Gimpo-si"},
    {u"경기도|화성시", u"Hwaseong-si"},
    {u"경기도|광주시", u"Gwangju-si"},
    {u"경기도|양주시", u"Yangju-si"},
    {u"경기도|포천시", u"Pocheon-si"},
    {u"경기도|여주시", u"Yeoju-si"},
    {u"경기도|연천군", u"Yeoncheon-gun"},
    {u"경기도|가평군", u"Gapyeong-gun"},
    {u"경기도|양평군", u"Yangpyeong-gun"},
    {u"강원특별자치도|춘천시", u"Chuncheon-si"},
    {u"강원특별자치도|원주시", u"Wonju-si"},
    {u"강원특별자치도|강릉시", u"Gangneung-si"},
    {u"강원특별자치도|동해시", u"Donghae-si"},
    {u"강원특별자치도|태백시", u"Taebaek-si"},
    {u"강원특별자치도|속초시", u"Sokcho-si"},
    {u"강원특별자치도|삼척시", u"Samcheok-si"},
    {u"강원특별자치도|홍천군", u"Hongcheon-gun"},
    {u"강원특별자치도|횡성군", u"Hoengseong-gun"},
    {u"강원특별자치도|영월군", u"Yeongwol-gun"},
    {u"강원특별자치도|평창군", u"Pyeongchang-gun"},
    {u"강원특별자치도|정선군", u"Jeongseon-gun"},
    {u"강원특별자치도|철원군", u"Cheorwon-gun"},
    {u"강원특별자치도|화천군", u"Hwacheon-gun"},
    {u"강원특별자치도|양구군", u"Yanggu-gun"},
    {u"강원특별자치도|인제군", u"Inje-gun"},
    {u"강원특별자치도|고성군", u"Goseong-gun"},
    {u"강원특별자치도|양양군", u"Yangyang-gun"},
    {u"충청북도|청주시 상당구", u"Cheongju-si Sangdang-gu"},
    {u"충청북도|청주시 서원구", u"Cheongju-si Seowon-gu"},
    {u"충청북도|청주시 흥덕구", u"Cheongju-si Heungdeok-gu"},
    {u"충청북도|청주시 청원구", u"Cheongju-si Cheongwon-gu"},
    {u"충청북도|충주시", u"Chungju-si"},
    {u"충청북도|제천시", u"Jecheon-si"},
    {u"충청북도|보은군", u"Boeun-gun"},
    {u"충청북도|옥천군", u"Okcheon-gun"},
    {u"충청북도|영동군", u"Yeongdong-gun"},
    {u"충청북도|증평군", u"Jeungpyeong-gun"},
    {u"충청북도|진천군", u"Jincheon-gun"},
    {u"충청북도|괴산군", u"Goesan-gun"},
    {u"충청북도|음성군", u"Eumseong-gun"},
    {u"충청북도|단양군", u"Danyang-gun"},
    {u"충청남도|천안시 동남구", u"Cheonan-si Dongnam-gu"},
    {u"충청남도|천안시 서북구", u"Cheonan-si Seobuk-gu"},
    {u"충청남도|공주시", u"Gongju-si"},
    {u"충청남도|보령시", u"Boryeong-si"},
    {u"충청남도|아산시", u"Asan-si"},
    {u"충청남도|서산시", u"Seosan-si"},
    {u"충청남도|논산시", u"Nonsan-si"},
    {u"충청남도|계룡시", u"Gyeryong-si"},
    {u"충청남도|당진시", u"Dangjin-si"},
    {u"충청남도|금산군", u"Geumsan-gun"},
    {u"충청남도|부여군", u"Buyeo-gun"},
    {u"충청남도|서천군", u"Seocheon-gun"},
    {u"충청남도|청양군", u"Cheongyang-gun"},
    {u"충청남도|홍성군", u"Hongseong-gun"},
    {u"충청남도|예산군", u"Yesan-gun"},
    {u"충청남도|태안군", u"Taean-gun"},
    {u"전북특별자치도|전주시 완산구", u"Jeonju-si Wansan-gu"},
    {u"전북특별자치도|전주시 덕진구", u"Jeonju-si Deokjin-gu"},
    {u"전북특별자치도|군산시", u"Gunsan-si"},
    {u"전북특별자치도|익산시", u"Iksan-si"},
    {u"전북특별자치도|정읍시", u"Jeongeup-si"},
    {u"전북특별자치도|남원시", u"Namwon-si"},
    {u"전북특별자치도|김제시", u"Gimje-si"},
    {u"전북특별자치도|완주군", u"Wanju-gun"},
    {u"전북특별자치도|진안군", u"Jinan-gun"},
    {u"전북특별자치도|무주군", u"Muju-gun"},
    {u"전북특별자치도|장수군", u"Jangsu-gun"},
    {u"전북특별자치도|임실군", u"Imsil-gun"},
    {u"전북특별자치도|순창군", u"Sunchang-gun"},
    {u"전북특별자치도|고창군", u"Gochang-gun"},
    {u"전북특별자치도|부안군", u"Buan-gun"},
    {u"전라남도|목포시", u"Mokpo-si"},
    {u"전라남도|여수시", u"Yeosu-si"},
    {u"전라남도|순천시", u"Suncheon-si"},
    {u"전라남도|나주시", u"Naju-si"},
    {u"전라남도|광양시", u"Gwangyang-si"},
    {u"전라남도|담양군", u"Damyang-gun"},
    {u"전라남도|곡성군", u"Gokseong-gun"},
    {u"전라남도|구례군", u"Gurye-gun"},
    {u"전라남도|고흥군", u"Goheung-gun"},
    {u"전라남도|보성군", u"Boseong-gun"},
    {u"전라남도|화순군", u"Hwasun-gun"},
    {u"전라남도|장흥군", u"Jangheung-gun"},
    {u"전라남도|강진군", u"Gangjin-gun"},
    {u"전라남도|해남군", u"Haenam-gun"},
    {u"전라남도|영암군", u"Yeongam-gun"},
    {u"전라남도|무안군", u"Muan-gun"},
    {u"전라남도|함평군", u"Hampyeong-gun"},
    {u"전라남도|영광군", u"Yeonggwang-gun"},
    {u"전라남도|장성군", u"Jangseong-gun"},
    {u"전라남도|완도군", u"Wando-gun"},
    {u"전라남도|진도군", u"Jindo-gun"},
    {u"전라남도|신안군", u"Sinan-gun"},
    {u"경상북도|포항시 남구", u"Pohang-si Nam-gu"},
    {u"경상북도|포항시 북구", u"Pohang-si Buk-gu"},
    {u"경상북도|경주시", u"Gyeongju-si"},
    {u"경상북도|김천시", u"Gimcheon-si"},
    {u"경상북도|안동시", u"Andong-si"},
    {u"경상북도|구미시", u"Gumi-si"},
    {u"경상북도|영주시", u"Yeongju-si"},
    {u"경상북도|영천시", u"Yeongcheon-si"},
    {u"경상북도|상주시", u"Sangju-si"},
    {u"경상북도|문경시", u"Mungyeong-si"},
    {u"경상북도|경산시", u"Gyeongsan-si"},
    {u"경상북도|의성군", u"Uiseong-gun"},
    {u"경상북도|청송군", u"Cheongsong-gun"},
    {u"경상북도|영양군", u"Yeongyang-gun"},
    {u"경상북도|영덕군", u"Yeongdeok-gun"},
    {u"경상북도|청도군", u"Cheongdo-gun"},
    {u"경상북도|고령군", u"Goryeong-gun"},
    {u"경상북도|성주군", u"Seongju-gun"},
    {u"경상북도|칠곡군", u"Chilgok-gun"},
    {u"경상북도|예천군", u"Yecheon-gun"},
    {u"경상북도|봉화군", u"Bonghwa-gun"},
    {u"경상북도|울진군", u"Uljin-gun"},
    {u"경상북도|울릉군", u"Ulleung-gun"},
    {u"경상남도|창원시 의창구", u"Changwon-si Uichang-gu"},
    {u"경상남도|창원시 성산구", u"Changwon-si Seongsan-gu"},
    {u"경상남도|창원시 마산합포구", u"Changwon-si Masanhappo-gu"},
    {u"경상남도|창원시 마산회원구", u"Changwon-si Masanhoewon-gu"},
    {u"경상남도|창원시 진해구", u"Changwon-si Jinhae-gu"},
    {u"경상남도|진주시", u"Jinju-si"},
    {u"경상남도|통영시", u"Tongyeong-si"},
    {u"경상남도|사천시", u"Sacheon-si"},
    {u"경상남도|김해시", u"Gimhae-si"},
    {u"경상남도|밀양시", u"Miryang-si"},
    {u"경상남도|거제시", u"Geoje-si"},
    {u"경상남도|양산시", u"Yangsan-si"},
    {u"경상남도|의령군", u"Uiryeong-gun"},
    {u"경상남도|함안군", u"Haman-gun"},
    {u"경상남도|창녕군", u"Changnyeong-gun"},
    {u"경상남도|고성군", u"Goseong-gun"},
    {u"경상남도|남해군", u"Namhae-gun"},
    {u"경상남도|하동군", u"Hadong-gun"},
    {u"경상남도|산청군", u"Sancheong-gun"},
    {u"경상남도|함양군", u"Hamyang-gun"},
    {u"경상남도|거창군", u"Geochang-gun"},
    {u"경상남도|합천군", u"Hapcheon-gun"},
    {u"제주특별자치도|제주시", u"Jeju-si"},
    {u"제주특별자치도|서귀포시", u"Seogwipo-si"},
};

// Names older data still uses.
const Name kFormerProvinces[] = {
    {u"강원도", u"Gangwon-do"},
    {u"전라북도", u"Jeollabuk-do"},
};

// The same code unit that char(31) writes in markedSql; the SQL marks and this search must use the
// same value.
constexpr QChar kMark = QChar(0x1F);

// The array-reference parameter carries the size, so the loop walks the whole table. A later entry
// with a key already present replaces the earlier one.
template <size_t N>
void addAll(QHash<QString, QString> &table, const Name (&names)[N]) {
    // Each pair is copied into the hash as QStrings, so lookups take ordinary QString keys.
    for (const Name &n : names) table.insert(QString::fromUtf16(n.korean), QString::fromUtf16(n.english));
}

// Built on the first call and shared after that. Former province names sit beside the current
// ones, so older data still finds an English name.
const QHash<QString, QString> &provinces() {
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> table;
        addAll(table, kProvinces);
        addAll(table, kFormerProvinces);
        return table;
    }();
    return t;
}

// Keys keep the "|" between province and district. CompleteEnglishLine relies on that character to
// tell a district key from a province key.
const QHash<QString, QString> &districts() {
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> table;
        addAll(table, kDistricts);
        return table;
    }();
    return t;
}

// Trace: a non-empty SI_ENG_NM "Seoul" gives ", Seoul". An empty English with SI_NM "경기도" gives ",
// " + char(31) + "경기도" + char(31). Both empty give ''. IFNULL makes NULL count as empty in each
// test.
QString markedSql(const QString &column, const QString &key, const QString &korean) {
    return QStringLiteral("IIF(IFNULL(%1, '') <> '', ', ' || %1,"
                          " IIF(IFNULL(%3, '') <> '', ', ' || char(31) || %2 || char(31), ''))")
        .arg(column, key, korean);
}

}  // namespace

// An unknown name gives an empty QString, which callers read as no English.
QString EnglishProvince(const QString &province) { return provinces().value(province); }

// Example: ("경기도", "고양시 일산동구") builds the key "경기도|고양시 일산동구" and returns "Goyang-si Ilsandong-gu".
// A district looked up under the wrong province finds nothing.
QString EnglishDistrict(const QString &province, const QString &district) {
    return districts().value(province + u'|' + district);
}

// For provinces the key and the presence test are both SI_NM.
QString EnglishProvinceSql() { return markedSql(QStringLiteral("SI_ENG_NM"), QStringLiteral("SI_NM"), QStringLiteral("SI_NM")); }

// The key joins SI_NM, '|' and SGG_NM in SQL, the same "province|district" form as kDistricts, but
// only SGG_NM decides whether a mark is written at all.
QString EnglishDistrictSql() {
    return markedSql(QStringLiteral("SGG_ENG_NM"), QStringLiteral("SI_NM || '|' || SGG_NM"), QStringLiteral("SGG_NM"));
}

QString CompleteEnglishLine(const QString &line) {
    // A line without marks, the case when the data held every English name, comes back unchanged.
    if (!line.contains(kMark)) return line;
    QString out;
    qsizetype at = 0;
    // The loop copies the text between mark pairs and replaces each pair with the English for its
    // key.
    while (at < line.size()) {
        const qsizetype open = line.indexOf(kMark, at);
        // A mark without a partner ends the loop, and the rest of the line, stray mark included,
        // is copied as is.
        const qsizetype close = open < 0 ? -1 : line.indexOf(kMark, open + 1);
        if (close < 0) {
            out += QStringView(line).mid(at);
            break;
        }
        const QString key = line.mid(open + 1, close - open - 1);
        // A key containing "|" is looked up as a district, any other key as a province; an unknown
        // key gives empty text.
        const QString english = key.contains(u'|') ? districts().value(key) : provinces().value(key);
        QStringView before = QStringView(line).mid(at, open - at);
        // When no English is found, the ", " before the mark goes too, so no empty separator is
        // left. Trace: ", Sajik-dong, " followed by an unknown marked district and then ", Seoul"
        // gives ", Sajik-dong, Seoul".
        if (english.isEmpty() && before.endsWith(QStringLiteral(", "))) before.chop(2);
        out += before;
        out += english;
        // Scanning resumes after the closing mark, so the next search starts in the following
        // text.
        at = close + 1;
    }
    return out;
}
