// Block allocator: hands out items from blocks of `blockSize` items so that loading a store
// costs one allocation per block instead of one per record. Nothing is freed item by item;
// reset() and the destructor free every block at once.
//
// Blocks are carved from chunks that double in size up to 32 MiB. Large chunks are mapped with
// transparent huge pages where the system offers them: loading millions of records is otherwise
// dominated by page faults on fresh memory. A pool that needs only one block pays for one block.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

#include "GlobalLib.h"

template <typename T>
class CHuMemSpool {
public:
    static constexpr int kDefaultBlockSize = 1000;

    CHuMemSpool() { reset(); }
    virtual ~CHuMemSpool() { freeAll(); }
    CHuMemSpool(const CHuMemSpool &) = delete;
    CHuMemSpool &operator=(const CHuMemSpool &) = delete;

    // A positive size becomes the block size; frees every block and allocates a first one.
    // The memory of the first chunk is kept for the new first block when it is large enough,
    // so a store that is loaded again does not pay for fresh pages each time.
    void reset(int blockSize = -1) {
        freeAll(true);  // with the old block size: it tells how many items each block holds
        if (blockSize > 0) blockSize_ = blockSize;
        if (!chunks_.empty() && chunks_.front().size < blockBytes()) freeAll(false);
        current_ = allocateBlock();
    }

    // Next free item (records are not cleared: callers zero them), or nullptr when no block
    // could be allocated. Not locked: one thread per pool takes items at a time.
    T *get() {
        try {
            if (!current_) return nullptr;
            if (next_ >= blockSize_) {
                current_ = allocateBlock();
                if (!current_) return nullptr;
            }
            T *item = &current_[next_++];
            if (next_ == blockSize_) current_ = allocateBlock();  // a failure shows on the next get()
            return item;
        } catch (...) {
            kestrion::traceException("HuMemSpool", __LINE__, "CHuMemSpool::get");
            return nullptr;
        }
    }

    int blockSize() const { return blockSize_; }
    // Memory held by the chunks, used or not.
    size_t bytesHeld() const {
        std::lock_guard<std::mutex> lock(mu_);
        size_t bytes = 0;
        for (const Chunk &chunk : chunks_) bytes += chunk.size;
        return bytes;
    }
    size_t blockCount() const {
        std::lock_guard<std::mutex> lock(mu_);
        return blocks_.size();
    }

private:
    static constexpr size_t kMaxChunk = size_t{32} << 20;
    static constexpr size_t kHugePageChunk = size_t{4} << 20;

    struct Chunk {
        char *base;
        size_t size;
        bool mapped;
    };

    T *allocateBlock() {
        try {
            const size_t bytes = blockBytes();
            std::lock_guard<std::mutex> lock(mu_);
            if (chunks_.empty() || chunkUsed_ + bytes > chunks_.back().size) {
                if (!newChunk(std::max(bytes, nextChunkSize_))) return nullptr;
                nextChunkSize_ = std::min(std::max(nextChunkSize_, bytes) * 2, kMaxChunk);
            }
            T *block = reinterpret_cast<T *>(chunks_.back().base + chunkUsed_);
            chunkUsed_ += bytes;
            if constexpr (!std::is_trivially_default_constructible_v<T>)
                for (int i = 0; i < blockSize_; ++i) new (&block[i]) T();
            blocks_.push_back(block);
            next_ = 0;
            return block;
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    }

    size_t blockBytes() const {
        const size_t align = alignof(std::max_align_t);
        return (sizeof(T) * static_cast<size_t>(blockSize_) + align - 1) / align * align;
    }

    // Caller holds mu_.
    bool newChunk(size_t size) {
        Chunk chunk{nullptr, size, size >= kHugePageChunk};
        if (chunk.mapped) {
            void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) return false;
#ifdef MADV_HUGEPAGE
            madvise(p, size, MADV_HUGEPAGE);
#endif
            chunk.base = static_cast<char *>(p);
        } else {
            chunk.base = static_cast<char *>(std::malloc(size));
            if (!chunk.base) return false;
        }
        chunks_.push_back(chunk);
        chunkUsed_ = 0;
        return true;
    }

    // Destroys every item and frees every chunk; with keepFirstChunk the first chunk stays,
    // empty, for the next block to be carved from.
    void freeAll(bool keepFirstChunk = false) {
        std::lock_guard<std::mutex> lock(mu_);
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (T *block : blocks_)
                for (int i = 0; i < blockSize_; ++i) block[i].~T();
        const size_t kept = keepFirstChunk && !chunks_.empty() ? 1 : 0;
        for (size_t i = kept; i < chunks_.size(); ++i) {
            const Chunk &chunk = chunks_[i];
            if (chunk.mapped)
                munmap(chunk.base, chunk.size);
            else
                std::free(chunk.base);
        }
        blocks_.clear();
        chunks_.resize(kept);
        chunkUsed_ = 0;
        // The chunks grow as if the kept one had just been made.
        nextChunkSize_ = kept ? std::min(chunks_.front().size * 2, kMaxChunk) : 0;
        current_ = nullptr;
        next_ = 0;
    }

    std::vector<T *> blocks_;    // guarded by mu_
    std::vector<Chunk> chunks_;  // guarded by mu_
    size_t chunkUsed_ = 0;
    size_t nextChunkSize_ = 0;
    T *current_ = nullptr;
    mutable std::mutex mu_;
    int blockSize_ = kDefaultBlockSize;
    int next_ = 0;
};
