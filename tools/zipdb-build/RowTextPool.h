// Texts that the source rows repeat many times (file names, place and road names, English
// names), each kept once: a row holds a 32-bit handle to the pooled text instead of its own copy.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zipdb {

// Append-only storage whose elements never move: an element is read without a lock by any
// thread that got its index from the lock-holding writer (or before the reading thread started).
template <typename T>
class StableSlots {
public:
    StableSlots() : chunks_(std::make_unique<std::unique_ptr<T[]>[]>(kMaxChunks)) {}

    const T &operator[](uint32_t i) const { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
    uint32_t size() const { return size_; }
    // The caller holds the owner's lock.
    uint32_t push(T value) {
        const uint32_t i = size_;
        std::unique_ptr<T[]> &chunk = chunks_[i >> kChunkBits];
        if (!chunk) chunk = std::make_unique<T[]>(kChunkSize);
        chunk[i & (kChunkSize - 1)] = std::move(value);
        ++size_;
        return i;
    }

private:
    static constexpr uint32_t kChunkBits = 12, kChunkSize = 1u << kChunkBits;
    static constexpr size_t kMaxChunks = size_t{1} << (32 - kChunkBits);

    std::unique_ptr<std::unique_ptr<T[]>[]> chunks_;
    uint32_t size_ = 0;
};

// Every distinct text once, for the life of the process; id 0 is the empty text. The database
// and the stores are written from the rows on two threads: intern takes a lock, text does not.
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
        std::lock_guard<std::mutex> lock(mu_);
        auto it = ids_.find(text);
        if (it != ids_.end()) return it->second;
        const uint32_t id = texts_.push(String(text));
        ids_.emplace(View(texts_[id]), id);
        return id;
    }

    const String &text(uint32_t id) const { return texts_[id]; }
    size_t size() const {
        std::lock_guard<std::mutex> lock(mu_);
        return texts_.size();
    }

private:
    TextPool() { texts_.push(String()); }

    mutable std::mutex mu_;
    StableSlots<String> texts_;  // never moved: the map's views stay valid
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
    // Equal exactly when the texts are: a key that stands for the text.
    uint32_t id() const { return id_; }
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
    // Equal exactly when the word lists are.
    uint32_t id() const { return id_; }
    size_t size() const { return words().size(); }
    Words::const_iterator begin() const { return words().begin(); }
    Words::const_iterator end() const { return words().end(); }
    const std::u16string &front() const { return words().front(); }
    const std::u16string &back() const { return words().back(); }

    friend bool operator==(const PooledWords &a, const PooledWords &b) { return a.id_ == b.id_; }

private:
    struct Pool {
        Pool() { lists.push(Words{}); }  // id 0 is the empty list
        std::mutex mu;
        StableSlots<Words> lists;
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
        std::lock_guard<std::mutex> lock(p.mu);
        if (auto it = p.ids.find(key); it != p.ids.end()) return it->second;
        const uint32_t id = p.lists.push(words);
        p.ids.emplace(std::move(key), id);
        return id;
    }

    uint32_t id_ = 0;
};
using PooledName = BasicPooledText<char>;

inline std::ostream &operator<<(std::ostream &out, const PooledName &name) {
    return out << name.str();
}

}  // namespace zipdb
