#pragma once
// Makes the window's icons (":/icons/...") available; call once at start.

namespace tervo::ui {
void loadResources();
}  // namespace tervo::ui
