#include "sheet/formula/qualifier.h"

#include "sheet/formula/machine_walk.h"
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

}  // namespace

HRESULT ParseSheetSpan(const MachineArray& machines, std::u16string_view text, DWORD& flags,
                       std::u16string& firstSheet, std::u16string& lastSheet) {
  const MachineWalk w = WalkWhole(machines, kSheetSpanMachine, text);
  if (!w.accepted) return E_FAIL;
  firstSheet.assign(text);
  lastSheet.assign(text);
  if (SlotEntered(w.cursor, kFirstSheetSlot)) {
    firstSheet.assign(SlotText(w.cursor, kFirstSheetSlot));
    flags |= kRefHasSheet;
  }
  if (!SlotEntered(w.cursor, kLastSheetSlot)) {
    lastSheet = firstSheet;
  } else {
    lastSheet.assign(SlotText(w.cursor, kLastSheetSlot));
    flags |= kRefHasSheet;
  }
  HRESULT hr = SheetNameCheck(machines, firstSheet);
  if (SUCCEEDED(hr)) hr = SheetNameCheck(machines, lastSheet);
  if (FAILED(hr)) flags &= ~kRefHasSheet;
  return hr;
}

HRESULT ParseQualifier(const MachineArray& machines, std::u16string_view text, DWORD& flags, std::u16string& book,
                       std::u16string& firstSheet, std::u16string& lastSheet) {
  const MachineWalk w = WalkWhole(machines, kBookSheetMachine, text);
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
  book.assign(SlotText(w.cursor, kPathSlot));
  book += SlotText(w.cursor, kFileSlot);
  if (SlotEntered(w.cursor, kFileSlot)) flags |= kRefOtherBook;
  return ParseSheetSpan(machines, SlotText(w.cursor, kSheetPartSlot), flags, firstSheet, lastSheet);
}

}  // namespace nyxformula
