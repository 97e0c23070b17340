/*
 * Finds the date the source data stands for. dateInFileName picks the last run of digits in a file
 * name that forms a valid date. sourcesDataDate takes the latest such date over the read paths,
 * the file names and the road-address rows' effective dates, and falls back to today when none is
 * found. todayUtc gives that fallback and dateOriginText names the origin for the report.
 */
#include "SourceDate.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Manifest.h"  // isDataDate

namespace zipdb {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD" of eight digits "YYYYMMDD" (or six "YYYYMM", the first of the month) when they
// make a real date of a plausible year; empty otherwise.
std::string dateOfDigits(const std::string &digits) {
    // Six digits "202403" give "2024-03-01"; any other length, a year outside 1990 to 2099, or a
    // date isDataDate does not accept gives empty.
    if (digits.size() != 8 && digits.size() != 6) return {};
    const std::string day = digits.size() == 8 ? digits.substr(6, 2) : "01";
    const std::string date = digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + day;
    const int year = std::stoi(digits.substr(0, 4));
    return year >= 1990 && year <= 2099 && isDataDate(date) ? date : std::string();
}

}  // namespace

std::string dateInFileName(const std::string &name) {
    // Only the file name is searched, not the directories above it.
    const std::string stem = std::filesystem::path(name).filename().string();
    std::string found;
    // Whole digit runs are tested, so "x20240315y" tries 20240315 and never its parts; a later
    // valid run replaces an earlier one, so the last date in the name wins.
    for (size_t i = 0; i < stem.size();) {
        if (!isDigit(stem[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < stem.size() && isDigit(stem[end])) ++end;
        if (const std::string date = dateOfDigits(stem.substr(i, end - i)); !date.empty()) found = date;
        i = end;
    }
    return found;
}

DataDate sourcesDataDate(const SourceSet &sources, const std::string &today) {
    DataDate best{today, DateOrigin::BuildDay};
    bool found = false;
    const auto consider = [&](const std::string &date, DateOrigin origin) {
        // "YYYY-MM-DD" texts compare in date order. A date replaces the best only when strictly
        // later, so at equal dates the origin seen first stays, and file names are considered
        // before effective dates.
        if (date.empty() || (found && date <= best.date)) return;
        best = {date, origin};
        found = true;
    };
    for (const std::string &path : sources.readPaths) consider(dateInFileName(path), DateOrigin::FileName);
    for (const FileStats &file : sources.files) consider(dateInFileName(file.file), DateOrigin::FileName);
    for (const RoadAddressRow &row : sources.roadAddresses)
        if (row.effectiveDate != 0) consider(dateOfDigits(std::to_string(row.effectiveDate)), DateOrigin::EffectiveDate);
    return best;
}

std::string todayUtc() {
    // Flooring system_clock to days gives the UTC calendar day, not the local one.
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day ymd{days};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return text;
}

const char *dateOriginText(DateOrigin origin) {
    switch (origin) {
        case DateOrigin::Option: return "--date 로 지정";
        case DateOrigin::FileName: return "원본 파일 이름의 날짜";
        case DateOrigin::EffectiveDate: return "도로명주소 한글의 효력발생일";
        case DateOrigin::BuildDay: return "원본에 날짜가 없어 오늘 날짜";
    }
    // Reached only for a value outside the enum's named cases.
    return "";
}

}  // namespace zipdb
