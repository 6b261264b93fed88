// The Selection's typing and editing: typing, new paragraphs, backspace,
// deletion, paragraph and break insertion, the clipboard, format painting
// and drag and drop. Each member that changes the document runs in one undo
// step (selection.h invariant 3).

#include <algorithm>

#include "shell/dialog.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/model/selection/selection.h"
#include "writer/model/selection/selection_args.h"

namespace vyn {

namespace {

constexpr LONG kUnitCharacter = 1;
constexpr LONG kUnitWord = 2;
constexpr LONG kCollapseStart = 1;
constexpr LONG kCollapseEnd = 0;
constexpr LONG kDeleteCellsDialog = 16398;
constexpr const OLECHAR* kNotAtRowEnd = u"此操作对行尾无效";

// Holds a reference on each object it is given until it goes.
template <class T>
class Held {
 public:
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    for (T* item : m_items) item->Release();
  }
  void add(T* item) {
    item->AddRef();
    m_items.push_back(item);
  }
  const std::vector<T*>& items() const { return m_items; }

 private:
  std::vector<T*> m_items;
};

HRESULT callMethod(IDispatch* target, const OLECHAR* name) {
  return invokeByName(target, name, DISPATCH_METHOD, nullptr, 0, nullptr);
}

}  // namespace

// ---- Typing ----

HRESULT QSelection::put_Text(BSTR text) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.put_Text");
  if (reduce() == nullptr) return hr = E_ACCESSDENIED;
  return hr = firstList()->PutText(text);
}

HRESULT QSelection::TypeText(BSTR text) {
  Busy busy(this);
  HRESULT hr = S_OK;
  {
    UndoStepGuard step(undo(), &hr, u"VBA-Selection.TypeText");
    QVynSelectionRange* piece = reduce();
    if (piece == nullptr) return hr = E_FAIL;
    const bool shapesSelected = (modeNow() >> 16) == VYN_SELECTION_FAMILY_SHAPES;
    if ((!replaceSelectionOn() || shapesSelected) && !piece->text().collapsed()) {
      const LONG start = piece->text().start();
      hr = SetRange(start, start);
      if (FAILED(hr)) return hr;
      piece = firstPiece();
      if (piece == nullptr) return hr = E_FAIL;
    }
    hr = firstList()->PutText(text);
    if (SUCCEEDED(hr)) hr = piece->Collapse(kCollapseEnd);
  }
  scrollIntoView();
  return hr;
}

HRESULT QSelection::TypeParagraph() {
  Busy busy(this);
  HRESULT hr = S_OK;
  {
    UndoStepGuard step(undo(), &hr, u"VBA-Selection.TypeParagraph");
    QVynSelectionRange* piece = reduce();
    if (piece == nullptr) return hr = E_FAIL;
    QAttrBag* saved = nullptr;
    AttrValue oldStyle = 0, nextStyle = 0;
    if (piece->text().collapsed()) {
      LONG got = 0;
      if (FAILED(piece->text().GetCharAttributes(1, &saved, &got))) saved = nullptr;
      QAttrBag* pap = nullptr;
      if (SUCCEEDED(piece->GetFirstParaFormat(&pap)) && pap != nullptr) {
        IQStyle* style = paragraphStyle(pap);
        oldStyle = reinterpret_cast<AttrValue>(style);
        IQStyle* next = nextStyleOf(style);
        nextStyle = reinterpret_cast<AttrValue>(next);
        if (next != nullptr) next->Release();
        pap->Release();
      }
    }
    hr = piece->InsertParagraph();
    if (SUCCEEDED(hr)) hr = piece->Collapse(kCollapseEnd);
    if (saved != nullptr) {
      bool drop = false;
      if (nextStyle != 0 && nextStyle != oldStyle) {
        QAttrBag* pap = nullptr;
        if (SUCCEEDED(piece->GetFirstParaFormat(&pap)) && pap != nullptr) {
          drop = reinterpret_cast<AttrValue>(paragraphStyle(pap)) == nextStyle;
          pap->Release();
        }
      }
      // The new paragraph continues in the caret's formatting.
      if (!drop && SUCCEEDED(hr) && piece->text().collapsed()) piece->applyTypingFormat(saved, 0);
      saved->Release();
    }
  }
  scrollIntoView();
  return hr;
}

