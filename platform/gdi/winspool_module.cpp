// The spooler module: what callers bind late by name from "winspool.drv".

#include "platform/gdi/printing.h"

QZ_EXPORT BOOL GetDefaultPrinterW(LPWSTR pszBuffer, LPDWORD pcchBuffer) { return platform::defaultPrinterW(pszBuffer, pcchBuffer); }
