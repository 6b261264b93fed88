#include <cstring>

#include "writer/core/core_module.h"

// The two registry scripts of the library, as the registrar reads them
// (UTF-8). Class ids keep their third group in lower case, as the keys are
// written.
namespace vyn {
namespace {

constexpr const char kApplicationScript[] =
    "HKCR\n"
    "{\n"
    "  VYN.Application.6 = s 'Application Class'\n"
    "  {\n"
    "    CLSID = s '{000209FF-0000-4b30-A977-D214852036FE}'\n"
    "  }\n"
    "  VYN.Application = s 'Application Class'\n"
    "  {\n"
    "    CLSID = s '{000209FF-0000-4b30-A977-D214852036FE}'\n"
    "    CurVer = s 'VYN.Application.6'\n"
    "  }\n"
    "  NoRemove CLSID\n"
    "  {\n"
    "    ForceRemove {000209FF-0000-4b30-A977-D214852036FE} = s 'Application Class'\n"
    "    {\n"
    "      ProgID = s 'VYN.Application.6'\n"
    "      VersionIndependentProgID = s 'VYN.Application'\n"
    "      ForceRemove 'Programmable'\n"
    "      LocalServer32 = s '%APPLICATION% /Automation'\n"
    "      TypeLib = s '{00020905-0000-4b30-A977-D214852036FE}'\n"
    "    }\n"
    "  }\n"
    "}\n";

constexpr const char kDocumentScript[] =
    "HKCR\n"
    "{\n"
    "  .vyn = s 'VYN.Document.6'\n"
    "  VYN.Document.6 = s 'Velmarin VYN Office VYN 文档'\n"
    "  {\n"
    "    CLSID = s '{00020906-0000-4b30-A977-D214852036FE}'\n"
    "  }\n"
    "  VYN.Document = s 'Velmarin VYN Office VYN 文档'\n"
    "  {\n"
    "    CLSID = s '{00020906-0000-4b30-A977-D214852036FE}'\n"
    "    CurVer = s 'VYN.Document.6'\n"
    "  }\n"
    "  NoRemove CLSID\n"
    "  {\n"
    "    ForceRemove {00020906-0000-4b30-A977-D214852036FE} = s 'Document Class'\n"
    "    {\n"
    "      ProgID = s 'VYN.Document.6'\n"
    "      VersionIndependentProgID = s 'VYN.Document'\n"
    "      ForceRemove 'Programmable'\n"
    "      LocalServer32 = s '%APPLICATION% /Automation'\n"
    "      {\n"
    "        val ThreadingModel = s 'Apartment'\n"
    "      }\n"
    "      TypeLib = s '{00020905-0000-4b30-A977-D214852036FE}'\n"
    "    }\n"
    "  }\n"
    "}\n";

}  // namespace

const char* registryScript(UINT id, DWORD* size) {
  const char* script = id == 101 ? kApplicationScript : id == 102 ? kDocumentScript : nullptr;
  if (size != nullptr) *size = script != nullptr ? static_cast<DWORD>(std::strlen(script)) : 0;
  return script;
}

}  // namespace vyn
