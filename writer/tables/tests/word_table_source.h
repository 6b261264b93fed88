#pragma once

// Reads the paragraphs of the main text of a Word 97 file together with the
// table properties of each (in-table depth, cell end, row end, the row's
// cell edges) and replays them as the element stream the import target
// takes: table 0x12, row 0x20 (left indent 0x29), cell 0x36 (width 0x24) and
// paragraph 0x2000009 elements. It is the stand-in for the document filter
// in the tables tests and reads only what they need.

#include <cstdint>
#include <string>
#include <vector>

#include "transfer/word_import.h"

namespace vyntables::wordfile {

struct Paragraph {
  std::u16string text;  // without its end character
  int depth = 0;        // 0 outside tables
  bool cellEnd = false;
  bool rowEnd = false;
  std::vector<std::int32_t> edges;  // a row end's cell edges
};

// The main text's paragraphs; false (with a reason) for a file that is not
// a readable Word 97 file. Bounds are checked against what was read.
bool readParagraphs(const std::string& path, std::vector<Paragraph>* paragraphs, std::string* error);

// Drives the acceptor: document, body, then the paragraphs with their
// tables, then the ends. The first failing call's result is returned.
HRESULT replay(const std::vector<Paragraph>& paragraphs, IQAcceptor* acceptor);

}  // namespace vyntables::wordfile
