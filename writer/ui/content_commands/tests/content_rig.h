#pragma once

// Recording stand-ins for the objects the content commands drive: fields
// with their code and result ranges, comments with their scopes, and
// counted collections, all on top of the command rig.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "writer/ui/commands/tests/command_rig.h"

// Owns the automation fakes a test builds, so that they outlive the rig's
// handlers' calls and are freed together.
struct FakePool {
  FakeAutomation& make() { return objects.emplace_back(); }
  // A range from start to end.
  FakeAutomation& range(LONG start, LONG end) {
    FakeAutomation& r = make();
    r.longs = {{u"Start", start}, {u"End", end}};
    r.methods = {u"Select", u"Collapse"};
    return r;
  }
  // A counted collection over the given items.
  FakeAutomation& collection(std::vector<IDispatch*> items) {
    FakeAutomation& c = make();
    c.items = std::move(items);
    c.longs[u"Count"] = static_cast<LONG>(c.items.size());
    return c;
  }
  std::deque<FakeAutomation> objects;
};

// A field whose code starts one after its begin mark and whose result ends
// at the field's end.
struct FakeField {
  FakeField(FakePool& pool, LONG begin, LONG end, LONG type = 33)
      : object(pool.make()), code(pool.range(begin + 1, begin + 2)), result(pool.range(end - 1, end)) {
    object.objects[u"Code"] = &code;
    object.objects[u"Result"] = &result;
    object.longs[u"Type"] = type;
    object.longs[u"ShowCodes"] = 0;
    object.methods = {u"Update", u"Unlink", u"DoClick", u"Copy", u"Locked"};
  }
  FakeAutomation& object;
  FakeAutomation& code;
  FakeAutomation& result;
  size_t calls(const std::u16string& method) const { return object.callsOf(method).size(); }
};

inline std::vector<std::u16string> Steps(const CommandRig& rig) { return rig.tool.steps; }
