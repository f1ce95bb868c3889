#pragma once
// Memory for large tables (a query's values): blocks of 2 MB and more are
// mapped whole and offered huge pages where the system gives them on
// request. A fresh table of some megabytes otherwise costs one page fault
// per 4 KB when it is first filled, and on a virtual machine those faults
// were most of the time a large result took to open the first time.

#include <cstddef>
#include <new>

namespace memoria_grande {

void* reservar(std::size_t bytes);
void liberar(void* p, std::size_t bytes) noexcept;

}  // namespace memoria_grande

template <typename T>
struct MemoriaGrande {
    using value_type = T;
    MemoriaGrande() = default;
    template <typename U>
    MemoriaGrande(const MemoriaGrande<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(memoria_grande::reservar(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { memoria_grande::liberar(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const MemoriaGrande<U>&) const noexcept { return true; }
    template <typename U>
    bool operator!=(const MemoriaGrande<U>&) const noexcept { return false; }
};
