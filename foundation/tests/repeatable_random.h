#pragma once

// A small repeatable generator for the randomized tests: the same seed gives
// the same cases on every machine, so a failure can be replayed.

#include <cstdint>

namespace qjv::testing {

class RepeatableRandom {
 public:
  explicit RepeatableRandom(uint32_t seed) : m_state(seed) {}

  uint32_t next() {
    m_state = m_state * 1103515245u + 12345u;
    return m_state >> 8;
  }

 private:
  uint32_t m_state;
};

}  // namespace qjv::testing
