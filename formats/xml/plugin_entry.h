#pragma once

// The exports of libxmlout.so: the filter plug-in protocol's registration
// and export factory (the library imports nothing), and the writer's own
// factory.

#include "office/filters.h"
#include "transfer/element_stream.h"

// The one format id under which the document, the template and the
// clipboard guise register: one kind of export object serves all three.
inline constexpr DWORD kXmlFormatId = 0x20100001;

// Registers the three guises in order and stops at the first refusal,
// returning its code.
QZ_EXPORT HRESULT filterpluginRegister(FilterRegistrar* registrar);
// A new writer's IQFilter in *filter; E_FAIL, leaving *filter untouched, for
// any other format id.
QZ_EXPORT HRESULT filterpluginExportCreate(DWORD formatId, IUnknown* options, IUnknown** filter);
// A new writer of the product's documents; its IQAcceptor in *acceptor.
QZ_EXPORT HRESULT _qmx_CreateXmlOut(LONG reserved, IQAcceptor** acceptor);
