#pragma once

// The exports of libxmlin.so, the reader of the suite's XML documents that
// the word processor's built-in filter plug-in binds by name.

#include "office/filters.h"
#include "transfer/element_stream.h"

// A new reader of the product's documents (IQFilter and IQSource); reserved
// is not used.
QZ_EXPORT HRESULT _qmx_CreateXmlIn(DWORD reserved, IUnknown** reader);
// S_OK for a medium (kind 2 or 4) whose root element is the writer's
// document root; E_FAIL for anything else. A stream is read from its
// current place and put back there.
QZ_EXPORT HRESULT filterpluginFormatCorrect(FilterMedium* medium, DWORD formatId);
