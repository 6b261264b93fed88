#include "writer/ui/command_table.h"

#include <array>

#include "writer/core.h"
#include "writer/ui/commands/character_commands.h"
#include "writer/ui/commands/clipboard_commands.h"
#include "writer/ui/commands/find_replace_command.h"
#include "writer/ui/commands/font_boxes.h"
#include "writer/ui/commands/format_dialog_commands.h"
#include "writer/ui/commands/highlight_script_commands.h"
#include "writer/ui/commands/insert_commands.h"
#include "writer/ui/commands/paragraph_commands.h"
// ---- Fields, comments, notes, hyperlinks and tables ----
#include "writer/ui/content_commands/comment_commands.h"
#include "writer/ui/content_commands/field_commands.h"
#include "writer/ui/content_commands/hyperlink_commands.h"
#include "writer/ui/content_commands/note_commands.h"
#include "writer/ui/content_commands/table_commands.h"
#include "writer/ui/content_commands/table_palettes.h"
#include "writer/ui/content_commands/table_tools.h"
#include "writer/ui/core_application.h"
#include "writer/ui/file_commands.h"
#include "writer/ui/handler_undo_step.h"
#include "writer/ui/new_file_command.h"
#include "writer/ui/recent_file_command.h"
#include "writer/ui/undo_redo_command.h"
#include "writer/ui/view_commands/view_handlers.h"

HRESULT ActiveDocumentStateRule(IUnknown* application, CommandState* state) {
  IQVynDocument* document = nullptr;
  if (application) coreApplication(application)->GetActiveDocument(&document);
  state->SetEnabled(document ? 1 : 0);
  if (document) document->Release();
  return S_OK;
}

namespace {

// How a row's handler reports state until its own operations are built.
enum class StateRule {
  Defaults,        // reports nothing: every property reads its default
  ActiveDocument,  // Enabled while the application has an active document
  AlwaysEnabled,   // Enabled
};

// The handler of a row whose Execute is not built yet: it reports state by
// its rule and leaves execution to the next target.
class DefaultCommandHandler final : public HandlerObject {
 public:
  void setRule(StateRule rule) { m_rule = rule; }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown*) override { return CMDRES_NOT_HANDLED; }
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    switch (m_rule) {
      case StateRule::ActiveDocument:
        return ActiveDocumentStateRule(application, state);
      case StateRule::AlwaysEnabled:
        state->SetEnabled(1);
        return S_OK;
      case StateRule::Defaults:
        break;
    }
    return S_OK;
  }
  // Interface-valued properties keep their registered defaults.
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }

 private:
  StateRule m_rule = StateRule::Defaults;
};

// The toolbar-group command: its state comes from the table's defaults and
// it has nothing to run.
class ToolbarGroupHandler final : public HandlerObject {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown*) override { return E_NOTIMPL; }
  HRESULT QueryState(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }
};

// Rows whose handlers share a state rule (their own operations come later).
constexpr unsigned short kActiveDocumentRows[] = {9, 13, 26, 39, 59, 125, 126, 128, 129};
constexpr unsigned short kAlwaysEnabledRows[] = {14, 25, 45, 48, 56, 57, 58, 87, 89, 90};

