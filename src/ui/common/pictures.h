#pragma once

#include <QIcon>
#include <QPixmap>

// Pictures of the start panel and the About window, drawn in code.

// One step of the start panel (217 x 105): the "База данных" menu opened with item `step`
// (1, 2 or 3) highlighted and the large step number beside it.
QPixmap DrawStepPicture(int step);

// The About window's picture (470 x 286): the program's icon and name.
QPixmap DrawAboutPicture();

// The program's icon (window icon, About picture), the same drawing as the desktop icon.
QIcon ProgramIcon();
