#pragma once

// Pictures are read and written through IStream, which the structured-storage
// area declares and implements for compound files and global memory; the
// drawing library implements it over plain files too.

#include "platform/storage/storage.h"
