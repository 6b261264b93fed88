#include "foundation/call_trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/call_trace_writer.h"
#include "foundation/paths.h"
#include "platform/base/codepage.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"GBK\"?>";

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class CallTraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("OFFICE_TEST_TMP");
    std::string base = root != nullptr ? root : fs::temp_directory_path().string();
    fs::create_directories(base);
    std::string pattern = base + "/traceXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_path = m_dir + "/calltrack.xml";
  }
  void TearDown() override {
    qjv::setCallTraceForTesting(false, "");
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
  }
  std::string body() const {
    const std::string text = readAll(m_path);
    EXPECT_EQ(text.substr(0, sizeof kDeclaration - 1), kDeclaration);
    return text.size() < sizeof kDeclaration - 1 ? text : text.substr(sizeof kDeclaration - 1);
  }
  std::string m_dir;
  std::string m_path;
};

TEST_F(CallTraceTest, RecordsThroughTheExports) {
  struct Step {
    enum Kind { EnterFunction, LeaveFunction, EnterBlock, LeaveBlock, Call, LeaveCall, Abort } kind;
    const char* text;
    LONG depthOrDuration;
    LONG level = 0;  // for leaves: the depth to leave; 0 means the newest
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string expected;
  };
  const Case cases[] = {
      {"nested functions",
       {{Step::EnterFunction, "A", 1}, {Step::EnterFunction, "B", 2}, {Step::LeaveFunction, nullptr, 5},
        {Step::LeaveFunction, nullptr, 12}},
       "<tracks><function name=\"A\"><function name=\"B\"><duration val=\"5\"/></function>"
       "<duration val=\"12\"/></function></tracks>"},
      {"escaped expression", {{Step::Call, "a<b", 1}, {Step::LeaveCall, nullptr, 0}},
       "<tracks><expr name=\"a&lt;b\"/></tracks>"},
      {"aborted expression", {{Step::Call, "x", 1}, {Step::Abort, nullptr, 0}},
       "<tracks><expr name=\"x\"><abort file=\"main\" line=\"42\"/></expr></tracks>"},
      {"block left open inside a function",
       {{Step::EnterFunction, "F", 1}, {Step::EnterBlock, "loop", 2}, {Step::LeaveFunction, nullptr, 7, 1}},
       "<tracks><function name=\"F\"><block name=\"loop\"><abort-or-missing-return/></block>"
       "<duration val=\"7\"/></function></tracks>"},
      {"block closed by its own leave", {{Step::EnterBlock, "b", 1}, {Step::LeaveBlock, nullptr, 3}},
       "<tracks><block name=\"b\"><duration val=\"3\"/></block></tracks>"},
  };
  for (const Case& c : cases) {
    qjv::setCallTraceForTesting(true, m_path);
    std::vector<LONG> depths;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::EnterFunction:
          depths.push_back(_XDiagEnterFunction(step.text));
          EXPECT_EQ(depths.back(), step.depthOrDuration) << c.name;
          break;
        case Step::EnterBlock:
          depths.push_back(_XDiagEnterBlock(step.text));
          EXPECT_EQ(depths.back(), step.depthOrDuration) << c.name;
          break;
        case Step::Call:
          depths.push_back(_XDiagCall(step.text));
          EXPECT_EQ(depths.back(), step.depthOrDuration) << c.name;
          break;
        case Step::LeaveFunction:
          EXPECT_EQ(_XDiagLeaveFunction(step.level != 0 ? step.level : depths.back(), step.depthOrDuration), 0);
          depths.resize(step.level != 0 ? step.level - 1 : depths.size() - 1);
          break;
        case Step::LeaveBlock:
          EXPECT_EQ(_XDiagLeaveBlock(depths.back(), step.depthOrDuration), 0);
          depths.pop_back();
          break;
        case Step::LeaveCall:
          EXPECT_EQ(_XDiagLeaveCall(depths.back()), 0);
          depths.pop_back();
          break;
        case Step::Abort:
          EXPECT_EQ(_XDiagAbortCall(depths.back(), "main", 42), 0);
          depths.pop_back();
          break;
      }
    }
    qjv::setCallTraceForTesting(false, "");  // finishes the file
    EXPECT_EQ(body(), c.expected) << c.name;
  }
}

