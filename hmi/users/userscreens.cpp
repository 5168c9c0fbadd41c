#include "userscreens.h"
