#pragma once

// The word processor's components as the text object model reaches them
// through the application's component list: the operations the ranges call,
// in their slot order. Each component library implements its interface.

#include "writer/core.h"

inline constexpr LONG VYN_COMPONENT_BOOKMARKS = 0;
inline constexpr LONG VYN_COMPONENT_COMMENTS = 1;
inline constexpr LONG VYN_COMPONENT_NOTES = 2;
inline constexpr LONG VYN_COMPONENT_SHAPES = 3;
inline constexpr LONG VYN_COMPONENT_TABLES = 4;
inline constexpr LONG VYN_COMPONENT_FIELDS = 5;
inline constexpr LONG VYN_COMPONENT_DROP_CAPS = 6;
inline constexpr LONG VYN_COMPONENT_FRAMES = 7;
inline constexpr LONG VYN_COMPONENT_API_FACTORY = 9;

inline constexpr IID IID_IQVynBookmarks = {0x18FB4EF1, 0xCDF8, 0x4F76, {0xBA, 0x71, 0x5E, 0x0B, 0x51, 0x2C, 0x7E, 0x45}};
inline constexpr IID IID_IQVynComments = {0x1107F575, 0x5D01, 0x4EF5, {0x91, 0x4C, 0x23, 0x5F, 0xD2, 0x29, 0x2A, 0xED}};
inline constexpr IID IID_IQVynShapesService = {0x464115B4, 0x03AF, 0x48DE, {0x82, 0x8E, 0x4A, 0xEE, 0xB9, 0xAD, 0xD0, 0x08}};
inline constexpr IID IID_IQVynTableModel = {0x3329A148, 0x6781, 0x4B33, {0x9D, 0x02, 0xE7, 0x3B, 0x94, 0xC7, 0xF0, 0x83}};
inline constexpr IID IID_IQVynFields = {0x464115B4, 0x03AF, 0x48DE, {0x82, 0x8E, 0x4A, 0xEE, 0xB9, 0xAD, 0xD0, 0x09}};
inline constexpr IID IID_IQVynFrames = {0x697A1C54, 0xFDF7, 0x423A, {0xA9, 0xBC, 0x27, 0x56, 0x81, 0x31, 0x43, 0xBC}};
inline constexpr IID IID_IQVynApiFactory = {0x558815A0, 0x762F, 0x4321, {0xB7, 0xE6, 0xEC, 0xBB, 0xD3, 0xAD, 0x2A, 0xD1}};

struct IQVynBookmarks : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateBookmarks(IQVynDocument* document, IDispatch* range,
                                                    IDispatch** bookmarks) = 0;  // slot 3

 protected:
  ~IQVynBookmarks() = default;
};

struct IQVynComments : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateComments(IQVynDocument* document, IDispatch* range,
                                                   IDispatch** comments) = 0;  // slot 3
  // Sets *found when the span of the document touches a comment (kind 1).
  // (Components that predate these slots answer E_NOTIMPL.)
  virtual HRESULT STDMETHODCALLTYPE QuerySpan(IQVynDocument* document, const TxSpan* span, LONG kind, BOOL* found,
                                              IUnknown** object) {  // slot 4
    return E_NOTIMPL;
  }

 protected:
  ~IQVynComments() = default;
};

struct IQVynTableModel : IUnknown {
  // Sets *inTable to 1 when a paragraph of the span (start, end) of the
  // document belongs to a table, else to 0; reserved is not used.
  // (Components that predate this slot answer E_NOTIMPL.)
  virtual HRESULT STDMETHODCALLTYPE RangeHasTable(IQVynDocument* document, const LONG* span, LONG reserved,
                                                  BOOL* inTable) {  // slot 3
    return E_NOTIMPL;
  }
  virtual HRESULT STDMETHODCALLTYPE CreateTables(IDispatch* parent, IQVynDocument* document, IDispatch* range,
                                                 IDispatch** tables) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE CreateRows(IDispatch* parent, IQVynDocument* document, IDispatch* range,
                                               IDispatch** rows) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE CreateCells(IDispatch* parent, IQVynDocument* document, IDispatch* const* ranges,
                                                LONG count, IDispatch** cells) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE CreateColumns(IDispatch* parent, IQVynDocument* document,
                                                  IDispatch* const* ranges, LONG count,
                                                  IDispatch** columns) = 0;  // slot 7

 protected:
  ~IQVynTableModel() = default;
};

