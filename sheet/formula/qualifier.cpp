#include "sheet/formula/qualifier.h"

#include "sheet/formula/name_checks.h"

namespace nyxformula {
namespace {

constexpr int32_t kSheetQualifier = 75;
constexpr int32_t kBookQualifier = 76;
constexpr int kPathSlot = 15;
constexpr int kFileSlot = 16;
constexpr int kSheetPartSlot = 17;
constexpr int kFirstSheetSlot = 27;
constexpr int kLastSheetSlot = 28;

struct Walk {
  bool accepted = false;
  int32_t code = 0;
  ScanCursor cursor;
};

Walk walk(const MachineArray& machines, int32_t machine, std::u16string_view text) {
  Walk result;
  InitCursor(result.cursor, text);
  int32_t subKind = 0;
  result.accepted = !text.empty() && Run(machines, machine, result.cursor, result.code, subKind) == S_OK;
  return result;
}

bool entered(const ScanCursor& cursor, int slot) { return cursor.slots[static_cast<size_t>(slot)].first >= 0; }

std::u16string_view slotOf(const ScanCursor& cursor, int slot) {
  const CounterSlot& part = cursor.slots[static_cast<size_t>(slot)];
  if (part.first < 0) return {};
  return cursor.text.substr(static_cast<size_t>(part.first), static_cast<size_t>(part.count));
}

}  // namespace

HRESULT ParseSheetSpan(const MachineArray& machines, std::u16string_view text, DWORD& flags,
                       std::u16string& firstSheet, std::u16string& lastSheet) {
  const Walk w = walk(machines, kSheetSpanMachine, text);
  if (!w.accepted) return E_FAIL;
  firstSheet.assign(text);
  lastSheet.assign(text);
  if (entered(w.cursor, kFirstSheetSlot)) {
    firstSheet.assign(slotOf(w.cursor, kFirstSheetSlot));
    flags |= kRefHasSheet;
  }
  if (!entered(w.cursor, kLastSheetSlot)) {
    lastSheet = firstSheet;
  } else {
    lastSheet.assign(slotOf(w.cursor, kLastSheetSlot));
    flags |= kRefHasSheet;
  }
  HRESULT hr = SheetNameCheck(machines, firstSheet);
  if (SUCCEEDED(hr)) hr = SheetNameCheck(machines, lastSheet);
  if (FAILED(hr)) flags &= ~kRefHasSheet;
  return hr;
}

HRESULT ParseQualifier(const MachineArray& machines, std::u16string_view text, DWORD& flags, std::u16string& book,
                       std::u16string& firstSheet, std::u16string& lastSheet) {
  const Walk w = walk(machines, kBookSheetMachine, text);
  if (!w.accepted) return E_FAIL;
  if (w.code == kSheetQualifier) {
    if (SUCCEEDED(ParseSheetSpan(machines, text, flags, firstSheet, lastSheet))) return S_OK;
    flags |= kRefOtherBook;
    book.assign(text);
    firstSheet.clear();
    lastSheet.clear();
    return S_OK;
  }
  if (w.code != kBookQualifier) return E_FAIL;
  book.assign(slotOf(w.cursor, kPathSlot));
  book += slotOf(w.cursor, kFileSlot);
  if (entered(w.cursor, kFileSlot)) flags |= kRefOtherBook;
  return ParseSheetSpan(machines, slotOf(w.cursor, kSheetPartSlot), flags, firstSheet, lastSheet);
}

}  // namespace nyxformula