TEST_F(CallTraceTest, OpenLevelsCloseWithTheirOwnNamesAndTheFileIsWellFormed) {
  {
    qjv::CallTraceWriter writer(m_path);
    const LONG a = writer.enter("function", "A & \"quoted\" > line\nend\x01");
    writer.enter("block", "inner");
    writer.enter("expr", "e");
    writer.leave(a + 5, 1);  // beyond the open levels: ignored
    writer.leave(0, 1);      // below them: ignored
    writer.enter("function", "left open");
    EXPECT_EQ(writer.depth(), 4);
  }  // the end step closes everything
  EXPECT_EQ(body(),
            "<tracks><function name=\"A &amp; &quot;quoted&quot; &gt; line&#10;end&#1;\"><block name=\"inner\">"
            "<expr name=\"e\"><function name=\"left open\"><abort-or-missing-return/></function>"
            "<abort-or-missing-return/></expr><abort-or-missing-return/></block>"
            "<abort-or-missing-return/></function></tracks>");

  {
    qjv::CallTraceWriter writer(m_path);
    const LONG f = writer.enter("function", "F");
    writer.enter("block", "B \xD6\xD0");  // GBK text passes byte for byte
    writer.enter("expr", "e\t");
    writer.leave(f, 9);
  }
  const std::string command = "xmllint --noout '" + m_path + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << readAll(m_path);
  EXPECT_NE(readAll(m_path).find("</block>"), std::string::npos);
}

TEST_F(CallTraceTest, NoCallMakesNoFile) {
  { qjv::CallTraceWriter writer(m_path); }
  EXPECT_FALSE(fs::exists(m_path));
  {
    qjv::CallTraceWriter writer(m_path);
    writer.leave(1, 3);  // nothing open: ignored, and no file
  }
  EXPECT_FALSE(fs::exists(m_path));
  {
    qjv::CallTraceWriter writer(m_path);
    writer.leave(writer.enter("function", "f"), 1);
  }
  EXPECT_EQ(body(), "<tracks><function name=\"f\"><duration val=\"1\"/></function></tracks>");
}

TEST_F(CallTraceTest, LongTextGoesOutInPieces) {
  const std::string name(10000, 'n');
  {
    qjv::CallTraceWriter writer(m_path);
    writer.leave(writer.enter("function", name.c_str()), 1);
  }
  EXPECT_EQ(body(), "<tracks><function name=\"" + name + "\"><duration val=\"1\"/></function></tracks>");
}

TEST_F(CallTraceTest, OffByDefaultWritesNothing) {
  qjv::setCallTraceForTesting(false, "");
  WCHAR path[MAX_PATH];
  _XGetSystemIniPath(path, u"calltrack.xml");
  const std::string beside = platform::toUtf8(path);
  std::error_code ignored;
  fs::remove(beside, ignored);
  EXPECT_FALSE(qjv::callTracingEnabled());
  const LONG first = _XDiagEnterFunction("f");
  const LONG second = _XDiagEnterBlock("b");
  EXPECT_EQ(second, first + 1);  // depths still rise
  _XDiagLeaveBlock(second, 1);
  EXPECT_EQ(_XDiagCall("c"), second);
  _XDiagLeaveCall(second);
  _XDiagLeaveFunction(first, 1);
  EXPECT_EQ(_XDiagEnterFunction("again"), first);
  _XDiagLeaveFunction(first, 1);
  EXPECT_FALSE(fs::exists(beside));
  va_list none{};
  EXPECT_EQ(_Xvtracef("%d", none), 0);
}

}  // namespace
