#pragma once
// Registers the monthly-report folder's screen: Form24 (monthly reports).
struct AppContext;

void registerMonthlyreportsScreens(AppContext& ctx);
