#include "platform/text_label.h"