// The handler objects, one per row, built on first use and destroyed at
// process exit; dispatchers hold plain pointers to them.
const std::array<ICommandHandler*, kHandlerRowCount + 1>& handlerObjects() {
  static DefaultCommandHandler defaults[kHandlerRowCount + 1];
  static ToolbarGroupHandler toolbarGroup;
  static const std::array<ICommandHandler*, kHandlerRowCount + 1> objects = [] {
    std::array<ICommandHandler*, kHandlerRowCount + 1> all{};
    for (std::size_t row = 1; row <= kHandlerRowCount; ++row) all[row] = &defaults[row];
    for (unsigned short row : kActiveDocumentRows) defaults[row].setRule(StateRule::ActiveDocument);
    for (unsigned short row : kAlwaysEnabledRows) defaults[row].setRule(StateRule::AlwaysEnabled);
    all[1] = &toolbarGroup;
    all[3] = NewFileCommandHandler();
    all[4] = SaveFileCommandHandler();
    all[5] = SaveAsCommandHandler();
    all[6] = OpenFileCommandHandler();
    all[7] = CloseFileCommandHandler();
    all[8] = ExitCommandHandler();
    all[10] = PropertiesCommandHandler();
    all[12] = RecentFileListCommandHandler();
    all[44] = UndoRedoCommandHandler();
    all[83] = NewWindowCommandHandler();
    // ---- Clipboard, find, formatting and insert commands ----
    all[15] = InsertDialogCommandHandler(4016);
    all[16] = InsertDialogCommandHandler(3014);
    all[17] = InsertDialogCommandHandler(3011);
    all[18] = InsertDialogCommandHandler(3012);
    all[19] = InsertDialogCommandHandler(3008);
    all[20] = InsertDialogCommandHandler(3013);
    all[21] = InsertDialogCommandHandler(3009);
    all[22] = InsertDialogCommandHandler(4017);
    all[23] = InsertDialogCommandHandler(41077);
    all[24] = BreakCommandHandler();
    all[25] = BlankFieldCommandHandler();
    all[34] = FormatDialogCommandHandler(4004);
    all[35] = FormatDialogCommandHandler(4001);
    all[36] = FormatDialogCommandHandler(4000);
    all[37] = FormatDialogCommandHandler(4005);
    all[38] = FormatDialogCommandHandler(4006);
    all[39] = FormatDialogCommandHandler(4003);
    all[40] = FormatDialogCommandHandler(4007);
    all[41] = FormatDialogCommandHandler(4008);
    all[42] = FormatDialogCommandHandler(4002);
    all[45] = FindReplaceCommandHandler();
    all[46] = ClipboardCommandHandler();
    all[47] = ClearCommandHandler();
    all[48] = SelectAllCommandHandler();
    all[86] = TextDirectionToggleHandler();
    all[92] = ColumnsPaletteCommandHandler();
    all[93] = FontNameCommandHandler();
    all[94] = CharacterFormatCommandHandler();
    all[95] = HighlightCommandHandler();
    all[96] = IndentCommandHandler();
    all[97] = AlignmentCommandHandler();
    all[98] = LineSpacingCommandHandler();
    all[99] = ListCommandHandler();
    all[100] = GrowFontCommandHandler();
    all[101] = ShrinkFontCommandHandler();
    all[102] = SuperscriptCommandHandler();
    all[103] = SubscriptCommandHandler();
    all[104] = AsianLayoutCommandHandler();
    all[105] = StyleBoxCommandHandler();
    all[106] = FontSizeCommandHandler();
    all[114] = InsertObjectCommandHandler();
    // ---- Fields, comments, notes, hyperlinks and tables ----
    all[49] = HyperlinkCommandHandler();
    all[50] = FieldPopupCommandHandler();
    all[51] = EditCommentCommandHandler();
    all[52] = NoteCommandHandler(9005);
    all[53] = NoteCommandHandler(9006);
    all[54] = NoteCommandHandler(9004);
    all[55] = NoteCommandHandler(9003);
    all[56] = FieldLockCommandHandler();
    all[57] = FieldUnlinkCommandHandler();
    all[59] = ViewFieldCodesCommandHandler();
    all[115] = CommentBrowseCommandHandler(4062);
    all[116] = CommentBrowseCommandHandler(4063);
    all[117] = InsertCommentCommandHandler();
    all[118] = DeleteCommentCommandHandler();
    all[63] = TableCommandHandler(6001);
    all[64] = TableCommandHandler(6004);
    all[65] = TableCommandHandler(6007);
    all[66] = TableCommandHandler(6011);
    all[67] = TableCommandHandler(6017);
    all[68] = TableCommandHandler(6018);
    all[69] = TableCommandHandler(6016);
    all[70] = TableCommandHandler(6015);
    all[71] = TableCommandHandler(6022);
    all[72] = TableCommandHandler(6024);
    all[73] = TableCommandHandler(6036);
    all[74] = TableCommandHandler(6023);
    all[91] = TableCommandHandler(6037);
    all[75] = TablePaletteCommandHandler(6034);
    all[76] = TablePaletteCommandHandler(6032);
    all[77] = TablePaletteCommandHandler(6030);
    all[78] = TablePaletteCommandHandler(6029);
    all[79] = TablePaletteCommandHandler(6026);
    all[80] = TablePaletteCommandHandler(6027);
    all[81] = TableToolCommandHandler(6000);
    all[82] = TableToolCommandHandler(6025);
    all[85] = FormatPainterCommandHandler();
    // ---- Printing, zoom and views, header and footer, styles, drawing objects and help ----
    all[2] = PageSetupCommandHandler();
    all[9] = PrintCommandHandler();
    all[108] = DrawingGridCommandHandler();
    all[11] = PrintPreviewCommandHandler();
    all[84] = ZoomBoxCommandHandler();
    all[87] = SendMailCommandHandler();
    all[88] = ShowHideMarksCommandHandler();
    all[26] = ViewToggleCommandHandler(42019);
    all[27] = ViewToggleCommandHandler(42018);
    all[28] = ViewToggleCommandHandler(3002);
    all[29] = ViewToggleCommandHandler(3003);
    all[30] = ViewToggleCommandHandler(3007);
    all[31] = ViewToggleCommandHandler(3004);
    all[32] = ViewToggleCommandHandler(3005);
    all[33] = ViewToggleCommandHandler(3006);
    all[43] = ViewToggleCommandHandler(3015);
    all[120] = HeaderFooterBarCommandHandler();
    all[1] = ToolbarGroupCommandHandler();
    all[121] = PreviewBarCommandHandler(5001);
    all[122] = PreviewBarCommandHandler(5002);
    all[123] = PreviewBarCommandHandler(5003);
    all[124] = PreviewBarCommandHandler(5004);
    all[13] = StyleCommandHandler(4021);
    all[14] = StyleCommandHandler(1003);
    all[125] = StyleCommandHandler(11000);
    all[126] = StyleCommandHandler(11002);
    all[127] = StyleCommandHandler(11003);
    all[128] = StyleCommandHandler(11004);
    all[129] = StyleCommandHandler(11001);
    all[109] = TextWrappingCommandHandler();
    all[110] = DrawingOrderCommandHandler();
    all[111] = DrawingColorCommandHandler();
    all[107] = TextBoxCommandHandler();
    all[112] = InsertPictureCommandHandler();
    all[113] = InsertWordArtCommandHandler();
    all[119] = TextBoxLinkCommandHandler();
    all[58] = HelpToolsCommandHandler(42035);
    all[60] = HelpToolsCommandHandler(3018);
    all[61] = HelpToolsCommandHandler(3016);
    all[62] = HelpToolsCommandHandler(3021);
    all[89] = HelpToolsCommandHandler(1001);
    all[90] = HelpToolsCommandHandler(1002);
    return all;
  }();
  return objects;
}

