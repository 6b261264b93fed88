#pragma once

// Shared pieces of the layout tests: bag tables for characters, paragraphs
// and sections, a bag holder, a fixed character-unit converter and the check
// that every object of the library is gone when the tests end.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "office/attr_bag.h"

struct IQCharUnitConverter;
struct IQGlobalMemBlob;

namespace vynlayout::test {

// A 20 x 10 pixel PNG, every pixel opaque red.
extern const unsigned char kPng20x10[80];
// A blob holding a copy of the bytes, with one reference.
IQGlobalMemBlob* blobOf(const void* bytes, ULONG size);

const AttrDefTable* charTable();
const AttrDefTable* paraTable();
const AttrDefTable* sectionTable();

// An owned bag with values set from a list of (id, value) pairs.
class Bag {
 public:
  explicit Bag(const AttrDefTable* table, std::initializer_list<std::pair<DWORD, AttrValue>> values = {});
  ~Bag();
  Bag(const Bag&) = delete;
  Bag& operator=(const Bag&) = delete;
  Bag(Bag&& other) noexcept : m_bag(std::exchange(other.m_bag, nullptr)) {}

  Bag& set(DWORD id, AttrValue value);
  // Stores a copy of size bytes as a counted buffer.
  Bag& setBuffer(DWORD id, const void* bytes, DWORD size);
  QAttrBag* get() const { return m_bag; }
  operator QAttrBag*() const { return m_bag; }

 private:
  QAttrBag* m_bag = nullptr;
};

// A converter that answers trunc(characters × twipsPerCharacter); the caller
// releases it.
IQCharUnitConverter* makeFixedCharUnits(LONG twipsPerCharacter);
ULONG releaseCharUnits(IQCharUnitConverter* converter);
// The references the fixed converters hold now.
LONG fixedCharUnitReferences();

}  // namespace vynlayout::test
