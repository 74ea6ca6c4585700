#pragma once

#include <QString>

#include <functional>

class QDialog;
class TMainFormQL;

// Opens the modal window of a menu item of the main window and acts in it from inside its modal
// run, through the modal driver; Esc closes what the actions leave open, and the main window is
// active again afterwards. Whether the actions ran; any other modal window fails the test.
bool actInWindowFromMenu(TMainFormQL *w, const QString &item, const std::function<void(QDialog *)> &act);
