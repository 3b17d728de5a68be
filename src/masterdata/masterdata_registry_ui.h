#pragma once
// Registers the master-data screens Form3 (mix designs), Form4 (trucks),
// Form5 (customers) and Form6 (delivery sites).
struct AppContext;

void registerMasterdataScreens(AppContext& ctx);
