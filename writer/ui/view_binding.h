#pragma once

// The view pointers every tool and the view-event sink keep: borrowed (no
// references held), valid while the view lives. Also the small routes from
// a view to the application's components and the automation objects.

#include "office/uil.h"
#include "writer/application.h"
#include "writer/components.h"
#include "writer/ui/command_dispatcher.h"
#include "writer/ranges.h"
#include "writer/view.h"

// {4DA08898-0D0E-4325-B8CF-592D0B5D725E}: the handler face of the tools (the
// office module's IQHookMsgHandler table: its OnMessage slot is the
// notification, its OnEvent slot the property exchange).
inline constexpr IID IID_IQUilHandler = {0x4DA08898, 0x0D0E, 0x4325, {0xB8, 0xCF, 0x59, 0x2D, 0x0B, 0x5D, 0x72, 0x5E}};
// {CD14155B-E7D4-4A59-B82E-25B90B952793}: a tool invoked through the hit-id
// registry.
inline constexpr IID IID_IQUilTool = {0xCD14155B, 0xE7D4, 0x4A59, {0xB8, 0x2E, 0x25, 0xB9, 0x0B, 0x95, 0x27, 0x93}};
// {00010010-0000-4583-A6CE-16D4FC87A9A8}: the rulers' command group.
inline constexpr GUID QAL_RULER = {0x00010010, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};
// {00040003-0000-4583-A6CE-16D4FC87A9A8}: cut, copy, paste, select all, clear.
inline constexpr GUID QAL_LOCAL_HOTKEYS = {
    0x00040003, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};


// Mouse event codes (low 16 bits) and buttons (high 16 bits).
inline constexpr DWORD VIEW_MOUSE_DOWN = 257;
inline constexpr DWORD VIEW_MOUSE_UP = 258;
inline constexpr DWORD VIEW_MOUSE_MOVE = 259;
inline constexpr DWORD VIEW_MOUSE_DOUBLE_CLICK = 261;
inline constexpr DWORD VIEW_WHEEL_DOWN = 264;
inline constexpr DWORD VIEW_WHEEL_UP = 265;
inline constexpr DWORD VIEW_RIGHT_DOWN = 0x10101;
inline constexpr DWORD VIEW_RIGHT_UP = 0x10102;
inline constexpr DWORD VIEW_KEY_DOWN = 513;
inline constexpr DWORD VIEW_KEY_UP = 514;
// Shift-state bits.
inline constexpr DWORD VIEW_SHIFT = 1;
inline constexpr DWORD VIEW_ALT = 2;
inline constexpr DWORD VIEW_CTRL = 4;
inline constexpr DWORD VIEW_BUTTONS = 8 | 16 | 32;

// A hit id as the registry's classifiers give it: the id and the extra word.
struct QUilHitId {
  DWORD id;
  DWORD extra;
};

struct ViewBinding {
  IQUilControl* control = nullptr;
  IQView* view = nullptr;
  IShellControlHost* shellControl = nullptr;
  IUnknown* application = nullptr;
  IQVynDocument* document = nullptr;
  IQView* main = nullptr;  // the view asked for IID_IQAppEvents
  IDispatch* selection = nullptr;
  IQVynSelection* vynSelection = nullptr;
  IQViewGeometry* geometry = nullptr;

  // Fills every pointer from the control's host; the result of the last
  // request (the geometry), or the failure to reach the view.
  HRESULT bind(IQUilControl* uilControl);
  // Fills every pointer except the control from a view.
  HRESULT bindView(IQView* coreView);
};

// The application's component at index asked for iid, with a reference.
HRESULT GetAppComponent(IUnknown* application, LONG index, REFIID iid, void** component);

// Whether the span (position, length) of the document holds an item of the
// kind (5 a hyperlink, 4 a field, 1 a comment); a missing component finds
// nothing. object (may be null) receives the hyperlinks of a found link.
bool SpanHolds(IUnknown* application, IQVynDocument* document, LONG position, LONG length, LONG kind,
               IUnknown** object = nullptr);

// The hit-id registry (service 0) of a control, with a reference.
HRESULT GetHitRegistry(IQUilControl* control, IQUilHandlerTable** registry);
