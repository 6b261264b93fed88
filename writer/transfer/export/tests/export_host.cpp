#include "writer/transfer/export/tests/export_host.h"

#include <cstdio>
#include <cstring>

#include "office/document_properties.h"

namespace exporttest {

HRESULT FakeFontTable::GetFontInfo(LONG index, FontDescription* font) {
  if (index < 0 || index > 1) return E_INVALIDARG;
  *font = {};
  font->family = 0x20;  // family 2
  for (int i = 0; i < 10; ++i) font->panose[i] = static_cast<BYTE>(i + 1);
  font->unicodeRanges[0] = 0x00020001;
  const char16_t* name = index == 0 ? u"Alpha" : u"Beta";
  std::memcpy(font->name, name, std::char_traits<char16_t>::length(name) * 2);
  if (index == 1) {
    font->alternateIndex = 5;
    std::memcpy(font->name + 5, u"B2", 4);
  }
  return S_OK;
}

ExportHost::ExportHost() {
  EXPECT_EQ(_TxCreateExportRegister(&exportRegister), S_OK);
  qmxlib::DocumentProperties* builtIn = nullptr;
  EXPECT_EQ(_qmx_CreateDocumentproperties(nullptr, nullptr, TRUE, &builtIn), S_OK);
  properties = builtIn;
  EXPECT_EQ(CreateListTemplateService(classes, this, &lists), S_OK);
}

ExportHost::~ExportHost() {
  if (lists) lists->Release();
  if (properties) properties->Release();
  if (exportRegister) exportRegister->Release();
}

HRESULT ExportHost::QueryDocumentService(REFIID iid, void** service) {
  IUnknown* found = nullptr;
  if (iid == IID_IQExportRegister) found = exportRegister;
  if (iid == IID_IQDocumentPropertiesInner2) found = properties;
  if (iid == IID_IQVynListTemplates) found = lists;
  if (iid == IID_IQFontTable && withFonts) found = &fonts;
  if (iid == IID_IQVynDocEventHub) found = &changes;
  if (iid == IID_IQAttributeSet && withSettings) found = &settings;
  for (const IID& id : withheld)
    if (id == iid) found = nullptr;
  if (found == nullptr) return StoryHost::QueryDocumentService(iid, service);
  found->AddRef();
  *service = found;
  return S_OK;
}

void ExportHost::paragraph(GCP at, const std::u16string& text, QAttrBag* papx) {
  begin();
  EXPECT_EQ(stream->ReplaceText(at, 0, reinterpret_cast<const WCHAR*>(text.data()), static_cast<LONG>(text.size()),
                                nullptr),
            S_OK);
  EXPECT_EQ(stream->InsertParagraphEnd(at + static_cast<GCP>(text.size()), 13, nullptr, papx, FALSE), S_OK);
  end();
}

void ExportHost::special(GCP at, WCHAR code) {
  begin();
  EXPECT_EQ(stream->InsertSpecialChar(at, code, nullptr), S_OK);
  end();
}

FakeWriter& ExportHost::writer() { return writers.emplace_back(); }

TxSpan ExportHost::mainStory() {
  TxSpan span{};
  stories->GetSubDocInfo(VYN_STORY_MAIN, &span);
  return span;
}

std::string RecordingAcceptor::hex(DWORD id) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", id);
  return text;
}

namespace {

std::string narrow(const BSTR text) {
  std::string out;
  for (UINT i = 0; text != nullptr && i < SysStringLen(text); ++i) {
    const char16_t c = text[i];
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\%u", static_cast<unsigned>(c));
      out += code;
    }
  }
  return out;
}

}  // namespace

