#pragma once

// Reading and writing token fields by byte offset. Bodies start at offset 4,
// so 8-byte fields (doubles, pointers) are never reached through a cast.

#include <cstring>

#include "nyxalgo.h"

namespace nyxalgo {

template <class T>
inline T readField(const ExecToken* token, std::size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(token) + offset, sizeof value);
  return value;
}

template <class T>
inline void writeField(ExecToken* token, std::size_t offset, T value) {
  std::memcpy(reinterpret_cast<unsigned char*>(token) + offset, &value, sizeof value);
}

inline DWORD majorType(const ExecToken* token) { return token->header & kTokenTypeMask; }
inline bool isType(const ExecToken* token, DWORD type) { return majorType(token) == type; }

inline ExecToken* vectorElement(const ExecToken* token, LONG index) {
  return readField<ExecToken*>(token, kVectorElements + static_cast<std::size_t>(index) * sizeof(void*));
}
inline void setVectorElement(ExecToken* token, LONG index, ExecToken* element) {
  writeField(token, kVectorElements + static_cast<std::size_t>(index) * sizeof(void*), element);
}
inline ExecToken* matrixElement(const ExecToken* token, std::size_t index) {
  return readField<ExecToken*>(token, kMatrixElements + index * sizeof(void*));
}
inline void setMatrixElement(ExecToken* token, std::size_t index, ExecToken* element) {
  writeField(token, kMatrixElements + index * sizeof(void*), element);
}

// Byte size of a token of a fixed-size kind, 0 for vector, matrix and the
// empty or unused types.
std::size_t fixedTokenBytes(DWORD type);

}  // namespace nyxalgo
