#pragma once
// Registers the day-schedule screen ("Form7").
struct AppContext;

void registerScheduleScreens(AppContext& ctx);
