#pragma once

class QWidget;

namespace hotel {

// Places a window before it is shown: 0 centred on the screen, 1 centred on its parent window
// (or the screen), 2 the main window: maximised.
void DispFormPos(QWidget *window, int mode);

// Routes ShowMess to modal message boxes with Chinese buttons.
void installMessageBoxHandler();

} // namespace hotel
