#pragma once

// What the field, comment, note, hyperlink and table handlers share on top
// of the command helpers: whether the selection lies in a table, the number
// of ranges of the active selection, counted collections and their items,
// the positions of a range, the shell's message box and the flag test most
// state rules make.

#include "platform/base/com_ptr.h"
#include "writer/ui/commands/command_support.h"

// Every bit of needed is set in flags.
inline bool HasFlags(DWORD flags, DWORD needed) { return (flags & needed) == needed; }

// The selection is text (group 3) with bit 0x100 in its kind and is not the
// caret at a row's end mark (4357); false when the kind cannot be read.
bool SelectionInTable(IUnknown* application);

// The number of ranges of the active view's selection; 0 when unknown.
LONG SelectionRangeCount(IUnknown* application);

// Count of a collection; the failure of reading it.
HRESULT ReadCount(IDispatch* collection, LONG* count);
// Item(index) of a collection (VT_I4 index); E_FAIL when it holds no object.
HRESULT ItemAt(IDispatch* collection, LONG index, platform::ComPtr<IDispatch>* item);
// The object property's Count: Selection.Fields and its count, say.
HRESULT ReadCollection(IDispatch* owner, const OLECHAR* name, platform::ComPtr<IDispatch>* collection, LONG* count);

// Start and End of a range.
HRESULT ReadBounds(IDispatch* range, LONG* start, LONG* end);
// Start and End of the range in the object's property (Scope, Range, ...).
HRESULT ReadRangeOf(IDispatch* owner, const OLECHAR* property, LONG* start, LONG* end);

// The selection's anchor: Selection.End when its start is the active end
// (StartIsActive true), else Selection.Start. Reading StartIsActive may fail
// and then counts as false.
HRESULT SelectionAnchor(IDispatch* selection, LONG* position);
// The selection's active end: Start when StartIsActive is true, else End.
HRESULT SelectionActiveEnd(IDispatch* selection, LONG* position);

// Calls a method with one object argument (and optional result).
HRESULT CallWithObject(IDispatch* object, const OLECHAR* name, IDispatch* argument, VARIANT* result = nullptr);

// The shell's message box: its answer, or the failure of reaching the shell.
HRESULT ShowShellMessage(IUnknown* application, const OLECHAR* text, UINT flags);

// Shows a dialog of the shell and runs it modally; the failure of reaching
// the shell or creating the dialog, else S_OK with the modal result.
HRESULT RunShellDialog(IUnknown* application, INT dialogId, IUnknown* source, IUnknown* dataObject,
                       INT_PTR userData, LONG* modalResult);
