// The header lines of the public source files as the postal service publishes them. The builder
// maps columns by these names; the source generator and the tests write files with them.
#pragma once

namespace zipdb {

inline constexpr const char *kRoadDbHeader =
    "우편번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명코드|도로명|도로명영문|지하여부|건물번호본번|"
    "건물번호부번|건물관리번호|다량배달처명|시군구용건물명|법정동코드|법정동명|리명|행정동명|산여부|지번본번|"
    "읍면동일련번호|지번부번|구우편번호|우편번호일련번호";
inline constexpr const char *kRoadRangeHeader =
    "구역번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명|도로명영문|지하여부|시작건물번호(주)|"
    "시작건물번호(부)|끝건물번호(주)|끝건물번호(부)|범위종류";
inline constexpr const char *kLotRangeHeader =
    "구역번호|시도|시도영문|시군구|시군구영문|읍면동|읍면동영문|리명|산여부|행정동|시작주번지|시작부번지|끝주번지|"
    "끝부번지";

}  // namespace zipdb
