#pragma once
// Registers the daily report screen of the current log ("Form22") and the
// archived-day screen ("Form26").
struct AppContext;

void registerDailyreportsScreens(AppContext& ctx);
