#pragma once

class QQmlApplicationEngine;

namespace Units {

// Makes the QML module "Units" 4.6 available: registers the library's resources,
// adds ":/import" to the engine's import paths (skipped for a null engine), and
// registers the quantity classes, their ranged forms and the pointer types
// ("Time*" and the like) that the ranged classes' methods and signals name.
// Call once at start-up, before the first page is loaded.
void registerUnitsPackage(QQmlApplicationEngine *engine);

} // namespace Units