HRESULT QSelection::TypeBackspace() {
  Busy busy(this);
  HRESULT hr = S_OK;
  {
    UndoStepGuard step(undo(), &hr, u"VBA-Selection.TypeBackspace");
    QVynSelectionRange* piece = reduce();
    if (piece == nullptr) return hr = E_ACCESSDENIED;
    const bool oneList = m_set->GetCount() == 1;
    switch (modeNow() & 0xFFFF) {
      case 0: case 0x0106: case 0x0200: case 0x0400: case 0x1104: case 0x1200:
        hr = piece->Delete(kUnitCharacter, -1, nullptr);
        break;
      case 0x0100: {
        if (!oneList) {
          hr = E_ACCESSDENIED;
          break;
        }
        IDispatch* tables = nullptr;
        hr = get_Tables(&tables);
        if (FAILED(hr)) break;
        LONG count = 0;
        hr = dispatchNumber(tables, u"Count", &count);
        if (SUCCEEDED(hr) && count == 1) {
          VARIANT one = platform::makeI4(1);
          IDispatch* table = nullptr;
          hr = dispatchObject(tables, u"Item", &one, 1, &table);
          if (SUCCEEDED(hr)) {
            hr = callMethod(table, u"Delete");
            table->Release();
          }
        } else if (SUCCEEDED(hr)) {
          hr = S_OK;
        }
        tables->Release();
        break;
      }
      case 0x0101: {
        if (!oneList) {
          hr = E_ACCESSDENIED;
          break;
        }
        IUnknown* shell = nullptr;
        hr = shellApplication(&shell);
        if (FAILED(hr)) break;
        IShellApplication* app = nullptr;
        hr = shell->QueryInterface(IID_IShellApplication, reinterpret_cast<void**>(&app));
        shell->Release();
        if (FAILED(hr)) break;
        IDispatch* cells = nullptr;
        hr = get_Cells(&cells);
        IUnknown* dialog = nullptr;
        if (SUCCEEDED(hr)) hr = app->ShowDialog(kDeleteCellsDialog, cells, nullptr, nullptr, 0, &dialog);
        if (SUCCEEDED(hr) && dialog != nullptr) {
          IShellDialog* modal = nullptr;
          hr = dialog->QueryInterface(IID_IShellDialog, reinterpret_cast<void**>(&modal));
          if (SUCCEEDED(hr)) {
            hr = modal->ShowModal();
            modal->Release();
          }
        }
        if (dialog != nullptr) dialog->Release();
        if (cells != nullptr) cells->Release();
        app->Release();
        break;
      }
      case 0x0102: {
        IDispatch* rows = nullptr;
        hr = piece->get_Rows(&rows);
        if (SUCCEEDED(hr)) {
          hr = callMethod(rows, u"Delete");
          rows->Release();
        }
        break;
      }
      case 0x0103: {
        if (!oneList) {
          hr = E_ACCESSDENIED;
          break;
        }
        IDispatch* columns = nullptr;
        hr = get_Columns(&columns);
        if (SUCCEEDED(hr)) {
          hr = callMethod(columns, u"Delete");
          columns->Release();
        }
        break;
      }
      case 0x1105: {
        IUnknown* shell = nullptr;
        IShellApplication* app = nullptr;
        if (SUCCEEDED(shellApplication(&shell)) &&
            SUCCEEDED(shell->QueryInterface(IID_IShellApplication, reinterpret_cast<void**>(&app)))) {
          hr = app->ShowMessageBox(kNotAtRowEnd, u"", 0);
          app->Release();
        } else {
          hr = -1;
        }
        if (shell != nullptr) shell->Release();
        break;
      }
      default:
        hr = E_ACCESSDENIED;
        break;
    }
  }
  if (markFlag())
    if (QVynSelectionRange* piece = firstPiece()) piece->Collapse(kCollapseStart);
  scrollIntoView();
  return hr;
}

// ---- Deletion ----

