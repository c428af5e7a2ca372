/*
 * Lets a Qt view show the document's graduates without copying them: the row count and each name
 * are read from ClassDocument on every call. The document's about-to and done signals are relayed
 * as the matching begin and end notifications of QAbstractItemModel, so the view never asks for a
 * row the document no longer has.
 */
#include "ui/main/graduatelistmodel.h"

#include "project/classdocument.h"

GraduateListModel::GraduateListModel(ClassDocument& document, QObject* parent)
    : QAbstractListModel(parent), m_document(document) {
    connect(&document, &ClassDocument::graduatesAboutToBeReset, this,
            &GraduateListModel::beginResetModel);
    connect(&document, &ClassDocument::graduatesReset, this, &GraduateListModel::endResetModel);
    connect(&document, &ClassDocument::graduatesAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&document, &ClassDocument::graduatesInserted, this,
            &GraduateListModel::endInsertRows);
    connect(&document, &ClassDocument::graduateAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
    connect(&document, &ClassDocument::graduateRemoved, this, &GraduateListModel::endRemoveRows);
    // A replaced graduate keeps its row; only the displayed name is announced as changed.
    connect(&document, &ClassDocument::graduateReplaced, this, [this](int row) {
        emit dataChanged(index(row), index(row), {Qt::DisplayRole});
    });
}

int GraduateListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : m_document.graduateCount();
}

QVariant GraduateListModel::data(const QModelIndex& index, int role) const {
    // A row beyond the document's count gets an empty value instead of a read out of range.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_document.graduateCount())
        return {};
    return m_document.graduateName(index.row());
}
