#include "graphics/tests/qgdi_test_support.h"
