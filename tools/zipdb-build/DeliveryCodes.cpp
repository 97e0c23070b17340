/*
 * Turns the lines of a delivery-code file into DeliveryCodeRow entries. readDeliveryCodes decodes
 * each line and parseLine splits and checks it. Every rejected line becomes a notice with its
 * reason, so one bad line never stops the file.
 */
#include "DeliveryCodes.h"

#include <algorithm>

namespace zipdb {

namespace {

// Exactly five ASCII digits; a blank, a sign or a full-width digit fails.
bool isPostCode(const std::u16string &text) {
    return text.size() == 5 && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Appends the row of one decoded line, or says why the line is rejected.
bool parseLine(const std::u16string &line, const SourceRef &ref, std::vector<DeliveryCodeRow> &rows,
               std::string &reason) {
    std::vector<std::u16string> fields = splitKeepEmpty(line, u'|');
    // More than two fields pass and the extras are dropped, unlike the header, which must have
    // exactly two.
    if (fields.size() < 2) {
        reason = "열이 부족합니다 (" + std::to_string(fields.size()) + "개, 2개 필요)";
        return false;
    }
    if (!isPostCode(fields[0])) {
        reason = "우편번호: 우편번호가 다섯 자리가 아닙니다 ('" + toUtf8(fields[0]) + "')";
        return false;
    }
    if (fields[1].empty()) {
        reason = "집배코드: 값이 비어 있습니다";
        return false;
    }
    rows.push_back({ref, fields[0], fields[1]});
    return true;
}

}  // namespace

bool isDeliveryCodeHeader(const std::u16string &firstLine) {
    std::vector<std::u16string> fields = splitKeepEmpty(firstLine, u'|');
    return fields.size() == 2 && fields[0] == u"우편번호" && fields[1] == u"집배코드";
}

bool readDeliveryCodes(const std::string &path, const std::vector<std::string_view> &lines, size_t firstRow,
                       Encoding encoding, SourceSet &out) {
    FileStats stats{path, "집배코드", encodingName(encoding)};
    for (size_t i = firstRow; i < lines.size(); ++i) {
        // Empty lines are neither counted as read nor reported.
        if (lines[i].empty()) continue;
        ++stats.rowsRead;
        // Line numbers in references start at 1, so they match what an editor shows.
        const SourceRef ref{path, static_cast<int>(i + 1)};
        std::string reason;
        std::optional<std::u16string> text = decodeLine(lines[i], encoding);
        if (!text) {
            reason = std::string(encodingName(encoding)) + " 문자로 읽을 수 없는 바이트가 있습니다";
        } else if (parseLine(*text, ref, out.deliveryCodes, reason)) {
            ++stats.rowsAccepted;
            continue;
        }
        out.notices.push_back({ref, reason, true});
    }
    out.files.push_back(stats);
    return true;
}

}  // namespace zipdb
