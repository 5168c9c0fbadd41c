#include "selectedprogramindices.h"

SelectedProgramIndices::SelectedProgramIndices(QObject *parent)
    : QObject(parent)
{
}

SelectedProgramIndices::~SelectedProgramIndices() = default;