// Property ids are listed per command in registration order.
constexpr CommandRow kRows[] = {
    {1, Dispatcher::Application, 42038, {518}},
    {2, Dispatcher::Application, 42002, {515}},
    {2, Dispatcher::Application, 3020, {515}},
    {3, Dispatcher::Application, 42000, {515, 516}},
    {3, Dispatcher::Application, 42021, {515}},
    {4, Dispatcher::Application, 42004, {515}},
    {5, Dispatcher::Application, 42005, {515}},
    {6, Dispatcher::Application, 42001, {515}},
    {7, Dispatcher::Application, 42003, {515}},
    {8, Dispatcher::Application, 42011, {515}},
    {9, Dispatcher::Application, 42007, {515}},
    {10, Dispatcher::Application, 42009, {515}},
    {11, Dispatcher::Application, 42006, {516, 515}},
    {12, Dispatcher::Application, 42010, {515, 1025, 517}},
    {13, Dispatcher::Application, 4021, {515}},
    {14, Dispatcher::Application, 1003, {515}},
    {15, Dispatcher::Document, 4016, {515}},
    {16, Dispatcher::Document, 3014, {515}},
    {17, Dispatcher::Document, 3011, {515}},
    {18, Dispatcher::Document, 3012, {515}},
    {19, Dispatcher::Document, 3008, {515}},
    {20, Dispatcher::Document, 3013, {515}},
    {21, Dispatcher::Document, 3009, {515}},
    {22, Dispatcher::Document, 4017, {515}},
    {23, Dispatcher::Document, 41077, {515}},
    {24, Dispatcher::Document, 4009, {515}},
    {24, Dispatcher::Document, 4010, {515}},
    {24, Dispatcher::Document, 4011, {515}},
    {24, Dispatcher::Document, 4012, {515}},
    {24, Dispatcher::Document, 4013, {515}},
    {24, Dispatcher::Document, 4014, {515}},
    {24, Dispatcher::Document, 4015, {515}},
    {25, Dispatcher::Document, 8004, {515}},
    {26, Dispatcher::Document, 42019, {515}},
    {27, Dispatcher::Application, 42018, {515, 516}},
    {28, Dispatcher::Document, 3002, {516, 515}},
    {29, Dispatcher::Document, 3003, {516, 515}},
    {30, Dispatcher::Document, 3007, {515, 516}},
    {31, Dispatcher::Document, 3004, {516, 515}},
    {32, Dispatcher::Document, 3005, {515, 516}},
    {33, Dispatcher::Document, 3006, {515, 516}},
    {34, Dispatcher::Document, 4004, {515}},
    {35, Dispatcher::Document, 4001, {515}},
    {36, Dispatcher::Document, 4000, {515}},
    {37, Dispatcher::Document, 4005, {515}},
    {38, Dispatcher::Document, 4006, {515}},
    {39, Dispatcher::Document, 4003, {515}},
    {40, Dispatcher::Document, 4007, {515}},
    {41, Dispatcher::Document, 4008, {515}},
    {42, Dispatcher::Document, 4002, {515}},
    {43, Dispatcher::Document, 3015, {516, 515}},
    {44, Dispatcher::Application, 42012, {515, 257}},
    {44, Dispatcher::Application, 42013, {515, 257}},
    {44, Dispatcher::Document, 42029, {515, 517, 1025}},
    {44, Dispatcher::Document, 42030, {515, 517, 1025}},
    {45, Dispatcher::Document, 42015, {515}},
    {45, Dispatcher::Document, 42016, {515}},
    {45, Dispatcher::Document, 3001, {515}},
    {46, Dispatcher::Document, 43000, {515}},
    {46, Dispatcher::Document, 43001, {515}},
    {46, Dispatcher::Document, 43002, {515}},
    {46, Dispatcher::Document, 42014, {515}},
    {46, Dispatcher::Document, 8000, {515}},
    {46, Dispatcher::Document, 8001, {515}},
    {47, Dispatcher::Document, 3000, {515}},
    {47, Dispatcher::Document, 43004, {515}},
    {48, Dispatcher::Document, 43003, {515}},
    {49, Dispatcher::Document, 41080, {515, 514}},
    {49, Dispatcher::Document, 41081, {515, 514}},
    {49, Dispatcher::Document, 41078, {515, 514}},
    {49, Dispatcher::Document, 41082, {515, 514}},
    {49, Dispatcher::Document, 41083, {515, 514}},
    {50, Dispatcher::Document, 9000, {515}},
    {50, Dispatcher::Document, 9002, {515}},
    {50, Dispatcher::Document, 9001, {515}},
    {51, Dispatcher::Document, 9011, {515}},
    {52, Dispatcher::Document, 9005, {515}},
    {53, Dispatcher::Document, 9006, {515}},
    {54, Dispatcher::Document, 9004, {515}},
    {55, Dispatcher::Document, 9003, {515}},
    {56, Dispatcher::Document, 8005, {515}},
    {56, Dispatcher::Document, 8006, {515}},
    {57, Dispatcher::Document, 8007, {515}},
    {58, Dispatcher::Application, 42035, {515}},
    {59, Dispatcher::Document, 8003, {515}},
    {60, Dispatcher::Application, 3018, {515}},
    {61, Dispatcher::Document, 3016, {515}},
    {61, Dispatcher::Document, 8002, {515}},
    {62, Dispatcher::Document, 3021, {515, 516}},
    {63, Dispatcher::Document, 6001, {515, 514}},
    {64, Dispatcher::Document, 6004, {515}},
    {64, Dispatcher::Document, 6005, {515}},
    {64, Dispatcher::Document, 6006, {515}},
    {64, Dispatcher::Document, 6002, {515}},
    {64, Dispatcher::Document, 6003, {515}},
    {65, Dispatcher::Document, 6007, {515}},
    {65, Dispatcher::Document, 6009, {515}},
    {65, Dispatcher::Document, 6008, {515}},
    {65, Dispatcher::Document, 6010, {515, 514}},
    {66, Dispatcher::Document, 6011, {515}},
    {66, Dispatcher::Document, 6012, {515}},
    {66, Dispatcher::Document, 6013, {515}},
    {66, Dispatcher::Document, 6014, {515}},
    {67, Dispatcher::Document, 6017, {515}},
    {68, Dispatcher::Document, 6021, {515}},
    {68, Dispatcher::Document, 6020, {515}},
    {68, Dispatcher::Document, 6018, {515}},
    {68, Dispatcher::Document, 6019, {515}},
    {69, Dispatcher::Document, 6016, {515, 514}},
    {70, Dispatcher::Document, 6015, {515, 514}},
    {71, Dispatcher::Document, 6022, {515, 516}},
    {72, Dispatcher::Document, 6024, {515}},
    {73, Dispatcher::Document, 6036, {515}},
    {74, Dispatcher::Document, 6023, {515, 516}},
    {75, Dispatcher::Document, 6034, {515, 513}},
    {75, Dispatcher::Document, 6035, {515, 518}},
    {76, Dispatcher::Document, 6032, {515}},
    {76, Dispatcher::Document, 6033, {515, 518}},
    {77, Dispatcher::Document, 6030, {515, 513}},
    {77, Dispatcher::Document, 6031, {515, 518}},
    {78, Dispatcher::Document, 6029, {515, 518}},
    {78, Dispatcher::Document, 6028, {515, 518}},
    {79, Dispatcher::Document, 6026, {515}},
    {80, Dispatcher::Document, 6027, {515}},
    {81, Dispatcher::Document, 6000, {515, 516}},
    {82, Dispatcher::Document, 6025, {515, 516}},
    {83, Dispatcher::Document, 42039, {515}},
    {84, Dispatcher::Document, 42020, {1025, 515, 518, 1026}},
    {85, Dispatcher::Document, 42028, {515, 516}},
    {86, Dispatcher::Document, 4049, {515}},
    {87, Dispatcher::Document, 42008, {515}},
    {88, Dispatcher::Document, 4050, {515, 516}},
    {89, Dispatcher::Application, 1001, {515}},
    {90, Dispatcher::Application, 1002, {515}},
    {91, Dispatcher::Document, 6037, {515}},
    {92, Dispatcher::Document, 4048, {515}},
    {93, Dispatcher::Document, 42023, {515, 260}},
    {94, Dispatcher::Document, 42025, {515, 516}},
    {94, Dispatcher::Document, 42026, {515, 516}},
    {94, Dispatcher::Document, 42027, {515, 516}},
    {94, Dispatcher::Document, 4068, {518, 515}},
    {94, Dispatcher::Document, 4070, {518, 515}},
    {94, Dispatcher::Document, 4025, {515, 516}},
    {94, Dispatcher::Document, 4026, {515, 516}},
    {94, Dispatcher::Document, 4027, {515, 516}},
    {94, Dispatcher::Document, 4069, {515}},
    {94, Dispatcher::Document, 4029, {515}},
    {94, Dispatcher::Document, 4028, {518, 515}},
    {94, Dispatcher::Document, 4052, {515, 516}},
    {94, Dispatcher::Document, 4051, {515, 516}},
    {94, Dispatcher::Document, 42032, {518, 515}},
    {94, Dispatcher::Document, 42031, {518, 515}},
    {95, Dispatcher::Document, 4043, {518, 515}},
    {95, Dispatcher::Document, 4042, {518, 515}},
    {96, Dispatcher::Document, 4040, {515}},
    {96, Dispatcher::Document, 4041, {515}},
    {97, Dispatcher::Document, 4030, {518, 515}, {-1, 0}},
    {98, Dispatcher::Document, 4031, {518, 516, 515}},
    {98, Dispatcher::Document, 4032, {515, 518}},
    {98, Dispatcher::Document, 4033, {515}},
    {99, Dispatcher::Document, 4034, {515, 516}},
    {99, Dispatcher::Document, 4037, {515, 516}},
    {99, Dispatcher::Document, 4035, {515, 518}},
    {99, Dispatcher::Document, 4038, {515, 518}},
    {99, Dispatcher::Document, 4036, {515}},
    {99, Dispatcher::Document, 4039, {515}},
    {100, Dispatcher::Document, 4044, {518, 515}},
    {101, Dispatcher::Document, 4045, {518, 515}},
    {102, Dispatcher::Document, 4046, {515, 516}},
    {103, Dispatcher::Document, 4047, {515, 516}},
    {104, Dispatcher::Document, 4071, {515}},
    {104, Dispatcher::Document, 4072, {515}},
    {104, Dispatcher::Document, 4073, {515}},
    {105, Dispatcher::Document, 4053, {515, 1025, 260}},
    {106, Dispatcher::Document, 42024, {515, 518}, {0, 240}},
    {107, Dispatcher::Document, 12000, {515, 516}},
    {107, Dispatcher::Document, 12001, {515, 516}},
    {108, Dispatcher::Document, 4067, {515}},
    {109, Dispatcher::Document, 41121, {515, 516}},
    {109, Dispatcher::Document, 41122, {515, 516}},
    {109, Dispatcher::Document, 41123, {515, 516}},
    {109, Dispatcher::Document, 41124, {515, 516}},
    {109, Dispatcher::Document, 41125, {515, 516}},
    {109, Dispatcher::Document, 41126, {515, 516}},
    {109, Dispatcher::Document, 41127, {515, 516}},
    {110, Dispatcher::Document, 41003, {515}},
    {110, Dispatcher::Document, 41004, {515}},
    {110, Dispatcher::Document, 41005, {515}},
    {110, Dispatcher::Document, 41006, {515}},
    {110, Dispatcher::Document, 4065, {515}},
    {110, Dispatcher::Document, 4066, {515}},
    {111, Dispatcher::Document, 41030, {515, 518}},
    {111, Dispatcher::Document, 41031, {515}},
    {111, Dispatcher::Document, 41033, {515, 518}},
    {111, Dispatcher::Document, 41034, {515}},
    {111, Dispatcher::Document, 41067, {515}},
    {111, Dispatcher::Document, 41066, {515, 518}},
    {111, Dispatcher::Document, 41049, {515}},
    {111, Dispatcher::Document, 41048, {515, 518}},
    {111, Dispatcher::Document, 41050, {515, 516}},
    {112, Dispatcher::Document, 41105, {515}},
    {113, Dispatcher::Document, 41085, {515}},
    {114, Dispatcher::Document, 42022, {515}},
    {115, Dispatcher::Document, 4062, {515}},
    {116, Dispatcher::Document, 4063, {515}},
    {117, Dispatcher::Document, 3010, {515}},
    {118, Dispatcher::Document, 4064, {515}},
    {119, Dispatcher::Document, 4054, {515, 514}},
    {119, Dispatcher::Document, 4055, {515, 514}},
    {119, Dispatcher::Document, 4056, {515, 514}},
    {119, Dispatcher::Document, 4057, {515, 514}},
    {119, Dispatcher::Document, 4058, {515}},
    {119, Dispatcher::Document, 4059, {515}},
    {119, Dispatcher::Document, 4060, {515}},
    {119, Dispatcher::Document, 4061, {515}},
    {120, Dispatcher::Document, 7000, {515}},
    {120, Dispatcher::Document, 7001, {515}},
    {120, Dispatcher::Document, 7002, {515}},
    {120, Dispatcher::Document, 7003, {515}},
    {120, Dispatcher::Document, 7004, {515}},
    {120, Dispatcher::Document, 7005, {515}},
    {120, Dispatcher::Document, 7006, {515}},
    {120, Dispatcher::Document, 7007, {515, 516}},
    {120, Dispatcher::Document, 7008, {515}},
    {120, Dispatcher::Document, 7009, {515}},
    {120, Dispatcher::Document, 7010, {515}},
    {121, Dispatcher::Document, 5001, {515}},
    {122, Dispatcher::Document, 5002, {515}},
    {123, Dispatcher::Document, 5003, {515, 516}},
    {124, Dispatcher::Document, 5004, {515}},
    {125, Dispatcher::Document, 11000, {515}},
    {126, Dispatcher::Document, 11002, {515}},
    {127, Dispatcher::Document, 11003, {515}},
    {128, Dispatcher::Document, 11004, {515}},
    {129, Dispatcher::Document, 11001, {515}},
};

