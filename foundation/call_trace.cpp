#include "foundation/call_trace.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/call_trace_writer.h"
#include "foundation/file_stream.h"
#include "foundation/paths.h"
#include "platform/base/codepage.h"

namespace qjv {
namespace {

constexpr size_t kPendingLimit = 4096;

}  // namespace

CallTraceWriter::CallTraceWriter(std::string path) : m_path(std::move(path)) {}

CallTraceWriter::~CallTraceWriter() { finish(); }

bool CallTraceWriter::ensureFile() {
  if (m_file != nullptr) return true;
  if (m_failed || m_finished || m_path.empty()) return false;
  if (FAILED(_XCreateStreamOnFile(platform::fromUtf8(m_path).c_str(), STGM_CREATE | STGM_WRITE, &m_file))) {
    m_file = nullptr;
    m_failed = true;
    return false;
  }
  put("<?xml version=\"1.0\" encoding=\"GBK\"?><tracks");
  m_startTagOpen = true;
  return true;
}

void CallTraceWriter::put(const char* text) {
  m_pending += text;
  if (m_pending.size() >= kPendingLimit && m_file != nullptr) {
    m_file->Write(m_pending.data(), static_cast<ULONG>(m_pending.size()), nullptr);
    m_pending.clear();
  }
}

void CallTraceWriter::putEscaped(const char* text) {
  if (text == nullptr) return;
  for (const char* p = text; *p != 0; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    switch (byte) {
      case '&':
        put("&amp;");
        break;
      case '<':
        put("&lt;");
        break;
      case '>':
        put("&gt;");
        break;
      case '"':
        put("&quot;");
        break;
      default:
        if (byte < 0x20) {
          char reference[8];
          std::snprintf(reference, sizeof reference, "&#%u;", byte);
          put(reference);
        } else {
          m_pending += static_cast<char>(byte);
        }
    }
  }
}

void CallTraceWriter::putNumber(LONG value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", value);
  put(digits);
}

void CallTraceWriter::closeStartTag() {
  if (m_startTagOpen) put(">");
  m_startTagOpen = false;
}

void CallTraceWriter::flush() {
  if (m_file == nullptr) return;
  if (!m_pending.empty()) m_file->Write(m_pending.data(), static_cast<ULONG>(m_pending.size()), nullptr);
  m_pending.clear();
  m_file->Commit(0);
}

LONG CallTraceWriter::enter(const char* element, const char* name) {
  if (ensureFile()) {
    closeStartTag();
    put("<");
    put(element);
    put(" name=\"");
    putEscaped(name);
    put("\"");
    m_startTagOpen = true;
    flush();
  }
  m_open.push_back(element);
  return depth();
}

bool CallTraceWriter::closeAbove(LONG level) {
  if (level < 1 || level > depth()) return false;
  while (depth() > level) {
    if (m_file != nullptr) {
      closeStartTag();
      put("<abort-or-missing-return/></");
      put(m_open.back());
      put(">");
    }
    m_open.pop_back();
  }
  return true;
}

void CallTraceWriter::leave(LONG level, LONG duration) {
  if (!closeAbove(level)) return;
  if (m_file != nullptr) {
    closeStartTag();
    put("<duration val=\"");
    putNumber(duration);
    put("\"/></");
    put(m_open.back());
    put(">");
    flush();
  }
  m_open.pop_back();
}

void CallTraceWriter::leaveCall(LONG level) {
  if (!closeAbove(level)) return;
  if (m_file != nullptr) {
    if (m_startTagOpen) {
      put("/>");
      m_startTagOpen = false;
    } else {
      put("</");
      put(m_open.back());
      put(">");
    }
    flush();
  }
  m_open.pop_back();
}

void CallTraceWriter::abortCall(LONG level, const char* file, LONG line) {
  if (!closeAbove(level)) return;
  if (m_file != nullptr) {
    closeStartTag();
    put("<abort file=\"");
    putEscaped(file);
    put("\" line=\"");
    putNumber(line);
    put("\"/></");
    put(m_open.back());
    put(">");
    flush();
  }
  m_open.pop_back();
}

void CallTraceWriter::finish() {
  if (m_finished) return;
  m_finished = true;
  if (m_file == nullptr) {
    m_open.clear();
    return;
  }
  if (!m_open.empty()) closeAbove(1);
  if (!m_open.empty()) {
    closeStartTag();
    put("<abort-or-missing-return/></");
    put(m_open.back());
    put(">");
    m_open.clear();
  }
  put(m_startTagOpen ? "/>" : "</tracks>");
  m_startTagOpen = false;
  flush();
  m_file->Release();
  m_file = nullptr;
}

namespace {

// The process's one writer, made by the first record and finished when the
// module is unloaded.
struct TraceHolder {
  std::unique_ptr<CallTraceWriter> writer;
  ~TraceHolder() {
    if (writer) writer->finish();
  }
} g_trace;

std::string defaultTracePath() {
  WCHAR path[MAX_PATH];
  _XGetSystemIniPath(path, u"calltrack.xml");
  return platform::toUtf8(path);
}

CallTraceWriter& writer() {
  if (!g_trace.writer) g_trace.writer = std::make_unique<CallTraceWriter>(callTracingEnabled() ? defaultTracePath() : "");
  return *g_trace.writer;
}

}  // namespace

int g_callTracingSetting = -1;

bool readCallTracingSetting() {
  const char* setting = std::getenv("QJV12_CALLTRACK");
  g_callTracingSetting = setting != nullptr && std::strcmp(setting, "1") == 0 ? 1 : 0;
  return g_callTracingSetting == 1;
}

void setCallTraceForTesting(bool enabled, const std::string& path) {
  if (g_trace.writer) g_trace.writer->finish();
  g_callTracingSetting = enabled ? 1 : 0;
  g_trace.writer = std::make_unique<CallTraceWriter>(enabled ? path : std::string());
}

}  // namespace qjv

LONG _XDiagEnterFunction(const char* name) { return qjv::writer().enter("function", name); }
LONG _XDiagLeaveFunction(LONG depth, LONG duration) {
  qjv::writer().leave(depth, duration);
  return 0;
}
LONG _XDiagEnterBlock(const char* name) { return qjv::writer().enter("block", name); }
LONG _XDiagLeaveBlock(LONG depth, LONG duration) {
  qjv::writer().leave(depth, duration);
  return 0;
}
LONG _XDiagCall(const char* expression) { return qjv::writer().enter("expr", expression); }
LONG _XDiagLeaveCall(LONG depth) {
  qjv::writer().leaveCall(depth);
  return 0;
}
LONG _XDiagAbortCall(LONG depth, const char* file, LONG line) {
  qjv::writer().abortCall(depth, file, line);
  return 0;
}
LONG _Xvtracef(const char*, va_list) { return 0; }
