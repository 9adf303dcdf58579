/*
 * Replaces the global operator new and delete with versions backed by malloc and free, and counts
 * calls to new while a switch is on. Each new goes through one of two helpers, plain or aligned,
 * which bumps a shared atomic counter if counting is on and then takes the memory. The throwing
 * forms also pass the result through a null check. Deletes never touch the counter, so the total
 * is allocations made, not blocks still live.
 */
#include "support/CountingAllocator.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace lurno::test {
namespace {

// Both atomics are constant-initialized, so a new that runs during another file's static
// initialization already finds them valid.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// The count goes up before malloc is tried, so a failed attempt counts too. Size 0 becomes 1
// because malloc(0) may return null, which the throwing forms would take for running out of
// memory.
void* Allocate(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // aligned_alloc wants a size that is a whole number of alignments.
    const std::size_t align = static_cast<std::size_t>(alignment);
    // Rounds up to the next multiple: size 20 with alignment 16 gives 35 / 16 * 16 = 32, and size
    // 0 gives 16.
    return std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align);
}

void* AllocateOrThrow(void* memory) {
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

void StartCountingAllocations() {
    // Zeroed before the switch goes on; the other way round, an allocation on another thread could
    // be counted and then wiped.
    allocations.store(0, std::memory_order_relaxed);
    counting.store(true, std::memory_order_relaxed);
}

long StopCountingAllocations() {
    counting.store(false, std::memory_order_relaxed);
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace lurno::test

// Every form is replaced, so that whatever form a library allocates with, the delete it frees
// with takes the memory back to the same heap. A form left out would come from the sanitizer's
// own new when it runs, and handing that to the free below is a mismatch it reports.
using lurno::test::Allocate;
using lurno::test::AllocateAligned;
using lurno::test::AllocateOrThrow;

void* operator new(std::size_t size) {
    return AllocateOrThrow(Allocate(size));
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(Allocate(size));
}
// The no-throw forms hand null back to the caller. Throwing here would end the program, as the
// function is noexcept.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

// free takes blocks from malloc and aligned_alloc alike and ignores null, so the delete forms
// below can drop their size and alignment arguments.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
