/*
 * Builds the small widgets the main window's panels share and gives each its object name, then
 * wires key handling onto them: a filter that hands undo and redo keys typed in a field to the
 * window's shortcuts, an Esc shortcut per panel, and the accept and cancel row of small dialogs.
 * Every builder makes its widget a child of the given parent, so Qt deletes it with that parent.
 */
#include "ui/main/panelwidgets.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text keeps a caption containing "<" from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QLabel* WrappedLabel(QWidget* parent, const QString& name, const QString& text,
                     const QColor& colour) {
    QLabel* label = MakeLabel(parent, name, text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The default, invalid QColor keeps the palette's own text colour.
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

QFrame* HorizontalRule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

QLineEdit* MakeEdit(QWidget* parent, int number, int width) {
    auto* edit = new QLineEdit(parent);
    // For example, number 3 gives the name "Edit3", matching "ButtonN" below.
    edit->setObjectName(QStringLiteral("Edit%1").arg(number));
    edit->setMinimumWidth(width);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, int number, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QStringLiteral("Button%1").arg(number));
    button->setAutoDefault(false);
    return button;
}

void SetUpPanel(QGroupBox* panel, const char* name, const QString& caption) {
    panel->setObjectName(QLatin1String(name));
    panel->setTitle(caption);
}

QGroupBox* FramedBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

namespace {

class UndoKeysToTheClass : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Both events are filtered: ShortcutOverride decides whether the field claims the key before
    // shortcuts see it, and KeyPress is what the field would then act on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Ctrl+Y and Ctrl+Shift+Z are checked as well because the platform's standard Redo binding
        // may cover only one of them.
        const bool undoKey =
            key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
        if (!undoKey)
            return QObject::eventFilter(watched, event);
        // Not taken by the field: the menu's shortcut gets the key. A key the menu did not take
        // (nothing to undo) does nothing here either.
        event->ignore();
        return true;
    }
};

}  // namespace

void LeaveUndoToTheClass(QWidget* field) {
    // The filter is a child of the field, so it is deleted along with the field.
    field->installEventFilter(new UndoKeysToTheClass(field));
}

void SetPanelEscapeButton(QWidget* panel, QPushButton* button) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), panel);
    // The shortcut fires only while the focus is inside this panel, so the Esc of one stacked page
    // does not clash with another's.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, button, &QPushButton::click);
}

QDialogButtonBox* AcceptCancelButtons(QDialog* dialog, const QString& acceptCaption) {
    auto* buttons = new QDialogButtonBox(dialog);
    // Each button has its accelerator letter: the caption's own, or else its first letter.
    QPushButton* accept =
        buttons->addButton(acceptCaption.contains(u'&') ? acceptCaption : u'&' + acceptCaption,
                           QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("Button1"));
    accept->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Button2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
