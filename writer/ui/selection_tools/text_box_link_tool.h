#pragma once

// The text-box link tool: after the link command selected the source text
// box, a click on an empty text box links it as the source's successor (one
// undo step), asking first when the two boxes' text directions differ; a
// click anywhere else explains what to do and keeps the tool. Any key,
// character or command ends the tool.

#include "writer/ui/selection_tools/hook_handler_base.h"

inline constexpr OLECHAR kTextBoxLinkStep[] = u"文本框链接";
inline constexpr OLECHAR kLinkHowTo[] =
    u"要创建链接，请单击空文本框；要创建文本框，请单击“插入”菜单中的“文本框”命令，然后在文档中单击或拖动。"
    u"请选择原文本框并再选一次“创建文本框链接”";
inline constexpr OLECHAR kLinkImpossible[] = u"选择的文本框无法链接。因为它已在文本框中，或已将文本框链接到它自己。";
inline constexpr OLECHAR kLinkTargetNotEmpty[] = u"目标文本框不为空，您只能链接到空文本框。";
inline constexpr OLECHAR kLinkOrientationQuestion[] =
    u"此文本框的文字排列方式与前一文本框不同，是否将此文本框的文字排列方式更改为与前一文本框一致？";

class TextBoxLinkTool final : public HookHandlerBase {
 public:
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) override;
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR event, ULONG_PTR key, ULONG_PTR shift) override;
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR character) override;
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR group, ULONG_PTR command, ULONG_PTR flags, ULONG_PTR extra) override;

  HRESULT bind(IQUilControl* control);

 private:
  ~TextBoxLinkTool() override = default;
  HRESULT linkAt(LONG x, LONG y);
  // Links target after source as one step.
  HRESULT link(IDispatch* source, IDispatch* target);
  // Restores the cursor of what lies under the mouse and leaves the view.
  void end();

  IQUilControl* m_control = nullptr;  // no references: the tool lives in the view
  IQView* m_view = nullptr;
  IShellControlHost* m_shellControl = nullptr;
};

HRESULT CreateTextBoxLinkTool(IQUilControl* control, IQHookMsgHandler** tool);
