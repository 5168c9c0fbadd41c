/*
 * Gives the Util source files short names for reading and writing PLC values, station bits, locks,
 * options and image indices. The functions are thin inline wrappers over VWVariables,
 * ParameterAccess, AppService and Util's static calls, and they keep no state of their own. Only
 * refreshImages and parkGrooving add a sequence: one looks up the home screen's object before
 * updating it, the other sets a parking depth before switching grooving off.
 */
#pragma once

// The short forms that the source files of CL_Home::Util share.

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/plctags.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/languageswitching.h"
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <algorithm>
#include <exception>

namespace CL_Home {
namespace detail {

using C = Config::Constants;
using V = HMI::VWVariables;

// Inline gives all source files that include this header one shared object instead of a copy each.
inline const QString kLeimTemp = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp);
inline const QString kVorwahlVonVisu = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu);

// ---- access to the running program -------------------------------------------------

inline HMI::IHomeServices *homeServices()
{
    return HMI::current().home;
}

// Returns null while no home services are registered, so callers must test the result. The object
// belongs to the services, not to the caller.
inline Util *homeUtil()
{
    HMI::IHomeServices *home = homeServices();
    return home ? &home->homeUtilObject() : nullptr;
}

// The image refresh of the home screen's utility object; nothing without one.
inline void refreshImages()
{
    if (Util *util = homeUtil())
        util->UpdateImages();
}

// ---- values -----------------------------------------------------------------------

inline qint32 par(quint8 module, quint8 position)
{
    // Module and position have the same type, so swapping them compiles and reads another
    // parameter.
    return Parameters::ParameterAccess::Get(module, position);
}

inline quint32 leimTemp()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp();
}

// Replaces the whole word. To change one bit, read it with leimTemp, alter the bit and write the
// result back, or the other bits are lost.
inline void setLeimTemp(quint32 value)
{
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp(value);
}

inline quint32 vorwahlVonVisu2()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
}

inline void setVorwahlVonVisu2(quint32 value)
{
    // As with setLeimTemp, the full word is written, so start from vorwahlVonVisu2.
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(value);
}

inline qint32 edgeThicknessTarget()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll();
}

inline void setEdgeThicknessTarget(qint32 value)
{
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll(value);
}

inline qint32 heightTarget()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_AxisHoeh_diVisuPositionSoll();
}

inline qint32 fenceTarget()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_AxisLine_diVisuPositionSoll();
}

inline void setFenceTarget(qint32 value)
{
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_AxisLine_diVisuPositionSoll(value);
}

inline bool setupMode()
{
    return V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup();
}

inline void setImageIndex(const char *station, int index)
{
    // The station name is appended to a fixed prefix: 022_AP becomes Programm.Aggregate.022_AP. A
    // misspelt name is not noticed by the compiler.
    AppService::setValue(QStringLiteral("Programm.Aggregate.") + QLatin1String(station), QVariant(index));
}

inline qint32 machineType()
{
    return par(C::Par00, C::byPLC0_000_MA_Typ);
}

// Short forms of the status word operations.
inline bool s1(quint32 bit)
{
    // The cast accepts any number, so a bit of the second status word passed here would compile
    // and address the wrong station. Use the functions ending in 2 for the Agg2 names.
    return Util::GetAggregatStatus(Util::AggregatBit(bit));
}
inline bool s2(quint32 bit)
{
    return Util::GetAggregat2Status(Util::Aggregat2Bit(bit));
}
inline void set1(quint32 bit, bool on)
{
    Util::SetAggregatStatus(Util::AggregatBit(bit), on);
}
inline void set2(quint32 bit, bool on)
{
    Util::SetAggregat2Status(Util::Aggregat2Bit(bit), on);
}
inline void clr1(quint32 bit)
{
    // Clearing goes through the same setter as setting, so whatever rules SetAggregatStatus
    // applies hold for both.
    set1(bit, false);
}
inline void clr2(quint32 bit)
{
    set2(bit, false);
}
inline void lock1(quint32 bit)
{
    Util::SetAggregatGesperrt(Util::AggregatBit(bit));
}
inline void lock2(quint32 bit)
{
    Util::SetAggregat2Gesperrt(Util::Aggregat2Bit(bit));
}
inline bool locked1(quint32 bit)
{
    return Util::CheckAggregatGesperrt(Util::AggregatBit(bit));
}
inline bool locked2(quint32 bit)
{
    return Util::CheckAggregat2Gesperrt(Util::Aggregat2Bit(bit));
}
inline bool opt(quint32 mask)
{
    // Masks for opt and opt98 go to different checks and are not interchangeable.
    return Util::CheckAggregatOption(mask);
}
inline bool opt98(quint32 mask)
{
    return Util::CheckAggregatOption98(mask);
}

// The grooving axes to their parking depth and grooving off.
inline void parkGrooving(bool withAxis)
{
    // Without the axis only the status bit is cleared and both depth targets stay.
    if (withAxis) {
        // Only the axis selected by the vertical bit gets its parking depth; the other target is
        // unchanged.
        if (s1(Util::Agg045_NU_Vertikal)) {
            V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diVertVisuNuttiefeSoll(
                par(C::Par02, C::byPLC2_045_NU_NV_PARK));
        } else {
            qint32 depth = par(C::Par02, C::byPLC2_045_NU_NH_PARK);
            // With the edge feed on, the horizontal parking depth grows by the edge thickness: a
            // parameter of 2000 and a thickness of 100 give 2100.
            if (s1(Util::Agg015_KZ_Zufuehrung))
                depth += edgeThicknessTarget();
            V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diHorizVisuNuttiefeSoll(depth);
        }
    }
    // Cleared last, after the parking target has been written.
    clr1(Util::Agg045_NU_Nuten);
}

} // namespace detail
} // namespace CL_Home
