#pragma once

// The built-in and custom document properties of every document: the
// automation collections "DocumentProperties" and "DocumentProperty" of the
// shared library, and their load and save through the element stream.

#include "office/qmx_library.h"
#include "transfer/element_stream.h"

struct IQVynDocument;
struct IQVynApplication;

// The document services under which a document hands out its built-in and
// its custom collection.
inline constexpr IID IID_IQDocumentPropertiesInner2 = {
    0xEB79C903, 0x8682, 0x426F, {0x96, 0x01, 0x4E, 0xC0, 0x71, 0xFA, 0x57, 0x96}};
inline constexpr IID IID_IQDocumentPropertiesInner = {
    0xB166CA03, 0x1D36, 0x4D07, {0x90, 0x3A, 0xF5, 0x81, 0xD1, 0x44, 0x83, 0xB9}};

// The document-information element and its children.
inline constexpr DWORD QELEMENT_DOCUMENT_INFO = 0x01010003;
inline constexpr DWORD QELEMENT_CUSTOM_PROPERTIES = 0x01020019;
inline constexpr DWORD QELEMENT_CUSTOM_PROPERTY = 0x0102001A;
inline constexpr DWORD QATTR_CUSTOM_PROPERTY_NAME = 3;
inline constexpr DWORD QATTR_CUSTOM_PROPERTY_VALUE = 5;

// A new collection with one reference: the 30 built-in properties when
// builtIn is non-zero, else an empty custom collection. parent is what
// Parent answers and application what Application asks; neither is counted.
QZ_EXPORT HRESULT _qmx_CreateDocumentproperties(IDispatch* parent, IQVynApplication* application, BOOL builtIn,
                                                qmxlib::DocumentProperties** properties);
// The name of the built-in property that travels under the attribute id (the
// module's constant text), or null.
QZ_EXPORT const WCHAR* _qmx_GetBuildinDocumentpropertyName(DWORD attributeId);
// Fills the document's built-in properties from the document-information
// element's attributes; S_FALSE when the document has no built-in collection.
QZ_EXPORT HRESULT _qmx_LoadBuildinDocumentproperties(IQVynDocument* document, IQAttrList* attributes);
// Adds one custom property from a custom-property element's attributes;
// S_FALSE when the document has no custom collection.
QZ_EXPORT HRESULT _qmx_LoadCustomDocumentproperties(IQVynDocument* document, IQAttrList* attributes);
// Writes both collections as the document-information element; S_FALSE and
// nothing written when the document has no built-in properties.
QZ_EXPORT HRESULT _qmx_SaveDocumentproperties(IQVynDocument* document, IQAcceptor* acceptor);
