#pragma once

// The shell's context command bars by their fixed names, fetched from the
// automation application's CommandBars ("Print Preview", "Header and
// Footer", "Text Box", "Word Art"). Each answers E_FAIL for a null
// application or when the collection is missing or is not a command-bar
// collection, else the collection's answer for the name; *bar is null on
// every failure.

#include "platform/com/dispatch.h"

inline constexpr OLECHAR kPrintPreviewBar[] = u"Print Preview";
inline constexpr OLECHAR kHeaderFooterBar[] = u"Header and Footer";
inline constexpr OLECHAR kTextBoxBar[] = u"Text Box";
inline constexpr OLECHAR kWordArtBar[] = u"Word Art";

HRESULT GetNamedCommandBar(IDispatch* application, const OLECHAR* name, IDispatch** bar);

HRESULT GetPrintPreviewCommandBar(IDispatch* application, IDispatch** bar);
HRESULT GetHeaderFooterCommandBar(IDispatch* application, IDispatch** bar);
HRESULT GetTextBoxCommandBar(IDispatch* application, IDispatch** bar);
HRESULT GetWordArtCommandBar(IDispatch* application, IDispatch** bar);
