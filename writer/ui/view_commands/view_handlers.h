#pragma once

// The handlers of the printing, view, header-and-footer, style, drawing
// object and help commands, as the command table binds them to its rows.

#include "writer/ui/view_commands/print_commands.h"
#include "writer/ui/view_commands/zoom_preview_commands.h"
#include "writer/ui/view_commands/view_toggle_commands.h"
#include "writer/ui/view_commands/header_footer_commands.h"
#include "writer/ui/view_commands/preview_bar_commands.h"
#include "writer/ui/view_commands/style_commands.h"
#include "writer/ui/view_commands/drawing_object_commands.h"
#include "writer/ui/view_commands/picture_commands.h"
#include "writer/ui/view_commands/help_tools_commands.h"