HRESULT QSelection::Delete(VARIANT unitArg, VARIANT countArg, LONG* deleted) {
  Busy busy(this);
  const LONG unit = argLong(unitArg, kUnitCharacter);
  const LONG count = argLong(countArg, 1);
  HRESULT hr = S_OK;
  {
    UndoStepGuard step(undo(), &hr, u"VBA-Selection.Delete");
    LONG type = 0;
    get_Type(&type);
    if (type == 8) {
      IDispatch* shapes = nullptr;
      hr = m_face.GetSelectedShapes(&shapes);
      if (FAILED(hr)) return hr;
      LONG n = 0;
      hr = dispatchNumber(shapes, u"Count", &n);
      if (SUCCEEDED(hr)) hr = n < 1 ? E_FAIL : callMethod(shapes, u"Delete");
      shapes->Release();
      return hr;
    }
    if (m_set == nullptr || m_set->GetCount() == 0 || firstPiece() == nullptr) return hr = E_FAIL;
    LONG smallest = 0x7FFFFFFF;
    Held<IQTextSelectionList> lists;
    for (LONG i = 0; i < m_set->GetCount(); ++i) {
      IQTextSelectionList* list = nullptr;
      if (FAILED(m_set->GetAt(i, &list))) continue;
      lists.add(list);
      list->Release();
      smallest = std::min(smallest, list->GetStart());
    }
    Range* remembered = nullptr;
    Held<Range> keep;
    for (IQTextSelectionList* list : lists.items()) {
      Held<Range> pieces;
      for (LONG i = 0; i < list->GetCount(); ++i) pieces.add(list->GetAt(i));
      bool holdsRemembered = false;
      LONG lastStart = -1;
      for (Range* piece : pieces.items()) {
        LONG start = 0;
        piece->get_Start(&start);
        if (remembered == nullptr && start == smallest) {
          remembered = piece;
          keep.add(piece);
          holdsRemembered = true;
          continue;
        }
        hr = piece->Delete(unit, count, deleted);
        if (FAILED(hr)) return hr;
        piece->get_Start(&lastStart);
      }
      if (!holdsRemembered && lastStart >= 0 && m_set->FindList(lastStart) != nullptr && m_set->GetCount() > 1)
        m_set->Remove(list);
    }
    // The first piece goes last, so the caret ends where it was.
    if (remembered != nullptr) hr = remembered->Delete(unit, count, deleted);
  }
  if (SUCCEEDED(hr) && markFlag())
    if (QVynSelectionRange* piece = firstPiece()) piece->Collapse(kCollapseEnd);
  scrollIntoView();
  return hr;
}

// ---- Paragraphs, breaks, text around the selection ----

HRESULT QSelection::InsertParagraph() {
  HRESULT hr = S_OK;
  {
    UndoStepGuard step(undo(), &hr, u"VBA-Selection.InsertParagraph");
    QVynSelectionRange* piece = reduce();
    if (piece == nullptr) return hr = E_FAIL;
    hr = piece->InsertParagraph();
    if (SUCCEEDED(hr)) hr = piece->Collapse(kCollapseStart);
  }
  scrollIntoView();
  return hr;
}

HRESULT QSelection::InsertParagraphAfter() {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.InsertParagraphAfter");
  QVynSelectionRange* piece = reduce();
  if (piece == nullptr) return hr = E_FAIL;
  return hr = piece->InsertParagraphAfter();
}

HRESULT QSelection::InsertParagraphBefore() {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.InsertParagraphBefore");
  QVynSelectionRange* piece = reduce();
  if (piece == nullptr) return hr = E_FAIL;
  return hr = piece->InsertParagraphBefore();
}

HRESULT QSelection::InsertBefore(BSTR text) {
  Busy busy(this);
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.InsertBefore");
  QVynSelectionRange* piece = reduce();
  if (piece == nullptr) return hr = E_FAIL;
  return hr = piece->InsertBefore(text);
}

HRESULT QSelection::InsertAfter(BSTR text) {
  Busy busy(this);
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.InsertAfter");
  QVynSelectionRange* piece = reduce();
  if (piece == nullptr) return hr = E_FAIL;
  return hr = piece->InsertAfter(text);
}

HRESULT QSelection::InsertBreak(VARIANT type) {
  Busy busy(this);
  HRESULT hr = S_OK;
  {
    UndoStepGuard step(undo(), &hr, u"VBA-Selection.InsertBreak");
    QVynSelectionRange* piece = reduce();
    if (piece == nullptr) return hr = E_FAIL;
    hr = piece->InsertBreak(argLong(type, 7));
  }
  scrollIntoView();
  return hr;
}

