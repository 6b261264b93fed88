#pragma once

// The word processor's search and replace objects: Find with its
// Replacement, and the Browser that repeats a search or moves the selection
// by pages, sections, comments or bookmarks (libvyncore.so, writer/model/find).

#include "office/disp_obj.h"
#include "platform/com/variant.h"

struct IQVynApp;
struct IQVynDocument;

// {000209B0-0000-4B30-A977-D214852036FE} is IID_Find (writer/application.h).
// {000209B1-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_Replacement = {0x000209B1, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {0002092E-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_Browser = {0x0002092E, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

// VynFindWrap
inline constexpr LONG vynFindStop = 0;
inline constexpr LONG vynFindContinue = 1;
inline constexpr LONG vynFindAsk = 2;
inline constexpr LONG vynFindHighlightMainDoc = 3;
inline constexpr LONG vynFindHighlightCurSelection = 4;
// VynReplace
inline constexpr LONG vynReplaceNone = 0;
inline constexpr LONG vynReplaceOne = 1;
inline constexpr LONG vynReplaceAll = 2;
// VynBrowseTarget
inline constexpr LONG vynBrowsePage = 1;
inline constexpr LONG vynBrowseSection = 2;
inline constexpr LONG vynBrowseComment = 3;
inline constexpr LONG vynBrowseFind = 4;
inline constexpr LONG vynBrowseBookmark = 5;
inline constexpr LONG vynBrowseGoTo = 6;
// The application option that holds the browse target ("BrowserTarget").
inline constexpr DWORD VYN_OPTION_BROWSER_TARGET = 0xE0010022;

// The search settings and the search itself (slots 16 to 51). Flags are
// stored as given and read back unchanged.
struct Find : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Forward(VARIANT_BOOL* value) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE put_Forward(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Found(VARIANT_BOOL* value) = 0;  // 20
  virtual HRESULT STDMETHODCALLTYPE get_MatchAllWordForms(VARIANT_BOOL* value) = 0;  // 21
  virtual HRESULT STDMETHODCALLTYPE put_MatchAllWordForms(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MatchCase(VARIANT_BOOL* value) = 0;  // 23
  virtual HRESULT STDMETHODCALLTYPE put_MatchCase(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MatchWildcards(VARIANT_BOOL* value) = 0;  // 25
  virtual HRESULT STDMETHODCALLTYPE put_MatchWildcards(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MatchWholeWord(VARIANT_BOOL* value) = 0;  // 27
  virtual HRESULT STDMETHODCALLTYPE put_MatchWholeWord(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MatchByte(VARIANT_BOOL* value) = 0;  // 29
  virtual HRESULT STDMETHODCALLTYPE put_MatchByte(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ParagraphFormat(IDispatch** format) = 0;  // 31
  virtual HRESULT STDMETHODCALLTYPE put_ParagraphFormat(IDispatch* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Style(VARIANT* style) = 0;  // 33
  virtual HRESULT STDMETHODCALLTYPE put_Style(VARIANT style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) = 0;  // 35
  virtual HRESULT STDMETHODCALLTYPE put_Text(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Highlight(LONG* value) = 0;  // 37
  virtual HRESULT STDMETHODCALLTYPE put_Highlight(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Replacement(IDispatch** replacement) = 0;  // 39
  virtual HRESULT STDMETHODCALLTYPE get_Frame(IDispatch** frame) = 0;              // 40
  virtual HRESULT STDMETHODCALLTYPE get_Wrap(LONG* value) = 0;                     // 41
  virtual HRESULT STDMETHODCALLTYPE put_Wrap(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Format(VARIANT_BOOL* value) = 0;  // 43
  virtual HRESULT STDMETHODCALLTYPE put_Format(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MatchControl(VARIANT_BOOL* value) = 0;  // 45
  virtual HRESULT STDMETHODCALLTYPE put_MatchControl(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearFormatting() = 0;  // 47
  virtual HRESULT STDMETHODCALLTYPE Execute(VARIANT* findText, VARIANT* matchCase, VARIANT* matchWholeWord,
                                            VARIANT* matchWildcards, VARIANT* matchSoundsLike,
                                            VARIANT* matchAllWordForms, VARIANT* forward, VARIANT* wrap,
                                            VARIANT* format, VARIANT* replaceWith, VARIANT* replace,
                                            VARIANT* matchKashida, VARIANT* matchDiacritics, VARIANT* matchAlefHamza,
                                            VARIANT* matchControl, VARIANT_BOOL* found) = 0;  // 48
  virtual HRESULT STDMETHODCALLTYPE get_Scope(LONG* value) = 0;                               // 49
  virtual HRESULT STDMETHODCALLTYPE put_Scope(LONG value) = 0;                                // 50
  virtual HRESULT STDMETHODCALLTYPE get_SelectionMatch(VARIANT_BOOL* value) = 0;              // 51

 protected:
  ~Find() = default;
};

// The replacement text of a Find (slots 16 to 18).
struct Replacement : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE put_Text(BSTR text) = 0;   // 17
  virtual HRESULT STDMETHODCALLTYPE ClearFormatting() = 0;     // 18

 protected:
  ~Replacement() = default;
};

// Browse-by: the target is an application option shared by every Browser
// (slots 16 to 19).
struct Browser : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Target(LONG* target) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE put_Target(LONG target) = 0;   // 17
  virtual HRESULT STDMETHODCALLTYPE Next() = 0;                    // 18
  virtual HRESULT STDMETHODCALLTYPE Previous() = 0;                // 19

 protected:
  ~Browser() = default;
};

// The application's one Find, made on the first request of its service
// lookup for IID_Find; E_INVALIDARG for a null out-pointer.
HRESULT CreateApiFind(IDispatch* parent, IQVynApp* application, Find** find);
HRESULT CreateApiReplacement(IDispatch* parent, IQVynApp* application, Replacement** replacement);
// A new Browser for each request of _Application.Browser.
HRESULT CreateApiBrowser(IDispatch* parent, IQVynApp* application, IQVynDocument* document, Browser** browser);
