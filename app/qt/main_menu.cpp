// Menu bar construction from the menu table.
#include "app/qt/main_menu.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <map>

#include "app/menu_table.h"

namespace prismet {

namespace {

// The table holds English; the translation keeps the "~" mnemonics.
QString textOf(const MenuEntry& entry) {
    // The text is copied into a std::string because translate() needs a terminated string.
    // Translation comes first and qtMnemonicText() second, so the "~" marks are looked up as the
    // table has them and converted only for display.
    const std::string english(entry.text);
    const QString shown = QCoreApplication::translate("Menu", english.c_str());
    return QString::fromStdString(qtMnemonicText(shown.toStdString()));
}

// Searches depth first, testing a submenu's own id before its entries. Separators are skipped
// because their data is unset and toInt() makes that 0, so a search for 0 would otherwise stop at
// one.
QAction* findIn(const QList<QAction*>& actions, int command) {
    for (QAction* action : actions) {
        if (action->data().toInt() == command && !action->isSeparator()) return action;
        if (QMenu* sub = action->menu()) {
            if (QAction* found = findIn(sub->actions(), command)) return found;
        }
    }
    return nullptr;
}

}  // namespace

// Builds the bar in a single pass, so the table must list a submenu before its entries: menus.at()
// throws for a parent not yet seen.
void buildMainMenu(QMenuBar* bar, const std::function<void(int)>& run) {
    const std::vector<MenuEntry> menu = mainMenu();
    std::map<int, QMenu*> menus;  // submenus by id
    for (const MenuEntry& entry : menu) {
        QMenu* parent = entry.parent == kMenuBar ? nullptr : menus.at(entry.parent);
        if (entry.id == kSeparator) {
            if (parent != nullptr) parent->addSeparator();
        } else if (isSubmenu(menu, entry.id)) {
            QMenu* sub = parent != nullptr ? parent->addMenu(textOf(entry)) : bar->addMenu(textOf(entry));
            // With its id on the menu action, findIn() can return a submenu as well as a command.
            sub->menuAction()->setData(entry.id);
            menus[entry.id] = sub;
        } else {
            // Commands sit in menus; one on the bar itself becomes a bar action.
            QAction* action =
                parent != nullptr ? parent->addAction(textOf(entry)) : bar->addAction(textOf(entry));
            action->setData(entry.id);
            if (!entry.shortcut.empty()) {
                action->setShortcut(QKeySequence(
                    QString::fromUtf8(entry.shortcut.data(), static_cast<qsizetype>(entry.shortcut.size()))));
            }
            // The id is copied because `entry` belongs to the local table, which is gone when the
            // action fires.
            const int id = entry.id;
            QObject::connect(action, &QAction::triggered, bar, [run, id] { run(id); });
        }
    }
}

void addKeyCommands(QWidget* window, const std::function<void(int)>& run) {
    for (const KeyCommand& key : kKeyCommands) {
        auto* action = new QAction(window);
        action->setData(key.id);
        action->setShortcut(QKeySequence(
            QString::fromUtf8(key.shortcut.data(), static_cast<qsizetype>(key.shortcut.size()))));
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only through a widget that holds its action. No menu holds this one, so
        // the window must.
        window->addAction(action);
        const int id = key.id;
        QObject::connect(action, &QAction::triggered, window, [run, id] { run(id); });
    }
}

QAction* findCommandAction(QMenuBar* bar, int command) { return findIn(bar->actions(), command); }

}  // namespace prismet
