#pragma once

#include <QString>
#include <QStringList>

// The texts of the Help window: the lines naming the covering letter, the guide's title and the
// guide itself (eighteen numbered points and a footnote on filling in the blanks).
QStringList HelpLetterLines();
QStringList HelpTitleLines();
QString HelpGuideText();
