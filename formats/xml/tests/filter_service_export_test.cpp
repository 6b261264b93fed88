// The writer as a plug-in: listed in a host's "plugin.ini" section, the
// filter service loads it, finds its formats and exports a document source
// to a file through it.

#include <filesystem>

#include "formats/xml/tests/test_vocabulary.h"
#include "office/tests/filter_fixture.h"

namespace {

// Sends an empty document: the root element alone.
struct EmptyDocument final : IQSource {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IQSource) return E_NOINTERFACE;
    *object = static_cast<IQSource*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) override {
    if (acceptor == nullptr) return E_INVALIDARG;
    acceptor->BeginDocument(0);
    HRESULT hr = acceptor->BeginElement(QELEMENT_DOCUMENT);
    if (SUCCEEDED(hr)) acceptor->EndElement(QELEMENT_DOCUMENT);
    HRESULT ended = acceptor->EndDocument(FAILED(hr));
    return FAILED(hr) ? hr : ended;
  }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
  ULONG refs = 1;
};

class XmlExportThroughTheService : public qmx_test::FilterFixture {};

TEST_F(XmlExportThroughTheService, ExportsToAFileMedium) {
  // The list names the built library by a path relative to its own folder,
  // so that the library still finds its neighbours.
  const std::string library =
      std::filesystem::relative(std::string(OFFICE_BIN_DIR) + "/libxmlout.so", m_addins).string();
  writeList("[VYNV6-XML]\n" + library + "\n");
  IQFilterService* service = nullptr;
  ASSERT_EQ(_qmx_CreateFilterService(nullptr, u"VYNV6-XML", &service), S_OK);

  for (const char16_t* name : {u"Velmarin.XML.V6", u"Velmarin.XML.Template.V6"}) {
    IQFilterEntry* entry = nullptr;
    ASSERT_EQ(service->FindFilter(name, QMEDIUM_FILE, QFILTER_EXPORT, &entry), S_OK);
    const std::string path = file("out.xml");
    qmx_test::FileMedium medium(path, 0x1012);
    EmptyDocument source;
    EXPECT_EQ(entry->Transfer(&medium.medium, nullptr, &source), S_OK);
    std::string messages;
    const std::string written = readFile(path);
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document xmlns:office=", 0), 0u)
        << written;
    EXPECT_TRUE(xmltest::ParsesCleanly(written, &messages)) << messages;
    entry->Release();
  }
  IQFilterEntry* importer = nullptr;
  EXPECT_EQ(service->FindFilter(u"Velmarin.XML.V6", QMEDIUM_FILE, QFILTER_IMPORT, &importer), E_FAIL);
  service->Release();
}

}  // namespace
