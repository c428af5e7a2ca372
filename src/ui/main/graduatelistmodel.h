#pragma once

#include <QAbstractListModel>

class ClassDocument;

// The class's graduates as the graduates panel lists them: one row a graduate, the name as
// "Фамилия Имя Отчество". A view of the document; it holds nothing of its own.
class GraduateListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit GraduateListModel(ClassDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    ClassDocument& m_document;
};
