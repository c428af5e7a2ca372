#pragma once

#include <QPixmap>

#include "print/pagedrawers.h"

constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 572;
constexpr int kPictureOffset = 3;  // the picture's place in its panel

// The picture of a blank as the preview shows it, 800 × 572 pixels: its frames, crest, printed
// captions and the lines the texts are written on, placed by the preview's label tables.
QPixmap DrawBlankPicture(PageKind page);
