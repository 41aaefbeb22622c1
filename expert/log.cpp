#include "expert/log.h"

void ExpertLog(const char* /*format*/, ...) {}
