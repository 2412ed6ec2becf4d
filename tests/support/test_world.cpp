// The shared fixed-clock test world lives in the header; this keeps the support library non-empty.
#include "support/test_world.h"
