// An allocator for the large arrays a load fills at once. From kHugeMappingMin bytes on, the
// memory is mapped afresh (it reads as zero) and advised for transparent huge pages where the
// system offers them: filling it then costs a page fault per 2 MiB instead of one per 4 KiB,
// which dominated the list loads. Smaller requests come from operator new.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace kestrion {

inline constexpr size_t kHugeMappingMin = size_t{2} << 20;
inline constexpr size_t kHugePageSize = size_t{2} << 20;

// `bytes` of memory; mapped memory is zero. Throws std::bad_alloc when there is none.
inline void *allocateLarge(size_t bytes) {
    if (bytes < kHugeMappingMin) return ::operator new(bytes);
    // A whole number of huge pages: the system then places the mapping on a huge-page boundary.
    const size_t mapped = (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
    void *p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, mapped, MADV_HUGEPAGE);
#endif
    return p;
}

// Frees what allocateLarge(bytes) returned, with the same `bytes`.
inline void freeLarge(void *p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes < kHugeMappingMin) {
        ::operator delete(p);
        return;
    }
    munmap(p, (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize);
}

template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U> &) noexcept {}

    T *allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T *>(allocateLarge(n * sizeof(T)));
    }
    void deallocate(T *p, size_t n) noexcept { freeLarge(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const HugePageAllocator<U> &) const noexcept {
        return true;
    }
};

template <typename T>
using HugeVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace kestrion
