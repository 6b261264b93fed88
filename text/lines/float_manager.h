#pragma once

// The floating-object manager of one or more columns and its float list.
// The manager places each object by its alignment inside a page-like
// geometry, keeps it clear of the other objects and inside its page or
// column group, and answers which text a placed or removed object displaces.
// The list holds the placed objects ("entries") and objects registered
// directly by nested columns, and paints and hit-tests them in stacking order.
//
// Invariants:
//  1. An own entry holds one reference on its object; a mirrored entry (an
//     object another manager placed) and a registered object hold none.
//  2. Paint and hit order sort both arrays stably by stacking key, so equal
//     keys keep their insertion order from paint to paint.
//  3. A manager knows its attached columns only while they live: a column
//     leaves the manager it holds when it is set up again or destroyed.

#include <vector>

#include "float_alignment.h"
#include "wrap_bands.h"

struct LinePainter;

namespace textengine {

class FloatManager;

struct FloatEntry {
  LONG x, y, width, height;
  IQFloatingObject* object;
  LinePainter* column;
  bool own;
  LONG anchor;
  FloatLayoutRecord record;
};

class FloatList final : public IQFloatList {
 public:
  FloatList();
  ~FloatList();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  LONG STDMETHODCALLTYPE GetEntryCount() override;
  HRESULT STDMETHODCALLTYPE GetEntry(LONG index, FloatEntryInfo* out) override;
  HRESULT STDMETHODCALLTYPE Paint(void* graphics, LONG x, LONG y, LONG layer, void* paintContext) override;
  LONG STDMETHODCALLTYPE QueryPoint(LONG x, LONG y, LONG mode, PointKindAnswer* answer) override;
  LONG STDMETHODCALLTYPE PositionFromPoint(LONG mode, LONG x, LONG y, LONG flags, PointAnswer* answer) override;
  LONG STDMETHODCALLTYPE CaretFromPosition(LONG position, LONG flags, CaretRecord* record) override;
  LONG STDMETHODCALLTYPE GetObjectCount() override;
  HRESULT STDMETHODCALLTYPE GetObject(LONG index, IQFloatingObject** out) override;
  HRESULT STDMETHODCALLTYPE AddObject(IQFloatingObject* object) override;
  LONG STDMETHODCALLTYPE RemoveObject(IQFloatingObject* object) override;

  std::vector<FloatEntry> entries;
  std::vector<IQFloatingObject*> objects;  // not counted

  // Frees entry i (releasing an own entry's object).
  void EraseEntry(size_t i);
  // Adds an entry that stands for an object another manager placed.
  void AddMirror(IQFloatingObject* object, LinePainter* column, LONG x, LONG y, const FloatLayoutRecord& record);

 private:
  void SortByStacking();
  // Tries the objects in hit order; `hit` asks one object at a local point.
  template <typename Hit>
  LONG HitTest(LONG x, LONG y, bool (*takesPart)(IQFloatingObject*, const FloatLayoutRecord&, LONG), LONG arg,
               Hit&& hit);
  LONG m_count = 1;
};

// Tells the owner of a page to lay out again from a position; the render
// engine installs it. Null: nobody is told.
using InvalidateHook = void (*)(StreamPage* page, LONG position);
void SetInvalidateHook(InvalidateHook hook);
// Text from `position` on must be laid out again because a floating object
// that displaced it went away.
void ReportDisplacedText(StreamPage* page, LONG position);

class FloatManager final : public IQFloatManager {
 public:
  explicit FloatManager(const FloatGeometry& geometry);
  ~FloatManager();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE AttachColumn(LinePainter* column) override;
  HRESULT STDMETHODCALLTYPE AddObjectsOf(IQFloatList* list) override;
  HRESULT STDMETHODCALLTYPE GetFloatList(IQFloatList** out) override;
  HRESULT STDMETHODCALLTYPE DropStrays() override;
  HRESULT STDMETHODCALLTYPE SetGeometry(const LONG geometry[11]) override;
  HRESULT STDMETHODCALLTYPE GetGeometry(LONG geometry[11]) override;
  HRESULT STDMETHODCALLTYPE SetRegistry(IQFloatManager* outer) override;
  HRESULT STDMETHODCALLTYPE SetListener(IQFloatManager* listener) override;

  // Places `object` (anchored by record.anchor) for `column`, or moves entry
  // `index` when it is not -1 (answer 1). `displaced` receives the first text
  // position the object displaces, -1 for none.
  LONG Place(IQFloatingObject* object, LinePainter* column, const FloatLayoutRecord& record, LONG hintX, LONG hintY,
             LONG index, LONG* outX, LONG* outY, LONG* displaced);
  LONG IsPlaced(LONG kind, LONG anchor, LONG* index);
  void RemoveKindInRange(LONG start, LONG end, LONG kind, LONG* displaced);
  void RemoveFramesFrom(LONG position, LinePainter* column, LONG* displaced);
  // kind 0: any kind; column null: any column.
  void RemoveFrom(LONG position, LinePainter* column, LONG kind, LONG* displaced);
  void MoveObjects(LinePainter* column, LONG dx, LONG dy);
  LONG FirstDisplaced(LONG wrapType, const WrapRect& rect, bool firstLineRule);
  LONG FramesOverlapping(LONG wrapType, const WrapRect& rect, const IQFloatingObject* except);
  // The rectangle text wraps around for an entry placed at (x, y).
  WrapRect WrapRectangle(IQFloatingObject* object, const FloatLayoutRecord& record, LinePainter* column, LONG x,
                         LONG y);
  void DetachColumn(LinePainter* column);

  FloatList* List() const { return m_list; }
  const FloatGeometry& Geometry() const { return m_geometry; }
  const std::vector<LinePainter*>& Columns() const { return m_columns; }

 private:
  void Position(IQFloatingObject* object, LinePainter* column, const FloatLayoutRecord& record, LONG hintX,
                LONG hintY, LONG* x, LONG* y);
  void AvoidOverlap(IQFloatingObject* object, const FloatLayoutRecord& record, LONG width, LONG height, LONG hintX,
                    LONG* x, LONG* y);
  void KeepInside(const FloatLayoutRecord& record, LinePainter* column, LONG width, LONG height, LONG* x, LONG* y);
  template <typename Match>
  void Remove(Match&& match, LONG* displaced);
  void Unregister(IQFloatingObject* object);
  void InvalidateOuter(LONG position);

  LONG m_count = 1;
  FloatGeometry m_geometry;
  std::vector<LinePainter*> m_columns;
  FloatList* m_list;
  FloatManager* m_registry = nullptr;  // not counted
  FloatManager* m_listener = nullptr;  // not counted
};

// A manager of the engine's own (count 1).
FloatManager* CreateFloatManager(const FloatGeometry& geometry);
// The engine's manager behind an interface pointer, or null for a foreign one.
FloatManager* AsFloatManager(IQFloatManager* manager);
// Live managers and lists (for tests).
LONG LiveFloatObjects();

}  // namespace textengine
