#pragma once

// Type libraries described by tables. A library lists its types (dual and
// dispatch interfaces, enumerations, classes) in a TypeLibDesc; the generic
// ITypeLib/ITypeInfo here present those tables, and ITypeInfo::Invoke is the
// one IDispatch implementation of the suite: it finds the member by dispatch
// id and invoke kind, coerces the arguments to the described parameter types,
// fills in optional defaults and calls the member through its invoker, a
// function made by a template from the member pointer (invoker.h).
//
// A module that carries a type library exports the C function
// `QzTypeLibTable` returning `const platform::TypeLibDesc*`; LoadTypeLib on
// the module's path loads it from there.

#include <string>
#include <vector>

#include "platform/com/dispatch.h"

using HREFTYPE = DWORD;
using TYPEKIND = int;
constexpr TYPEKIND TKIND_ENUM = 0, TKIND_RECORD = 1, TKIND_MODULE = 2, TKIND_INTERFACE = 3, TKIND_DISPATCH = 4,
                   TKIND_COCLASS = 5, TKIND_ALIAS = 6, TKIND_UNION = 7;
using INVOKEKIND = int;
constexpr INVOKEKIND INVOKE_FUNC = 1, INVOKE_PROPERTYGET = 2, INVOKE_PROPERTYPUT = 4, INVOKE_PROPERTYPUTREF = 8;
using FUNCKIND = int;
constexpr FUNCKIND FUNC_VIRTUAL = 0, FUNC_PUREVIRTUAL = 1, FUNC_NONVIRTUAL = 2, FUNC_STATIC = 3, FUNC_DISPATCH = 4;
using CALLCONV = int;
constexpr CALLCONV CC_CDECL = 1, CC_STDCALL = 4;
using VARKIND = int;
constexpr VARKIND VAR_PERINSTANCE = 0, VAR_STATIC = 1, VAR_CONST = 2, VAR_DISPATCH = 3;
using SYSKIND = int;
constexpr SYSKIND SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3;

constexpr USHORT PARAMFLAG_NONE = 0, PARAMFLAG_FIN = 0x1, PARAMFLAG_FOUT = 0x2, PARAMFLAG_FLCID = 0x4,
                 PARAMFLAG_FRETVAL = 0x8, PARAMFLAG_FOPT = 0x10, PARAMFLAG_FHASDEFAULT = 0x20;
constexpr WORD TYPEFLAG_FAPPOBJECT = 0x1, TYPEFLAG_FCANCREATE = 0x2, TYPEFLAG_FHIDDEN = 0x10,
               TYPEFLAG_FDUAL = 0x40, TYPEFLAG_FNONEXTENSIBLE = 0x80, TYPEFLAG_FOLEAUTOMATION = 0x100,
               TYPEFLAG_FDISPATCHABLE = 0x1000;
constexpr WORD FUNCFLAG_FRESTRICTED = 0x1, FUNCFLAG_FHIDDEN = 0x40;
constexpr WORD IMPLTYPEFLAG_FDEFAULT = 0x1, IMPLTYPEFLAG_FSOURCE = 0x2;

struct TYPEDESC {
  union {
    TYPEDESC* lptdesc;
    HREFTYPE hreftype;
  };
  VARTYPE vt;
};

struct PARAMDESCEX {
  ULONG cBytes;
  VARIANTARG varDefaultValue;
};

struct PARAMDESC {
  PARAMDESCEX* pparamdescex;
  USHORT wParamFlags;
};

struct ELEMDESC {
  TYPEDESC tdesc;
  PARAMDESC paramdesc;
};

// oVft is the member's byte offset in the vtable (slot times pointer size).
struct FUNCDESC {
  MEMBERID memid;
  SCODE* lprgscode;
  ELEMDESC* lprgelemdescParam;
  FUNCKIND funckind;
  INVOKEKIND invkind;
  CALLCONV callconv;
  SHORT cParams;
  SHORT cParamsOpt;
  SHORT oVft;
  SHORT cScodes;
  ELEMDESC elemdescFunc;
  WORD wFuncFlags;
};

struct VARDESC {
  MEMBERID memid;
  LPOLESTR lpstrSchema;
  union {
    ULONG oInst;
    VARIANT* lpvarValue;
  };
  ELEMDESC elemdescVar;
  WORD wVarFlags;
  VARKIND varkind;
};

struct TYPEATTR {
  GUID guid;
  LCID lcid;
  DWORD dwReserved;
  MEMBERID memidConstructor;
  MEMBERID memidDestructor;
  LPOLESTR lpstrSchema;
  ULONG cbSizeInstance;
  TYPEKIND typekind;
  WORD cFuncs;
  WORD cVars;
  WORD cImplTypes;
  WORD cbSizeVft;
  WORD cbAlignment;
  WORD wTypeFlags;
  WORD wMajorVerNum;
  WORD wMinorVerNum;
  TYPEDESC tdescAlias;
};

struct TLIBATTR {
  GUID guid;
  LCID lcid;
  SYSKIND syskind;
  WORD wMajorVerNum;
  WORD wMinorVerNum;
  WORD wLibFlags;
};

struct ITypeLib;

