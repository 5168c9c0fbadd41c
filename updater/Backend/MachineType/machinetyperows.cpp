/*
 * Holds the machine types as one constant array and hands out read-only pointers into it.
 * Iteration runs from begin() to end(); end() takes its distance from count(), which comes from
 * the size of the array, so the three agree whenever a row is added or removed. find() walks the
 * same array by type number. Nothing is allocated or changed at run time, so the pointers stay
 * valid for the whole program.
 */
#include "updater/Backend/MachineType/machinetyperows.h"

namespace MachineType::Rows {

namespace {

// The order matters, because the lists per class follow it: class 1 runs from 608 to 601242. The
// table as a whole is not sorted by number (601242 comes before 45012). A number may occur only
// once, since find() stops at its first hit.
const Row kRows[] = {
    {608, 1, 0, "galvory 608 q-drive Plus", false}, // Galvory_608_qDrivePlus
    {610, 1, 0, "galvory 610", false}, // Galvory_610
    {708, 1, 0, "galvory 710 q-drive Plus", false}, // Galvory_710_qDrivePlus
    {710, 1, 0, "galvory 710 k-drive", false}, // Galvory_710_kDrive
    {808, 1, 0, "galvory 812 q-drive Plus", false}, // Galvory_812_qDrivePlus
    {812, 1, 0, "galvory 812 k-drive", false}, // Galvory_812_kDrive
    {60081, 1, 9, "ossirak 60.08 q-drive Plus 2016", false}, // Ossirak_6008_T25_qDrivePlus_2016
    {60121, 1, 9, "ossirak 60.12 q-drive Plus 2016", false}, // Ossirak_6012_qDrivePlus_2016
    {60122, 1, 9, "ossirak 60.12 k-drive", false}, // Ossirak_6012_kDrive_2016
    {60123, 1, 9, "ossirak 60.12 q-drive Plus complete 2016", false}, // Ossirak_6012_qDrivePlusComplete_2016
    {60124, 1, 9, "ossirak 60.12 k-drive complete 2016", false}, // Ossirak_6012_kDriveComplete_2016
    {450311, 1, 6, "Ossirak 45.03 short", true}, // Ossirak_4503_T21_Kurz_2017
    {450312, 1, 6, "Ossirak 45.03 long", true}, // Ossirak_4503_T21_Lang_2017
    {600611, 1, 7, "Ossirak 60.06 short", true}, // Ossirak_6006_T23_Kurz_2017
    {600612, 1, 7, "Ossirak 60.06 long", true}, // Ossirak_6006_T23_Lang_2017
    {600622, 1, 7, "Ossirak 60.06 glueBox", true}, // Ossirak_6006_T23_GlueBox_2017
    {600811, 1, 8, "Ossirak 60.08 q-drive Plus", true}, // Ossirak_6008_T25_qDrivePlus_2017
    {601211, 1, 8, "Ossirak 60.12 q-drive Plus", true}, // Ossirak_6012_T25_qDrivePlus_2017
    {601212, 1, 8, "Ossirak 60.12 k-drive", true}, // Ossirak_6012_T25_kDrive_2017
    {601213, 1, 8, "Ossirak 60.12 q-drive Plus complete", true}, // Ossirak_6012_T25_qDrivePlusComplete_2017
    {601214, 1, 8, "Ossirak 60.12 k-drive complete", true}, // Ossirak_6012_T25_kDriveComplete_2017
    {601231, 1, 8, "Ossirak 60.12 q-drive Plus TR", true}, // Ossirak_6012_T25_qDrivePlusTavrin_2017
    {601232, 1, 8, "Ossirak 60.12 k-drive TR", true}, // Ossirak_6012_T25_kDriveTavrin_2017
    {601233, 1, 8, "Ossirak 60.12 q-drive Plus complete TR", true}, // Ossirak_6012_T25_qDrivePlusCompleteTR_2017
    {601234, 1, 8, "Ossirak 60.12 k-drive complete TR", true}, // Ossirak_6012_T25_kDriveCompleteTR_2017
    {601242, 1, 10, "Ossirak 60.12 T27", true}, // Ossirak_6012_T27_2020
    {45012, 2, 1, "Lintu 450", true}, // Saw_450_12
    {45022, 2, 1, "Lintu 450 QBW", true}, // Saw_450_22
    {55012, 2, 2, "Lintu 550", true}, // Saw_550_12
    {55022, 2, 2, "Lintu 550 QBW", true}, // Saw_550_22
    {59012, 2, 3, "Lintu 590", true}, // Saw_590_12
    {4512, 3, 4, "Bremsa 45", true}, // Milling_45_12
    {9212, 3, 5, "Bremsa 92", true}, // Milling_92_12
    {700012, 4, 11, "XJP Lintu Automatic", true}, // XJP_Lintu_Automatic
};

} // namespace

const Row *begin()
{
    return kRows;
}

const Row *end()
{
    return kRows + count();
}

std::size_t count()
{
    return sizeof(kRows) / sizeof(kRows[0]);
}

// Null comes back for 0, for negative numbers and for near misses such as 450313, so the result
// needs a test before use.
const Row *find(int number)
{
    // Bound by reference, so that the returned address is that of the table row and not of a loop
    // copy.
    for (const Row &row : kRows) {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

} // namespace MachineType::Rows
