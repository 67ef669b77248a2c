#include "plataforma/qv4z/montonProceso.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace qv4z {

void prepararMontonProceso() {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // Address space only: the pages are faulted in as the job uses them. A building of ten
    // thousand elements and openings uses some 200 MiB; beyond the reserve, the heap grows in
    // 4 KiB pages, each a fault and a TLB entry (its main job took a third longer).
    constexpr std::size_t kReserva = 1024 * kMiB;
    // The largest block glibc takes from the heap rather than from a mapping of its own;
    // setting it also stops glibc from moving it (and the trim threshold) as blocks are freed.
    mallopt(M_MMAP_THRESHOLD, 32 * kMiB);
    // The heap is given back only when its free top exceeds twice the reserve.
    mallopt(M_TRIM_THRESHOLD, 2 * kReserva);
    // The next growth of the heap takes the whole reserve at once.
    mallopt(M_TOP_PAD, kReserva);
    const auto limite = [] { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); };
    // Called through a volatile pointer, so the compiler cannot drop an unused block.
    void* (*volatile reservar)(std::size_t) = std::malloc;
    const std::uintptr_t antes = limite();
    void* bloque = reservar(kMiB);
    const std::uintptr_t despues = limite();
    std::free(bloque);
    // Later growth, if any, in the usual steps.
    mallopt(M_TOP_PAD, 128 * 1024);
#ifdef MADV_HUGEPAGE
    // Only the part of the heap just grown (an allocator that does not grow the heap with
    // brk, as a sanitizer's, leaves it unmoved and nothing is asked).
    const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t inicio = (antes + pagina - 1) & ~(pagina - 1);
    constexpr auto kFallo = static_cast<std::uintptr_t>(-1);
    if (antes != kFallo && despues != kFallo && despues > inicio)
        ::madvise(reinterpret_cast<void*>(inicio), despues - inicio, MADV_HUGEPAGE);
#else
    (void)antes;
    (void)despues;
#endif
}

}  // namespace qv4z
