#pragma once

// VARIANT, the self-describing automation value, and SAFEARRAY, the
// automation array. VARIANT has this platform's 64-bit form: 24 bytes, a
// 16-bit type tag, three reserved words and a 16-byte payload that holds
// pointers at full width. Records that keep VARIANTs in files write their
// fields one by one; a VARIANT is never copied to disk as raw bytes.
//
// Invariants:
//  1. A VARIANT owns what its payload points to unless VT_BYREF is set:
//     VT_BSTR a BSTR, VT_UNKNOWN/VT_DISPATCH one reference, VT_ARRAY the
//     SAFEARRAY. VariantClear releases exactly that and leaves VT_EMPTY.
//  2. Pointer-sized handles travel as VT_I8 so that no handle is cut to 32 bits.

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"

using VARTYPE = std::uint16_t;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_PTR = 26,
  VT_SAFEARRAY = 27,
  VT_USERDEFINED = 29,
  VT_LPSTR = 30,
  VT_LPWSTR = 31,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

union CY {
  struct {
    ULONG Lo;
    LONG Hi;
  } s;
  LONGLONG int64;
};

// 96-bit unsigned integer Hi32:Lo64 divided by 10^scale, with a sign byte
// (0x80 negative). It overlays the first 16 bytes of a VARIANT, its reserved
// word sitting where the type tag is.
struct DECIMAL {
  WORD wReserved;
  BYTE scale;
  BYTE sign;
  ULONG Hi32;
  ULONGLONG Lo64;
};
constexpr BYTE DECIMAL_NEG = 0x80;

struct IDispatch;
struct SAFEARRAY;
struct tagVARIANT;
using VARIANT = tagVARIANT;
using VARIANTARG = tagVARIANT;
using LPVARIANT = VARIANT*;

struct tagVARIANT {
  union {
    struct {
      VARTYPE vt;
      WORD wReserved1;
      WORD wReserved2;
      WORD wReserved3;
      union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        LONGLONG* pllVal;
        FLOAT* pfltVal;
        DOUBLE* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        CY* pcyVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        PVOID byref;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        DECIMAL* pdecVal;
        CHAR* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        ULONGLONG* pullVal;
        INT* pintVal;
        UINT* puintVal;
        struct {
          PVOID pvRecord;
          PVOID pRecInfo;
        } brecVal;
      };
    };
    DECIMAL decVal;
  };
};
static_assert(sizeof(VARIANT) == 24, "VARIANT keeps the platform's 64-bit size");

// Accessors in the style callers know.
#define V_VT(v) ((v)->vt)
#define V_I4(v) ((v)->lVal)
#define V_I8(v) ((v)->llVal)
#define V_R8(v) ((v)->dblVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_BSTR(v) ((v)->bstrVal)
#define V_DISPATCH(v) ((v)->pdispVal)
#define V_UNKNOWN(v) ((v)->punkVal)
#define V_ARRAY(v) ((v)->parray)

// VariantChangeType flags.
constexpr USHORT VARIANT_NOVALUEPROP = 0x1;
constexpr USHORT VARIANT_ALPHABOOL = 0x2;
constexpr USHORT VARIANT_NOUSEROVERRIDE = 0x4;
constexpr USHORT VARIANT_LOCALBOOL = 0x10;

QZ_EXPORT void VariantInit(VARIANTARG* pvarg);
QZ_EXPORT HRESULT VariantClear(VARIANTARG* pvarg);
QZ_EXPORT HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
// Copies and follows one level of VT_BYREF, so the copy owns its value.
QZ_EXPORT HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc);
// Conversion independent of the user's locale: '.' is the decimal point, no
// group separators; reals round half to even into integers; out-of-range
// values give DISP_E_OVERFLOW, text that is no number DISP_E_TYPEMISMATCH.
// pvargDest may be pvarSrc; on failure the destination is left unchanged.
QZ_EXPORT HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);
QZ_EXPORT HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid, USHORT wFlags,
                                      VARTYPE vt);

// ---- SAFEARRAY -------------------------------------------------------------

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

// rgsabound[i] describes dimension i + 1 (the index rgIndices[i]); the first
// dimension varies fastest in pvData.
struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  PVOID pvData;
  SAFEARRAYBOUND rgsabound[1];
};
using LPSAFEARRAY = SAFEARRAY*;

constexpr USHORT FADF_AUTO = 0x1;
constexpr USHORT FADF_STATIC = 0x2;
constexpr USHORT FADF_EMBEDDED = 0x4;
constexpr USHORT FADF_FIXEDSIZE = 0x10;
constexpr USHORT FADF_RECORD = 0x20;
constexpr USHORT FADF_HAVEIID = 0x40;
constexpr USHORT FADF_HAVEVARTYPE = 0x80;
constexpr USHORT FADF_BSTR = 0x100;
constexpr USHORT FADF_UNKNOWN = 0x200;
constexpr USHORT FADF_DISPATCH = 0x400;
constexpr USHORT FADF_VARIANT = 0x800;

QZ_EXPORT SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound);
QZ_EXPORT SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
// A locked array is neither destroyed nor resized: DISP_E_ARRAYISLOCKED.
QZ_EXPORT HRESULT SafeArrayDestroy(SAFEARRAY* psa);
QZ_EXPORT HRESULT SafeArrayDestroyData(SAFEARRAY* psa);
QZ_EXPORT HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew);
QZ_EXPORT UINT SafeArrayGetDim(SAFEARRAY* psa);
QZ_EXPORT UINT SafeArrayGetElemsize(SAFEARRAY* psa);
QZ_EXPORT HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
QZ_EXPORT HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
QZ_EXPORT HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
QZ_EXPORT HRESULT SafeArrayLock(SAFEARRAY* psa);
QZ_EXPORT HRESULT SafeArrayUnlock(SAFEARRAY* psa);
QZ_EXPORT HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
QZ_EXPORT HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
QZ_EXPORT HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData);
// Element access copies: a BSTR is duplicated, a VARIANT copied, an interface
// gains a reference.
QZ_EXPORT HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
QZ_EXPORT HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
QZ_EXPORT HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);

namespace platform {

// Owns one VARIANT (invariant 1) and clears it on destruction.
class Variant {
 public:
  Variant() { VariantInit(&m_value); }
  Variant(const Variant& other) : Variant() { VariantCopy(&m_value, &other.m_value); }
  Variant& operator=(const Variant& other) {
    if (this != &other) VariantCopy(&m_value, &other.m_value);
    return *this;
  }
  ~Variant() { VariantClear(&m_value); }
  VARIANT* get() { return &m_value; }
  const VARIANT* get() const { return &m_value; }
  VARIANT* operator->() { return &m_value; }
  const VARIANT* operator->() const { return &m_value; }

 private:
  VARIANT m_value;
};

// Builders for VARIANTs that own fresh values.
inline VARIANT makeI4(LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}
inline VARIANT makeBstr(const OLECHAR* text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(text);
  return v;
}
// A handle or pointer as VT_I8 (invariant 2).
inline VARIANT makeHandle(const void* handle) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I8;
  v.llVal = static_cast<LONGLONG>(reinterpret_cast<std::intptr_t>(handle));
  return v;
}

}  // namespace platform
