#pragma once

// The COM objects over a CompoundFile: storages, streams and element
// enumerators. They share the file through a shared_ptr, so that a stream
// outlives the storage it was opened from.

#include <memory>

#include "platform/storage/compound_file.h"

namespace platform::storage {

// Makes the root storage object of an opened or created file. `name` is what
// Stat reports (the path, or empty on a byte array).
IStorage* makeRootStorage(std::shared_ptr<CompoundFile> file, std::u16string name);

}  // namespace platform::storage
