#pragma once

// Little-endian fields of the records kept in counted buffers.

#include "platform/base/types.h"

namespace vyn {

inline WORD readLe16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD readLe24(const BYTE* p) { return p[0] | (p[1] << 8) | (static_cast<DWORD>(p[2]) << 16); }
inline DWORD readLe32(const BYTE* p) { return readLe24(p) | (static_cast<DWORD>(p[3]) << 24); }
inline void writeLe16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}
inline void writeLe24(BYTE* p, DWORD v) {
  writeLe16(p, static_cast<WORD>(v));
  p[2] = static_cast<BYTE>(v >> 16);
}
inline void writeLe32(BYTE* p, DWORD v) {
  writeLe24(p, v);
  p[3] = static_cast<BYTE>(v >> 24);
}

}  // namespace vyn