HRESULT QSelection::InsertSymbol(LONG character, VARIANT font, VARIANT unicode, VARIANT bias) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.InsertSymbol");
  QVynSelectionRange* piece = reduce();
  if (piece == nullptr) return hr = E_FAIL;
  return hr = piece->InsertSymbol(character, font, unicode, bias);
}

HRESULT QSelection::InsertDateTime(VARIANT format, VARIANT asField, VARIANT fullWidth, VARIANT language,
                                   VARIANT calendar) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.InsertDateTime");
  QVynSelectionRange* piece = firstPiece();
  if (piece == nullptr) return hr = E_FAIL;
  return hr = piece->InsertDateTime(format, asField, fullWidth, language, calendar);
}

// ---- Members that are not offered: a step is begun and cancelled ----

#define VYN_SELECTION_STUB(signature)            \
  HRESULT QSelection::signature {                \
    BeginUndoStep(undo());                       \
    CloseUndoStep(undo(), E_NOTIMPL, nullptr);   \
    return E_NOTIMPL;                            \
  }
VYN_SELECTION_STUB(put_FormattedText(IDispatch*))
VYN_SELECTION_STUB(PasteSpecial(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT))
VYN_SELECTION_STUB(PasteAsNestedTable())
VYN_SELECTION_STUB(PasteAppendTable())
VYN_SELECTION_STUB(BoldRun())
VYN_SELECTION_STUB(ItalicRun())
#undef VYN_SELECTION_STUB

// ---- Clipboard ----

HRESULT QSelection::collectSpans(std::vector<TxSpan>* spans) {
  spans->clear();
  LONG type = 0;
  get_Type(&type);
  if (type == 7 || type == 8) {
    IDispatch* shapes = nullptr;
    HRESULT hr = m_face.GetSelectedShapes(&shapes);
    if (FAILED(hr)) return hr;
    LONG count = 0;
    hr = dispatchNumber(shapes, u"Count", &count);
    for (LONG i = 1; SUCCEEDED(hr) && i <= count; ++i) {
      VARIANT index = platform::makeI4(i);
      IDispatch* shape = nullptr;
      IDispatch* anchor = nullptr;
      hr = dispatchObject(shapes, u"Item", &index, 1, &shape);
      if (SUCCEEDED(hr)) hr = dispatchObject(shape, u"Anchor", nullptr, 0, &anchor);
      LONG s = 0, e = 0;
      if (SUCCEEDED(hr)) hr = readRangeEnds(anchor, &s, &e);
      if (SUCCEEDED(hr)) spans->push_back({s, e - s});
      if (anchor != nullptr) anchor->Release();
      if (shape != nullptr) shape->Release();
    }
    shapes->Release();
    return hr;
  }
  for (LONG i = 0; m_set != nullptr && i < m_set->GetCount(); ++i) {
    IQTextSelectionList* list = nullptr;
    if (FAILED(m_set->GetAt(i, &list))) continue;
    std::vector<TxSpan> own;
    for (LONG j = 0; j < list->GetCount(); ++j) {
      auto* piece = static_cast<QVynSelectionRange*>(list->GetAt(j));
      own.push_back({piece->text().start(), piece->text().end() - piece->text().start()});
    }
    list->Release();
    std::sort(own.begin(), own.end(), [](const TxSpan& a, const TxSpan& b) { return a.gcp < b.gcp; });
    spans->insert(spans->end(), own.begin(), own.end());
  }
  return spans->empty() ? E_FAIL : S_OK;
}

HRESULT QSelection::Copy() {
  LONG type = 0;
  get_Type(&type);
  if (type != 7 && type != 8) {
    IQTextSelectionList* list = firstList();
    if (list == nullptr) return E_FAIL;
    if (list->GetStart() == list->GetEnd()) return S_FALSE;
  }
  IQVynDocTransfer* service = nullptr;
  HRESULT hr = transfer(&service);
  if (FAILED(hr)) return hr;
  std::vector<TxSpan> spans;
  hr = collectSpans(&spans);
  if (SUCCEEDED(hr)) hr = service->CopyToClipboard(spans.data(), static_cast<LONG>(spans.size()), nullptr);
  service->Release();
  return hr;
}

