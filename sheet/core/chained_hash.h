#pragma once

// The one hash map of the core (styles, number formats, format and font pool
// indexes).
//
// Invariants:
//  1. Buckets are single-linked chains; a new node goes to the head of its
//     chain.
//  2. The table starts with 193 buckets. Before an insertion it grows to the
//     smallest prime of kBucketPrimes not below the new element count, when
//     that is more than the current bucket count; growing relinks each node,
//     bucket by bucket, to the head of its new chain.
//  3. Enumeration follows bucket order, then chain order.
// Traits give `static DWORD hash(const Key&)`, `static const Key& keyOf(const
// Value&)` and `static bool equal(const Key&, const Key&)`.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/base/types.h"

namespace nyxcore {

inline constexpr DWORD kBucketPrimes[] = {
    53u,       97u,       193u,       389u,       769u,       1543u,      3079u,      6151u,
    12289u,    24593u,    49157u,    98317u,    196613u,    393241u,    786433u,    1572869u,
    3145739u,  6291469u,  12582917u,  25165843u,  50331653u,  100663319u, 201326611u, 402653189u,
    805306457u, 1610612741u, 3221225473u, 4294967291u};
inline constexpr DWORD kInitialBuckets = 193;

template <class Key, class Value, class Traits>
class ChainedHash {
 public:
  struct Node {
    Node* next;
    Value value;
  };

  ChainedHash() : m_buckets(kInitialBuckets, nullptr) {}
  ~ChainedHash() { clear(); }
  ChainedHash(const ChainedHash&) = delete;
  ChainedHash& operator=(const ChainedHash&) = delete;

  std::size_t size() const { return m_count; }
  std::size_t bucketCount() const { return m_buckets.size(); }
  std::size_t bucketOf(const Key& key) const { return Traits::hash(key) % m_buckets.size(); }

  Node* find(const Key& key) const {
    for (Node* n = m_buckets[bucketOf(key)]; n != nullptr; n = n->next)
      if (Traits::equal(Traits::keyOf(n->value), key)) return n;
    return nullptr;
  }

  // Inserts without looking for an equal key first (invariant 2 first).
  Node* insert(Value value) {
    growFor(m_count + 1);
    Node* node = new Node{nullptr, std::move(value)};
    std::size_t b = bucketOf(Traits::keyOf(node->value));
    node->next = m_buckets[b];
    m_buckets[b] = node;
    ++m_count;
    return node;
  }

  // Removes this node (found by identity); false when it is not in the table.
  bool unlink(Node* node) {
    Node** link = &m_buckets[bucketOf(Traits::keyOf(node->value))];
    for (; *link != nullptr; link = &(*link)->next) {
      if (*link == node) {
        *link = node->next;
        delete node;
        --m_count;
        return true;
      }
    }
    return false;
  }

  // Removes the node whose value is this very value (for pointer values: this
  // pointer, not an equal record); false when none is.
  bool unlinkValue(const Value& value) {
    Node** link = &m_buckets[bucketOf(Traits::keyOf(value))];
    for (; *link != nullptr; link = &(*link)->next) {
      if ((*link)->value == value) {
        Node* node = *link;
        *link = node->next;
        delete node;
        --m_count;
        return true;
      }
    }
    return false;
  }

  Node* first() const { return firstFrom(0); }
  Node* next(const Node* node) const {
    if (node->next != nullptr) return node->next;
    return firstFrom(bucketOf(Traits::keyOf(node->value)) + 1);
  }

  void clear() {
    for (Node*& head : m_buckets) {
      while (head != nullptr) {
        Node* next = head->next;
        delete head;
        head = next;
      }
    }
    m_count = 0;
  }

 private:
  Node* firstFrom(std::size_t bucket) const {
    for (; bucket < m_buckets.size(); ++bucket)
      if (m_buckets[bucket] != nullptr) return m_buckets[bucket];
    return nullptr;
  }

  void growFor(std::size_t count) {
    if (count <= m_buckets.size()) return;
    const DWORD* prime = std::lower_bound(std::begin(kBucketPrimes), std::end(kBucketPrimes), count);
    if (prime == std::end(kBucketPrimes) || *prime <= m_buckets.size()) return;
    std::vector<Node*> grown(*prime, nullptr);
    for (Node* head : m_buckets) {
      while (head != nullptr) {
        Node* next = head->next;
        std::size_t b = Traits::hash(Traits::keyOf(head->value)) % grown.size();
        head->next = grown[b];
        grown[b] = head;
        head = next;
      }
    }
    m_buckets.swap(grown);
  }

  std::vector<Node*> m_buckets;
  std::size_t m_count = 0;
};

// ASCII A-Z folding, the one caseless comparison of the core.
inline char16_t foldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

}  // namespace nyxcore
