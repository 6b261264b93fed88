// LineCursor: walks the laid-out text of a stream page position by position,
// line by line or by groups of lines, into neighbouring pages of the flow and
// down into pages nested in lines without positions. A cursor takes no
// references on pages, columns or lines; it remembers the page's layout count
// and answers 1 from every move and read once the page was laid out again.

#include <algorithm>
#include <vector>

#include "content_items.h"
#include "engine_state.h"
#include "line_painter.h"
#include "line_record.h"
#include "platform/base/sync.h"
#include "render_engine.h"

namespace textengine {

namespace {

class LineCursor;

// Character offset of a position index, walking the runs forwards (characters
// without positions at a run boundary fall after the position).
LONG ForwardOffset(const LineRecord* line, LONG i) {
  if (line->countedChars == line->positions) return i;
  LONG pos = 0, ch = 0;
  for (const GlyphRun* run : line->runs) {
    if (pos + run->positions >= i && run->positions > 0) return ch + (i - pos);
    pos += run->positions;
    ch += run->counted;
  }
  return ch + (i - pos);
}

// The same walking backwards (such characters fall before the position).
LONG BackwardOffset(const LineRecord* line, LONG i) {
  if (line->countedChars == line->positions) return i;
  LONG pos = line->positions, ch = line->countedChars;
  for (auto it = line->runs.rbegin(); it != line->runs.rend() && pos > i; ++it) {
    pos -= (*it)->positions;
    ch -= (*it)->counted;
  }
  return ch + (i - pos);
}

// Position index of a character offset.
LONG IndexOfOffset(const LineRecord* line, LONG c) {
  LONG pos = 0, ch = 0;
  for (const GlyphRun* run : line->runs) {
    if (ch + run->counted > c) return pos + std::min(c - ch, std::max<LONG>(run->positions - 1, 0));
    pos += run->positions;
    ch += run->counted;
  }
  return std::max<LONG>(std::min(pos, line->positions - 1), 0);
}

class CursorLevel {
 public:
  CursorLevel(StreamPage* p, LONG start, LONG length, LineCursor* o)
      : page(p), rangeStart(start), rangeLength(length), owner(o) {
    AddLiveObjects(1);
  }
  ~CursorLevel() { AddLiveObjects(-1); }
  CursorLevel(const CursorLevel& other)
      : lineStart(other.lineStart), page(other.page), column(other.column), line(other.line),
        index(other.index), afterEnd(other.afterEnd), beforeStart(other.beforeStart),
        rangeStart(other.rangeStart), rangeLength(other.rangeLength), owner(other.owner) {
    AddLiveObjects(1);
  }
  CursorLevel& operator=(const CursorLevel&) = delete;
  void AddRef() { InterlockedIncrement(&m_count); }
  void Release() {
    if (m_count == 1 || InterlockedDecrement(&m_count) == 0) delete this;
  }

  LONG RangeEnd() const { return rangeStart + rangeLength; }
  LinePainter* Column() const {
    return column < page->cursor && column < page->columns.size() ? page->columns[column] : nullptr;
  }
  LineRecord* Line() const {
    LinePainter* c = Column();
    return c != nullptr && line < c->lines.size() ? c->lines[line] : nullptr;
  }
  LONG Offset(bool backward) const {
    const LineRecord* l = Line();
    return l ? (backward ? BackwardOffset(l, index) : ForwardOffset(l, index)) : 0;
  }

  bool Seek(LONG p);
  bool Move(LONG unit, bool forward);

  LONG lineStart = 0;
  StreamPage* page;
  size_t column = 0;
  size_t line = 0;
  LONG index = 0;
  bool afterEnd = false;
  bool beforeStart = false;
  LONG rangeStart, rangeLength;
  LineCursor* owner;

 private:
  bool Descend(LONG p);
  bool NextPosition();
  bool NextLine();
  bool NextGroup();
  bool PrevPosition();
  bool PrevLine(bool toLast);
  bool PrevGroup();
  void Restore(const CursorLevel& saved) {
    lineStart = saved.lineStart;
    page = saved.page;
    column = saved.column;
    line = saved.line;
    index = saved.index;
    rangeStart = saved.rangeStart;
    rangeLength = saved.rangeLength;
  }
  LONG volatile m_count = 1;
};

class LineCursor final : public IQLineCursor, public IQLineCursorPosition {
 public:
  LineCursor(LONG start, LONG length, LONG stamp) : rangeStart(start), rangeLength(length), stamp(stamp) {
    AddLiveObjects(1);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IQLineCursor || iid == IID_IUnknown) {
      *out = static_cast<IQLineCursor*>(this);
    } else if (iid == IID_IQLineCursorPosition) {
      *out = static_cast<IQLineCursorPosition*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_count)); }
  ULONG STDMETHODCALLTYPE Release() override {
    if (m_count == 1) {
      delete this;
      return 0;
    }
    LONG count = InterlockedDecrement(&m_count);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }

