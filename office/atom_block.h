#pragma once

// Blocks of atoms and backups: the 16-byte header in front of the payload and
// the operations the data layer performs on it.

#include <cstddef>

#include "office/data_layer.h"

namespace qmx {

inline QmxAtomHeader* headerOf(void* payload) { return QmxAtomHeaderOf(payload); }
inline DWORD payloadSize(void* payload) { return headerOf(payload)->flags & QMX_ATOM_SIZE_MASK; }
inline IQmxAtom* atomInterface(void* payload) { return static_cast<IQmxAtom*>(payload); }

// Allocates a block of header plus size bytes with the given header; null when
// memory runs out.
void* allocateAtomBlock(DWORD size, IQDataLayer* layer, DWORD flags, LONG count);
// Frees the block, header included, without calling the atom.
void freeAtomBlock(void* payload);

// Drops one reference that the layer holds (in its new-atom list, its open
// log or a record). At 0 the backup-pending bit is cleared, the atom drops
// what it holds and the block is freed.
void releaseHeldAtom(void* payload);

// Exchanges the first byteCount bytes of two payloads.
void swapPayloads(void* first, void* second, std::size_t byteCount);

}  // namespace qmx
