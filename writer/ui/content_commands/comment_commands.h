#pragma once

// The comment commands: previous (4062) and next (4063) comment or tracked
// change, with the question whether to go on from the other end, insert a
// comment (3010) and delete the comment at the selection (4064).

#include "writer/ui/content_commands/content_support.h"

inline constexpr DWORD kCmdPreviousComment = 4062;
inline constexpr DWORD kCmdNextComment = 4063;
inline constexpr DWORD kCmdInsertComment = 3010;
inline constexpr DWORD kCmdDeleteComment = 4064;

inline constexpr OLECHAR kContinueFromEnd[] = u"是否继续从文档的结尾处开始搜索?";
inline constexpr OLECHAR kContinueFromStart[] = u"是否继续从文档的开始处开始搜索?";
inline constexpr OLECHAR kNoCommentsOrChanges[] = u"该文档没有包含批注或修订!!";

// Answers of PreviousChangeOrComment and NextChangeOrComment.
inline constexpr HRESULT kNoneThisWay = 1;
inline constexpr HRESULT kNoneInDocument = 2;

// Story types of Selection.StoryType.
inline constexpr LONG kStoryMain = 1;
inline constexpr LONG kStoryFootnotes = 2;
inline constexpr LONG kStoryEndnotes = 3;
inline constexpr LONG kStoryComments = 4;

// 4062 and 4063 (one handler each).
ICommandHandler* CommentBrowseCommandHandler(DWORD commandId);
ICommandHandler* InsertCommentCommandHandler();
ICommandHandler* DeleteCommentCommandHandler();
