#pragma once
// Asking ahead for the records of a merged list during a pass over it. The records, and
// the texts of their signatures, lie apart in memory: a pass that reads a record's
// signature would otherwise wait for each of them in turn once the list outgrows the
// caches.

#include "core/scanning/models.h"

#include <cstdint>

namespace keelgate {

inline constexpr qsizetype kRecordsAhead = 16;

// Called at each place `i` of a pass: asks for the record kRecordsAhead places on (its
// name, offered version and kept signature, and the shared pointer's count, which
// make_shared puts just before it), and for the signature text of the record half as far
// on, whose own memory is at hand by then. Always inlined: a call on its own, having no
// effect the compiler counts, would be dropped whole.
[[gnu::always_inline]] inline void fetch_records_ahead(const MergedAppList& apps, qsizetype i) {
    if (i + kRecordsAhead < apps.size()) {
        if (const MergedApp* ahead = apps.at(i + kRecordsAhead).get()) {
            const auto record = reinterpret_cast<std::uintptr_t>(ahead);
            __builtin_prefetch(reinterpret_cast<const void*>(record - 16));
            __builtin_prefetch(ahead);
            __builtin_prefetch(&ahead->available_version);
            __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(&ahead->available_version + 1) - 1));
            __builtin_prefetch(&ahead->kept_signature_.name);
            __builtin_prefetch(&ahead->kept_signature_.signature);
        }
    }
    if (i + kRecordsAhead / 2 < apps.size()) {
        if (const MergedApp* near = apps.at(i + kRecordsAhead / 2).get()) {
            // The text, and its reference count just before it.
            const auto text = reinterpret_cast<std::uintptr_t>(near->kept_signature_.signature.constData());
            __builtin_prefetch(reinterpret_cast<const void*>(text - 16));
            __builtin_prefetch(reinterpret_cast<const void*>(text));
        }
    }
}

}  // namespace keelgate
