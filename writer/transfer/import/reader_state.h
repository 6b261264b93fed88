#pragma once

// The state the main reader's handlers share during a transfer: the import
// context and the id maps that translate the stream's numbers into the
// objects made during the transfer. The import target keeps a second state
// for its formatting-only transfers.
//
// Invariants:
//  1. Pictures and storages in the maps hold one reference each, released by
//     clear(); styles and lists are plain pointers (the document's style
//     sheet and list service own them).
//  2. clear() leaves the context alone.

#include <unordered_map>

#include "office/style_sheet.h"
#include "transfer/word_import.h"
#include "writer/lists.h"

namespace vynimport {

struct StyleEntry {
  LONG basedOn = -1;
  LONG next = -1;
  IQStyle* style = nullptr;
};

struct PendingPicture {
  IQVynListTemplate* list = nullptr;
  LONG level = 0;
};

struct PictureEntry {
  LONG type = 0;
  IUnknown* data = nullptr;
};

struct ImportIdMaps {
  std::unordered_map<LONG, LONG> fonts;
  std::unordered_map<LONG, StyleEntry> charStyles;
  std::unordered_map<LONG, StyleEntry> paraStyles;
  std::unordered_map<LONG, IQVynListTemplate*> lists;
  std::unordered_multimap<LONG, PendingPicture> pendingPictures;
  std::unordered_map<LONG, PictureEntry> pictures;
  std::unordered_map<LONG, IStorage*> oleData;

  ImportIdMaps() = default;
  ImportIdMaps(const ImportIdMaps&) = delete;
  ImportIdMaps& operator=(const ImportIdMaps&) = delete;
  ~ImportIdMaps() { clear(); }
  void clear();
};

struct ReaderState {
  ImportContext* context = nullptr;
  ImportIdMaps maps;

  bool active() const { return context && context->importActive; }
};

// Marks a style as used (flag 4) unless it forwards, and answers the style
// to use as a bag's parent; null for an id the map does not know.
IQStyle* useStyle(std::unordered_map<LONG, StyleEntry>& styles, IQAttrList* attributes);

// The value of a number-valued VARIANT; false for any other type.
bool numberOf(const VARIANT* value, LONG* number);
// The attribute as a 32-bit number; false when absent or of another type.
bool findNumber(IQAttrList* list, DWORD id, LONG* number);

}  // namespace vynimport
