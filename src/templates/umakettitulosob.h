#pragma once

#include "templates/templateeditorwindow.h"

// The template editor window of the title page of the special-issue certificate (with distinction).
class TForm8 : public TemplateEditorWindow {
    Q_OBJECT

  public:
    explicit TForm8(TemplateSet& templates, QWidget* parent = nullptr)
        : TemplateEditorWindow(TemplatePage::TitleSpecial, templates, parent) {}
};
