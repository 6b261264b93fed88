#pragma once

// The enumerations of the XML vocabulary: for each, the table that turns the
// 32-bit value word of an attribute into its name, and the name written when
// the value is not in the table (null: the table's first name). Attribute
// and property records name them through NameArrayValue<Table> and
// SearchTableValue<Table>. The names are part of the format and are written
// exactly as they stand, odd spellings included.

#include "formats/xml/value_writers.h"

namespace xmlenum {

extern const SearchTable DocumentClass;
extern const NameArray PageOrientation;
extern const NameArray BorderScope;
extern const SearchTable BorderLineStyle;
extern const NameArray StyleKind;
extern const NameArray FontFamilyKind;
extern const SearchTable ParagraphAlign;
extern const SearchTable FontAlign;
extern const NameArray LineSpacingRule;
extern const NameArray TabAlign;
extern const NameArray BlockAlign;
extern const NameArray StrikeKind;
extern const NameArray ReliefKind;
extern const NameArray CapsKind;
extern const NameArray ScriptPosition;
extern const SearchTable EmphasisMarkKind;
extern const SearchTable NumberFormatKind;
extern const NameArray FollowChar;
extern const SearchTable FieldKind;
extern const NameArray RangeKind;
extern const SearchTable PunctuationCompression;
extern const SearchTable SectionStart;
extern const SearchTable PageVerticalAlign;
extern const SearchTable TextFlowDirection;
extern const NameArray GutterPosition;
extern const NameArray LayoutGridMode;
extern const SearchTable LineNumberRestart;
extern const SearchTable ChapterSeparator;
extern const SearchTable FootnotePosition;
extern const SearchTable EndnotePosition;
extern const SearchTable NoteRestart;
extern const SearchTable CellVerticalAlign;
extern const SearchTable HorizontalMerge;
extern const SearchTable VerticalMerge;
extern const NameArray RowHeightRule;
extern const NameArray HorizontalRelation;
extern const NameArray VerticalRelation;
extern const SearchTable VerticalPositionSpec;
extern const SearchTable HorizontalPositionSpec;
extern const NameArray AnchorHorizontalPosition;
extern const NameArray AnchorVerticalPosition;
extern const NameArray WrapMode;
extern const NameArray WrapSide;
extern const NameArray AnchorKind;
extern const SearchTable FrameWrap;
extern const SearchTable DropCapKind;
extern const SearchTable TextFlowKind;
extern const SearchTable TextAnchorKind;
extern const SearchTable WrapTextKind;
extern const SearchTable TextureKind;
extern const SearchTable AspectKind;
extern const SearchTable GradientColorKind;
extern const SearchTable LineStyleKind;
extern const SearchTable LineFillKind;
extern const SearchTable LineJoinKind;
extern const SearchTable LineCapKind;
extern const SearchTable ArrowheadKind;
extern const SearchTable ArrowheadWidth;
extern const SearchTable ArrowheadLength;
extern const SearchTable ShadowKind;
extern const SearchTable RenderMode;
extern const SearchTable TextPathAlign;
extern const SearchTable CalloutKind;
extern const NameArray CalloutAngle;
extern const NameArray CalloutDrop;
extern const NameArray SsHorizontalAlign;
extern const NameArray SsVerticalAlign;
extern const NameArray SsUnderline;
extern const NameArray SsScriptPosition;
extern const NameArray SsBorderPosition;
extern const NameArray SsLineStyle;
extern const NameArray SsPattern;
extern const NameArray SsSheetType;
extern const NameArray SsValueType;
extern const NameArray SsFilterKind;
extern const NameArray SsFilterOperator;
// The VARIANT type names of custom properties.
extern const SearchTable CustomMetaType;

}  // namespace xmlenum