HRESULT QSelection::Cut() {
  HRESULT hr = Copy();
  if (FAILED(hr)) return hr;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.Cut");
  auto* list = static_cast<QTextSelectionList*>(firstList());
  if (m_set->GetCount() == 1 && list != nullptr && (list->GetSelectionKind() & 0xFFFF) == 0x0100) {
    IDispatch* tables = nullptr;
    IDispatch* table = nullptr;
    VARIANT one = platform::makeI4(1);
    hr = get_Tables(&tables);
    if (SUCCEEDED(hr)) hr = dispatchObject(tables, u"Item", &one, 1, &table);
    if (SUCCEEDED(hr)) hr = callMethod(table, u"Delete");
    if (FAILED(hr) && hr != E_NOTIMPL) hr = E_FAIL;
    if (table != nullptr) table->Release();
    if (tables != nullptr) tables->Release();
    return hr;
  }
  return hr = Delete(platform::makeI4(kUnitCharacter), platform::makeI4(0), nullptr);
}

HRESULT QSelection::Paste() {
  HRESULT hr = S_OK;
  {
    UndoStepGuard step(undo(), &hr, u"VBA-Selection.Paste");
    IQVynDocTransfer* service = nullptr;
    if (m_set == nullptr || m_set->GetCount() == 0) return hr = E_FAIL;
    hr = transfer(&service);
    if (FAILED(hr)) return hr;
    QVynSelectionRange* piece = firstPiece();
    const bool shapesSelected = (modeNow() >> 16) == VYN_SELECTION_FAMILY_SHAPES;
    if (piece != nullptr && (!replaceSelectionOn() || shapesSelected) && !piece->text().collapsed()) {
      const LONG start = piece->text().start();
      hr = SetRange(start, start);
    }
    Held<IQTextSelectionList> lists;
    for (LONG i = 0; SUCCEEDED(hr) && i < m_set->GetCount(); ++i) {
      IQTextSelectionList* list = nullptr;
      if (SUCCEEDED(m_set->GetAt(i, &list))) {
        lists.add(list);
        list->Release();
      }
    }
    HRESULT firstFailure = S_OK;
    const auto& all = lists.items();
    for (size_t n = all.size(); SUCCEEDED(hr) && n > 0; --n) {
      IQTextSelectionList* list = all[n - 1];
      if (list->GetStart() != list->GetEnd()) {
        Held<Range> pieces;
        for (LONG i = 0; i < list->GetCount(); ++i) pieces.add(list->GetAt(i));
        for (Range* p : pieces.items()) {
          hr = p->Delete(kUnitCharacter, 1, nullptr);
          if (FAILED(hr)) break;
        }
        if (FAILED(hr)) break;
      }
      Range* first = list->GetFirst();
      LONG before = 0;
      if (first != nullptr) first->get_StoryLength(&before);
      const LONG at = list->GetStart();
      HRESULT imported = service->PasteFromClipboard(at, nullptr);
      if (FAILED(imported) && SUCCEEDED(firstFailure)) firstFailure = imported;
      if (n == 1 && SUCCEEDED(imported)) {
        LONG after = before;
        if (first != nullptr) first->get_StoryLength(&after);
        const LONG caret = at + (after - before);
        hr = SetRange(caret, caret);
      }
    }
    service->Release();
    if (SUCCEEDED(hr)) hr = firstFailure;
  }
  if (SUCCEEDED(hr)) scrollIntoView();
  return hr;
}

// ---- Format painting ----

