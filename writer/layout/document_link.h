#pragma once

// What the render host and the render iterator need of the word-processor
// core: document services, sections and the document's change hub. Only
// document_link.cpp includes the core's declarations; the rest of the
// library goes through these functions.

#include "office/attr_bag.h"
#include "platform/base/guid.h"
#include "platform/base/unknown.h"
#include "text/store.h"

struct IQVynDocument;
struct IQVynSections;
struct IQVynDocEventHub;

namespace vynlayout {

// QueryDocumentService; E_POINTER without a document.
HRESULT documentService(IQVynDocument* document, REFIID iid, void** out);

// The document's sections (IID_IQVynSections); the reference helpers.
const IID& sectionsId();
void holdSections(IQVynSections* sections);
void dropSections(IQVynSections* sections);

// The index of the section holding position; false when none does (no
// sections, or a position outside the main text).
bool sectionAt(IQVynSections* sections, LONG position, LONG* index);
// The section's property bag with a reference, or null.
QAttrBag* sectionBag(IQVynSections* sections, LONG index);

// Told of the insertions and deletions the hub fires, as (position, count).
class EditFollower {
 public:
  virtual void textInserted(LONG position, LONG count) = 0;
  virtual void textDeleted(LONG position, LONG count) = 0;

 protected:
  ~EditFollower() = default;
};

// The listener face of an object that follows edits: QueryInterface, AddRef
// and Release go to the owner; insertions and deletions to the follower.
class ChangeListenerFace;
ChangeListenerFace* createListenerFace(IUnknown* owner, EditFollower* follower);
void destroyListenerFace(ChangeListenerFace* face);
// The face as the interface pointer handed out for IID_IQTextChangeListener.
void* listenerInterface(ChangeListenerFace* face);
const IID& changeListenerId();

// AddListener with the mask; RemoveListener. Both need a hub.
HRESULT addChangeListener(IQVynDocEventHub* hub, DWORD mask, ChangeListenerFace* face);
void removeChangeListener(IQVynDocEventHub* hub, ChangeListenerFace* face);

}  // namespace vynlayout
