#include "writer/ui/context_menu.h"

#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/named_command_bar.h"

using platform::ComPtr;

namespace {

const OLECHAR* byStory(LONG story, const OLECHAR* footnotes, const OLECHAR* endnotes, const OLECHAR* comments,
                       const OLECHAR* other) {
  if (story == 2) return footnotes;
  if (story == 3) return endnotes;
  if (story == 4 && comments) return comments;
  return other;
}

// The main range of the selection: start and end.
HRESULT selectionSpan(IQVynSelection* selection, LONG* start, LONG* end) {
  ComPtr<IQTextSelectionSet> set;
  HRESULT hr = selection->GetSelectionSet(set.put());
  if (FAILED(hr)) return hr;
  if (!set) return E_FAIL;
  IQTextSelectionList* main = set->GetFirst();
  if (!main) return E_FAIL;
  *start = main->GetStart();
  *end = main->GetEnd();
  return S_OK;
}

bool tableOfContentsField(IDispatch* selection) {
  ComPtr<IDispatch> fields;
  LONG count = 0;
  if (GetAutomationObject(selection, u"Fields", fields.put()) != S_OK ||
      FAILED(GetAutomationLong(fields.get(), u"Count", &count)))
    return false;
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IDispatch> field;
    LONG type = 0;
    if (FAILED(GetAutomationItem(fields.get(), AutomationLong(i), field.put())) ||
        FAILED(GetAutomationLong(field.get(), u"Type", &type)))
      continue;
    if (type == 13) return true;
  }
  return false;
}

}  // namespace

HRESULT ChooseContextMenu(IQVynDocument* document, IQVynSelection* selection, std::u16string* name) {
  name->clear();
  if (!selection) return E_POINTER;
  ComPtr<IUnknown> application;
  HRESULT hr = selection->GetOwner(application.put());
  if (FAILED(hr)) return hr;
  DWORD kind = 0;
  if (FAILED(hr = selection->GetSelectionMode(&kind))) return hr;
  if ((kind >> 16) != 3) return S_OK;
  switch (kind & 0xFFFF) {
    case 256:
      *name = u"Whole Table Popup Menu";
      return S_OK;
    case 257:
      *name = u"Table Cells Popup Menu";
      return S_OK;
    case 258:
      *name = u"Table Row Popup Menu";
      return S_OK;
    case 259:
      *name = u"Table Column Popup Menu";
      return S_OK;
    case 1024:
      *name = u"Text Popup Menu";
      return S_OK;
  }
  LONG start = 0, end = 0, story = 0;
  if (FAILED(hr = selectionSpan(selection, &start, &end))) return hr;
  ComPtr<IDispatch> automation;
  if (FAILED(hr = selection->GetAutomation(automation.put()))) return hr;
  if (FAILED(hr = GetAutomationLong(automation.get(), u"StoryType", &story))) return hr;
  IUnknown* app = application.get();
  if (SpanHolds(app, document, start, end - start, 5)) {
    if (story == 2 || story == 3 || story == 4) {
      *name = byStory(story, u"Footnotes Hyperlink Popup Menu", u"Endnotes Hyperlink Popup Menu",
                      u"Comment Hyperlink Popup Menu", nullptr);
      return S_OK;
    }
    if (FAILED(hr = selectionSpan(selection, &start, &end))) return hr;
    if (SpanHolds(app, document, start, end - start, 5) && tableOfContentsField(automation.get()))
      *name = u"Field Popup Menu";
    else
      *name = u"Hyperlink Popup Menu";
    return S_OK;
  }
  if (SpanHolds(app, document, start, end - start, 4)) {
    *name = byStory(story, u"Footnotes Field Popup Menu", u"Endnotes Field Popup Menu", u"Comment Field Popup Menu",
                    u"Field Popup Menu");
    return S_OK;
  }
  if (SpanHolds(app, document, start, end - start, 1)) {
    *name = u"Comment Popup Menu";
    return S_OK;
  }
  const DWORD low = kind & 0xFFFF;
  if (low == 4356 || low == 262) {
    *name = byStory(story, u"Footnotes Table Popup Menu", u"Endnotes Table Popup Menu", u"Comment Table Popup Menu",
                    u"Table Text Popup Menu");
    return S_OK;
  }
  if (story == 2 || story == 3) {
    *name = byStory(story, u"Footnotes Text Popup Menu", u"Endnotes Text Popup Menu", nullptr, nullptr);
    return S_OK;
  }
  LONG listType = 0;
  if (FAILED(hr = GetAutomationLong(automation.get(), u"ListType", &listType))) return hr;
  if (listType == 0)
    *name = u"Text Popup Menu";
  else if (listType == 2 || listType == 6)
    *name = u"Bulleted Popup Menu";
  else
    *name = u"Numbered Popup Menu";
  return S_OK;
}

HRESULT ShowNamedPopup(IQView* view, const std::u16string& name, const POINT* point) {
  if (!view) return E_POINTER;
  ComPtr<IDispatch> application;
  HRESULT hr = view->GetAutomationApplication(application.put());
  if (FAILED(hr)) return hr;
  ComPtr<IDispatch> bar;
  if (FAILED(hr = GetNamedCommandBar(application.get(), name.c_str(), bar.put()))) return hr;
  if (!bar) return E_FAIL;
  VARIANT at[2];
  VariantInit(&at[0]);
  VariantInit(&at[1]);
  if (point) {
    POINT client = *point;
    ComPtr<IQViewGeometry> geometry;
    if (SUCCEEDED(view->GetGeometry(geometry.put())) && geometry) geometry->DocumentToDevice(&client, 1);
    POINT screen = client;
    ComPtr<IShellControlHost> control;
    if (SUCCEEDED(view->GetHostControl(control.put())) && control) control->ClientToScreen(&client, &screen);
    at[0] = AutomationLong(screen.x);
    at[1] = AutomationLong(screen.y);
  }
  return CallAutomationMethod(bar.get(), u"ShowPopup", at, 2, nullptr, nullptr, 0, nullptr);
}

HRESULT ShowContextMenu(const ViewBinding& view, const POINT* point) {
  std::u16string name;
  ChooseContextMenu(view.document, view.vynSelection, &name);
  POINT below{};
  if (!point && view.selection && view.main) {
    LONG start = 0;
    QCharacterBox box{};
    if (SUCCEEDED(GetAutomationLong(view.selection, u"Start", &start)) &&
        SUCCEEDED(view.main->GetCharacterBox(start, -1, VYN_BOX_BEFORE, &box))) {
      below = POINT{box.x, box.y + box.height};
      point = &below;
    }
  }
  return ShowNamedPopup(view.view, name, point);
}
