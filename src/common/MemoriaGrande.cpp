#include "common/MemoriaGrande.h"

#include <sys/mman.h>

#include <cstdint>

namespace memoria_grande {

namespace {
constexpr std::size_t kPaginaGrande = std::size_t(2) << 20;

std::size_t redondeado(std::size_t bytes) { return (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande; }
}  // namespace

void* reservar(std::size_t bytes) {
    if (bytes < kPaginaGrande) return ::operator new(bytes);
    const std::size_t tamano = redondeado(bytes);
    // One page more than needed, so that the block can start on a huge-page boundary.
    void* mapa = mmap(nullptr, tamano + kPaginaGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapa == MAP_FAILED) throw std::bad_alloc();
    const auto inicio = reinterpret_cast<std::uintptr_t>(mapa);
    const std::uintptr_t alineado = (inicio + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    if (alineado > inicio) munmap(mapa, alineado - inicio);
    const std::uintptr_t fin = inicio + tamano + kPaginaGrande;
    if (fin > alineado + tamano) munmap(reinterpret_cast<void*>(alineado + tamano), fin - (alineado + tamano));
    void* bloque = reinterpret_cast<void*>(alineado);
    madvise(bloque, tamano, MADV_HUGEPAGE);  // a request: without huge pages it is plain memory
    return bloque;
}

void liberar(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes < kPaginaGrande) {
        ::operator delete(p);
        return;
    }
    munmap(p, redondeado(bytes));
}

}  // namespace memoria_grande