inline constexpr IID IID_ITypeInfo = {0x00020401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_ITypeLib = {0x00020402, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct ITypeInfo : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetTypeAttr(TYPEATTR** ppTypeAttr) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTypeComp(IUnknown** ppTComp) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVarDesc(UINT index, VARDESC** ppVarDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImplTypeFlags(UINT index, INT* pImplTypeFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) = 0;
  // pvInstance is the object's pointer of the described (dual) interface.
  virtual HRESULT STDMETHODCALLTYPE Invoke(PVOID pvInstance, MEMBERID memid, WORD wFlags, DISPPARAMS* pDispParams,
                                           VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString,
                                                     DWORD* pdwHelpContext, BSTR* pBstrHelpFile) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDllEntry(MEMBERID memid, INVOKEKIND invKind, BSTR* pBstrDllName,
                                                BSTR* pBstrName, WORD* pwOrdinal) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddressOfMember(MEMBERID memid, INVOKEKIND invKind, PVOID* ppv) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, PVOID* ppvObj) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMops(MEMBERID memid, BSTR* pBstrMops) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) = 0;
  virtual void STDMETHODCALLTYPE ReleaseTypeAttr(TYPEATTR* pTypeAttr) = 0;
  virtual void STDMETHODCALLTYPE ReleaseFuncDesc(FUNCDESC* pFuncDesc) = 0;
  virtual void STDMETHODCALLTYPE ReleaseVarDesc(VARDESC* pVarDesc) = 0;

 protected:
  ~ITypeInfo() = default;
};

struct ITypeLib : IUnknown {
  virtual UINT STDMETHODCALLTYPE GetTypeInfoCount() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, ITypeInfo** ppTInfo) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTypeInfoType(UINT index, TYPEKIND* pTKind) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTinfo) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLibAttr(TLIBATTR** ppTLibAttr) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTypeComp(IUnknown** ppTComp) = 0;
  // index -1 documents the library itself.
  virtual HRESULT STDMETHODCALLTYPE GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString,
                                                     DWORD* pdwHelpContext, BSTR* pBstrHelpFile) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsName(LPOLESTR szNameBuf, ULONG lHashVal, BOOL* pfName) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindName(LPOLESTR szNameBuf, ULONG lHashVal, ITypeInfo** ppTInfo,
                                             MEMBERID* rgMemId, USHORT* pcFound) = 0;
  virtual void STDMETHODCALLTYPE ReleaseTLibAttr(TLIBATTR* pTLibAttr) = 0;

 protected:
  ~ITypeLib() = default;
};

// Loads the type library that the module at szFile carries (its QzTypeLibTable);
// TYPE_E_CANTLOADLIBRARY when the file is no such module.
QZ_EXPORT HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib);

namespace platform {

// Calls one member: args holds the parameters first to last, already coerced
// to their described types (the retval parameter excluded); result receives
// the retval, if any. The member's own HRESULT comes back.
using Invoker = HRESULT (*)(void* instance, VARIANT* args, VARIANT* result);

struct ParamDesc {
  std::u16string name;
  VARTYPE vt = VT_EMPTY;  // VT_EMPTY: taken from the member's parameter type
  USHORT flags = PARAMFLAG_FIN;
  Variant defaultValue;  // meaningful with PARAMFLAG_FHASDEFAULT
};

struct MemberDesc {
  std::u16string name;
  DISPID id = 0;
  INVOKEKIND kind = INVOKE_FUNC;
  std::vector<ParamDesc> params;  // without the retval
  VARTYPE result = VT_EMPTY;      // VT_EMPTY: no retval
  Invoker invoker = nullptr;
  int vtableSlot = -1;  // counted from slot 0 (QueryInterface); -1 dispatch-only
  WORD flags = 0;       // FUNCFLAG_*
};

struct EnumValueDesc {
  std::u16string name;
  LONG value;
};

struct TypeDesc {
  TYPEKIND kind = TKIND_INTERFACE;
  GUID guid = GUID_NULL;
  std::u16string name;
  std::u16string doc;
  WORD flags = 0;            // TYPEFLAG_*
  std::u16string base;       // base interface in the same library; empty: IDispatch
  std::vector<MemberDesc> members;    // interfaces
  std::vector<EnumValueDesc> values;  // enumerations
  std::vector<std::u16string> implemented;  // classes: interface names, the first is the default
  std::vector<INT> implementedFlags;         // classes: IMPLTYPEFLAG_* by index; empty: the rule above
};

struct TypeLibDesc {
  GUID libid = GUID_NULL;
  std::u16string name;
  std::u16string doc;
  WORD majorVersion = 1;
  WORD minorVersion = 0;
  LCID lcid = 0;
  std::vector<TypeDesc> types;
};

// A type library over a table that outlives it (static tables of the module).
PLATFORM_API HRESULT createTypeLib(const TypeLibDesc* desc, ITypeLib** out);
// Keeps module (from LoadLibrary) loaded while the library lives.
PLATFORM_API HRESULT createTypeLibFromModule(const TypeLibDesc* desc, HMODULE module, ITypeLib** out);

// ITypeInfo-backed IDispatch helpers for dual objects: GetIDsOfNames and
// Invoke of an object whose typeInfo describes the dual interface at instance.
PLATFORM_API HRESULT dispatchGetIDsOfNames(ITypeInfo* typeInfo, LPOLESTR* names, UINT count, DISPID* ids);
PLATFORM_API HRESULT dispatchInvoke(ITypeInfo* typeInfo, void* instance, DISPID id, WORD flags,
                                    DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr);

}  // namespace platform

using QzTypeLibTableFunction = const platform::TypeLibDesc* (*)();
