// The address correction's small data set, built with the real data builder: 테헤란로 with a
// named building in 역삼동, two 래미안 buildings in 반포동 (one under the administrative dong
// 반포본동), the village 대곡리 in 가평읍, the road 중앙로 in 부산 중구 and 울산 중구, the village
// 대흥리 in two 대전 districts, and the boxes of 광화문우체국.
#pragma once

#include "SearchTestSupport.h"

namespace refinefx {

searchfx::Sources refineSources();
searchfx::SearchData &refineData();  // built once per process, no engine

}  // namespace refinefx
