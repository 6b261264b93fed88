#pragma once

// _ParagraphFormat: the paragraph formatting of whatever its attribute
// source covers (a range, the selection, a paragraph, a style or a detached
// copy). CreateApiParagraphFormat (writer/ranges.h) makes it.

#include "writer/formatting.h"

inline constexpr IID IID__ParagraphFormat = {0x00020953, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

// VynParagraphAlignment, VynLineSpacing, VynBaselineAlignment.
inline constexpr LONG vynAlignParagraphLeft = 0, vynAlignParagraphCenter = 1, vynAlignParagraphRight = 2,
                      vynAlignParagraphJustify = 3, vynAlignParagraphDistribute = 4;
inline constexpr LONG vynLineSpaceSingle = 0, vynLineSpace1pt5 = 1, vynLineSpaceDouble = 2, vynLineSpaceAtLeast = 3,
                      vynLineSpaceExactly = 4, vynLineSpaceMultiple = 5;

struct _ParagraphFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Duplicate(_ParagraphFormat** duplicate) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE get_Alignment(LONG* value) = 0;                   // 17
  virtual HRESULT STDMETHODCALLTYPE put_Alignment(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_KeepTogether(LONG* value) = 0;  // 19
  virtual HRESULT STDMETHODCALLTYPE put_KeepTogether(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_KeepWithNext(LONG* value) = 0;  // 21
  virtual HRESULT STDMETHODCALLTYPE put_KeepWithNext(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PageBreakBefore(LONG* value) = 0;  // 23
  virtual HRESULT STDMETHODCALLTYPE put_PageBreakBefore(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RightIndent(FLOAT* value) = 0;  // 25
  virtual HRESULT STDMETHODCALLTYPE put_RightIndent(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LeftIndent(FLOAT* value) = 0;  // 27
  virtual HRESULT STDMETHODCALLTYPE put_LeftIndent(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FirstLineIndent(FLOAT* value) = 0;  // 29
  virtual HRESULT STDMETHODCALLTYPE put_FirstLineIndent(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LineSpacing(FLOAT* value) = 0;  // 31
  virtual HRESULT STDMETHODCALLTYPE put_LineSpacing(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LineSpacingRule(LONG* value) = 0;  // 33
  virtual HRESULT STDMETHODCALLTYPE put_LineSpacingRule(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SpaceBefore(FLOAT* value) = 0;  // 35
  virtual HRESULT STDMETHODCALLTYPE put_SpaceBefore(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SpaceAfter(FLOAT* value) = 0;  // 37
  virtual HRESULT STDMETHODCALLTYPE put_SpaceAfter(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WidowControl(LONG* value) = 0;  // 39
  virtual HRESULT STDMETHODCALLTYPE put_WidowControl(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HangingPunctuation(LONG* value) = 0;  // 41
  virtual HRESULT STDMETHODCALLTYPE put_HangingPunctuation(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HalfWidthPunctuationOnTopOfLine(LONG* value) = 0;  // 43
  virtual HRESULT STDMETHODCALLTYPE put_HalfWidthPunctuationOnTopOfLine(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AddSpaceBetweenFarEastAndAlpha(LONG* value) = 0;  // 45
  virtual HRESULT STDMETHODCALLTYPE put_AddSpaceBetweenFarEastAndAlpha(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AddSpaceBetweenFarEastAndDigit(LONG* value) = 0;  // 47
  virtual HRESULT STDMETHODCALLTYPE put_AddSpaceBetweenFarEastAndDigit(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BaseLineAlignment(LONG* value) = 0;  // 49
  virtual HRESULT STDMETHODCALLTYPE put_BaseLineAlignment(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AutoAdjustRightIndent(LONG* value) = 0;  // 51
  virtual HRESULT STDMETHODCALLTYPE put_AutoAdjustRightIndent(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisableLineHeightGrid(LONG* value) = 0;  // 53
  virtual HRESULT STDMETHODCALLTYPE put_DisableLineHeightGrid(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TabStops(TabStops** value) = 0;  // 55
  virtual HRESULT STDMETHODCALLTYPE put_TabStops(TabStops* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Borders(Borders** value) = 0;  // 57
  virtual HRESULT STDMETHODCALLTYPE put_Borders(Borders* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Shading(Shading** value) = 0;  // 59
  virtual HRESULT STDMETHODCALLTYPE get_OutlineLevel(LONG* value) = 0;  // 60
  virtual HRESULT STDMETHODCALLTYPE put_OutlineLevel(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE CloseUp() = 0;                    // 62
  virtual HRESULT STDMETHODCALLTYPE OpenUp() = 0;                     // 63
  virtual HRESULT STDMETHODCALLTYPE OpenOrCloseUp() = 0;              // 64
  virtual HRESULT STDMETHODCALLTYPE TabHangingIndent(SHORT count) = 0;  // 65
  virtual HRESULT STDMETHODCALLTYPE TabIndent(SHORT count) = 0;       // 66
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                      // 67
  virtual HRESULT STDMETHODCALLTYPE Space1() = 0;                     // 68
  virtual HRESULT STDMETHODCALLTYPE Space15() = 0;                    // 69
  virtual HRESULT STDMETHODCALLTYPE Space2() = 0;                     // 70
  virtual HRESULT STDMETHODCALLTYPE IndentCharWidth(SHORT count) = 0;  // 71
  virtual HRESULT STDMETHODCALLTYPE IndentFirstLineCharWidth(SHORT count) = 0;  // 72
  virtual HRESULT STDMETHODCALLTYPE get_CharacterUnitRightIndent(FLOAT* value) = 0;  // 73
  virtual HRESULT STDMETHODCALLTYPE put_CharacterUnitRightIndent(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CharacterUnitLeftIndent(FLOAT* value) = 0;  // 75
  virtual HRESULT STDMETHODCALLTYPE put_CharacterUnitLeftIndent(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CharacterUnitFirstLineIndent(FLOAT* value) = 0;  // 77
  virtual HRESULT STDMETHODCALLTYPE put_CharacterUnitFirstLineIndent(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LineUnitBefore(FLOAT* value) = 0;  // 79
  virtual HRESULT STDMETHODCALLTYPE put_LineUnitBefore(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LineUnitAfter(FLOAT* value) = 0;  // 81
  virtual HRESULT STDMETHODCALLTYPE put_LineUnitAfter(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SpaceBeforeAuto(LONG* value) = 0;  // 83
  virtual HRESULT STDMETHODCALLTYPE put_SpaceBeforeAuto(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SpaceAfterAuto(LONG* value) = 0;  // 85
  virtual HRESULT STDMETHODCALLTYPE put_SpaceAfterAuto(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LineSpacingRelative(FLOAT* value) = 0;  // 87
  virtual HRESULT STDMETHODCALLTYPE put_LineSpacingRelative(FLOAT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FarEastLineBreakControl(LONG* value) = 0;  // 89
  virtual HRESULT STDMETHODCALLTYPE put_FarEastLineBreakControl(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WordWrap(LONG* value) = 0;  // 91
  virtual HRESULT STDMETHODCALLTYPE put_WordWrap(LONG value) = 0;

 protected:
  ~_ParagraphFormat() = default;
};
