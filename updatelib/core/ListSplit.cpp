/*
 * Splits "|"-separated lists, dropping empty entries, and reads the size list through the same
 * split with strtoll, giving 0 for negatives and non-numbers.
 */
#include "updatelib/core/ListSplit.h"

#include <cstdlib>

namespace telvora {

std::vector<std::string> splitList(const std::string &text) {
    std::vector<std::string> entries;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t bar = text.find('|', pos);
        const std::size_t end = bar == std::string::npos ? text.size() : bar;
        if (end > pos) entries.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return entries;
}

std::vector<std::int64_t> splitSizes(const std::string &text) {
    std::vector<std::int64_t> sizes;
    for (const std::string &entry : splitList(text)) {
        // Example: "12kb" reads 12, "x" reads 0 and "-5" reads 0. Since empty entries are dropped,
        // "1||3" gives two sizes, and 3 pairs with the second file.
        const long long value = std::strtoll(entry.c_str(), nullptr, 10);
        sizes.push_back(value > 0 ? value : 0);
    }
    return sizes;
}

}  // namespace telvora
