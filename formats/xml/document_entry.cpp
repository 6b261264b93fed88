// The root of the vocabulary. The document frame's elements join its child
// table as their vocabularies arrive.

#include "formats/xml/vocabulary.h"

namespace {

constinit const ElementEntry kDocument{
    .attributes = {}, .properties = {}, .id = QELEMENT_DOCUMENT, .name = "office:document", .children = {}};

}  // namespace

const ElementEntry* DocumentEntry() { return &kDocument; }
