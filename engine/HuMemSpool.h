// Block allocator: hands out items from blocks of `blockSize` items so that loading a store
// costs one allocation per block instead of one per record. Nothing is freed item by item;
// reset() and the destructor free every block at once.
#pragma once

#include <memory>
#include <mutex>
#include <new>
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
    void reset(int blockSize = -1) {
        if (blockSize > 0) blockSize_ = blockSize;
        freeAll();
        current_ = allocateBlock();
    }

    // Next free item (not cleared: callers zero records themselves), or nullptr when no
    // block could be allocated. Not locked: one thread per pool takes items at a time.
    T *get() {
        try {
            if (!current_) return nullptr;
            if (next_ >= blockSize_) {
                current_ = allocateBlock();
                if (!current_) return nullptr;
            }
            T *item = &current_[next_++];
            if (next_ == blockSize_) {
                current_ = allocateBlock();
                if (current_) return item;
                // The item is still valid; the following get() reports the failure.
            }
            return item;
        } catch (...) {
            kestrion::traceException("HuMemSpool", __LINE__, "CHuMemSpool::get");
            return nullptr;
        }
    }

    int blockSize() const { return blockSize_; }
    size_t blockCount() const {
        std::lock_guard<std::mutex> lock(mu_);
        return blocks_.size();
    }

private:
    T *allocateBlock() {
        try {
            std::unique_ptr<T[]> block(new T[static_cast<size_t>(blockSize_)]);
            T *raw = block.get();
            std::lock_guard<std::mutex> lock(mu_);
            blocks_.push_back(std::move(block));
            next_ = 0;
            return raw;
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    }

    void freeAll() {
        std::lock_guard<std::mutex> lock(mu_);
        blocks_.clear();
        current_ = nullptr;
        next_ = 0;
    }

    std::vector<std::unique_ptr<T[]>> blocks_;  // guarded by mu_
    T *current_ = nullptr;
    mutable std::mutex mu_;
    int blockSize_ = kDefaultBlockSize;
    int next_ = 0;
};
