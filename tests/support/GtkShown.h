#pragma once

#include <string>
#include <vector>

class wxButton;
class wxMenu;
class wxMenuItem;
class wxWindow;

// What GTK shows of a control, read from its widgets.

// The label of the button as GTK shows it, mnemonics marked with "&" as the
// toolkit writes them; "stock item " and the stock id ("gtk-cancel") when GTK
// shows a stock label of its own in place of the button's.
std::string gtkButtonLabel(const wxButton& button);

// Whether GTK shows an accelerator beside the menu item: one bound to its
// widget, which the item's accelerator label displays.
bool gtkShowsAccelerator(const wxMenuItem& item);

// The labels of the menu's items that show an accelerator, their own or one
// that GTK adds.
std::vector<std::string> itemsWithAccelerators(const wxMenu& menu);

// The labels of the items of the menu and its submenus that GTK shows with an
// accelerator that their labels do not carry.
std::vector<std::string> itemsWithAddedAccelerators(const wxMenu& menu);

// Whether the window is the one its top-level window gives the keyboard
// focus to, whether or not that top-level window is the active one (on a
// display that other tests share, another program's window may be).
bool gtkHoldsFocus(const wxWindow& window);