std::string RecordingAcceptor::dump(IQAttrList* list) {
  std::string out = "{";
  LONG id = 0;
  VARIANT* value = nullptr;
  for (ULONG i = 0; list != nullptr && list->GetAt(i, &id, &value) == S_OK; ++i) {
    if (i > 0) out += ";";
    out += hex(static_cast<DWORD>(id)) + "=";
    if (value->vt == VT_BSTR)
      out += "'" + narrow(value->bstrVal) + "'";
    else if (value->vt == VT_QATTRLIST)
      out += dump(static_cast<IQAttrList*>(static_cast<void*>(value->punkVal)));
    else
      out += std::to_string(value->lVal);
  }
  return out + "}";
}

HRESULT RecordingAcceptor::BeginElement(DWORD id) {
  if (refuse.count(id)) return E_FAIL;
  lines.push_back("B " + hex(id));
  return S_OK;
}
HRESULT RecordingAcceptor::SetAttributes(IQAttrList* list) {
  lines.push_back("A " + dump(list));
  return S_OK;
}
HRESULT RecordingAcceptor::AddValue(VARIANT* value) {
  lines.push_back(value->vt == VT_BSTR ? "V '" + narrow(value->bstrVal) + "'" : "V unknown");
  return S_OK;
}
HRESULT RecordingAcceptor::EndElement(DWORD id) {
  lines.push_back("E " + hex(id));
  return S_OK;
}
HRESULT RecordingAcceptor::BeginDocument(LONG reserved) {
  lines.push_back("BD " + std::to_string(reserved));
  return S_OK;
}
HRESULT RecordingAcceptor::EndDocument(LONG failed) {
  lines.push_back("ED " + std::to_string(failed));
  return S_OK;
}

std::vector<std::string> RecordingAcceptor::inside(DWORD id) const {
  std::vector<std::string> out;
  const std::string begin = "B " + hex(id), end = "E " + hex(id);
  size_t i = 0;
  while (i < lines.size() && lines[i] != begin) ++i;
  int depth = 0;
  for (++i; i < lines.size(); ++i) {
    if (lines[i] == end && depth == 0) break;
    if (lines[i].rfind("B ", 0) == 0) ++depth;
    if (lines[i].rfind("E ", 0) == 0) --depth;
    out.push_back(lines[i]);
  }
  return out;
}

std::vector<std::string> RecordingAcceptor::children(DWORD id) const {
  std::vector<std::string> out;
  int depth = 0;
  for (const std::string& line : inside(id)) {
    if (line.rfind("B ", 0) == 0 && depth++ == 0) out.push_back(line);
    if (line.rfind("E ", 0) == 0) --depth;
  }
  return out;
}

std::string RecordingAcceptor::joined() const {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

HRESULT FakeWriter::Attach(DWORD, IQExportContext* attached) {
  context = attached;
  calls.push_back("attach");
  if (onAttach) onAttach(attached);
  return S_OK;
}

HRESULT FakeWriter::SetRanges(ULONG count, const QExportSpan* spans) {
  calls.push_back("ranges " + std::to_string(count) + " " + std::to_string(spans[0].gcp));
  return S_OK;
}

HRESULT FakeWriter::Write(ULONG count, const QExportSpan* spans, IQAcceptor* acceptor) {
  std::string line = name + " " + std::to_string(count);
  for (ULONG i = 0; i < count; ++i) line += " " + std::to_string(spans[i].gcp) + "," + std::to_string(spans[i].ccp);
  calls.push_back(line);
  if (auto* recorder = dynamic_cast<RecordingAcceptor*>(acceptor)) recorder->lines.push_back("W " + line);
  if (onWrite) onWrite(context, acceptor);
  return answer;
}

HRESULT FakeWriter::Detach() {
  calls.push_back("detach");
  context = nullptr;
  return S_OK;
}

HRESULT FakeWriter::Write(IQAcceptor* acceptor) {
  calls.push_back(name + " element");
  if (auto* recorder = dynamic_cast<RecordingAcceptor*>(acceptor)) recorder->lines.push_back("W " + name);
  if (onWrite) onWrite(context, acceptor);
  return answer;
}

IQExportElementWriter* elementFace(FakeWriter& writer) { return &writer; }

}  // namespace exporttest
