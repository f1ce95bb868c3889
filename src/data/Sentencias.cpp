/*
 * Keeps one atomic counter that any thread may add to. Relaxed order keeps only the running total.
 */
#include "data/Sentencias.h"

#include <atomic>

namespace sentencias {

namespace {
std::atomic<quint64> cuenta{0};
}

quint64 enviadas() { return cuenta.load(std::memory_order_relaxed); }

void contarUna() { cuenta.fetch_add(1, std::memory_order_relaxed); }

}  // namespace sentencias
