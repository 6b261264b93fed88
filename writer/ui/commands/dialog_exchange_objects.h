#pragma once

// The small objects the word processor's command handlers hand to shared and
// front-end dialogs: the Insert Symbol target, the decorative-text effect
// holder, the plain-text entry of Paste Special, the template-folder source
// of the new-document dialog, and the sink that tracks the one open Find and
// Replace dialog of each application.
//
// Each is reference-counted, created with one reference and counted in the
// library's live objects; the last release frees what it owns.

#include <string>
#include <vector>

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "shell/ro_strings.h"
#include "shell/shell_application.h"

// {A7889131-4D7E-47E1-A934-3D69BC147271}
inline constexpr IID IID_ISymbolSelection = {
    0xA7889131, 0x4D7E, 0x47E1, {0xA9, 0x34, 0x3D, 0x69, 0xBC, 0x14, 0x72, 0x71}};
// {56D5F89E-B9FE-4D0D-B94B-BB55EE2DAC6A}
inline constexpr IID IID_IWordArtTextEffect = {
    0x56D5F89E, 0xB9FE, 0x4D0D, {0xB9, 0x4B, 0xBB, 0x55, 0xEE, 0x2D, 0xAC, 0x6A}};
// {08FB09F7-48BC-45DA-9309-B75CDED66D0D}
inline constexpr IID IID_IPasteSpecial = {0x08FB09F7, 0x48BC, 0x45DA, {0x93, 0x09, 0xB7, 0x5C, 0xDE, 0xD6, 0x6D, 0x0D}};
// {DFFD46DD-C180-40AF-852E-575E0E75F96E}
inline constexpr IID IID_INewTemplate = {0xDFFD46DD, 0xC180, 0x40AF, {0x85, 0x2E, 0x57, 0x5E, 0x0E, 0x75, 0xF9, 0x6E}};

// The Insert Symbol dialog's target. Slots 3 and 4 are what the shared dialog
// calls; SetTarget (slot 5) is the word processor's own.
struct ISymbolSelection : IUnknown {
  // The symbol at the selection and its font; found is set to -1 when both
  // could be read (S_OK), else S_FALSE and found untouched.
  virtual HRESULT STDMETHODCALLTYPE GetInitialSymbol(BSTR* fontName, LONG* symbol, LONG* found) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertSymbol(const OLECHAR* fontName, LONG character, LONG unicode) = 0;
  // E_FAIL for null; the previous target stays then.
  virtual HRESULT STDMETHODCALLTYPE SetTarget(IDispatch* selection) = 0;

 protected:
  ~ISymbolSelection() = default;
};

struct IWordArtTextEffect : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetEffect(LONG* effect) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEffect(LONG effect) = 0;

 protected:
  ~IWordArtTextEffect() = default;
};

// One entry of the Paste Special list: the caller owns both strings.
struct PasteSpecialFormat {
  BSTR name;
  BSTR description;
  WORD first;
  WORD second;
  WORD third;
};

struct IPasteSpecial : IUnknown {
  // 1 when the clipboard's content can be pasted, else 0.
  virtual LONG STDMETHODCALLTYPE GetFormatCount() = 0;
  // Fills the record (the index is not read; there is one entry); a null
  // record is left alone. Answers 0.
  virtual HRESULT STDMETHODCALLTYPE GetFormat(LONG index, PasteSpecialFormat* format) = 0;
  // Pastes into the selection; the arguments are not read. Answers S_OK.
  virtual HRESULT STDMETHODCALLTYPE Paste(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;

 protected:
  ~IPasteSpecial() = default;
};

struct INewTemplate : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetName(const OLECHAR* path) = 0;
  // The library's template-folder list, refilled on every call.
  virtual HRESULT STDMETHODCALLTYPE GetTemplateFolders(IROStrings** folders) = 0;

 protected:
  ~INewTemplate() = default;
};

// Shell events the find sink follows.
inline constexpr DWORD kEventDialogCreated = 793;
inline constexpr DWORD kEventDialogClosed = 784;

// Created with one reference each.
ISymbolSelection* CreateSymbolSelection();
IWordArtTextEffect* CreateWordArtTextEffect();
// Holds a reference on both (either may be null).
IPasteSpecial* CreatePasteSpecialData(IUnknown* application, IDispatch* selection);
INewTemplate* CreateNewTemplate();
// The key is the application's automation object; the window is kept as a
// plain pointer.
IGeneralEvent* CreateFindDialogSink(IUnknown* key, IUnknown* window);

// The Find and Replace dialog tracked for a key (no reference added); null
// when none is open. Keys compare as whole pointers.
IUnknown* FindDialogOf(IUnknown* key);
// Releases every tracked dialog and empties the map.
void ClearFindDialogs();

class StringList;
// Empties the list and fills it with every folder directly below
// "<templatesFolder>/vyn/", each as its full path, in the file system's order.
void FillTemplateFolders(const std::u16string& templatesFolder, StringList* list);

// ---- View commands: the template chosen in the new-from-template dialog ----
// The name the dialog set on an object of CreateNewTemplate (a copy the
// caller frees); null when none was set.
BSTR GetNewTemplateName(INewTemplate* object);
