#pragma once
// Registers the dispatch folder's screens: Form1 (dispatch) and Form31 (mix transfer).
struct AppContext;

void registerDispatchScreens(AppContext& ctx);
