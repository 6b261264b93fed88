// The root of the vocabulary: "office:document" of the document frame, from
// which every other entry and group is reached.

#include "formats/xml/vocabulary/vocabulary_parts.h"

const ElementEntry* DocumentEntry() { return &xmlvocab::kEntryOfficeDocument; }
