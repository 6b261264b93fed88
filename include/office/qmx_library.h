#pragma once

// The dual interfaces of the shared automation library "QMX": command bars
// and their controls, shapes and their formats, diagrams, scripts and
// document properties. Members are in slot order after IQmxDispObj (or
// IDispatch for the event interfaces); a get/put property takes two
// consecutive slots. Interfaces of the library travel as IDispatch,
// enumerations as LONG. Names that begin with an underscore in the library
// carry an "I" prefix (interfaces) or a trailing underscore (members).

#include "office/disp_obj.h"

namespace qmxlib {

// Collection
inline constexpr IID IID_Collection = {0x000C0301, 0xFFFE, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct Collection : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Index_(INT Index, VARIANT* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* value) = 0;

 protected:
  ~Collection() = default;
};

// _CommandBars
inline constexpr IID IID_ICommandBars = {0x000C0302, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct ICommandBars : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_ActionControl(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ActiveMenuBar(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT Name, VARIANT Position, VARIANT MenuBar, VARIANT Temporary, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayTooltips(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayTooltips(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayKeysInTooltips(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayKeysInTooltips(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindControl(VARIANT Type, VARIANT Id, VARIANT Tag, VARIANT Visible, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LargeButtons(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LargeButtons(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MenuAnimationStyle(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MenuAnimationStyle(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseFocus() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IdsString(INT ids, BSTR* pbstrName, INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TmcGetName(INT tmc, BSTR* pbstrName, INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AdaptiveMenus(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AdaptiveMenus(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindControls(VARIANT Type, VARIANT Id, VARIANT Tag, VARIANT Visible, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddEx(VARIANT TbidOrName, VARIANT Position, VARIANT MenuBar, VARIANT Temporary, VARIANT TbtrProtection, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayFonts(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayFonts(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisableCustomize(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisableCustomize(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisableAskAQuestionDropdown(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisableAskAQuestionDropdown(VARIANT_BOOL value) = 0;

 protected:
  ~ICommandBars() = default;
};

// CommandBarControl
inline constexpr IID IID_CommandBarControl = {0x000C0308, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct CommandBarControl : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_BeginGroup(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BeginGroup(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BuiltIn(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Caption(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Control(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Copy(VARIANT Bar, VARIANT Before, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete(VARIANT Temporary) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DescriptionText(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DescriptionText(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Execute() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Height(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HelpContextId(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HelpContextId(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HelpFile(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HelpFile(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Id(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Index(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_InstanceId(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Move(VARIANT Bar, VARIANT Before, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Left(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OLEUsage(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OLEUsage(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OnAction(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OnAction(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Parameter(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Parameter(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Priority(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Priority(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tag(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tag(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TooltipText(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TooltipText(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Top(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsPriorityDropped(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE OwnReserved1() = 0;
  virtual HRESULT STDMETHODCALLTYPE OwnReserved2() = 0;
  virtual HRESULT STDMETHODCALLTYPE OwnReserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE OwnReserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE OwnReserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;

 protected:
  ~CommandBarControl() = default;
};

// CommandBar
inline constexpr IID IID_CommandBar = {0x000C0304, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct CommandBar : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_BuiltIn(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Context(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Context(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Controls(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindControl(VARIANT Type, VARIANT Id, VARIANT Tag, VARIANT Visible, VARIANT Recursive, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Height(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Index(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_InstanceId(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Left(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Left(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NameLocal(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_NameLocal(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Position(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Position(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RowIndex(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RowIndex(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Protection(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Protection(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowPopup(VARIANT x, VARIANT y) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Top(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Top(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AdaptiveMenu(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AdaptiveMenu(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Id(INT* value) = 0;

 protected:
  ~CommandBar() = default;
};

// CommandBarControls
inline constexpr IID IID_CommandBarControls = {0x000C0306, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct CommandBarControls : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT Type, VARIANT Id, VARIANT Parameter, VARIANT Before, VARIANT Temporary, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;

 protected:
  ~CommandBarControls() = default;
};

// _CommandBarButton
inline constexpr IID IID_ICommandBarButton = {0x000C030E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct ICommandBarButton : CommandBarControl {
  virtual HRESULT STDMETHODCALLTYPE get_BuiltInFace(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BuiltInFace(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE CopyFace() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FaceId(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FaceId(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE PasteFace() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ShortcutText(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ShortcutText(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_State(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_State(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Style(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HyperlinkType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HyperlinkType(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Picture(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Picture(IDispatch* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Mask(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Mask(IDispatch* value) = 0;

 protected:
  ~ICommandBarButton() = default;
};

// CommandBarPopup
inline constexpr IID IID_CommandBarPopup = {0x000C030A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct CommandBarPopup : CommandBarControl {
  virtual HRESULT STDMETHODCALLTYPE get_CommandBar(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Controls(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OLEMenuGroup(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OLEMenuGroup(LONG value) = 0;

 protected:
  ~CommandBarPopup() = default;
};

// _CommandBarComboBox
inline constexpr IID IID_ICommandBarComboBox = {0x000C030C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct ICommandBarComboBox : CommandBarControl {
  virtual HRESULT STDMETHODCALLTYPE AddItem(BSTR Text, VARIANT Index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DropDownLines(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DropDownLines(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DropDownWidth(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DropDownWidth(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_List(INT Index, BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_List(INT Index, BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ListCount(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ListHeaderCount(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ListHeaderCount(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ListIndex(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ListIndex(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveItem(INT Index) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Style(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Text(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Text(BSTR value) = 0;

 protected:
  ~ICommandBarComboBox() = default;
};

// ICommandBarsEvents
inline constexpr IID IID_ICommandBarsEvents = {0x55F88892, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}};
struct ICommandBarsEvents : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE OnUpdate() = 0;

 protected:
  ~ICommandBarsEvents() = default;
};

// ICommandBarComboBoxEvents
inline constexpr IID IID_ICommandBarComboBoxEvents = {0x55F88896, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}};
struct ICommandBarComboBoxEvents : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Change(IDispatch* Ctrl) = 0;

 protected:
  ~ICommandBarComboBoxEvents() = default;
};

// ICommandBarButtonEvents
inline constexpr IID IID_ICommandBarButtonEvents = {0x55F88890, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}};
struct ICommandBarButtonEvents : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Click(IDispatch* Ctrl, VARIANT_BOOL* CancelDefault) = 0;

 protected:
  ~ICommandBarButtonEvents() = default;
};

// Diagram
inline constexpr IID IID_Diagram = {0x000C036D, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct Diagram : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Nodes(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AutoLayout(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AutoLayout(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Reverse(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Reverse(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AutoFormat(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AutoFormat(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Convert(LONG Type) = 0;

 protected:
  ~Diagram() = default;
};

// DiagramNodes
inline constexpr IID IID_DiagramNodes = {0x000C036E, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct DiagramNodes : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(INT Index, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectAll() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(INT* value) = 0;

 protected:
  ~DiagramNodes() = default;
};

// DiagramNode
inline constexpr IID IID_DiagramNode = {0x000C0370, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct DiagramNode : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE AddNode(LONG Pos, LONG NodeType, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveNode(IDispatch* TargetNode, LONG Pos) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReplaceNode(IDispatch* TargetNode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SwapNode(IDispatch* TargetNode, VARIANT_BOOL SwapChildren) = 0;
  virtual HRESULT STDMETHODCALLTYPE CloneNode(VARIANT_BOOL CopyChildren, IDispatch* TargetNode, LONG Pos, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE TransferChildren(IDispatch* ReceivingNode) = 0;
  virtual HRESULT STDMETHODCALLTYPE NextNode(IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE PrevNode(IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OwnParent(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Children(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Shape(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Root(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Diagram(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Layout(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Layout(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextShape(IDispatch** value) = 0;

 protected:
  ~DiagramNode() = default;
};

// DiagramNodeChildren
inline constexpr IID IID_DiagramNodeChildren = {0x000C036F, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct DiagramNodeChildren : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(INT Index, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddNode(INT Index, LONG NodeType, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectAll() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OwnParent(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FirstChild(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LastChild(IDispatch** value) = 0;

 protected:
  ~DiagramNodeChildren() = default;
};

// QmxShape
inline constexpr IID IID_QmxShape = {0x000C031C, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct QmxShape : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE Apply() = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE Duplicate_(IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Flip(LONG FlipCmd) = 0;
  virtual HRESULT STDMETHODCALLTYPE IncrementLeft(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE IncrementRotation(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE IncrementTop(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickUp() = 0;
  virtual HRESULT STDMETHODCALLTYPE RerouteConnections() = 0;
  virtual HRESULT STDMETHODCALLTYPE ScaleHeight(FLOAT Factor, LONG RelativeToOriginalSize, LONG fScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE ScaleWidth(FLOAT Factor, LONG RelativeToOriginalSize, LONG fScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE Select(LONG Replace) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetShapesDefaultProperties() = 0;
  virtual HRESULT STDMETHODCALLTYPE Ungroup_(IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE ZOrder(LONG ZOrderCmd) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Adjustments(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AutoShapeType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AutoShapeType(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BlackWhiteMode(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BlackWhiteMode(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Callout(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ConnectionSiteCount(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Connector(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ConnectorFormat(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Fill(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GroupItems(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Height(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontalFlip(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Left(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Left(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Line(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockAspectRatio(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockAspectRatio(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Nodes(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Rotation(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Rotation(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PictureFormat(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Shadow(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextEffect(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextFrame_(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ThreeD(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Top(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Top(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticalFlip(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Vertices(VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ZOrderPosition(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Script(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AlternativeText(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AlternativeText(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HasDiagram(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Diagram(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HasDiagramNode(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DiagramNode(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Child(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ParentGroup(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanvasItems(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Id(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE CanvasCropLeft(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE CanvasCropTop(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE CanvasCropRight(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE CanvasCropBottom(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RTF(BSTR value) = 0;

 protected:
  ~QmxShape() = default;
};

// QmxShapeRange
inline constexpr IID IID_QmxShapeRange = {0x000C031D, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct QmxShapeRange : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Count(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item_(INT Index, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Align(LONG AlignCmd, LONG RelativeTo) = 0;
  virtual HRESULT STDMETHODCALLTYPE Apply() = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE Distribute(LONG DistributeCmd, LONG RelativeTo) = 0;
  virtual HRESULT STDMETHODCALLTYPE Duplicate_(IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Flip(LONG FlipCmd) = 0;
  virtual HRESULT STDMETHODCALLTYPE IncrementLeft(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE IncrementRotation(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE IncrementTop(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE Group_(IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickUp() = 0;
  virtual HRESULT STDMETHODCALLTYPE Regroup_(IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE RerouteConnections() = 0;
  virtual HRESULT STDMETHODCALLTYPE ScaleHeight(FLOAT Factor, LONG RelativeToOriginalSize, LONG fScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE ScaleWidth(FLOAT Factor, LONG RelativeToOriginalSize, LONG fScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE Select(LONG Replace) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetShapesDefaultProperties() = 0;
  virtual HRESULT STDMETHODCALLTYPE Ungroup_(IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE ZOrder(LONG ZOrderCmd) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Adjustments(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AutoShapeType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AutoShapeType(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BlackWhiteMode(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BlackWhiteMode(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Callout(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ConnectionSiteCount(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Connector(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ConnectorFormat(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Fill(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GroupItems(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Height(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontalFlip(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Left(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Left(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Line(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockAspectRatio(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockAspectRatio(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Nodes(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Rotation(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Rotation(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PictureFormat(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Shadow(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextEffect(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextFrame_(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ThreeD(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Top(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Top(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticalFlip(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Vertices(VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ZOrderPosition(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Script(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AlternativeText(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AlternativeText(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HasDiagram(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Diagram(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HasDiagramNode(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DiagramNode(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Child(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ParentGroup_(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanvasItems(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Id(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE CanvasCropLeft(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE CanvasCropTop(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE CanvasCropRight(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE CanvasCropBottom(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RTF(BSTR value) = 0;

 protected:
  ~QmxShapeRange() = default;
};

// Adjustments
inline constexpr IID IID_Adjustments = {0x000C0310, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct Adjustments : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Count(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(INT Index, FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Item(INT Index, FLOAT value) = 0;

 protected:
  ~Adjustments() = default;
};

// CalloutFormat
inline constexpr IID IID_CalloutFormat = {0x000C0311, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct CalloutFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE AutomaticLength() = 0;
  virtual HRESULT STDMETHODCALLTYPE CustomDrop(FLOAT Drop) = 0;
  virtual HRESULT STDMETHODCALLTYPE CustomLength(FLOAT Length) = 0;
  virtual HRESULT STDMETHODCALLTYPE PresetDrop(LONG DropType) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Accent(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Accent(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Angle(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Angle(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AutoAttach(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AutoAttach(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AutoLength(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Border(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Border(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Drop(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DropType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Gap(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Gap(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Length(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Type(LONG value) = 0;

 protected:
  ~CalloutFormat() = default;
};

// ConnectorFormat
inline constexpr IID IID_ConnectorFormat = {0x000C0313, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct ConnectorFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE BeginConnect(IDispatch* ConnectedShape, INT ConnectionSite) = 0;
  virtual HRESULT STDMETHODCALLTYPE BeginDisconnect() = 0;
  virtual HRESULT STDMETHODCALLTYPE EndConnect(IDispatch* ConnectedShape, INT ConnectionSite) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndDisconnect() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Type(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BeginConnected(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BeginConnectedShape(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BeginConnectionSite(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndConnected(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndConnectedShape(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndConnectionSite(INT* value) = 0;

 protected:
  ~ConnectorFormat() = default;
};

// FillFormat
inline constexpr IID IID_FillFormat = {0x000C0314, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct FillFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE Background() = 0;
  virtual HRESULT STDMETHODCALLTYPE OneColorGradient(LONG Style, INT Variant, FLOAT Degree) = 0;
  virtual HRESULT STDMETHODCALLTYPE Patterned(LONG Pattern) = 0;
  virtual HRESULT STDMETHODCALLTYPE PresetGradient(LONG Style, INT Variant, LONG PresetGradientType) = 0;
  virtual HRESULT STDMETHODCALLTYPE PresetTextured(LONG PresetTexture) = 0;
  virtual HRESULT STDMETHODCALLTYPE Solid() = 0;
  virtual HRESULT STDMETHODCALLTYPE TwoColorGradient(LONG Style, INT Variant) = 0;
  virtual HRESULT STDMETHODCALLTYPE UserPicture(BSTR PictureFile) = 0;
  virtual HRESULT STDMETHODCALLTYPE UserTextured(BSTR TextureFile) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackColor(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackColor(IDispatch* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ForeColor(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ForeColor(IDispatch* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GradientColorType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GradientDegree(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GradientStyle(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GradientVariant(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Pattern(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PresetGradientType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PresetTexture(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextureName(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextureType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(LONG value) = 0;

 protected:
  ~FillFormat() = default;
};

// ColorFormat
inline constexpr IID IID_ColorFormat = {0x000C0312, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct ColorFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_RGB(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RGB(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SchemeColor(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SchemeColor(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TintAndShade(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TintAndShade(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OverPrint(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OverPrint(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Ink(LONG Index, FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Ink(LONG Index, FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Cyan(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Cyan(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Magenta(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Magenta(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Yellow(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Yellow(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Black(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Black(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCMYK(LONG Cyan, LONG Magenta, LONG Yellow, LONG Black) = 0;

 protected:
  ~ColorFormat() = default;
};

// GroupShapes
inline constexpr IID IID_GroupShapes = {0x000C0316, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct GroupShapes : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Count(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(INT Index, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Range(VARIANT Index, IDispatch** result) = 0;

 protected:
  ~GroupShapes() = default;
};

// LineFormat
inline constexpr IID IID_LineFormat = {0x000C0317, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct LineFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_BackColor(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackColor(IDispatch* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BeginArrowheadLength(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BeginArrowheadLength(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BeginArrowheadStyle(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BeginArrowheadStyle(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BeginArrowheadWidth(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BeginArrowheadWidth(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DashStyle(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DashStyle(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndArrowheadLength(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EndArrowheadLength(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndArrowheadStyle(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EndArrowheadStyle(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndArrowheadWidth(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EndArrowheadWidth(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ForeColor(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ForeColor(IDispatch* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Pattern(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Pattern(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Style(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Weight(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Weight(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_InsetPen(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_InsetPen(LONG value) = 0;

 protected:
  ~LineFormat() = default;
};

// ShapeNodes
inline constexpr IID IID_ShapeNodes = {0x000C0319, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct ShapeNodes : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Count(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(INT Index, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete(INT Index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Insert(INT Index, LONG SegmentType, LONG EditingType, FLOAT X1, FLOAT Y1, FLOAT X2, FLOAT Y2, FLOAT X3, FLOAT Y3) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEditingType(INT Index, LONG EditingType) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(INT Index, FLOAT X1, FLOAT Y1) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSegmentType(INT Index, LONG SegmentType) = 0;

 protected:
  ~ShapeNodes() = default;
};

// ShapeNode
inline constexpr IID IID_ShapeNode = {0x000C0318, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct ShapeNode : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_EditingType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Points(VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SegmentType(LONG* value) = 0;

 protected:
  ~ShapeNode() = default;
};

// PictureFormat
inline constexpr IID IID_PictureFormat = {0x000C031A, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct PictureFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE IncrementBrightness(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE IncrementContrast(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Brightness(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Brightness(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ColorType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ColorType(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Contrast(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Contrast(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CropBottom(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CropBottom(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CropLeft(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CropLeft(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CropRight(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CropRight(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CropTop(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CropTop(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransparencyColor(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TransparencyColor(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransparentBackground(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TransparentBackground(LONG value) = 0;

 protected:
  ~PictureFormat() = default;
};

// ShadowFormat
inline constexpr IID IID_ShadowFormat = {0x000C031B, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct ShadowFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE IncrementOffsetX(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE IncrementOffsetY(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ForeColor(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ForeColor(IDispatch* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Obscured(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Obscured(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OffsetX(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OffsetX(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OffsetY(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OffsetY(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Type(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(LONG value) = 0;

 protected:
  ~ShadowFormat() = default;
};

// TextEffectFormat
inline constexpr IID IID_TextEffectFormat = {0x000C031F, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct TextEffectFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE ToggleVerticalText() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Alignment(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Alignment(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FontBold(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FontBold(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FontItalic(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FontItalic(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FontName(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FontName(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FontSize(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FontSize(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_KernedPairs(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_KernedPairs(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NormalizedHeight(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_NormalizedHeight(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PresetShape(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PresetShape(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PresetTextEffect(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PresetTextEffect(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RotatedChars(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RotatedChars(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Text(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Text(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tracking(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tracking(FLOAT value) = 0;

 protected:
  ~TextEffectFormat() = default;
};

// QmxTextFrame
inline constexpr IID IID_QmxTextFrame = {0x000C3484, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct QmxTextFrame : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_MarginBottom(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MarginBottom(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MarginLeft(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MarginLeft(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MarginRight(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MarginRight(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MarginTop(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MarginTop(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Orientation(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Orientation(LONG value) = 0;

 protected:
  ~QmxTextFrame() = default;
};

// ThreeDFormat
inline constexpr IID IID_ThreeDFormat = {0x000C0321, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct ThreeDFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE IncrementRotationX(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE IncrementRotationY(FLOAT Increment) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResetRotation() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetThreeDFormat(LONG PresetThreeDFormat) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetExtrusionDirection(LONG PresetExtrusionDirection) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Depth(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Depth(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExtrusionColor(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExtrusionColorType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ExtrusionColorType(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Perspective(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Perspective(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PresetExtrusionDirection(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PresetLightingDirection(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PresetLightingDirection(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PresetLightingSoftness(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PresetLightingSoftness(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PresetMaterial(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PresetMaterial(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PresetThreeDFormat(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RotationX(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RotationX(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RotationY(FLOAT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RotationY(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(LONG value) = 0;

 protected:
  ~ThreeDFormat() = default;
};

// Script
inline constexpr IID IID_Script = {0x000C0341, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct Script : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Extended(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Extended(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Language(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Language(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Location(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Shape(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ScriptText(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ScriptText(BSTR value) = 0;

 protected:
  ~Script() = default;
};

// CanvasShapes
inline constexpr IID IID_CanvasShapes = {0x000C0371, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct CanvasShapes : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Count(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(INT Index, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddCallout(LONG Type, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddConnector(LONG Type, FLOAT BeginX, FLOAT BeginY, FLOAT EndX, FLOAT EndY, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddCurve(VARIANT SafeArrayOfPoints, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddLabel(LONG Orientation, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddLine(FLOAT BeginX, FLOAT BeginY, FLOAT EndX, FLOAT EndY, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPicture(BSTR FileName, LONG LinkToFile, LONG SaveWithDocument, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPolyline(VARIANT SafeArrayOfPoints, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddShape(LONG Type, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTextEffect(LONG PresetTextEffect, BSTR Text, BSTR FontName, FLOAT FontSize, LONG FontBold, LONG FontItalic, FLOAT Left, FLOAT Top, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTextbox(LONG Orientation, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE BuildFreeform(LONG EditingType, FLOAT X1, FLOAT Y1, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Range(VARIANT Index, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectAll() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Background(IDispatch** value) = 0;

 protected:
  ~CanvasShapes() = default;
};

// FreeformBuilder
inline constexpr IID IID_FreeformBuilder = {0x000C0315, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct FreeformBuilder : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE AddNodes(LONG SegmentType, LONG EditingType, FLOAT X1, FLOAT Y1, FLOAT X2, FLOAT Y2, FLOAT X3, FLOAT Y3) = 0;
  virtual HRESULT STDMETHODCALLTYPE ConvertToShape(IDispatch** result) = 0;

 protected:
  ~FreeformBuilder() = default;
};

// QmxShapes
inline constexpr IID IID_QmxShapes = {0x000C031E, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct QmxShapes : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Count(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddCallout_(LONG Type, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddConnector_(LONG Type, FLOAT BeginX, FLOAT BeginY, FLOAT EndX, FLOAT EndY, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddCurve_(VARIANT SafeArrayOfPoints, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddLabel_(LONG Orientation, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddLine_(FLOAT BeginX, FLOAT BeginY, FLOAT EndX, FLOAT EndY, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPicture_(BSTR FileName, LONG LinkToFile, LONG SaveWithDocument, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPolyline_(VARIANT SafeArrayOfPoints, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddShape_(LONG Type, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTextEffect_(LONG PresetTextEffect, BSTR Text, BSTR FontName, FLOAT FontSize, LONG FontBold, LONG FontItalic, FLOAT Left, FLOAT Top, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTextbox_(LONG Orientation, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE BuildFreeform(LONG EditingType, FLOAT X1, FLOAT Y1, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Range_(VARIANT Index, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectAll() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddDiagram_(LONG Type, FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddCanvas_(FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Background_(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Default_(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddOLEObject_(FLOAT Left, FLOAT Top, FLOAT Width, FLOAT Height, BSTR ClassName, BSTR FileName, LONG DisplayAsIcon, BSTR IconFileName, INT IconIndex, BSTR IconLabel, LONG Link, IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item_(INT Index, IDispatch** result) = 0;

 protected:
  ~QmxShapes() = default;
};

// DocumentProperty
inline constexpr IID IID_DocumentProperty = {0x2DF8D04E, 0x5BFA, 0x101B, {0xBD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0xDE, 0x52}};
struct DocumentProperty : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Value(VARIANT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Type(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LinkToContent(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LinkToContent(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LinkSource(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LinkSource(BSTR value) = 0;

 protected:
  ~DocumentProperty() = default;
};

// DocumentProperties
inline constexpr IID IID_DocumentProperties = {0x2DF8D04D, 0x5BFA, 0x101B, {0xBD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0xDE, 0x52}};
struct DocumentProperties : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(BSTR Name, VARIANT_BOOL LinkToContent, VARIANT Type, VARIANT Value, VARIANT LinkSource, IDispatch** result) = 0;

 protected:
  ~DocumentProperties() = default;
};

}  // namespace qmxlib
