#include "writer/tables/table_levels.h"

#include "writer/tables/table_attrs.h"

namespace vyntables {

HRESULT pushTableLevel(StoryContext* context, LevelPush* how) {
  const LONG kind = static_cast<LONG>(kTableContainer);
  *how = LevelPush::Pushed;
  if (context->levelTop < 0) {
    context->levels[0] = {kind, 1, 1};
    context->levelTop = 0;
    return S_OK;
  }
  ImportLevel& top = context->levels[context->levelTop];
  if (top.level == kind) {
    ++top.count;
    return S_OK;
  }
  if (top.level > kind) return E_FAIL;
  if (context->levelTop + 1 >= kImportLevels) {
    *how = LevelPush::Dropped;
    return S_OK;
  }
  context->levels[++context->levelTop] = {kind, 1, 1};
  return S_OK;
}

void popTableLevel(StoryContext* context, LevelPush how) {
  if (how != LevelPush::Pushed || context->levelTop < 0) return;
  ImportLevel& top = context->levels[context->levelTop];
  if (top.count <= 1) {
    --context->levelTop;
  } else {
    --top.count;
  }
}

DWORD topNestingWord(const StoryContext* context) {
  if (context->levelTop < 0) return 0;
  const ImportLevel& top = context->levels[context->levelTop];
  return static_cast<DWORD>(top.level) << 16 | (static_cast<DWORD>(top.count) & 0xFFFF);
}

}  // namespace vyntables
