// Texts that the source rows repeat many times (file names, place and road names, English
// names), each kept once: a row holds a 32-bit handle to the pooled text instead of its own copy.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zipdb {

// Every distinct text once, for the life of the process; id 0 is the empty text. Not thread-safe:
// rows are read on one thread.
template <typename Char>
class TextPool {
public:
    using String = std::basic_string<Char>;
    using View = std::basic_string_view<Char>;

    static TextPool &shared() {
        static TextPool pool;
        return pool;
    }

    uint32_t intern(View text) {
        if (text.empty()) return 0;
        auto it = ids_.find(text);
        if (it != ids_.end()) return it->second;
        const auto id = static_cast<uint32_t>(texts_.size());
        const String &stored = texts_.emplace_back(text);
        ids_.emplace(View(stored), id);
        return id;
    }

    const String &text(uint32_t id) const { return texts_[id]; }
    size_t size() const { return texts_.size(); }

private:
    TextPool() { texts_.emplace_back(); }

    std::deque<String> texts_;  // a deque never moves its elements: the map's views stay valid
    std::unordered_map<View, uint32_t> ids_;
};

// A pooled text that reads like a string: two handles are equal exactly when their texts are.
template <typename Char>
class BasicPooledText {
public:
    using String = std::basic_string<Char>;
    using View = std::basic_string_view<Char>;

    BasicPooledText() = default;
    BasicPooledText(View text) : id_(TextPool<Char>::shared().intern(text)) {}
    BasicPooledText(const String &text) : BasicPooledText(View(text)) {}
    BasicPooledText(const Char *text) : BasicPooledText(View(text)) {}

    const String &str() const { return TextPool<Char>::shared().text(id_); }
    operator const String &() const { return str(); }
    operator View() const { return str(); }

    bool empty() const { return id_ == 0; }
    size_t size() const { return str().size(); }
    bool ends_with(View suffix) const { return str().ends_with(suffix); }

    friend bool operator==(const BasicPooledText &a, const BasicPooledText &b) { return a.id_ == b.id_; }
    friend bool operator==(const BasicPooledText &a, const String &b) { return a.str() == b; }
    friend bool operator==(const BasicPooledText &a, const Char *b) { return a.str() == b; }

private:
    uint32_t id_ = 0;
};

using PooledText = BasicPooledText<char16_t>;

// A pooled list of words (the district words of a place, the levels of a lot address): equal
// lists share one copy, told apart by their words joined with a separator no name holds.
class PooledWords {
public:
    using Words = std::vector<std::u16string>;

    PooledWords() = default;
    PooledWords(const Words &words) : id_(intern(words)) {}

    const Words &words() const { return pool().lists[id_]; }
    operator const Words &() const { return words(); }

    bool empty() const { return id_ == 0; }
    size_t size() const { return words().size(); }
    Words::const_iterator begin() const { return words().begin(); }
    Words::const_iterator end() const { return words().end(); }
    const std::u16string &front() const { return words().front(); }
    const std::u16string &back() const { return words().back(); }

    friend bool operator==(const PooledWords &a, const PooledWords &b) { return a.id_ == b.id_; }

private:
    struct Pool {
        std::deque<Words> lists{Words{}};  // id 0 is the empty list
        std::unordered_map<std::u16string, uint32_t> ids;
    };
    static Pool &pool() {
        static Pool p;
        return p;
    }
    static uint32_t intern(const Words &words) {
        if (words.empty()) return 0;
        std::u16string key;
        for (const std::u16string &w : words) (key += w) += u'\x1f';
        Pool &p = pool();
        auto [it, added] = p.ids.emplace(std::move(key), static_cast<uint32_t>(p.lists.size()));
        if (added) p.lists.push_back(words);
        return it->second;
    }

    uint32_t id_ = 0;
};
using PooledName = BasicPooledText<char>;

inline std::ostream &operator<<(std::ostream &out, const PooledName &name) {
    return out << name.str();
}

}  // namespace zipdb
