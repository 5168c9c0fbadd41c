#pragma once

#include <QObject>

// The selected program of each of the four program lists and the list used last,
// kept under the configuration key "LastProgramID" as "%1:%2:%3:%4:%5".
class SelectedProgramIndices : public QObject
{
    Q_OBJECT
public:
    explicit SelectedProgramIndices(QObject *parent = nullptr);
    ~SelectedProgramIndices() override;
};
