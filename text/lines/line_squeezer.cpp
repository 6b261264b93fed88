#include "line_squeezer.h"

#include <algorithm>

namespace textengine {
namespace {

bool IsWesternKind(LONG kind) { return kind == kRunAscii || kind == kRunOther; }

}  // namespace

bool LineSqueezer::IsCategoryA(LONG ch) const {
  return m_sets->IsWideOpeningBracket(0, ch, 0) || m_sets->IsWidePunctuation(0, ch, 0);
}

void LineSqueezer::BuildRecords(const std::vector<LONG>& minimumWidths) {
  m_records.clear();
  m_records.reserve(static_cast<size_t>(m_line->positions) * 2);
  size_t textIndex = 0;
  for (GlyphRun* run : m_line->runs) {
    if (IsTextKind(run->code)) {
      auto* text = dynamic_cast<TextRun*>(run);
      for (LONG i = 0; i < run->positions; ++i, ++textIndex) {
        LONG width = text && text->advances ? text->advances[i] : 0;
        LONG minimum = textIndex < minimumWidths.size() ? minimumWidths[textIndex] : width;
        m_records.push_back({run->code, text && text->text ? text->text[i] : 0, width, minimum,
                             text && text->offsets ? text->offsets[i] : 0});
      }
    } else if (IsSpecialKind(run->code) || run->code == kRunObject) {
      auto* special = dynamic_cast<SpecialCharRun*>(run);
      LONG width = run->GetWidth();
      m_records.push_back({run->code, special ? special->character : 1, width, width, 0});
    }
  }
}

void LineSqueezer::Classify() {
  m_total = m_roomA = m_roomB = 0;
  m_listA.clear();
  m_listB.clear();
  for (size_t i = 0; i < m_records.size(); ++i) {
    const SqueezeRecord& r = m_records[i];
    m_total += r.width;
    if (!r.Compressible()) continue;
    if (IsCategoryA(r.character)) {
      m_roomA += r.width - r.minimumWidth;
      m_listA.push_back(i);
    } else {
      m_roomB += r.width - r.minimumWidth;
      m_listB.push_back(i);
    }
  }
}

void LineSqueezer::AddRecord(const SqueezeRecord& record) {
  m_records.push_back(record);
  if (!record.Compressible()) return;
  if (IsCategoryA(record.character)) {
    m_roomA += record.width - record.minimumWidth;
    m_listA.push_back(m_records.size() - 1);
  } else {
    m_roomB += record.width - record.minimumWidth;
    m_listB.push_back(m_records.size() - 1);
  }
}

LONG LineSqueezer::StartSqueeze(LineRecord* line, const std::vector<LONG>& minimumWidths, LONG room, LONG kind,
                                LONG character, LONG width, LONG minimumWidth, LONG offset) {
  m_line = line;
  LONG lastKind = 0, lastChar = 0, lastWidth = 0;
  if (!line->runs.empty()) {
    GlyphRun* last = line->runs.back();
    auto* special = dynamic_cast<SpecialCharRun*>(last);
    auto* text = dynamic_cast<TextRun*>(last);
    if (special && special->character == 32) {
      lastChar = 32;
    } else if (text && text->positions > 0 && text->text) {
      lastKind = last->code;
      lastChar = text->text[text->positions - 1];
      lastWidth = text->advances ? text->advances[text->positions - 1] : 0;
    } else {
      // No character belongs to such a run; 0 is in every break set, so the
      // run is treated as one that may not end a line.
      lastKind = last->code;
    }
  }
  BuildRecords(minimumWidths);
  Classify();
  if (m_roomA == 0 && m_roomB == 0) return 0;
  m_total += width;
  m_lastKind = lastKind;
  m_lastChar = lastChar;
  const LONG overflow = width - room;
  const LONG totalRoom = m_roomA + m_roomB;
  LONG amount = overflow;
  bool allowed = false;
  if (m_sets->IsNoLineStartChar(0, character, 0)) {
    amount = minimumWidth - room;
    if (amount <= 0) amount = overflow;
    allowed = totalRoom >= amount;
  } else if (lastChar == 32) {
    allowed = totalRoom >= overflow;
  } else {
    const bool halfOver = room + lastWidth / 2 >= width;
    const bool mayNotEnd = m_sets->IsNoLineEndChar(0, lastChar, 0) != 0;
    if (IsWesternKind(kind)) {
      allowed = totalRoom >= overflow && (halfOver || IsWesternKind(lastKind) || mayNotEnd);
    } else if (kind == kRunEastAsian || kind == kRunAmbiguous || kind == kRunObject) {
      allowed = totalRoom >= overflow && (halfOver || mayNotEnd);
    }
  }
  if (!allowed) return 0;
  AddRecord({kind, character, width, minimumWidth, offset});
  SqueezeBy(amount);
  m_squeezedKind = kind;
  return 1;
}

LONG LineSqueezer::SqueezeMore(LONG kind, LONG character, LONG width, LONG minimumWidth, LONG offset) {
  if (m_line == nullptr || m_records.empty()) return 0;
  const bool startsNot = m_sets->IsNoLineStartChar(0, character, 0) != 0;
  if (IsWesternKind(kind)) {
    if (!startsNot) {
      if (!IsWesternKind(m_squeezedKind)) return 0;
      if (m_line->switches & kSwitchSpacesAreContent) return 0;
      if (!IsWesternKind(m_lastKind) && !m_sets->IsNoLineEndChar(0, m_lastChar, 0)) return 0;
    }
  } else if (kind == kRunEastAsian || kind == kRunAmbiguous) {
    const SqueezeRecord& last = m_records.back();
    if (!IsSpecialKind(last.kind)) {
      if (!(m_line->switches & kSwitchSqueezeEastAsian)) return 0;
      if (!m_sets->IsNoLineEndChar(0, last.character, 0) && !startsNot) return 0;
    }
  } else {
    return 0;
  }
  if (m_roomA + m_roomB + (width - minimumWidth) < width) return 0;
  AddRecord({kind, character, width, minimumWidth, offset});
  SqueezeBy(width);
  return 1;
}

void LineSqueezer::AddFixedRun(LONG kind, LONG character, LONG width) {
  if (m_line == nullptr) return;
  AddRecord({kind, character, width, width, 0});
  SqueezeBy(width);
}

size_t LineSqueezer::NoteRun(LONG kind, LONG character, LONG width) {
  m_records.push_back({kind, character, width, width, 0});
  return m_records.size() - 1;
}

void LineSqueezer::SetRecordWidth(size_t index, LONG width) {
  if (index < m_records.size()) m_records[index].width = m_records[index].minimumWidth = width;
}

void LineSqueezer::SqueezeBy(LONG amount) {
  m_snapshots.push_back({amount, m_records});
  const LONG amountA = std::min(m_roomA, amount);
  const LONG amountB = amount - amountA;
  const LONG roomBeforeA = m_roomA;
  for (size_t index : m_listA) {
    if (roomBeforeA <= 0 || amountA <= 0) break;
    SqueezeRecord& r = m_records[index];
    LONG room = r.width - r.minimumWidth;
    auto share = static_cast<LONG>(static_cast<double>(room) / roomBeforeA * amountA);
    share = std::min(share, room);
    r.width -= share;
    if (!m_sets->IsNoLineStartChar(0, r.character, 0)) r.offset -= share;
    m_total -= share;
    m_roomA -= share;
  }
  for (size_t index : m_listB) {
    if (m_roomB == 0 || amountB <= 0) break;
    SqueezeRecord& r = m_records[index];
    LONG room = r.width - r.minimumWidth;
    auto share = static_cast<LONG>(static_cast<double>(room) / m_roomB * amountB);
    share = std::min(share, room);
    r.width -= share;
    m_total -= share;
    m_roomB -= share;
  }
  ++m_squeezes;
}

void LineSqueezer::WriteBack(const std::vector<SqueezeRecord>& records) {
  if (m_line == nullptr) return;
  size_t at = 0;     // record index
  size_t where = 0;  // position on the line
  for (GlyphRun* run : m_line->runs) {
    if (IsTextKind(run->code)) {
      auto* text = dynamic_cast<TextRun*>(run);
      for (LONG i = 0; i < run->positions && at < records.size(); ++i, ++at, ++where) {
        if (text && text->advances) text->advances[i] = records[at].width;
        if (text && text->offsets) text->offsets[i] = records[at].offset;
        if (where < m_line->advances.size()) {
          m_line->advances[where] = records[at].width;
          m_line->offsets[where] = records[at].offset;
        }
      }
      continue;
    }
    if ((IsSpecialKind(run->code) || run->code == kRunObject) && at < records.size()) {
      if (auto* special = dynamic_cast<SpecialCharRun*>(run)) special->width = records[at].width;
      if (auto* object = dynamic_cast<ObjectRun*>(run)) object->width = records[at].width;
      if (where < m_line->advances.size()) m_line->advances[where] = records[at].width;
      ++at;
    }
    where += static_cast<size_t>(run->positions);
  }
}

void LineSqueezer::ApplySqueeze() { WriteBack(m_records); }

void LineSqueezer::UndoSqueezes(size_t count) {
  for (size_t i = 0; i < count && m_snapshots.size() > 1; ++i) m_snapshots.pop_back();
  if (!m_snapshots.empty()) WriteBack(m_snapshots.back().records);
}

LONG AddInterScriptSpace(LONG nextKind, IQDocGrid* metrics, LineRecord* line) {
  auto western = [](LONG code) { return code == kRunAscii || code == kRunOther || code == kRunSpace; };
  if (metrics == nullptr || line->runs.empty() || !western(line->runs.back()->code)) return 0;
  if (western(nextKind)) return 0;
  LONG width = 0;
  size_t first = line->runs.size();
  LONG firstPosition = line->positions;
  while (first > 0 && western(line->runs[first - 1]->code)) {
    --first;
    width += line->runs[first]->GetWidth();
    firstPosition -= line->runs[first]->positions;
  }
  int before = 0, after = 0;
  if (FAILED(metrics->GetCharCellMargins(width, &before, &after))) return 0;
  auto widen = [line](GlyphRun* run, LONG index, LONG position, LONG by, bool moveOffset) {
    if (run->positions <= 0) return;
    if (auto* text = dynamic_cast<TextRun*>(run)) {
      if (text->advances) text->advances[index] += by;
      if (moveOffset && text->offsets) text->offsets[index] += by;
    } else if (auto* special = dynamic_cast<SpecialCharRun*>(run)) {
      special->width += by;
    }
    auto at = static_cast<size_t>(position);
    if (at < line->advances.size()) {
      line->advances[at] += by;
      if (moveOffset && dynamic_cast<TextRun*>(run) != nullptr) line->offsets[at] += by;
    }
  };
  GlyphRun* head = line->runs[first];
  widen(head, 0, firstPosition, before, true);
  GlyphRun* tail = line->runs.back();
  widen(tail, tail->positions - 1, line->positions - 1, after, false);
  return before + after;
}

}  // namespace textengine
