#pragma once

#include "templates/templateeditorwindow.h"

// The template editor window of the title page of the ordinary certificate.
class TForm7 : public TemplateEditorWindow {
    Q_OBJECT

  public:
    explicit TForm7(TemplateSet& templates, QWidget* parent = nullptr)
        : TemplateEditorWindow(TemplatePage::TitleOrdinary, templates, parent) {}
};
