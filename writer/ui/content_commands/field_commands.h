#pragma once

// The field commands: update (9000), edit (9001) and toggle codes (9002) of
// the field context menu, view all field codes (8003), and the field hotkeys
// lock (8005), unlock (8006) and unlink (8007). They pick the field the user
// means by comparing the selection with the fields' code and result ranges.

#include "writer/ui/content_commands/content_support.h"

inline constexpr DWORD kCmdUpdateField = 9000;
inline constexpr DWORD kCmdToggleFieldCodes = 9002;
inline constexpr DWORD kCmdEditField = 9001;
inline constexpr DWORD kCmdViewFieldCodes = 8003;
inline constexpr DWORD kCmdLockFields = 8005;
inline constexpr DWORD kCmdUnlockFields = 8006;
inline constexpr DWORD kCmdUnlinkFields = 8007;

inline constexpr INT kFieldDialog = 16417;
inline constexpr INT kUpdateTableOfContentsDialog = 16425;

// Field types the commands look at.
inline constexpr LONG kFieldTocEntry = 9;
inline constexpr LONG kFieldToc = 13;
inline constexpr LONG kFieldPageRef = 37;

// Where a field lies: the start of its code (one after the begin mark) and
// the end of its result (the field's end).
struct FieldSpan {
  LONG codeStart = 0;
  LONG resultEnd = 0;
};

// The selection (start s, end e) lies within the field, begin mark included.
inline bool SelectionInsideField(LONG s, LONG e, const FieldSpan& f) { return s >= f.codeStart - 1 && f.resultEnd >= e; }
// The field lies within the selection.
inline bool SelectionCoversField(LONG s, LONG e, const FieldSpan& f) { return f.codeStart - 1 >= s && e >= f.resultEnd; }

HRESULT ReadFieldSpan(IDispatch* field, FieldSpan* span);

// 9000, 9001 and 9002.
ICommandHandler* FieldPopupCommandHandler();
ICommandHandler* ViewFieldCodesCommandHandler();
// 8005 and 8006.
ICommandHandler* FieldLockCommandHandler();
// 8007.
ICommandHandler* FieldUnlinkCommandHandler();
