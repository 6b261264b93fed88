#pragma once

// Dialog positions kept for the life of the process: a dialog that owns a
// TPosSizeKeeper reopens where, and as large as, it last closed. The
// keepers share one process-wide TPlaceHolder with one element per
// dialog name; nothing is written to disk.
//
// Invariants:
//   1. A name seen for the first time gets an all-zero element, which
//      never moves a dialog.
//   2. An element is searched from the end; names compare exactly.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace shell {

class TPlaceElement {
 public:
  std::u16string OwnerName;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  // Copies all five fields into dest; a missing destination raises
  // std::invalid_argument ("Assign Dest not Exists.").
  void AssignTo(TPlaceElement* dest) const;
  bool AllZero() const { return Left == 0 && Top == 0 && Width == 0 && Height == 0; }
};

class TPlaceHolder {
 public:
  // A loader gives elements until it reports none; a saver sees each
  // element when the holder goes. No part of the system sets them.
  using Loader = std::function<bool(TPlaceElement& element)>;
  using Saver = std::function<void(const TPlaceElement& element)>;
  explicit TPlaceHolder(Loader loader = nullptr, Saver saver = nullptr);
  ~TPlaceHolder();
  TPlaceElement* Find(const std::u16string& name);
  TPlaceElement& Add(const std::u16string& name);
  int Count() const { return static_cast<int>(m_elements.size()); }

 private:
  std::vector<std::unique_ptr<TPlaceElement>> m_elements;
  Saver m_saver;
};
TPlaceHolder& PlaceHolder();

// The form a keeper belongs to.
class KeeperOwner {
 public:
  virtual ~KeeperOwner() = default;
  virtual std::u16string Name() const = 0;
  virtual void GetBounds(int32_t& left, int32_t& top, int32_t& width, int32_t& height) const = 0;
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
};

class TPosSizeKeeper {
 public:
  // Made after the form's stored bounds are set: a remembered place
  // overrides the designed one.
  explicit TPosSizeKeeper(KeeperOwner& owner);
  // Records the owner's bounds when the owner announced its removal.
  ~TPosSizeKeeper();
  TPosSizeKeeper(const TPosSizeKeeper&) = delete;
  TPosSizeKeeper& operator=(const TPosSizeKeeper&) = delete;
  // The owner's removal notice, given before the keeper goes.
  void OwnerRemoving() { m_ownerLeaving = true; }
  const std::u16string& Key() const { return m_key; }
  int Tag = 0;

 private:
  KeeperOwner& m_owner;
  std::u16string m_key;
  bool m_ownerLeaving = false;
};

}  // namespace shell
