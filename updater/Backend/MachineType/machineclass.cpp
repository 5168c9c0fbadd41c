#include "machineclass.h"
