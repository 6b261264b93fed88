#pragma once

// The BIFF8 record cursor: walks the 4-byte record headers of a stream, keeps
// the current record's data offset and its bytes still unread, and offers
// reads and skips that cross into following CONTINUE records.
//
// Invariants:
//  1. dataPos is -1 exactly when there is no current record; left is then 0.
//  2. left never exceeds length: every read inside a record is bounded by it,
//     so no read of the cursor runs past the record it stands in unless it
//     has entered the next CONTINUE record on purpose.
//  3. The cursor does not own the stream; the holder slot does.

#include <string>

#include "platform/base/hresult.h"
#include "platform/base/types.h"
#include "platform/storage/storage.h"

namespace biff {

inline constexpr WORD kRecordContinue = 0x003C;

// What the cursor throws when a read cannot be completed: a value that runs
// past its record without a CONTINUE after it, a failed seek, a short chunk.
struct BiffFailure {
  HRESULT code = E_FAIL;
};

class BiffRecordReader {
 public:
  BiffRecordReader() = default;
  explicit BiffRecordReader(IStream** holder) : m_holder(holder) {}

  // Forgets the current record and the budget; the holder stays.
  void Reset();
  // Moves to the next record; false at the end of the stream, on a partial
  // header or when the budget is spent.
  bool NextRecord();
  // Reads min(count, left) bytes of the current record.
  void ReadRecordBytes(void* buffer, UINT count, UINT* read = nullptr);
  // Reads exactly count bytes; a short read throws BiffFailure.
  void ReadRecordExact(void* buffer, UINT count);
  // Reads count bytes, entering CONTINUE records as needed; throws otherwise.
  void ReadRecordBytesContinued(void* buffer, UINT count);
  // Skips data bytes, entering CONTINUE records; a negative count seeks back.
  void SkipRecordBytes(LONG count);
  // Seeks by count from the current position; left is the caller's to adjust.
  void SeekRecordRelative(LONG count);
  // The header after the current record, without moving.
  bool PeekNextHeader(BYTE header[4]);

  bool StreamReadOk(void* buffer, ULONG count, ULONG* read = nullptr);
  bool StreamSeekTo(DWORD offset);
  // The low 32 bits of the position, or -1.
  LONG StreamTell();

  WORD id() const { return m_id; }
  WORD length() const { return m_length; }
  LONG dataPos() const { return m_dataPos; }
  LONG left() const { return m_left; }
  DWORD budget() const { return m_budget; }
  IStream* stream() const { return m_holder != nullptr ? *m_holder : nullptr; }
  void setHolder(IStream** holder) { m_holder = holder; }

 private:
  bool readHeader();
  // Leaves the current record at its end; false when the budget is spent or
  // the seek fails.
  bool leaveRecord();
  // Enters the record after the current one when it is a CONTINUE record.
  bool enterContinue();

  WORD m_id = 0;
  WORD m_length = 0;
  IStream** m_holder = nullptr;
  LONG m_dataPos = -1;
  DWORD m_budget = 0xFFFFFFFF;
  LONG m_left = 0;
};

// Appends the characters of a BIFF8 unicode string whose character count and
// option byte the caller has read (bit 0 16-bit characters, bit 2 extension
// block, bit 3 rich-text runs). Each continuation record repeats an option
// byte that sets the width of its piece. 8-bit characters are the UTF-16 units
// of the same value. S_OK or E_FAIL; what was read stays in out.
HRESULT ReadBiffUnicodeString(BiffRecordReader& reader, std::u16string& out, UINT cch, BYTE option);

}  // namespace biff