// Commands the print-preview filter lets through, in the sink's order.
constexpr DWORD kPreviewCommands[] = {5001, 5002, 5003, 5004, 42020, 42007, 1002, 1001};

}  // namespace

const CommandRow* commandRows(std::size_t* count) {
  if (count) *count = std::size(kRows);
  return kRows;
}

ICommandHandler* handlerOfRow(std::size_t row) {
  if (row < 1 || row > kHandlerRowCount) return nullptr;
  return handlerObjects()[row];
}

HRESULT RegisterAppCommandHandlers(AppCommandBinding* sink, IUnknown* application, IUnknown* taskPaneSink) {
  if (!sink) return E_INVALIDARG;
  try {
    sink->setTaskPaneSink(taskPaneSink);
    sink->applicationDispatcher = _TxGetCmdDispatcher(application, 1);
    sink->documentDispatcher = _TxGetCmdDispatcher(application, 0);
    if (!sink->applicationDispatcher || !sink->documentDispatcher) return E_OUTOFMEMORY;
    sink->previewFilterProperty = kPropEnabled;
    sink->previewFilterAnswer = 0;

    for (const CommandRow& row : kRows) {
      QCmdDispatcher* dispatcher =
          row.dispatcher == Dispatcher::Application ? sink->applicationDispatcher : sink->documentDispatcher;
      ICommandHandler* handler = handlerOfRow(row.row);
      for (std::size_t i = 0; i < std::size(row.properties) && row.properties[i]; ++i)
        dispatcher->RegisterCommand(row.commandId, row.properties[i], handler, row.defaults[i]);
    }
    sink->previewCommands.insert(sink->previewCommands.end(), std::begin(kPreviewCommands), std::end(kPreviewCommands));
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// ---- Printing, views, header and footer, styles, drawing objects and help ----
bool RowHasOwnHandler(std::size_t row) {
  ICommandHandler* handler = handlerOfRow(row);
  return handler && !dynamic_cast<DefaultCommandHandler*>(handler);
}