HRESULT QSelection::CopyFormat() {
  LONG type = 0;
  get_Type(&type);
  if (type == 7 || type == 8) {
    IDispatch* shapes = nullptr;
    HRESULT hr = m_face.GetSelectedShapes(&shapes);
    if (FAILED(hr)) return hr;
    hr = callMethod(shapes, u"PickUp");
    shapes->Release();
    return hr;
  }
  QVynSelectionRange* piece = firstPiece();
  if (piece == nullptr) return E_ACCESSDENIED;
  IQVynDocTransfer* service = nullptr;
  HRESULT hr = transfer(&service);
  if (FAILED(hr)) return hr;
  QAttrBag* chp = nullptr;
  QAttrBag* pap = nullptr;
  LONG got = 0;
  hr = piece->text().GetCharAttributes(1, &chp, &got);
  const bool takeParagraph =
      (firstList()->GetCount() == 1 && piece->text().collapsed()) || piece->EndsAtParagraphEnd();
  if (SUCCEEDED(hr) && takeParagraph && SUCCEEDED(piece->GetFirstParaFormat(&pap)) && pap != nullptr &&
      inheritedAttr(pap, VYN_PAP_TABLE_MARK) == VYN_PAP_END_OF_ROW) {
    pap->Release();
    pap = nullptr;
  }
  if (SUCCEEDED(hr)) hr = service->SetCopiedFormat(chp, pap);
  if (chp != nullptr) chp->Release();
  if (pap != nullptr) pap->Release();
  service->Release();
  return hr;
}

HRESULT QSelection::PasteFormat() {
  LONG type = 0;
  get_Type(&type);
  if (type == 7 || type == 8) {
    IDispatch* shapes = nullptr;
    HRESULT hr = m_face.GetSelectedShapes(&shapes);
    if (FAILED(hr)) return hr;
    hr = callMethod(shapes, u"Apply");
    shapes->Release();
    return hr;
  }
  QVynSelectionRange* piece = firstPiece();
  if (piece == nullptr) return E_ACCESSDENIED;
  IQVynDocTransfer* service = nullptr;
  HRESULT hr = transfer(&service);
  if (FAILED(hr)) return hr;
  QAttrBag* chp = nullptr;
  QAttrBag* pap = nullptr;
  hr = service->GetCopiedFormat(&chp, &pap);
  service->Release();
  if (FAILED(hr)) return hr;
  {
    UndoStepGuard step(undo(), &hr, u"VBA-Selection.PasteFormat");
    const bool rowEnd = pap != nullptr && inheritedAttr(pap, VYN_PAP_TABLE_MARK) == VYN_PAP_END_OF_ROW;
    if (firstList()->GetCount() == 1 && piece->text().collapsed()) {
      IDispatch* dup = nullptr;
      hr = piece->get_Duplicate(&dup);
      auto* word = static_cast<QVynRange*>(static_cast<Range*>(CastObject(dup, u"QVynRange")));
      if (SUCCEEDED(hr) && word != nullptr) {
        const LONG caret = piece->text().start();
        LONG moved = 0;
        word->Expand(kUnitWord, &moved);
        if (chp != nullptr && word->text().start() < caret && caret < word->text().end())
          hr = word->text().ApplyCharAttributes(chp, 0);
        if (SUCCEEDED(hr) && pap != nullptr) hr = word->text().ApplyParaAttributes(pap, 0);
      }
      if (dup != nullptr) dup->Release();
    } else {
      for (LONG i = 0; SUCCEEDED(hr) && i < m_set->GetCount(); ++i) {
        IQTextSelectionList* list = nullptr;
        if (FAILED(m_set->GetAt(i, &list))) continue;
        for (LONG j = 0; SUCCEEDED(hr) && j < list->GetCount(); ++j) {
          auto* p = static_cast<QVynSelectionRange*>(list->GetAt(j));
          if (chp != nullptr) hr = p->text().ApplyCharAttributes(chp, 0);
          if (SUCCEEDED(hr) && pap != nullptr && !rowEnd && p->EndsAtParagraphEnd())
            hr = p->text().ApplyParaAttributes(pap, 0);
        }
        list->Release();
      }
    }
  }
  if (chp != nullptr) chp->Release();
  if (pap != nullptr) pap->Release();
  return hr;
}

// ---- Drag and drop ----

HRESULT QSelection::BeginDrag(IUnknown* target) {
  if (m_set == nullptr || m_set->GetCount() == 0) return E_FAIL;
  IQVynDocTransfer* service = nullptr;
  HRESULT hr = transfer(&service);
  if (FAILED(hr)) return hr;
  std::vector<TxSpan> spans;
  hr = collectSpans(&spans);
  for (size_t i = 0; SUCCEEDED(hr) && i < spans.size(); ++i) {
    Range* range = nullptr;
    hr = CreateApiRange(self(), application(), document(), spans[i].gcp, spans[i].gcp + spans[i].ccp, &range);
    if (SUCCEEDED(hr)) m_dragged.push_back(range);
  }
  if (SUCCEEDED(hr)) hr = service->CopyToClipboard(spans.data(), static_cast<LONG>(spans.size()), target);
  service->Release();
  if (SUCCEEDED(hr)) m_dragging = 1;
  return hr;
}

