#pragma once

// LineSqueezer: holds an overflowing character on a full line by narrowing
// earlier characters down to their minimum widths. Full-width brackets and
// punctuation (category A) give first, other compressible characters
// (category B) the rest. Every squeeze keeps a snapshot of the records before
// it; undoing writes a snapshot back into the runs but leaves the squeezer's
// own records and totals as they are.

#include <deque>
#include <vector>

#include "line_record.h"

namespace textengine {

struct SqueezeRecord {
  LONG kind;
  LONG character;
  LONG width;
  LONG minimumWidth;
  LONG offset;
  bool Compressible() const { return minimumWidth < width; }
};

class LineSqueezer {
 public:
  explicit LineSqueezer(IQLineBreakCharSets* sets) : m_sets(sets) {}

  // 1 when the overflowing character was squeezed in. `minimumWidths` holds
  // one entry per text character on the line.
  LONG StartSqueeze(LineRecord* line, const std::vector<LONG>& minimumWidths, LONG room, LONG kind, LONG character,
                    LONG width, LONG minimumWidth, LONG offset);
  // The next overflowing character of a line squeezed before: 1 when its whole
  // width was taken from the other characters.
  LONG SqueezeMore(LONG kind, LONG character, LONG width, LONG minimumWidth, LONG offset);
  void SqueezeBy(LONG amount);
  // A run without room to give (a space) joins a squeezed line: its record
  // keeps later write-backs in step with the runs, and the line gives up its
  // width.
  void AddFixedRun(LONG kind, LONG character, LONG width);
  // A run placed on the squeezed line without squeezing (a tab, a mark, an
  // object that fitted): its record keeps write-backs in step; answers the
  // record's index.
  size_t NoteRun(LONG kind, LONG character, LONG width);
  // A noted run's width changed (a pending tab was resolved).
  void SetRecordWidth(size_t index, LONG width);
  // Writes the records' widths and offsets into the line's runs.
  void ApplySqueeze();
  void UndoSqueezes(size_t count);

  const std::vector<SqueezeRecord>& Records() const { return m_records; }
  LONG TotalWidth() const { return m_total; }
  LONG RoomA() const { return m_roomA; }
  LONG RoomB() const { return m_roomB; }
  LONG SqueezeCount() const { return m_squeezes; }
  size_t Snapshots() const { return m_snapshots.size(); }

 private:
  struct Snapshot {
    LONG amount;
    std::vector<SqueezeRecord> records;
  };
  void BuildRecords(const std::vector<LONG>& minimumWidths);
  void Classify();
  void AddRecord(const SqueezeRecord& record);
  void WriteBack(const std::vector<SqueezeRecord>& records);
  bool IsCategoryA(LONG ch) const;

  IQLineBreakCharSets* m_sets;  // not counted
  LineRecord* m_line = nullptr;
  std::vector<SqueezeRecord> m_records;
  std::vector<size_t> m_listA, m_listB;
  std::deque<Snapshot> m_snapshots;
  LONG m_total = 0, m_roomA = 0, m_roomB = 0;
  LONG m_lastKind = 0, m_lastChar = 0, m_squeezedKind = 0, m_squeezes = 0;
};

// Pads a stretch of Western text that East Asian text follows by what the
// paragraph metrics ask for (space before on the stretch's first character,
// space after on its last); answers the width added.
LONG AddInterScriptSpace(LONG nextKind, IQDocGrid* metrics, LineRecord* line);

}  // namespace textengine
