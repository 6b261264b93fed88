#pragma once

// Stand-ins for the word-processor core in the layout tests: a document
// answering a fixed set of services, sections over fixed ranges and a
// change hub that fires what a test tells it. They are built where the
// core's declarations are seen (document_fakes.cpp); the tests reach them
// through these functions only.

#include <utility>
#include <vector>

#include "office/attr_bag.h"
#include "platform/base/guid.h"
#include "platform/base/unknown.h"

struct IQVynDocument;
struct IQVynSections;
struct IQVynDocEventHub;

namespace vynlayout::test {

// A document whose QueryDocumentService answers each listed service (with a
// reference) and E_NOINTERFACE for any other. The services are referenced.
IQVynDocument* makeFakeDocument(const std::vector<std::pair<IID, IUnknown*>>& services);
ULONG releaseDocument(IQVynDocument* document);

// Sections over (start, length) ranges, each with its bag (referenced).
// FindSectionAt answers S_FALSE and 0 for a position in none.
IQVynSections* makeFakeSections(const std::vector<std::pair<LONG, LONG>>& ranges, const std::vector<QAttrBag*>& bags);
IUnknown* sectionsUnknown(IQVynSections* sections);
ULONG releaseSections(IQVynSections* sections);
const IID& sectionsIid();

// A hub that keeps its listeners and fires insertions and deletions to
// those whose mask asks for them.
IQVynDocEventHub* makeFakeHub();
void fireInsert(IQVynDocEventHub* hub, LONG position, LONG count);
void fireDelete(IQVynDocEventHub* hub, LONG position, LONG count);
size_t listenerCount(IQVynDocEventHub* hub);
DWORD lastListenerMask(IQVynDocEventHub* hub);
ULONG releaseHub(IQVynDocEventHub* hub);

}  // namespace vynlayout::test
