#pragma once

// The editing keys of a view's text: typing, Enter, Delete, Backspace and
// Tab through the automation Selection, each recorded as an undo step of
// the document. Consecutive keystrokes of one kind merge into one step
// ("键入" with the typed characters, "清除" for deletions); the list and
// indent changes of Tab and Backspace are one "自动套用格式" step.

#include <string>

#include "writer/ui/view_binding.h"

inline constexpr OLECHAR kTypingStep[] = u"键入";
inline constexpr OLECHAR kClearStep[] = u"清除";
inline constexpr OLECHAR kAutoFormatStep[] = u"自动套用格式";

// Merge predicates of the mergeable steps (equal modes, then: forward the
// new key is the stored one plus 1, same place equal keys, backward the
// stored key is the new one plus 1); each stores the new key.
BOOL MergeForward(const VynImplicitStepKey* stored, const VynImplicitStepKey* next);
BOOL MergeSamePlace(const VynImplicitStepKey* stored, const VynImplicitStepKey* next);
BOOL MergeBackward(const VynImplicitStepKey* stored, const VynImplicitStepKey* next);
// The typing step's description: the name, a space and the typed
// characters in double quotes, at most 26 of them, then three dots.
HRESULT DescribeTyping(const OLECHAR* current, const VynImplicitStepKey* key, BSTR* description);

// A named undo step for the life of a scope: begun on Begin, ended with the
// name when the watched result is not negative, cancelled otherwise.
class UndoStepScope {
 public:
  UndoStepScope(const HRESULT* result, std::u16string name) : m_result(result), m_name(std::move(name)) {}
  ~UndoStepScope();
  UndoStepScope(const UndoStepScope&) = delete;
  UndoStepScope& operator=(const UndoStepScope&) = delete;

  HRESULT Begin(IQVynDocument* document);
  void setName(std::u16string name) { m_name = std::move(name); }

 private:
  IQTransactionTool* m_tool = nullptr;
  const HRESULT* m_result;
  std::u16string m_name;
};

HRESULT TypeCharacter(const ViewBinding& view, WCHAR code);
HRESULT PressEnter(const ViewBinding& view, DWORD shift);
HRESULT PressDelete(const ViewBinding& view);
HRESULT PressBackspace(const ViewBinding& view);
HRESULT PressTab(const ViewBinding& view, DWORD shift);
