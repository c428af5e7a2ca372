#pragma once

#include "templates/templateeditorwindow.h"

// The template editor window of the title page of the supplement.
class TForm9 : public TemplateEditorWindow {
    Q_OBJECT

  public:
    explicit TForm9(TemplateSet& templates, QWidget* parent = nullptr)
        : TemplateEditorWindow(TemplatePage::SupplementTitle, templates, parent) {}
};