HRESULT QSelection::EndDrag(BOOL move) {
  HRESULT hr = move ? E_FAIL : S_OK;
  if (move) {
    UndoStepGuard step(undo(), &hr, u"EndDrag");
    const bool single = m_dragged.size() == 1;
    for (IDispatch* item : m_dragged) {
      auto* range = static_cast<QVynRange*>(static_cast<Range*>(CastObject(item, u"QVynRange")));
      if (range == nullptr) continue;
      QAttrBag* pap = nullptr;
      TxSpan para;
      LONG kind = 0;
      if (SUCCEEDED(range->text().paragraphAt(range->text().start(), &para, &pap)) && pap != nullptr) {
        kind = static_cast<LONG>(inheritedAttr(pap, VYN_PAP_TABLE_MARK));
        pap->Release();
      }
      HRESULT one = S_OK;
      if (kind == VYN_PAP_END_OF_ROW) {
        TxSpan story;
        LONG s = range->text().start(), e = range->text().end();
        if (SUCCEEDED(range->text().storySpan(&story)) && e >= story.gcp + story.ccp) e = story.gcp + story.ccp - 1;
        if (e - s <= 1 && e >= story.gcp + story.ccp - 1) {
          one = range->SetEnds(s, s);
        } else {
          QAttrBag* chp = nullptr;
          LONG got = 0;
          range->text().GetCharAttributes(1, &chp, &got);
          one = range->SetEnds(e, s);
          if (SUCCEEDED(one)) one = range->text().DeleteText();
          if (SUCCEEDED(one) && chp != nullptr) range->text().ApplyCharAttributes(chp, 0);
          if (chp != nullptr) chp->Release();
        }
      } else {
        if (single) {
          // A range that ends where the run it starts in ends leaves that
          // run's last character in place.
          TxSpan run{range->text().start(), 1};
          IQTextReader* reader = nullptr;
          if (SUCCEEDED(range->text().stream()->CreateReader(&run, &reader))) {
            if (SUCCEEDED(reader->Seek(range->text().start())) &&
                SUCCEEDED(reader->GetCurrentSpan(&run, TX_READ_RUN, FALSE)) &&
                range->text().end() == run.gcp + run.ccp && range->text().end() > range->text().start())
              range->SetEnds(range->text().end() - 1, range->text().start());
            reader->Release();
          }
        }
        one = range->Delete(kUnitCharacter, 1, nullptr);
      }
      if (SUCCEEDED(one)) hr = S_OK;
    }
  }
  for (IDispatch* range : m_dragged) range->Release();
  m_dragged.clear();
  m_dragging = 0;
  return hr;
}

HRESULT QSelection::Drop(LONG position, BOOL atEnd, IUnknown* data) {
  if (m_dragging != 0) {
    for (IDispatch* item : m_dragged) {
      LONG s = 0, e = 0;
      if (FAILED(readRangeEnds(item, &s, &e))) continue;
      if (s > e) std::swap(s, e);
      if (atEnd) --e;
      // Text cannot be dropped onto itself.
      if (s <= position && position <= e) return E_FAIL;
    }
  }
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.Drop");
  IQVynDocTransfer* service = nullptr;
  hr = transfer(&service);
  if (FAILED(hr)) return hr;
  hr = SetRange(position, position);
  QVynSelectionRange* piece = firstPiece();
  LONG before = 0, after = 0;
  if (SUCCEEDED(hr) && piece != nullptr) hr = piece->get_StoryLength(&before);
  if (SUCCEEDED(hr)) hr = service->PasteFromClipboard(position, data);
  service->Release();
  piece = firstPiece();
  if (SUCCEEDED(hr) && piece != nullptr) hr = piece->get_StoryLength(&after);
  if (SUCCEEDED(hr)) hr = SetRange(position, position + (after - before));
  return hr;
}

}  // namespace vyn
