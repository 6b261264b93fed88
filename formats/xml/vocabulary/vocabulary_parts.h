#pragma once

// The vocabulary entries and property groups that the vocabulary files
// share: every one is defined in exactly one file and named here for the
// others. All of them are constant data (see formats/xml/vocabulary.h).

#include "formats/xml/vocabulary.h"

namespace xmlvocab {

// document_vocabulary.cpp
extern const PropertyGroup kGroupOfficeBorders;
extern const PropertyGroup kGroupOfficeBorder;
extern const PropertyGroup kGroupTextSpanProp;
extern const PropertyGroup kGroupOfficePage;
extern const PropertyGroup kGroupOfficePageMargin;
extern const ElementEntry kEntryOfficeDocument;

// text_vocabulary.cpp
extern const PropertyGroup kGroupTextAlign;
extern const PropertyGroup kGroupTextIndent;
extern const PropertyGroup kGroupTextLineSpacing;
extern const PropertyGroup kGroupTextParaSpacing;
extern const PropertyGroup kGroupTextTabs;
extern const PropertyGroup kGroupTextListInfo;
extern const PropertyGroup kGroupTextFont;
extern const PropertyGroup kGroupTextUnderline;
extern const PropertyGroup kGroupTextEmphasize;
extern const PropertyGroup kGroupTextLang;
extern const PropertyGroup kGroupTextShapeAnchor;
extern const ElementEntry kEntryTextSettings;
extern const ElementEntry kEntryTextSect;
extern const ElementEntry kEntryTextChapter;
extern const ElementEntry kEntryTextP;
extern const ElementEntry kEntryTextTable;
extern const ElementEntry kEntryTextLists;
extern const ElementEntry kEntryTextFrame;

// sheet_vocabulary.cpp
extern const ElementEntry kEntrySsColors;
extern const ElementEntry kEntrySsNames;
extern const ElementEntry kEntrySsStyle;
extern const ElementEntry kEntrySsSettings;
extern const ElementEntry kEntrySsWorksheet;

// drawing_vocabulary.cpp
extern const PropertyGroup kGroupDrawFill;
extern const ElementEntry kEntryDrawCanvas;
extern const ElementEntry kEntryDrawShape;
extern const ElementEntry kEntryDrawGroup;

}  // namespace xmlvocab
