#pragma once
// Registers the shipment-log folder's screen: Form21 (log maintenance).
struct AppContext;

void registerShiplogScreens(AppContext& ctx);
