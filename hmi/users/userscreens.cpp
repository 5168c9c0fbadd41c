#include "hmi/users/userscreens.h"
