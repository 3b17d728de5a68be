#pragma once
// Registers the daily report screen of the current log ("Form22").
struct AppContext;

void registerDailyreportsScreens(AppContext& ctx);
