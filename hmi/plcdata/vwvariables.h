#pragma once

#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace HMI {

// One static getter and one static setter per named value of the HMI, each going
// through AppService under the value's fixed name. The accessors are listed in
// vwvariables_table.h.
class VWVariables : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(VWVariables)
public:
    VWVariables();
    ~VWVariables() override;

#define VWV_RESULT_Std(T) T
#define VWV_RESULT_ParseUShort(T) T
#define VWV_RESULT_ParseShort(T) T
#define VWV_RESULT_ParseUInt16(T) T
#define VWV_RESULT_Truth(T) T
#define VWV_RESULT_Level(T) int
#define VWV_RESULT_List(T) T
#define VWV_RESULT_DwordList(T) T
#define VWV_PARAM_ByValue(T) T
#define VWV_PARAM_ByConstRef(T) const T &
#define VWV_PARAM_List(T) T
#define VWV_PARAM_IntValue(T) int
#define VWV_ACCESSOR(T, GETTER, SETTER, NAME, READ, WRITE) \
    static VWV_RESULT_##READ(T) GETTER(); \
    static void SETTER(VWV_PARAM_##WRITE(T) value);
#include "hmi/plcdata/vwvariables_table.h"
#undef VWV_ACCESSOR
};

} // namespace HMI
