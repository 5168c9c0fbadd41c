#pragma once

#include <QString>

#include <array>

// The machine classes' folders and programs, one row per class. The class numbers
// are those of the updater's machine classes (1 Vorla, 2 Saw, 3 Milling, 4 XJP);
// which classes a program serves, and which type numbers belong to a class, each
// program decides itself.
namespace MachineClassPaths {

struct ClassPaths
{
    int classNumber;
    // The class's name: its program folder below the home folder and the program
    // file in it ("Vorla/Vorla"), its folder in the packages.
    const char *name;
    // The class folder below the home folder.
    const char *folder;
    // The prefix of its machine-type folders ("ossirak_" and the type number).
    const char *typeFolderPrefix;
};

// In the order of detection: the first class folder present below the home folder
// names the installed class.
const std::array<ClassPaths, 4> &classes();

// The row of a class number; nullptr for an unknown class.
const ClassPaths *find(int classNumber);

// The class folder (Platform::kVorlaFolder for class 1); empty for an unknown class.
QString folder(int classNumber);
// The class folder below the home folder with a leading "/".
QString folderPath(int classNumber);
// The program file below the home folder ("Vorla/Vorla").
QString programPath(int classNumber);
// The prefix of the machine-type folders ("ossirak_").
QString typeFolderPrefix(int classNumber);
// The class's name ("Vorla").
QString name(int classNumber);

} // namespace MachineClassPaths
