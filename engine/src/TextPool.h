// TextPool: NUL-terminated UTF-16 texts held once each. The stores keep their names, place
// paths and list texts here and point at them: the files repeat the same few texts millions of
// times in fixed-width fields that are mostly empty. Texts never move or change until reset().
//
// Every text is followed by at least kReadSlack zero units before the end of its chunk, so a
// reader comparing a fixed-width field's prefix (name[n] for n below the field width) never
// leaves the pool's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "HugePages.h"

namespace kestrion {

class TextPool {
public:
    static constexpr size_t kReadSlack = 64;

    TextPool() = default;
    ~TextPool() { reset(); }
    TextPool(const TextPool &) = delete;
    TextPool &operator=(const TextPool &) = delete;

    // The pool's copy of `text` (cut at its first NUL); the same pointer for equal texts.
    // Not locked: one thread adds at a time, and readers start once the adding has ended.
    const char16_t *intern(std::u16string_view text);
    // A copy of `text` (cut at its first NUL) shared with no other text: for callers that know
    // their texts differ, it costs no look-up.
    const char16_t *hold(std::u16string_view text);
    // Drops the look-up table once no more texts are expected: the texts stay, and a text
    // added later is still held, only no longer shared with those before.
    void freeze();
    // Forgets every text; pointers handed out before are no longer valid.
    void reset();
    // Memory held by the texts and their look-up table.
    size_t bytesHeld() const;
    // FNV-1a over the UTF-16 units: the pool's look-up key, and the child index's.
    static uint32_t hashOf(std::u16string_view text);

private:
    struct Slot {
        const char16_t *text;  // null when free
        uint32_t hash;
        uint32_t length;
    };
    const char16_t *store(std::u16string_view text);
    void grow();

    struct Chunk {
        char16_t *units;
        size_t bytes;
    };
    // Eight chunks of 128 KiB, then chunks that double up to 4 MiB: a pool of many texts is
    // filled with few page faults, and a pool of few texts stays small.
    std::vector<Chunk> chunks_;
    size_t chunkBytes_ = 0;
    size_t chunkUnits_ = 0;  // units of the current chunk, its slack not counted
    size_t used_ = 0;        // units used in the current chunk
    HugeVector<Slot> slots_;  // open addressing, a power of two long; large ones on huge pages
    size_t count_ = 0;
};

}  // namespace kestrion
