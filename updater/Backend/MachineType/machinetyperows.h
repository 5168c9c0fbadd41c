#pragma once

#include <cstddef>

// The machine-type table as plain data, shared by every program that knows the
// machine types. Class and group are given in the updater's numbering (class 1 to 4,
// group 0 for none, 1 to 11); each program maps them onto its own enumerations.
namespace MachineType::Rows {

struct Row
{
    int number; // type number, stored in parameter files and packages
    int machineClass; // 1 edge bander, 2 saw, 3 milling machine, 4 XJP
    int group; // 0 none, 1 Lintu450 ... 11 XJP_Lintu
    const char *name; // display name
    bool install; // offered for installation
};

// The rows in the order the full list of each class shows them.
const Row *begin();
const Row *end();
std::size_t count();
// The row of a type number, null for an unknown number.
const Row *find(int number);

} // namespace MachineType::Rows
