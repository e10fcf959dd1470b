#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// In a file of its own so the replacement operators are never inlined into the code that allocates.

namespace {

bool armed = false;
int count = 0;

}  // namespace

void AllocationCounter::Arm() {
    count = 0;
    armed = true;
}

int AllocationCounter::Disarm() {
    armed = false;
    return count;
}

void* operator new(std::size_t size) {
    if (armed) ++count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
