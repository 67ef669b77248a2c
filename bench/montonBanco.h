// Live and peak bytes on the heap, counted through every operator new of the program, for a
// benchmark's memory counters. It replaces the global operator new and delete: include it in one
// source file of a benchmark program, no more.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace montonBanco {

inline std::atomic<std::size_t> vivos{0};
inline std::atomic<std::size_t> pico{0};

inline void* reservar(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    const std::size_t ahora = vivos += malloc_usable_size(p);
    std::size_t antes = pico.load();
    while (ahora > antes && !pico.compare_exchange_weak(antes, ahora)) {
    }
    return p;
}

inline void liberar(void* p) noexcept {
    if (!p) return;
    vivos -= malloc_usable_size(p);
    std::free(p);
}

// The peak above what is live now, from here on: pico() - base after the work.
inline std::size_t empezarPico() {
    const std::size_t base = vivos.load();
    pico = base;
    return base;
}

}  // namespace montonBanco

void* operator new(std::size_t n) {
    return montonBanco::reservar(n);
}
void* operator new[](std::size_t n) {
    return montonBanco::reservar(n);
}
void operator delete(void* p) noexcept {
    montonBanco::liberar(p);
}
void operator delete[](void* p) noexcept {
    montonBanco::liberar(p);
}
void operator delete(void* p, std::size_t) noexcept {
    montonBanco::liberar(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    montonBanco::liberar(p);
}
