#pragma once

// Critical sections (recursive, as on the original platform), interlocked
// counters, tick counts and the thread and process ids.

#include <pthread.h>

#include "platform/base/types.h"

struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

QZ_EXPORT void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
QZ_EXPORT BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
QZ_EXPORT void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
QZ_EXPORT BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
QZ_EXPORT void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
QZ_EXPORT void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

// Milliseconds since an arbitrary start; the 32-bit form wraps after 49.7 days.
QZ_EXPORT DWORD GetTickCount();
QZ_EXPORT ULONGLONG GetTickCount64();
QZ_EXPORT BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
QZ_EXPORT BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);
QZ_EXPORT void Sleep(DWORD dwMilliseconds);
QZ_EXPORT DWORD GetCurrentThreadId();
QZ_EXPORT DWORD GetCurrentProcessId();
QZ_EXPORT void GetLocalTime(SYSTEMTIME* lpSystemTime);
QZ_EXPORT void GetSystemTime(SYSTEMTIME* lpSystemTime);
QZ_EXPORT void GetSystemTimeAsFileTime(FILETIME* lpSystemTimeAsFileTime);

// Interlocked operations return the new value (Exchange and CompareExchange
// the previous one), with full barriers.
inline LONG InterlockedIncrement(LONG volatile* p) { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedDecrement(LONG volatile* p) { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchange(LONG volatile* p, LONG v) { return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchangeAdd(LONG volatile* p, LONG v) { return __atomic_fetch_add(p, v, __ATOMIC_SEQ_CST); }
inline LONG InterlockedCompareExchange(LONG volatile* p, LONG exchange, LONG comparand) {
  __atomic_compare_exchange_n(p, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}
inline void* InterlockedCompareExchangePointer(void* volatile* p, void* exchange, void* comparand) {
  __atomic_compare_exchange_n(p, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}
inline void* InterlockedExchangePointer(void* volatile* p, void* v) { return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST); }

namespace platform {

// Holds a critical section for the scope.
class CriticalSectionLock {
 public:
  explicit CriticalSectionLock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
  ~CriticalSectionLock() { LeaveCriticalSection(&m_cs); }
  CriticalSectionLock(const CriticalSectionLock&) = delete;
  CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

 private:
  CRITICAL_SECTION& m_cs;
};

}  // namespace platform