struct IQVynFields : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateFields(IDispatch* range, IQVynDocument* document, const TxSpan* span,
                                                 IDispatch** fields) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE CreateHyperlinks(IDispatch* range, IQVynDocument* document, const TxSpan* span,
                                                     IDispatch** links) = 0;  // slot 4
  // Sets *found when the span holds an item of the kind (5 a hyperlink, 4 a
  // field); for a hyperlink and a non-null object, the object answers the
  // automation Hyperlinks of it (with a reference).
  virtual HRESULT STDMETHODCALLTYPE QuerySpan(IQVynDocument* document, const TxSpan* span, LONG kind, BOOL* found,
                                              IUnknown** object) {  // slot 5
    return E_NOTIMPL;
  }
  // The automation Fields of the fields in the span; E_FAIL for a null out
  // or a document the component does not know.
  virtual HRESULT STDMETHODCALLTYPE GetFieldsInSpan(ULONG_PTR reserved, IQVynDocument* document, const TxSpan* span,
                                                    IDispatch** fields) {  // slot 6
    return E_NOTIMPL;
  }

 protected:
  ~IQVynFields() = default;
};

struct IQVynFrames : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateFrames(IDispatch* range, IQVynDocument* document, IDispatch* within,
                                                 IDispatch** frames) = 0;  // slot 3

 protected:
  ~IQVynFrames() = default;
};

struct IQVynApiFactory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateRange(IDispatch* parent, IQVynApplication* application,
                                                IQVynDocument* document, LONG start, LONG end,
                                                IDispatch** range) = 0;  // slot 3

 protected:
  ~IQVynApiFactory() = default;
};

// ---- Selection: the drawing-object component as the Selection reaches it ----
//
// Component 3. A Range passes itself as range (flag 0); the Selection passes
// a null range and a flag (0 or 1). view is the view's IUnknown.
struct IQVynShapesService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateShapeRange(IDispatch* parent, IQVynDocument* document, IDispatch* range,
                                                     LONG flag, IDispatch** shapes) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE CreateInlineShapes(IDispatch* parent, IQVynDocument* document, IDispatch* range,
                                                       IDispatch** shapes) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetShapeSelection(IDispatch* selection, IQVynDocument* document, LONG reserved,
                                                      IUnknown** result) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE HasSelectedShapes(IQVynDocument* document, LONG reserved,
                                                      VARIANT_BOOL* has) = 0;  // slot 6
  // S_FALSE when no drawing object is selected.
  virtual HRESULT STDMETHODCALLTYPE LeaveShapeSelection(IQVynDocument* document, LONG flag) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE FindShapesInSpan(IUnknown* view, LONG start, LONG length, LONG flags,
                                                     IDispatch** found, LONG reserved) = 0;  // slot 8
  virtual HRESULT STDMETHODCALLTYPE SelectShape(IUnknown* view, IDispatch* shape) = 0;  // slot 9
  virtual HRESULT STDMETHODCALLTYPE SaveShapeSelection(IUnknown* view) = 0;             // slot 10
  virtual HRESULT STDMETHODCALLTYPE RestoreShapeSelection(IUnknown* view) = 0;          // slot 11

 protected:
  ~IQVynShapesService() = default;
};

// ---- Documents: the notes component ----
//
// Component 2 (IID_IQVynNotes of writer/application.h). The collections of
// a document's notes over a range: range is the automation Range that
// scopes them, sections that range's section attribute source.
struct IQVynNotes : IUnknown {
  // Not served: null through out, E_NOTIMPL.
  virtual HRESULT STDMETHODCALLTYPE CreateNotes(IQVynDocument* document, IDispatch* range, IUnknown* sections,
                                                IDispatch** out, LONG reserved) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetFootnotes(IQVynDocument* document, IDispatch* range, IUnknown* sections,
                                                 IDispatch** footnotes) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetEndnotes(IQVynDocument* document, IDispatch* range, IUnknown* sections,
                                                IDispatch** endnotes) = 0;  // slot 5

 protected:
  ~IQVynNotes() = default;
};

// ---- Drawing-object anchor properties ----
// Answered by a shape beside its automation face: whether an object
// without wrapping lies behind the text.
// {E34C5B9E-4B9A-410F-8401-CEECDBF1B59A}
inline constexpr IID IID_IQAnchorPropEx = {
    0xE34C5B9E, 0x4B9A, 0x410F, {0x84, 0x01, 0xCE, 0xEC, 0xDB, 0xF1, 0xB5, 0x9A}};

struct IQAnchorPropEx : IUnknown {
  // -1 behind the text, 0 in front of it.
  virtual HRESULT STDMETHODCALLTYPE IsBehindText(VARIANT_BOOL* behind) = 0;  // slot 3

 protected:
  ~IQAnchorPropEx() = default;
};
