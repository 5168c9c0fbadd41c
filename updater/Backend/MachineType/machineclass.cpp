#include "updater/Backend/MachineType/machineclass.h"
