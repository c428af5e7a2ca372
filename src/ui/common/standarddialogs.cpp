#include "ui/common/standarddialogs.h"

#include "ui/common/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "base/russianplural.h"

namespace {

// The file dialog's columns: the name, the size, the type, the date of the last change.
enum Column { Name, Size, Type, Modified };

// Qt writes sizes with the locale's unit words, which read "30 байты" and "2,00 KiB" in
// Russian; the size column shows RussianFileSize instead.
class RussianSizeDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* files = qobject_cast<const QFileSystemModel*>(index.model());
        if (files && !files->isDir(index))
            option->text = RussianFileSize(files->size(index));
    }
};

// A column at least as wide as `text` with the room a view leaves around a cell's text.
void widenTo(QTreeView* view, int column, const QString& text) {
    const int wanted = view->fontMetrics().horizontalAdvance(text) + 20;
    if (view->header()->sectionSize(column) < wanted)
        view->header()->resizeSection(column, wanted);
}

void fitColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    view->setItemDelegateForColumn(Size, new RussianSizeDelegate(view));
    widenTo(view, Size, RussianFileSize(999) + QStringLiteral("  "));
    widenTo(view, Type, QStringLiteral("Текстовый документ"));
    widenTo(view, Modified,
            QLocale::system().toString(QDateTime(QDate(2028, 12, 28), QTime(20, 58)),
                                       QLocale::ShortFormat));
    // A longer type than the one above (the name of a format) widens its column once the
    // folder is read; a column the clerk widened stays.
    if (auto* files = qobject_cast<QFileSystemModel*>(view->model()))
        QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
            const int wanted = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(Type);
            if (view->header()->sectionSize(Type) < wanted)
                view->header()->resizeSection(Type, wanted);
        });
    const int columns = view->header()->sectionSize(Name) + view->header()->sectionSize(Size) +
                        view->header()->sectionSize(Type) + view->header()->sectionSize(Modified);
    dialog.resize(qMax(dialog.sizeHint().width(), columns + 260), dialog.sizeHint().height());
}

}  // namespace

QString RussianFileSize(qint64 bytes) {
    if (bytes < 1024)
        return CountText(bytes, QStringLiteral("байт"), QStringLiteral("байта"),
                         QStringLiteral("байт"));
    static const char16_t* const units[] = {u"КБ", u"МБ", u"ГБ", u"ТБ"};
    double value = bytes / 1024.0;
    int unit = 0;
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QLocale(QLocale::Russian).toString(value, 'f', value < 10 ? 1 : 0) + u' ' +
           QString::fromUtf16(units[unit]);
}

QString RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title,
                      const QString& filter) {
    // The class's folder or the one last chosen in this run; before either, the home folder
    // rather than wherever the program was started from.
    QFileDialog dialog(parent, title, DialogFolder().isEmpty() ? QDir::homePath() : DialogFolder(),
                       filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    fitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QString chosen = dialog.selectedFiles().value(0);
    SetDialogFolder(QFileInfo(chosen).absolutePath());
    return chosen;
}

int TitleWidth(const QString& title, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The icon and three buttons of the title bar take about eight lines' heights.
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

void KeepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle(), box.font()), 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
