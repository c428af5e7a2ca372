#pragma once

#include <QLabel>

// A label of the preview that shows its whole text on one line inside its width: a text that is
// too long for the blank's line is drawn in a smaller size of the same font (down to two
// thirds of it) and only then cut with "…". Its text() stays the whole text, and a text that
// does not fit is shown whole in the label's tool tip. The printed page is not concerned: the
// check before printing reports texts too long for their boxes.
class FittedLabel : public QLabel {
  public:
    using QLabel::QLabel;

    // True when the text fits the label's width at its own font.
    bool textFits() const;

    // What the label draws: its font and text, or for a text that does not fit the smaller font
    // and the text, cut only when even that font is too large.
    struct Drawn {
        QFont font;
        QString text;
    };
    Drawn drawn() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
