/*
 * Stores each text in chunks of zeroed memory and, for intern(), finds an equal earlier text
 * through an open-addressing table keyed by hashOf. Both intern() and hold() cut the text at its
 * first NUL and copy it through store(), which appends to the current chunk or starts a new one.
 * grow() doubles the table before it would be more than half full. freeze() drops only the table,
 * and reset() frees the chunks as well.
 */
#include "TextPool.h"

#include <algorithm>
#include <cstring>

#include "HugePages.h"

namespace kestrion {

namespace {
constexpr size_t kChunkUnits = size_t{1} << 16;
constexpr size_t kMaxChunkUnits = size_t{1} << 21;
constexpr size_t kSmallPoolChunks = 8;
constexpr size_t kFirstSlots = 1024;
}  // namespace

uint32_t TextPool::hashOf(std::u16string_view text) {
    uint32_t h = 2166136261u;
    for (char16_t c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

const char16_t *TextPool::intern(std::u16string_view text) {
    if (const size_t nul = text.find(u'\0'); nul != std::u16string_view::npos) text = text.substr(0, nul);
    // The table stays at most half full: an empty table is built at 1024 slots, and the 513th text
    // doubles it to 2048. A free slot therefore always exists, which is what ends the probe loop.
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const uint32_t hash = hashOf(text);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot &slot = slots_[i];
        if (!slot.text) {
            slot = {store(text), hash, static_cast<uint32_t>(text.size())};
            ++count_;
            return slot.text;
        }
        if (slot.hash == hash && slot.length == text.size() &&
            std::memcmp(slot.text, text.data(), text.size() * sizeof(char16_t)) == 0)
            return slot.text;
    }
}

const char16_t *TextPool::hold(std::u16string_view text) {
    if (const size_t nul = text.find(u'\0'); nul != std::u16string_view::npos) text = text.substr(0, nul);
    return store(text);
}

const char16_t *TextPool::store(std::u16string_view text) {
    const size_t need = text.size() + 1;
    // need counts the terminating NUL, so a text of 5 units takes 6.
    if (chunks_.empty() || used_ + need > chunkUnits_) {
        // A pool of a few chunks (a search's records) keeps to the first size: a chunk is zeroed whole.
        const size_t next =
            chunks_.size() < kSmallPoolChunks ? kChunkUnits : std::min(chunkUnits_ * 2, kMaxChunkUnits);
        // A text longer than the chunk size gets a chunk of exactly its own length.
        const size_t units = std::max(next, need);
        // The slack is allocated beyond units but is not counted in chunkUnits_, so it is never
        // handed out and always stays zero.
        const size_t bytes = (units + kReadSlack) * sizeof(char16_t);
        // Reserving before allocating means push_back cannot throw and leave the new memory
        // without an owner.
        chunks_.reserve(chunks_.size() + 1);
        auto *memory = static_cast<char16_t *>(allocateLarge(bytes));
        // The unused tail and the slack read as NUL (mapped memory is zero already).
        if (bytes < kHugeMappingMin) std::memset(memory, 0, bytes);
        chunks_.push_back({memory, bytes});
        chunkBytes_ += bytes;
        chunkUnits_ = units;
        used_ = 0;
    }
    char16_t *out = chunks_.back().units + used_;
    if (!text.empty()) std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
    out[text.size()] = u'\0';
    used_ += need;
    return out;
}

void TextPool::grow() {
    HugeVector<Slot> old = std::move(slots_);
    // Each slot is reinserted with its stored hash, so no text is hashed again. Sizes stay powers
    // of two, so the mask keeps working.
    slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{nullptr, 0, 0});
    const size_t mask = slots_.size() - 1;
    for (const Slot &slot : old) {
        if (!slot.text) continue;
        size_t i = slot.hash & mask;
        while (slots_[i].text) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void TextPool::freeze() {
    // Swapping with an empty vector releases the memory. With count_ at 0, a later intern() builds
    // a new table from kFirstSlots.
    HugeVector<Slot>().swap(slots_);
    count_ = 0;
}

void TextPool::reset() {
    for (const Chunk &chunk : chunks_) freeLarge(chunk.units, chunk.bytes);
    chunks_.clear();
    chunks_.shrink_to_fit();
    HugeVector<Slot>().swap(slots_);
    chunkBytes_ = chunkUnits_ = used_ = count_ = 0;
}

// Counts whole chunks (unused tails and slack included) and the table's capacity rather than its
// size.
size_t TextPool::bytesHeld() const { return chunkBytes_ + slots_.capacity() * sizeof(Slot); }

}  // namespace kestrion