  LONG STDMETHODCALLTYPE Seek(LONG position) override {
    seekFlag = true;
    if (Stale() || levels.empty()) return 1;
    PopTo(1);
    return levels.front()->Seek(position) ? 0 : 1;
  }
  LONG STDMETHODCALLTYPE IsAtEnd() override { return atEnd ? 1 : 0; }
  LONG STDMETHODCALLTYPE IsAtStart() override { return atStart ? 1 : 0; }
  LONG STDMETHODCALLTYPE Next(LONG unit) override {
    seekFlag = false;
    if (Stale() || levels.empty()) return 1;
    if (levels.back()->Move(unit, true)) {
      atStart = false;
      return 0;
    }
    while (levels.size() > 1) {
      const LONG end = levels.back()->RangeEnd();
      if (end >= rangeStart + rangeLength) break;
      PopTo(levels.size() - 1);
      CursorLevel* below = levels.back();
      for (LONG q = end; q < below->RangeEnd(); ++q) {
        if (below->Seek(q)) {
          atStart = false;
          return 0;
        }
      }
    }
    atEnd = true;
    return 1;
  }
  LONG STDMETHODCALLTYPE Prev(LONG unit) override {
    seekFlag = false;
    if (Stale() || levels.empty()) return 1;
    if (levels.back()->Move(unit, false)) {
      atEnd = false;
      return 0;
    }
    while (levels.size() > 1) {
      const LONG start = levels.back()->rangeStart;
      PopTo(levels.size() - 1);
      CursorLevel* below = levels.back();
      for (LONG q = start - 1; q >= below->rangeStart; --q) {
        if (below->Seek(q)) {
          atEnd = false;
          return 0;
        }
      }
    }
    atStart = true;
    return 1;
  }
  LONG STDMETHODCALLTYPE GetText(WCHAR* buffer, LONG capacity, LONG* count) override {
    const CursorLevel* top = Top();
    if (top == nullptr || top->afterEnd || buffer == nullptr || count == nullptr) return 1;
    const LineRecord* line = top->Line();
    if (line == nullptr) return 1;
    const LONG n = std::max<LONG>(std::min(capacity, line->positions - top->index), 0);
    std::copy_n(line->chars.begin() + top->index, n, buffer);
    *count = n;
    return 0;
  }
  LONG STDMETHODCALLTYPE GetTextPointer(const WCHAR** text, LONG* count) override {
    const CursorLevel* top = Top();
    if (top == nullptr || top->afterEnd || text == nullptr || count == nullptr) return 1;
    const LineRecord* line = top->Line();
    if (line == nullptr) return 1;
    LONG n = 0;
    while (top->index + n < line->positions &&
           top->lineStart + ForwardOffset(line, top->index + n) < top->RangeEnd()) {
      ++n;
    }
    *text = line->chars.data() + top->index;
    *count = n;
    return 0;
  }
  LONG STDMETHODCALLTYPE GetPosition(LONG* position) override {
    const CursorLevel* top = Top();
    if (top == nullptr || position == nullptr) return 1;
    *position = top->afterEnd ? top->lineStart : top->lineStart + top->Offset(seekFlag);
    return 0;
  }
  LONG STDMETHODCALLTYPE Clone(IQLineCursor** out) override {
    if (out == nullptr) return 1;
    auto* copy = new LineCursor(rangeStart, rangeLength, stamp);
    copy->atEnd = atEnd;
    copy->atStart = atStart;
    for (CursorLevel* level : levels) {
      auto* twin = new CursorLevel(*level);
      twin->owner = copy;
      copy->levels.push_back(twin);
    }
    *out = copy;
    return 0;
  }
  LONG STDMETHODCALLTYPE GetParagraphStart(LONG* position) override {
    const CursorLevel* top = Top();
    if (top == nullptr || position == nullptr || top->afterEnd || top->beforeStart) return 1;
    LinePainter* column = top->Column();
    if (column == nullptr || top->line >= column->lines.size()) return 1;
    size_t at = top->line;
    while (at > 0 && (column->lines[at]->lineKind & kLineFirstOfParagraph) == 0) --at;
    LONG start = column->AbsoluteStart();
    for (size_t i = 0; i < at; ++i) start += column->lines[i]->countedChars;
    *position = start;
    return 0;
  }

