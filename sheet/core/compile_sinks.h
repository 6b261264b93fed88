#pragma once

// The objects the formula compiler writes into: the compile sink (a constant
// or a formula) and the word stack, both resolving what the compiler names by
// text (books, sheets, defined names, worksheet functions) into the ids of
// the open books through a ReferenceResolver.

#include <vector>

#include "sheet/core.h"
#include "sheet/core/formula_refs.h"
#include "sheet/formula.h"

namespace nyxcore {

// What resolution asks of the books around a formula.
class ReferenceDirectory {
 public:
  virtual ~ReferenceDirectory() = default;
  // The index of the book named by the text in the own book's external book
  // table; null or empty names the own book (0). -1 when none.
  virtual INT FindBook(const WCHAR* name) = 0;
  // The id of the sheet of the book named by the text; -1 when none.
  virtual INT FindSheet(INT book, const WCHAR* name) = 0;
  // The id of a defined name of the book for the sheet (-2: a book-level
  // name); callable asks for a name called like a function. -1 when none.
  virtual INT FindName(INT book, INT sheet, const WCHAR* name, bool callable) = 0;
  // The book's answer to the compiler's question about a call of a name.
  virtual HRESULT CheckCallName(INT book, const WCHAR* bookText, const WCHAR* sheetText, const WCHAR* name,
                                const NYXCallDescription** description) = 0;
  // The worksheet function library (borrowed); null when none.
  virtual INYX_FunctionLibrary* Functions() = 0;

  // The other way, for formula text. Texts are borrowed and stay valid while
  // the books are unchanged.
  // The name the book of an index goes by; null when none.
  virtual const WCHAR* BookName(INT book) = 0;
  // The name of a sheet of the book; null when none.
  virtual const WCHAR* SheetName(INT book, INT sheet) = 0;
  // The text of a defined name of the book and its sheet (-2 book-level);
  // false when the id names none.
  virtual bool NameInfo(INT book, INT id, const WCHAR** text, INT* sheet) = 0;
};

// The call description answered for a worksheet function or a callable
// name: any argument class, missing arguments, up to thirty arguments.
const NYXCallDescription* AnyCallDescription();

// Turns the compiler's external references and calls by name into static
// references and function tokens, and converts them by the call's context.
class ReferenceResolver {
 public:
  // directory may be null (constant recognition): references then fail.
  void Bind(ReferenceDirectory* directory, const FormulaContext& context);

  // A new token for the token (the caller owns it); raises the failure.
  ExecToken* Resolve(const ExecToken* token) const;
  // Resolve, then a static reference converted by the context's mode.
  ExecToken* ResolveAndConvert(const ExecToken* token) const;
  HRESULT CheckCallName(const WCHAR* book, const WCHAR* sheet, const WCHAR* name,
                        const NYXCallDescription** description) const;

  const FormulaContext& context() const { return m_context; }
  const ReferenceConverter& converter() const { return m_converter; }

 private:
  ReferenceDirectory& directory() const;
  INT bookIndex(const WCHAR* text) const;
  INT sheetOf(INT book, const WCHAR* text) const;
  bool ownBookHasSheet(const WCHAR* text) const;
  ExecToken* resolveExternal(const ExecToken* token) const;
  ExecToken* resolveName(DWORD flags, const WCHAR* book, const WCHAR* sheet, const WCHAR* name) const;
  ExecToken* resolveCall(const ExecToken* token) const;

  ReferenceDirectory* m_directory = nullptr;
  FormulaContext m_context{};
  ReferenceConverter m_converter;
};

// The compile sink of one compilation: a constant, or a formula vector with
// the compile status. Counted; made with count 1 by createCounted.
class CompileSink final : public INYX_CompileSink {
 public:
  CompileSink();
  ~CompileSink();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  NYXCORE_COUNTED_UNKNOWN(CompileSink)
  HRESULT STDMETHODCALLTYPE SetDouble(LONG hint, double value) override;
  HRESULT STDMETHODCALLTYPE SetString(LONG hint, const OLECHAR* text) override;
  HRESULT STDMETHODCALLTYPE SetError(LONG hint, DWORD code) override;
  HRESULT STDMETHODCALLTYPE SetBoolean(LONG hint, BOOL value) override;
  HRESULT STDMETHODCALLTYPE SetFormula() override;
  HRESULT STDMETHODCALLTYPE SetStatus(const LONG* status) override;
  HRESULT STDMETHODCALLTYPE AddToken(ExecToken* token) override;
  HRESULT STDMETHODCALLTYPE IsValidCell(LONG row, LONG column, BYTE* valid) override;
  HRESULT STDMETHODCALLTYPE CheckCallName(const OLECHAR* book, const OLECHAR* sheet, const OLECHAR* name,
                                          const NYXCallDescription** description) override;

  // Stores the directory and the context (normalised), clears the result and
  // makes a new empty formula vector.
  void Bind(ReferenceDirectory* directory, const FormulaContext& context);
  const ReferenceResolver& resolver() const { return m_resolver; }

  INT resultKind() const { return m_kind; }  // 0 none, 1 a constant, 2 a formula
  LONG hint() const { return m_hint; }
  LONG status() const { return m_status; }
  const ExecToken* constant() const { return m_constant; }
  ExecToken* TakeConstant();
  IExecTokenVector* formula() const { return m_formula; }  // borrowed

 private:
  HRESULT setConstant(LONG hint, HRESULT made, ExecToken* token);

  ReferenceResolver m_resolver;
  INT m_kind = 0;
  LONG m_hint = 0;
  ExecToken* m_constant = nullptr;
  IExecTokenVector* m_formula = nullptr;
  LONG m_status = 0;
};

// The stack of words of one word analysis: {start, length, token} entries,
// each owning its token. Its second face is the INYX_TokenStackView callers
// read afterwards.
class TokenStackSink final : public INYX_TokenStack {
 public:
  TokenStackSink();
  ~TokenStackSink();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  NYXCORE_COUNTED_UNKNOWN(TokenStackSink)
  HRESULT STDMETHODCALLTYPE IsValidCell(LONG row, LONG column, BYTE* valid) override;
  HRESULT STDMETHODCALLTYPE Push(LONG start, LONG length, ExecToken* token) override;
  HRESULT STDMETHODCALLTYPE Pop(NYXTokenSpan* span) override;
  HRESULT STDMETHODCALLTYPE GetTop(ExecToken** token) override;
  HRESULT STDMETHODCALLTYPE GetBelowTop(ExecToken** token) override;
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override;

  void Bind(ReferenceDirectory* directory, const FormulaContext& context);
  // Replaces every entry's token by its resolved and converted form; a
  // failure leaves that entry without a token and is raised.
  void ResolveAll();
  INYX_TokenStackView* view() { return &m_view; }

 private:
  struct Entry {
    LONG start;
    LONG length;
    ExecToken* token;
  };
  class View final : public INYX_TokenStackView {
   public:
    explicit View(TokenStackSink* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      return m_owner->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
    HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override { return m_owner->GetCount(count); }
    HRESULT STDMETHODCALLTYPE GetEntry(LONG index, LONG* start, LONG* length, ExecToken** token) override;

   private:
    TokenStackSink* m_owner;
  };

  ReferenceResolver m_resolver;
  std::vector<Entry> m_entries;
  View m_view{this};
};

}  // namespace nyxcore
