#include "platform/crypto/crypto_objects.h"

#include <string.h>

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/base/error.h"

namespace platform::crypto {
namespace {

std::mutex g_mutex;
std::unordered_map<ULONG_PTR, Object*>& table() {
  static auto* objects = new std::unordered_map<ULONG_PTR, Object*>;
  return *objects;
}
std::atomic<long> g_live{0};

const ProviderInfo kProviders[] = {
    {u"Microsoft Base Cryptographic Provider v1.0", 40, 40, 56},
    {u"Microsoft Enhanced Cryptographic Provider v1.0", 128, 40, 128},
    {u"Microsoft Strong Cryptographic Provider", 128, 40, 128},
};

}  // namespace

const ProviderInfo* providers(size_t* count) {
  *count = sizeof(kProviders) / sizeof(kProviders[0]);
  return kProviders;
}

// The list names what the document encryption looks for; MD5 hashes are made
// all the same but not listed.
AlgorithmInfo algorithm(const ProviderInfo& provider, size_t index, bool* exists) {
  *exists = true;
  switch (index) {
    case 0:
      return {CALG_RC4, provider.rc4DefaultBits, provider.rc4MinBits, provider.rc4MaxBits, "RC4",
              "RSA Data Security's RC4"};
    case 1: return {CALG_SHA1, 160, 160, 160, "SHA-1", "Secure Hash Algorithm (SHA-1)"};
    default: *exists = false; return {};
  }
}

Object::Object(Kind k) : kind(k) { ++g_live; }
Object::~Object() { --g_live; }

void HashObject::update(const BYTE* data, size_t length) {
  if (algorithm == CALG_MD5)
    md5_update(&state.md5, length, data);
  else
    sha1_update(&state.sha1, length, data);
}

void HashObject::finish() {
  if (finished) return;
  if (algorithm == CALG_MD5)
    md5_digest(&state.md5, MD5_DIGEST_SIZE, value);
  else
    sha1_digest(&state.sha1, SHA1_DIGEST_SIZE, value);
  finished = true;
}

// Hash states and digests may hold what the password became: wipe them.
HashObject::~HashObject() {
  explicit_bzero(&state, sizeof(state));
  explicit_bzero(value, sizeof(value));
}

KeyObject::~KeyObject() {
  explicit_bzero(&initial, sizeof(initial));
  explicit_bzero(&current, sizeof(current));
}

ULONG_PTR registerObject(Object* object) {
  std::lock_guard lock(g_mutex);
  auto handle = reinterpret_cast<ULONG_PTR>(object);
  table()[handle] = object;
  return handle;
}

Object* lookup(ULONG_PTR handle, Kind kind) {
  std::lock_guard lock(g_mutex);
  auto it = table().find(handle);
  return it != table().end() && it->second->kind == kind ? it->second : nullptr;
}

bool destroy(ULONG_PTR handle, Kind kind) {
  Object* object = nullptr;
  {
    std::lock_guard lock(g_mutex);
    auto it = table().find(handle);
    if (it == table().end() || it->second->kind != kind) return false;
    object = it->second;
    table().erase(it);
  }
  delete object;
  return true;
}

BOOL fail(HRESULT hr) {
  SetLastError(static_cast<DWORD>(hr));
  return FALSE;
}

BOOL failWin32(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace platform::crypto

namespace platform {
long liveCryptoObjects() { return crypto::g_live.load(); }
}  // namespace platform