  void Push(CursorLevel* level) {
    if (!levels.empty() && levels.back() == level) return;
    level->AddRef();
    levels.push_back(level);
  }
  size_t Depth() const { return levels.size(); }

  std::vector<CursorLevel*> levels;
  bool atEnd = false, atStart = false, seekFlag = false;
  LONG rangeStart, rangeLength;
  LONG stamp;

 private:
  ~LineCursor() {
    PopTo(0);
    AddLiveObjects(-1);
  }
  bool Stale() const { return !levels.empty() && levels.front()->page->layouts != stamp; }
  CursorLevel* Top() const { return Stale() || levels.empty() ? nullptr : levels.back(); }
  void PopTo(size_t n) {
    while (levels.size() > n) {
      levels.back()->Release();
      levels.pop_back();
    }
  }
  LONG volatile m_count = 1;
};

bool CursorLevel::Seek(LONG p) {
  if (p < rangeStart || p >= RangeEnd()) {
    beforeStart = afterEnd = true;
    return false;
  }
  beforeStart = afterEnd = false;
  for (int guard = 0; guard < 100000; ++guard) {
    for (size_t c = 0; c < page->cursor && c < page->columns.size(); ++c) {
      LinePainter* col = page->columns[c];
      if (col->AbsoluteEnd() <= p) continue;
      LONG start = col->AbsoluteStart();
      for (size_t l = 0; l < col->lines.size(); ++l) {
        const LineRecord* candidate = col->lines[l];
        if (start + candidate->countedChars > p && start <= p) {
          column = c;
          line = l;
          lineStart = start;
          if (candidate->positions > 0) {
            index = IndexOfOffset(candidate, p - start);
            return true;
          }
          for (size_t cc = c; cc < page->cursor && cc < page->columns.size(); ++cc) {
            column = cc;
            lineStart = page->columns[cc]->AbsoluteStart();
            if (Descend(p)) return true;
          }
          afterEnd = true;
          return false;
        }
        start += candidate->countedChars;
      }
      break;
    }
    StreamPage* neighbour = nullptr;
    if (p >= page->flowStart + page->flowLength) {
      neighbour = page->next;
    } else if (p < page->flowStart) {
      neighbour = page->previous;
    }
    if (neighbour == nullptr) {
      afterEnd = true;
      return false;
    }
    page = neighbour;
  }
  afterEnd = true;
  return false;
}

bool CursorLevel::Descend(LONG p) {
  LinePainter* col = Column();
  if (col == nullptr) return false;
  for (LinePainter* child : col->children) {
    StreamPage* nested = child->page;
    if (nested == nullptr || p < nested->flowStart || p >= nested->flowStart + nested->flowLength) continue;
    auto* level = new CursorLevel(nested, nested->flowStart, nested->flowLength, owner);
    owner->Push(level);
    level->Release();  // the stack holds it
    return level->Seek(p);
  }
  return false;
}

bool CursorLevel::Move(LONG unit, bool forward) {
  const CursorLevel saved(*this);
  bool moved = false;
  switch (unit) {
    case 0:
      moved = forward ? NextPosition() : PrevPosition();
      break;
    case 1:
      moved = forward ? NextLine() : PrevLine(false);
      break;
    case 2:
      moved = forward ? NextGroup() : PrevGroup();
      break;
    default:
      return false;
  }
  if (!moved) Restore(saved);
  return moved;
}

bool CursorLevel::NextPosition() {
  if (afterEnd) return false;
  beforeStart = false;
  const LineRecord* l = Line();
  if (l == nullptr) return NextLine();
  if (index + 1 >= l->positions) return NextLine();
  ++index;
  if (lineStart + ForwardOffset(l, index) < RangeEnd()) return true;
  afterEnd = true;
  return false;
}

