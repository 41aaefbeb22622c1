#include "codegen/values.h"
