// The numbers of an address as typed: a building or lot number "12" or "12-3".
#pragma once

#include <QStringView>
#include <optional>
#include <utility>

namespace assign {

// A main number and its sub-number (0 when none), ordered as addresses are.
using AddressNumber = std::pair<int, int>;

// One to nine ASCII digits as their value; nothing for any other text.
inline std::optional<int> digitsOf(QStringView text) {
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    return text.toInt();
}

// "12" or "12-3".
inline std::optional<AddressNumber> addressNumberOf(QStringView text) {
    const qsizetype dash = text.indexOf(u'-');
    const std::optional<int> main = digitsOf(dash < 0 ? text : text.left(dash));
    const std::optional<int> sub = dash < 0 ? std::optional<int>(0) : digitsOf(text.mid(dash + 1));
    if (!main || !sub) return std::nullopt;
    return AddressNumber{*main, *sub};
}

}  // namespace assign
