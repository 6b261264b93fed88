#include "writer/model/find/search_stream.h"

#include <atomic>
#include <new>

#include "writer/model/formatting/undo_step.h"

namespace vyn::find {
namespace {

std::atomic<LONG> g_liveStreams{0};

enum class Direction { Forward, Backward };

// One class serves both directions; the direction decides how Skip, Read
// and GetPosition treat the cursor (the rules are in search_stream.h).
class QSearchStream final : public IQDirectTextStream {
 public:
  QSearchStream(Direction direction, SearchCursor cursor, FoldList folds)
      : m_direction(direction), m_cursor(std::move(cursor)), m_folds(std::move(folds)), m_position(this) {
    ++g_liveStreams;
    moduleLock();
  }
  QSearchStream(const QSearchStream&) = delete;
  QSearchStream& operator=(const QSearchStream&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IQDirectTextStream) *object = static_cast<IQDirectTextStream*>(this);
    else if (iid == IID_IQDirectTextPosition) *object = &m_position;
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG count = --m_refs;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE Skip(LONG count) override {
    if (count == 0) return S_OK;
    return m_direction == Direction::Forward ? skipForward(count) : skipBackward(count);
  }

  HRESULT STDMETHODCALLTYPE Read(ULONG count, WCHAR* buffer, ULONG* fetched) override {
    if (fetched != nullptr) *fetched = 0;
    if (buffer == nullptr) return E_POINTER;
    const auto n = static_cast<LONG>(count);
    if (m_direction == Direction::Forward) {
      if (m_cursor.atEnd()) return E_FAIL;
      if (FAILED(m_cursor.read(n, buffer))) return E_FAIL;
    } else {
      if (m_cursor.atStart()) return E_FAIL;
      const LONG p = m_cursor.atEnd() ? m_cursor.spanEnd() : m_cursor.position();
      SearchCursor at = m_cursor;
      if (FAILED(at.setPosition(p - n)) || FAILED(at.read(n, buffer)) || FAILED(at.next())) return E_FAIL;
      m_cursor = at;
    }
    m_folds.apply(buffer, count);
    if (fetched != nullptr) *fetched = count;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(IQDirectTextStream** clone) override {
    if (clone == nullptr) return E_POINTER;
    *clone = new (std::nothrow) QSearchStream(m_direction, m_cursor, m_folds);
    return *clone != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  class PositionFace final : public IQDirectTextPosition {
   public:
    explicit PositionFace(QSearchStream* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      return m_owner->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
    HRESULT STDMETHODCALLTYPE GetPosition(LONG* position, WCHAR* character, BOOL before) override {
      return m_owner->getPosition(position, character, before);
    }
    HRESULT STDMETHODCALLTYPE ReadSpan(const TxSpan* span, WCHAR* buffer, LONG* fetched) override {
      return m_owner->readSpan(span, buffer, fetched);
    }
    HRESULT STDMETHODCALLTYPE CloneIterator(SearchCursor* cursor) override {
      if (cursor == nullptr) return E_POINTER;
      *cursor = m_owner->m_cursor;
      return S_OK;
    }

   private:
    QSearchStream* m_owner;
  };

  ~QSearchStream() {
    --g_liveStreams;
    moduleUnlock();
  }

  HRESULT skipForward(LONG count) {
    if (count > 0) {
      if (m_cursor.atEnd()) return E_FAIL;
      for (LONG i = 0; i < count; ++i)
        if (FAILED(m_cursor.next())) return E_FAIL;
      return S_OK;
    }
    if (m_cursor.atStart()) return E_FAIL;
    for (LONG i = 0; i < -count; ++i)
      if (FAILED(m_cursor.previous())) return E_FAIL;
    return S_OK;
  }

  HRESULT skipBackward(LONG count) {
    if (count > 0) {
      if (m_cursor.atStart()) return E_FAIL;
      for (LONG i = 0; i < count; ++i) {
        if (m_cursor.atEnd()) {
          if (FAILED(m_cursor.setPosition(m_cursor.spanEnd() - 1))) return E_FAIL;
        } else if (FAILED(m_cursor.previous())) {
          return E_FAIL;
        }
      }
      // The stream must still deliver a character: one more step back has
      // to succeed.
      if (FAILED(m_cursor.previous())) return E_FAIL;
      m_cursor.next();
      return S_OK;
    }
    if (m_cursor.atEnd()) return E_FAIL;
    for (LONG i = 0; i < -count; ++i)
      if (FAILED(m_cursor.next())) break;
    return S_OK;
  }

  HRESULT getPosition(LONG* position, WCHAR* character, BOOL before) {
    if (character != nullptr) *character = 0;
    if (position == nullptr) return E_POINTER;
    const LONG at = m_cursor.atEnd() ? m_cursor.spanEnd() : m_cursor.atStart() ? m_cursor.spanStart()
                                                                                : m_cursor.position();
    *position = at;
    // Forward: before is at - 1, after is at; backward the other way round.
    const bool lower = (m_direction == Direction::Forward) == (before != FALSE);
    WCHAR unit = 0;
    if (!m_cursor.unitAt(lower ? at - 1 : at, &unit)) return S_FALSE;
    if (character != nullptr) *character = unit;
    return S_OK;
  }

  HRESULT readSpan(const TxSpan* span, WCHAR* buffer, LONG* fetched) {
    if (fetched != nullptr) *fetched = 0;
    if (span == nullptr || buffer == nullptr) return S_OK;
    SearchCursor at = m_cursor;
    if (FAILED(at.setPosition(span->gcp)) || FAILED(at.read(span->ccp, buffer))) return S_OK;
    m_folds.apply(buffer, static_cast<size_t>(span->ccp));
    if (fetched != nullptr) *fetched = span->ccp;
    return S_OK;
  }

  std::atomic<LONG> m_refs{1};
  Direction m_direction;
  SearchCursor m_cursor;
  FoldList m_folds;
  PositionFace m_position;
};

HRESULT create(Direction direction, const std::shared_ptr<const SearchText>& text, const TxSpan& span,
               LONG startPoint, const FoldList& folds, IQDirectTextStream** stream) {
  if (stream == nullptr) return E_POINTER;
  *stream = nullptr;
  if (!text || span.ccp < 0 || !text->covers(span.gcp, span.gcp + span.ccp)) return E_FAIL;
  SearchCursor cursor(text, span.gcp, span.ccp);
  if (FAILED(cursor.setPosition(startPoint))) return E_FAIL;
  *stream = new (std::nothrow) QSearchStream(direction, std::move(cursor), folds);
  return *stream != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT CreateForwardSearchStream(const std::shared_ptr<const SearchText>& text, const TxSpan& span,
                                  LONG startPoint, const FoldList& folds, IQDirectTextStream** stream) {
  return create(Direction::Forward, text, span, startPoint, folds, stream);
}

HRESULT CreateBackwardSearchStream(const std::shared_ptr<const SearchText>& text, const TxSpan& span,
                                   LONG startPoint, const FoldList& folds, IQDirectTextStream** stream) {
  return create(Direction::Backward, text, span, startPoint, folds, stream);
}

LONG liveSearchStreamCount() { return g_liveStreams.load(); }

}  // namespace vyn::find
