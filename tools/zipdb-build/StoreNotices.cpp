/*
 * Collects notices, each tagged with a sort key, and warns once per name longer than kMaxNodeName.
 * moveTo orders the entries by key, keeping insertion order for equal keys, and keeps a single
 * warning per name. It then appends them and clears all state so collection can begin again.
 */
#include "StoreNotices.h"

#include <algorithm>

#include "Text.h"
#include "TreePaths.h"

namespace zipdb {

void StoreNotices::add(uint64_t at, Notice notice) { entries_.push_back({at, std::move(notice), {}}); }

void StoreNotices::checkNodeNames(uint64_t at, const CStringArrayW &names, const SourceRef &ref) {
    // A name met again later in the same pass is not met first there.
    for (const std::u16string &n : names)
        if (n.size() > kMaxNodeName && warned_.insert(n).second)
            entries_.push_back({at, {ref, "이름이 23자를 넘어 잘렸습니다: " + toUtf8(n), false}, n});
}

void StoreNotices::moveTo(std::vector<Notice> &notices) {
    // A stable sort keeps equal keys in the order they were added.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry &a, const Entry &b) { return a.at < b.at; });
    std::set<std::u16string> warned;
    for (Entry &e : entries_)
        if (e.name.empty() || warned.insert(e.name).second) notices.push_back(std::move(e.notice));
    entries_.clear();
    warned_.clear();
}

}  // namespace zipdb
