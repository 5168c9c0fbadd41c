#pragma once

#include <QObject>

namespace Diagnosis {

// The states of the signal-chart page and the positions of its control data, as the
// page, the chart manager and the screenshot sequence name them.
class CSignalChartEnumStates : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    enum MyStates {
        DefaultState = 0, // table and chart
        ExpandedState = 1, // the chart fills the page
        AddVariableState = 2 // the list of PLC variables to add is shown
    };
    Q_ENUM(MyStates)

    // The control data keys are "Item" followed by these positions.
    enum PropertyMapItems {
        X_MaxValue = 0,
        X_MinValue = 1,
        Y_MaxValue = 2,
        Y_MinValue = 3,
        NameInputForm = 4,
        MaskInputForm = 5,
        MultiplierInputForm = 6,
        OffsetInputForm = 7,
        MeasuringState = 8,
        ActiveState = 9,
        X_Title = 10,
        BackgroundMode = 11,
        PlotAreaWidth = 12,
        PlotAreaHeight = 13,
        XModeDisabled = 14,
        LatestSampelTime = 15,
        UnsavedTableChanges = 16,
        UnsavedMeasurement = 17,
        Workspace = 18,
        LegendOn = 19,
        ActiveTabelItem = 20,
        CursorPosition = 21,
        CursorAxisValue = 22,
        AutoIncreaseYMode = 23,
        GridOn = 24,
        ScreenShotFileName = 25,
        LoadProgress = 26 // share of a measurement file loaded, -1 while none loads
    };
    Q_ENUM(PropertyMapItems)
};

} // namespace Diagnosis
