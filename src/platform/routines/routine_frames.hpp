// Routine frames: the memory of coroutine frames and routine states, kept in free lists by size
// so that starting a routine, and awaiting a child routine, take a block used before instead of
// asking the allocator each time (hundreds a second late in a run). The lists are the thread's,
// as the routines are, and each keeps a bounded number of blocks.
#pragma once
#include <cstddef>

namespace driftwood::platform::routine_detail {

void* AllocateFrame(std::size_t size);
void FreeFrame(void* block, std::size_t size) noexcept;
// Blocks waiting in this thread's lists, for tests.
std::size_t FreeFrameCount();

// For std::allocate_shared of a routine's state.
template <class T>
struct FrameAllocator {
    using value_type = T;
    FrameAllocator() = default;
    template <class U>
    FrameAllocator(const FrameAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateFrame(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeFrame(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const FrameAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace driftwood::platform::routine_detail
