#pragma once

// Finding and inserting a list level's tab stop in a paragraph's tab stops.

#include "writer/model/formatting/tab_stop_list.h"

namespace vyn {

// The index of the stop at position, or -1 (also for a null list).
int FindTabStop(const TabStopList* list, SHORT position);
// out = list with a stop at position: an existing stop there takes the
// descriptor; a full list takes no stop past its last and drops its 64th
// for an earlier one. Without a list, out holds that one stop.
void InsertTabStop(const TabStopList* list, SHORT position, const TabDescriptor& descriptor, TabStopList* out);

}  // namespace vyn