bool CursorLevel::NextLine() {
  if (afterEnd) return false;
  LinePainter* col = Column();
  if (col == nullptr) {
    afterEnd = true;
    return false;
  }
  if (const LineRecord* l = Line()) lineStart += l->countedChars;
  ++line;
  index = 0;
  if (line >= col->lines.size()) {
    size_t c = column + 1;
    while (c < page->cursor && c < page->columns.size() && page->columns[c]->lines.empty()) ++c;
    if (c < page->cursor && c < page->columns.size()) {
      column = c;
      line = 0;
      lineStart = page->columns[c]->AbsoluteStart();
    } else if (page->next != nullptr) {
      page = page->next;
      rangeStart = page->flowStart;
      rangeLength = page->flowLength;
      return Seek(rangeStart);
    } else {
      afterEnd = true;
      return false;
    }
  }
  if (lineStart >= RangeEnd()) {
    afterEnd = true;
    return false;
  }
  const LineRecord* now = Line();
  if (now == nullptr || now->countedChars == 0) Descend(lineStart);
  return !afterEnd;
}

bool CursorLevel::NextGroup() {
  if (afterEnd) return false;
  const LineRecord* first = Line();
  QAttrBag* group = first ? first->attributes : nullptr;
  if (!NextLine()) return false;
  for (;;) {
    const LineRecord* l = Line();
    if (l == nullptr || l->attributes != group) break;
    const CursorLevel saved(*this);
    if (!NextLine()) {
      Restore(saved);
      afterEnd = false;
      break;
    }
  }
  return !afterEnd;
}

bool CursorLevel::PrevPosition() {
  if (beforeStart) return false;
  if (index == 0) return PrevLine(true);
  --index;
  const LineRecord* l = Line();
  if (l != nullptr && lineStart + ForwardOffset(l, index) >= rangeStart) {
    afterEnd = false;
    return true;
  }
  beforeStart = true;
  return false;
}

bool CursorLevel::PrevLine(bool toLast) {
  if (beforeStart) return false;
  if (index != 0 && !toLast) {
    index = 0;
    afterEnd = false;
    return true;
  }
  LinePainter* col = Column();
  if (col == nullptr) return false;
  if (line > 0) {
    --line;
    lineStart -= col->lines[line]->countedChars;
  } else {
    size_t c = column;
    while (c > 0 && page->columns[c - 1]->lines.empty()) --c;
    if (c > 0) {
      column = c - 1;
      LinePainter* before = page->columns[column];
      line = before->lines.size() - 1;
      lineStart = before->AbsoluteEnd() - before->lines[line]->countedChars;
    } else if (page->previous != nullptr) {
      page = page->previous;
      rangeStart = page->flowStart;
      rangeLength = page->flowLength;
      return Seek(RangeEnd() - 1);
    } else {
      beforeStart = true;
      return false;
    }
  }
  const LineRecord* l = Line();
  index = toLast && l != nullptr && l->positions > 0 ? l->positions - 1 : 0;
  if (lineStart + Offset(false) < rangeStart) {
    beforeStart = true;
    lineStart = rangeStart;
    return false;
  }
  afterEnd = false;
  return true;
}

bool CursorLevel::PrevGroup() {
  if (beforeStart) return false;
  if (index == 0 && !PrevLine(false)) return false;
  index = 0;
  const LineRecord* first = Line();
  QAttrBag* group = first ? first->attributes : nullptr;
  for (;;) {
    const CursorLevel saved(*this);
    if (!PrevLine(false)) {
      Restore(saved);
      beforeStart = false;
      break;
    }
    const LineRecord* l = Line();
    if (l == nullptr || l->attributes != group) {
      Restore(saved);
      break;
    }
  }
  return !beforeStart;
}

}  // namespace

HRESULT CreateLineCursor(StreamPage* page, LONG start, LONG length, IQLineCursor** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (page == nullptr) return E_INVALIDARG;
  auto* cursor = new LineCursor(start, length, page->layouts);
  auto* bottom = new CursorLevel(page, start, length, cursor);
  cursor->Push(bottom);
  bottom->Release();
  bottom->Seek(start);
  cursor->Seek(start);
  *out = cursor;
  return S_OK;
}

// How many levels a cursor of this module holds (tests).
size_t CursorDepth(IQLineCursor* cursor) { return static_cast<LineCursor*>(cursor)->Depth(); }

void CursorBottomFlags(IQLineCursor* cursor, bool* beforeStart, bool* afterEnd) {
  const auto* c = static_cast<LineCursor*>(cursor);
  *beforeStart = !c->levels.empty() && c->levels.front()->beforeStart;
  *afterEnd = !c->levels.empty() && c->levels.front()->afterEnd;
}

}  // namespace textengine
