#include "writer/common/attr_sets.h"

#include <array>

namespace vyn {
namespace {

struct Exception {
  DWORD index;
  DWORD kind;
  AttrValue defaultValue;
};

// A table of count entries: plain values defaulting to 0 except where listed.
template <size_t Count>
struct DefTable {
  std::array<AttrDef, Count> entries;
  AttrDefTable table;
  DefTable(std::initializer_list<Exception> exceptions) {
    for (DWORD i = 0; i < Count; ++i) entries[i] = {kKindPlain | i, 0};
    for (const Exception& e : exceptions) entries[e.index] = {e.kind | e.index, e.defaultValue};
    table = {static_cast<DWORD>(Count), entries.data()};
  }
};

constexpr AttrValue kNoValue = 0;
constexpr AttrValue kAbsoluteZero = 0x80000000;
constexpr AttrValue minusOne() { return static_cast<AttrValue>(static_cast<DWORD>(-1)); }

}  // namespace

const AttrDefTable* GetCharAttrDefs() {
  static const DefTable<chr::kCount> defs{
      {0, kKindInterface, kNoValue}, {9, kKindPlain, 1},        {11, kKindPlain, 200},     {12, kKindPlain, 8},
      {25, kKindPlain, 1},           {26, kKindPlain, 100},     {33, kKindPlain, 10},      {34, kKindPlain, 8},
      {36, kKindPlain, 0xFFFFFF},    {38, kKindPlain, 8},       {40, kKindPlain, 0xFFFFFF}, {45, kKindPlain, minusOne()},
      {46, kKindBuffer, kNoValue},   {49, kKindPlain, 1024},    {50, kKindPlain, 1024},
  };
  return &defs.table;
}

const AttrDefTable* GetParaAttrDefs() {
  static const DefTable<para::kCount> defs{
      {0, kKindInterface, kNoValue}, {4, kKindInterface, kNoValue}, {5, kKindBuffer, kNoValue},
      {8, kKindPlain, kAbsoluteZero}, {9, kKindPlain, 801},        {10, kKindPlain, kAbsoluteZero},
      {11, kKindPlain, kAbsoluteZero}, {12, kKindPlain, 1},        {13, kKindPlain, 1},
      {14, kKindPlain, 1},           {15, kKindBuffer, kNoValue},  {16, kKindPlain, 1},
      {17, kKindPlain, 1},           {20, kKindPlain, kAbsoluteZero}, {27, kKindPlain, 4},
      {31, kKindPlain, 1},           {33, kKindPlain, 1},          {34, kKindBuffer, kNoValue},
      {35, kKindInterface, kNoValue}, {37, kKindPlain, minusOne()}, {38, kKindPlain, minusOne()},
      {40, kKindPlain, 1},           {41, kKindPlain, 100},        {50, kKindPlain, 0x00FFFFFF},
      {51, kKindBuffer, kNoValue},   {52, kKindBuffer, kNoValue},  {53, kKindBuffer, kNoValue},
      {54, kKindBuffer, kNoValue},   {55, kKindBuffer, kNoValue},
  };
  return &defs.table;
}

const AttrDefTable* GetSectAttrDefs() {
  static const DefTable<sect::kCount> defs{
      {0, kKindInterface, kNoValue}, {8, kKindPlain, 2},       {11, kKindPlain, 12240},   {12, kKindPlain, 15840},
      {13, kKindPlain, 1440},        {14, kKindPlain, 1440},   {15, kKindPlain, 1800},    {16, kKindPlain, 1800},
      {18, kKindPlain, 1},           {19, kKindPlain, 720},    {20, kKindPlain, 720},     {21, kKindBuffer, kNoValue},
      // The header and footer stories: counted references.
      {22, kKindInterface, kNoValue}, {23, kKindInterface, kNoValue}, {24, kKindInterface, kNoValue},
      {25, kKindInterface, kNoValue}, {26, kKindInterface, kNoValue}, {27, kKindInterface, kNoValue},
      {30, kKindPlain, 312},         {33, kKindPlain, 1},      {37, kKindPlain, 1},       {40, kKindPlain, 1},
      {41, kKindPlain, 2},           {42, kKindPlain, 1},      {43, kKindPlain, 1},       {44, kKindPlain, 1},
      {46, kKindBuffer, kNoValue},   {47, kKindBuffer, kNoValue},
  };
  return &defs.table;
}

}  // namespace vyn
