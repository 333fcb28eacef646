// The frame window's menu bar, built from the menu table.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <functional>

namespace prismet {

// Fills `bar` with the whole menu. Every command action keeps its command id
// in data() and calls `run` with it when triggered; submenus carry their id too.
void buildMainMenu(QMenuBar* bar, const std::function<void(int)>& run);

// Gives `window` an action for each key of kKeyCommands: it calls `run` with
// its command id while the window is active, though no menu shows it.
void addKeyCommands(QWidget* window, const std::function<void(int)>& run);

// The first action under `bar` whose command id is `command`, or nullptr.
QAction* findCommandAction(QMenuBar* bar, int command);

}  // namespace prismet
