#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace Home {

// What the machine's type and options say about the home page's panel, read once
// when the home screen is built.
struct MachineFacts
{
    bool automatic = false; // automatic machine
    bool heightMotor = false; // height by motor
    bool feedV2 = false; // second feed speed
    bool premelter = false; // the glue pot is a premelter
    bool fenceMotor = false; // fence by motor
    bool releaseAgent = false;
    bool fence = false;
    bool infrared = false;
    bool swivelMotor = false; // end trimming swivel by motor
    bool antistatic = false;
    bool radiusScraper = false;
    bool radiusScraperMotor = false;
    bool cornerRounding = false;
    bool er2m = false; // corner rounding of type 2M
    bool er2mHwv2 = false; // corner rounding of type 2M, hardware version 2
    bool group4503 = false;
    bool group6006 = false;
    bool retour = false; // workpiece return
    bool cleaning = false; // cleaning agent
    bool inch21 = false; // 21" display
    bool grooving = false; // grooving axes used
    bool surfaceScraper = false;
    bool polishing = false;
    bool swivelHwv4 = false; // end trimming swivel, hardware version 4
};

using Fact = bool (*)(const MachineFacts &);

// A start value of the home screen's control data: set when `when` holds (always
// without one), to `value` or, with `flag`, to what the flag says. Rows of one key
// apply in table order, the last that holds giving the value.
struct StartValue
{
    StartValue(const char *k, const QVariant &v, Fact w = nullptr)
        : key(k)
        , when(w)
        , value(v)
    { }
    StartValue(const char *k, Fact f, Fact w = nullptr)
        : key(k)
        , when(w)
        , flag(f)
    { }
    const char *key;
    Fact when = nullptr;
    QVariant value;
    Fact flag = nullptr;
};

// A start value of a station's preselection ("Programm.Aggregate.<station>").
struct StationPreset
{
    const char *station;
    int value;
    Fact when;
};

// A key's list of images, where `when` holds (always without one); the first that
// holds for a key counts.
struct ImageList
{
    const char *key;
    QStringList images;
    Fact when = nullptr;
};

const std::vector<StartValue> &startValues();
const std::vector<StationPreset> &stationPresets();
const std::vector<ImageList> &imageLists();

// The keys that the home screen sets at start-up from code (limits from the
// parameters, PLC variable names, the display size).
const QStringList &computedStartKeys();

} // namespace Home
