// Free lists of routine frames, one per 64-byte size class.
#include "platform/routines/routine_frames.hpp"

#include <array>
#include <new>
#include <vector>

namespace driftwood::platform::routine_detail {

namespace {

constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;  // up to 2 KiB; larger frames go to the allocator
// Enough for the routines a late raft starts and ends in a burst; beyond it, blocks are freed.
constexpr std::size_t kKeptPerClass = 512;

// Set once this thread's lists are gone: a routine torn down later in the thread's exit frees
// its frame straight to the allocator.
thread_local bool t_frameListsGone = false;

struct FrameLists {
    std::array<std::vector<void*>, kFrameClasses> free;
    ~FrameLists() {
        t_frameListsGone = true;
        for (auto& list : free)
            for (void* block : list) ::operator delete(block);
    }
};

FrameLists* ThreadFrameLists() {
    if (t_frameListsGone) return nullptr;
    thread_local FrameLists lists;
    return &lists;
}

std::size_t FrameClassOf(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain - 1;
}

}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t c = FrameClassOf(size);
    FrameLists* lists = ThreadFrameLists();
    if (size == 0 || c >= kFrameClasses || !lists) return ::operator new(size);
    std::vector<void*>& list = lists->free[c];
    if (list.empty()) return ::operator new((c + 1) * kFrameGrain);
    void* block = list.back();
    list.pop_back();
    return block;
}

void FreeFrame(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = FrameClassOf(size);
    FrameLists* lists = ThreadFrameLists();
    if (size == 0 || c >= kFrameClasses || !lists || lists->free[c].size() >= kKeptPerClass) {
        ::operator delete(block);
        return;
    }
    std::vector<void*>& list = lists->free[c];
    if (list.capacity() == 0) {
        // Reserved whole at once, so no later free allocates.
        try {
            list.reserve(kKeptPerClass);
        } catch (const std::bad_alloc&) {
            ::operator delete(block);
            return;
        }
    }
    list.push_back(block);
}

std::size_t FreeFrameCount() {
    std::size_t n = 0;
    if (const FrameLists* lists = ThreadFrameLists())
        for (const auto& list : lists->free) n += list.size();
    return n;
}

}  // namespace driftwood::platform::routine_detail
