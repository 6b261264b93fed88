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

}  // namespace textengine
