#pragma once

// The objects behind the crypto handles and the table that validates them:
// a handle is the address of a live object of the expected kind, or it is
// refused. Destroying an object wipes it before freeing it.

#include <nettle/arcfour.h>
#include <nettle/md5.h>
#include <nettle/sha1.h>

#include <string>

#include "platform/crypto/crypto.h"

namespace platform::crypto {

struct AlgorithmInfo {
  ALG_ID id;
  DWORD defaultBits, minBits, maxBits;
  const char* name;
  const char* longName;
};

struct ProviderInfo {
  const char16_t* name;
  DWORD rc4DefaultBits, rc4MinBits, rc4MaxBits;
};

// The providers in enumeration order.
const ProviderInfo* providers(size_t* count);
// The algorithms a provider lists, in PP_ENUMALGS_EX order.
AlgorithmInfo algorithm(const ProviderInfo& provider, size_t index, bool* exists);

enum class Kind { Provider, Hash, Key };

struct Object {
  explicit Object(Kind k);
  virtual ~Object();
  Kind kind;
};

struct ProviderContext : Object {
  ProviderContext() : Object(Kind::Provider) {}
  const ProviderInfo* info = nullptr;
  std::string container;  // empty for a verify context
  size_t nextAlgorithm = 0;
};

struct HashObject : Object {
  HashObject() : Object(Kind::Hash) {}
  ~HashObject() override;
  ALG_ID algorithm = 0;
  const ProviderInfo* provider = nullptr;
  bool finished = false;
  union {
    md5_ctx md5;
    sha1_ctx sha1;
  } state;
  BYTE value[SHA1_DIGEST_SIZE] = {};
  DWORD size() const { return algorithm == CALG_MD5 ? MD5_DIGEST_SIZE : SHA1_DIGEST_SIZE; }
  void update(const BYTE* data, size_t length);
  void finish();
};

struct KeyObject : Object {
  KeyObject() : Object(Kind::Key) {}
  ~KeyObject() override;
  arcfour_ctx initial;
  arcfour_ctx current;
};

// Registers a new object and returns its handle.
ULONG_PTR registerObject(Object* object);
// The live object of that kind behind a handle, or null.
Object* lookup(ULONG_PTR handle, Kind kind);
// Unregisters and deletes; false for a handle that is not live of that kind.
bool destroy(ULONG_PTR handle, Kind kind);

// Sets the last error to an HRESULT and answers FALSE.
BOOL fail(HRESULT hr);
BOOL failWin32(DWORD error);

}  // namespace platform::crypto
