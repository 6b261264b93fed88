#include "writer/core/stories/tests/story_host.h"
