#pragma once
// The current load: the eight values the delivery slip prints from, as the
// last finished, reserved or entered load left them.
#include "foundation/program_state.h"
#include "foundation/records.h"

inline void SetCurrentLoad(ProgramState& state, const ShipmentRecord& load)
{
    state.CurrentLoadMixNo = load.MixNo;
    state.CurrentLoadVolume = load.LoadVolume;
    state.CurrentLoadTruckNo = load.TruckNo;
    state.CurrentLoadProductName = load.ProductName;
    state.CurrentLoadSiteNo = load.SiteNo;
    state.CurrentLoadScheduleNo = load.ScheduleNo;
    state.CurrentLoadAdmixtureClass = load.AdmixtureClass;
    state.CurrentLoadOrderKind = load.OrderKind;
}
