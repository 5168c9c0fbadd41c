/*
 * Plays push-buttons to the PLC by changing single bits of its simulation command word, and tests
 * single bits of a word the caller passes in. The setters differ only in their mask and share
 * applyCommandBit; the queries read nothing from the PLC themselves.
 */
#include "hmi/iomonitor/internalsimulationdrawer.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/base/constants.h"

namespace Simulation {

using C = Config::Constants;
using V = HMI::VWVariables;

InternalSimulationDrawer::InternalSimulationDrawer(QObject *parent)
    : QObject(parent)
{ }

InternalSimulationDrawer::~InternalSimulationDrawer() = default;

// The word carries the bits of all these buttons, so it is read first and written back whole: with
// word 0x5 and mask 0x2, true writes 0x7, and a later false writes 0x5 again.
void InternalSimulationDrawer::applyCommandBit(unsigned int mask, bool state)
{
    const unsigned int word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Simulation_dwCMD_VonVisu();
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Simulation_dwCMD_VonVisu(state ? CL_Home::Util::SetBit(word, mask)
                                                                            : CL_Home::Util::ClearBit(word, mask));
}

void InternalSimulationDrawer::setResetButtonState(const bool &state)
{
    applyCommandBit(C::uiMaskbSIM_BlauerTasterVorwahl, state);
}

void InternalSimulationDrawer::setStartButtonState(bool state)
{
    applyCommandBit(C::uiMaskbSIM_GruenerTasterVorwahl, state);
}

void InternalSimulationDrawer::setStopButtonState(bool state)
{
    applyCommandBit(C::uiMaskbSIM_RoterTasterVorwahl, state);
}

void InternalSimulationDrawer::setNotHaltButtonState(bool state)
{
    applyCommandBit(C::uiMaskbSIM_NotHaltVorwahl, state);
}

void InternalSimulationDrawer::setWerkstueckButtonState(bool state)
{
    applyCommandBit(C::uiMaskbSIM_WerkstueckVorwahl, state);
}

// The answer is only as fresh as the word handed in; a bit just written by
// setWerkstueckButtonState shows once the caller passes the new word.
bool InternalSimulationDrawer::getWerkstueckButtonState(const unsigned int &value)
{
    return CL_Home::Util::CheckIfBitIsSet(value, C::uiMaskbSIM_WerkstueckVorwahl);
}

bool InternalSimulationDrawer::checkIfRedLightReady(unsigned int value)
{
    return CL_Home::Util::CheckIfBitIsSet(value, C::uiMaskbSIM_RoteLED_ZufuhrAnzeige);
}

bool InternalSimulationDrawer::checkIfBlueLightReady(unsigned int value)
{
    return CL_Home::Util::CheckIfBitIsSet(value, C::uiMaskbSIM_BlaueLampeAnzeige);
}

} // namespace Simulation
