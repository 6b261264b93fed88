#pragma once

// The selection-bar tool (the margin left of the text and the space around
// the pages): a click selects the line beside it, a drag extends the
// selection line by line, Ctrl+click adds the line as a further range (or
// selects the whole story when nothing is selected), Shift+click extends to
// the line, a double click selects the paragraph and a double click in the
// corners beside the text opens Page Setup. The note-reference tool jumps
// between a note's reference and its text on a double click.

#include "writer/ui/view_tools.h"

// {00010004-0000-4583-A6CE-16D4FC87A9A8}: the word processor's commands.
inline constexpr GUID QAL_WORD = {0x00010004, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};
inline constexpr DWORD kPageSetupCommand = 42002;

class SelectionBarTool final : public ViewTool {
 public:
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) override;
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR event, ULONG_PTR key, ULONG_PTR shift) override;
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE OnMessage(UINT code, WPARAM first, LPARAM second) override;
  HRESULT Invoke(const DWORD* hit, DWORD event, DWORD shift, LONG x, LONG y) override;

  LONG anchor() const { return m_anchor; }

 private:
  HRESULT press(DWORD shift, LONG x, LONG y);
  HRESULT extendTo(LONG x, LONG y);
  HRESULT doubleClick(DWORD hit, LONG x, LONG y);
  // The laid-out line holding position: first position and length.
  HRESULT lineAt(LONG position, LONG* start, LONG* length);

  IQTextSelectionSet* m_ranges = nullptr;  // no reference: fetched at each invocation
  LONG m_anchor = 0;
};

class NoteReferenceTool final : public ViewTool {
 public:
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR, ULONG_PTR, LONG_PTR, LONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT Invoke(const DWORD* hit, DWORD event, DWORD shift, LONG x, LONG y) override;
};
