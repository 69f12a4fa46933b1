#pragma once

class QWidget;

namespace hotel {

// Places a window before it is shown: 0 centred on the screen, 1 centred on its parent window
// (or the screen), 2 the main window: maximised.
// The window always ends inside the screen's available area.
void DispFormPos(QWidget *window, int mode);
// Moves (and if need be shrinks) a window so that it lies inside its screen's available area.
void keepOnScreen(QWidget *window);
// Sizes a list window for a grid of this width and this many visible rows, within the screen.
void sizeForGrid(QWidget *window, int gridWidth, int rows = 15);

// Routes ShowMess to modal message boxes with Chinese buttons.
void installMessageBoxHandler();

} // namespace hotel
