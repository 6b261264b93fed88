// The plug-in's entry points: registration of the three guises of the XML
// format with the filter service, the export filter's factory and the
// writer's factory for hosts that load the library directly.

#include "formats/xml/plugin_entry.h"

#include "formats/xml/xml_writer.h"

namespace {

struct Registration {
  const WCHAR* name;
  DWORD flags;
  DWORD mediumMask;
  const WCHAR* pattern;
  const WCHAR* description;
};

constexpr Registration kRegistrations[] = {
    {u"Velmarin.XML.V6", QFILTER_EXPORT, 6, u"*.xml", u"XML 文件"},
    {u"Velmarin.XML.Template.V6", QFILTER_EXPORT, 6, u"*.xmt", u"XML 文件模板"},
    {u"Velmarin.XML.Clipboard.V6", QFILTER_EXPORT | QFILTER_CLIPBOARD, 4, u"Velmarin XML V6",
     u"Velmarin XML Clipboard Format"},
};

}  // namespace

HRESULT filterpluginRegister(FilterRegistrar* registrar) {
  if (registrar == nullptr) return E_INVALIDARG;
  HRESULT hr = S_OK;
  for (const Registration& format : kRegistrations) {
    hr = registrar->Register(kXmlFormatId, format.name, format.flags, format.mediumMask, format.pattern,
                             format.description, nullptr);
    if (FAILED(hr)) return hr;
  }
  return hr;
}

HRESULT filterpluginExportCreate(DWORD formatId, IUnknown*, IUnknown** filter) {
  if (formatId != kXmlFormatId) return E_FAIL;
  if (filter == nullptr) return E_INVALIDARG;
  IQAcceptor* writer = nullptr;
  HRESULT hr = _qmx_CreateXmlOut(0, &writer);
  if (FAILED(hr)) {
    if (writer != nullptr) writer->Release();
    return hr;
  }
  IQFilter* answer = nullptr;
  writer->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&answer));
  *filter = answer;
  writer->Release();
  return hr;
}

HRESULT _qmx_CreateXmlOut(LONG, IQAcceptor** acceptor) { return QXmlOutWriter::create(DocumentEntry(), acceptor); }
