#pragma once

// Everything of the window manager in one include.

#include "platform/user/clipboard.h"
#include "platform/user/drag_drop.h"
#include "platform/user/file_drop.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/messages.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "platform/user/shell_execute.h"
#include "platform/user/single_instance.h"
#include "platform/user/window.h"
#include "platform/user/window_peer.h"
