#pragma once

// Turning a formula's raw result into what a cell holds: the result converter
// (one value, by a policy) and the array-result accessor (one value per cell
// of an array formula's range). Both read cells through the book's
// calculation context and live on the caller's stack.

#include "nyxalgo.h"
#include "sheet/core.h"

namespace nyxcore {

// Policy bits 4 and 5.
inline constexpr DWORD kResultEmptyAsZero = 0x00;
inline constexpr DWORD kResultKeepEmpty = 0x10;
inline constexpr DWORD kResultKeepReferences = 0x20;
inline constexpr DWORD kResultEmptyAsFalse = 0x30;

class ResultConverter {
 public:
  ResultConverter(INYX_BookCalcContext* context, DWORD policy) : m_context(context), m_policy(policy & 0x30) {}
  // Consumes raw; the value returned (null for empty) belongs to the caller.
  ExecToken* Convert(ExecToken* raw, const NYXHostPosition& position);

 private:
  ExecToken* convert(ExecToken* raw, const NYXHostPosition& position);
  ExecToken* intersect(ExecToken* raw, const NYXHostPosition& position);
  ExecToken* cellValue(INT book, INT sheet, INT row, INT column);

  INYX_BookCalcContext* m_context;
  DWORD m_policy;
};

class ArrayResultAccessor {
 public:
  explicit ArrayResultAccessor(INYX_BookCalcContext* context);
  ~ArrayResultAccessor();
  ArrayResultAccessor(const ArrayResultAccessor&) = delete;
  ArrayResultAccessor& operator=(const ArrayResultAccessor&) = delete;

  // The source stays the caller's (a matrix or value token is borrowed).
  void SetSource(ExecToken* source);
  // Borrowed: the accessor's, the source's or the context's token.
  ExecToken* GetElement(INT column, INT row);
  INT mode() const { return m_mode; }

  enum Mode : INT { kMatrix = 0, kArea = 1, kSingle = 2 };

 private:
  ExecToken* cellOrZero(INT sheet, INT row, INT column);

  INYX_BookCalcContext* m_context;
  INT m_mode = kSingle;
  INT m_columns = 0;
  INT m_rows = 0;
  ExecToken* m_value = nullptr;
  INT m_book = 0, m_firstSheet = 0, m_lastSheet = 0, m_firstRow = 0, m_lastRow = 0, m_firstColumn = 0,
      m_lastColumn = 0;
  ExecToken* m_zero;
  ExecToken* m_na;
  ExecToken* m_ref;
};

}  // namespace nyxcore
