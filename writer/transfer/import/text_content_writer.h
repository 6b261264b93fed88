#pragma once

// The text content writer: the span handler's AddValue. It inserts a span's
// text at the write position of the innermost open story, turns the stream's
// control characters into the document's special characters, paragraph ends
// and section breaks, and registers every ended paragraph with its list.
//
//   stream  9, 14, 11  ->  special character 9, 14, 11
//   stream 12          ->  special character 15
//   stream 15          ->  section break
//   stream 13          ->  paragraph end with the pending paragraph properties
//
// Everything else, line feed included, is ordinary text.

#include "transfer/word_import.h"

namespace vynimport {

// S_OK (nothing written) while no import is active or no story is open;
// S_FALSE for an empty or non-text value; else the first failure of an
// insertion, the characters before it staying inserted.
HRESULT WriteText(ImportContext* context, const VARIANT* value);

}  // namespace vynimport
