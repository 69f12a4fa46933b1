#pragma once

class QSize;
class QWidget;

namespace hotel {

// Places a window before it is shown: 0 centred on the screen, 1 centred on its parent window
// (or the screen), 2 the main window: maximised.
// The window first grows to fit its contents, and every grid in it (on hidden tab pages too) to
// show all its columns without a horizontal scroll bar and at least ten rows; as far as the
// screen allows, for the window always ends inside the screen's available area. It is fitted
// again when it is first shown, as stored column layouts are applied then.
void DispFormPos(QWidget *window, int mode);
// The same room for the grids of a widget that is not a window of its own (the main window's MDI
// child), as far as the limit allows.
void giveGridsRoom(QWidget *widget, const QSize &limit);
// Moves (and if need be shrinks) a window so that it lies inside its screen's available area.
void keepOnScreen(QWidget *window);
// Sizes a list window for a grid of this width and this many visible rows, within the screen.
void sizeForGrid(QWidget *window, int gridWidth, int rows = 15);

// Qt's own texts in Chinese (file dialogs, standard buttons, input boxes, calendars) from Qt's
// translations, and Chinese as the default locale. False when the translation file is missing.
bool installChineseTranslations();

// Routes ShowMess to modal message boxes with Chinese buttons.
void installMessageBoxHandler();

} // namespace hotel
