#pragma once

#include "templates/templateeditorwindow.h"

// The template editor window of the supplement's grades spread.
class TForm10 : public TemplateEditorWindow {
    Q_OBJECT

  public:
    explicit TForm10(TemplateSet& templates, QWidget* parent = nullptr)
        : TemplateEditorWindow(TemplatePage::SupplementGrades, templates, parent) {}
};
