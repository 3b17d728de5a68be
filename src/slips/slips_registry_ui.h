#pragma once
// Registers the screens of the delivery slips (Form272, the layout editor).
struct AppContext;

void registerSlipsScreens(AppContext& ctx);
